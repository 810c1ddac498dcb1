#include "pages/output/OutputConfigPanel.h"

#include "controls/DesignScale.h"
#include "controls/StagedBuild.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "pages/output/OutputConfigBox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// How many leading boxes go without SW CONTROL for an output count: the subwoofer switch
// sits on the last two pairs (on 10 and 12 outputs the last two and three pairs).
int plainBoxCount(int outputs)
{
    if (outputs == 6)
        return 4;
    if (outputs == 12)
        return 6;
    if (outputs <= 7 || outputs % 2 != 0)
        return 0;
    return outputs - 4;
}

} // namespace

OutputConfigPanel::OutputConfigPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
{
    for (int i = 0; i < BoxCount; ++i)
        m_groupKeys[i] = i;

    // The strip is put together before the boxes arrive: a widget that gets a new parent
    // or a style sheet has the sheet worked out again for everything below it.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    auto* content = new QWidget;
    // Only the content widget itself (exactly of class QWidget), never the boxes on it.
    content->setStyleSheet(QStringLiteral(".QWidget{background-color:transparent;border: none;}"));
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    m_scrollArea->setWidget(content);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scrollArea);
    m_group = new QButtonGroup(this);

    for (int first = 0; first < BoxCount; first += BoxesPerPiece)
        StagedBuild::add(this, [this, first] { addBoxes(first, qMin(first + BoxesPerPiece, int(BoxCount))); });
    StagedBuild::add(this, [this] { connectBoxes(); });
}

void OutputConfigPanel::addBoxes(int first, int end)
{
    DataManager* facade = DataManager::instance();
    for (int i = first; i < end && facade; ++i) {
        auto* box = new OutputConfigBox(facade->channel(i));
        m_group->addButton(box, i);
        m_row->addWidget(box);
        m_boxes << box;
        connect(box, &OutputConfigBox::linkStateChanged, this, &OutputConfigPanel::doLinkStateChanged);
    }
}

// Once every box is there: the selection, CH01 selected, and the device's outputs shown.
void OutputConfigPanel::connectBoxes()
{
    m_group->setExclusive(true);
    connect(m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &OutputConfigPanel::doBoxClicked);
    DataManager* facade = DataManager::instance();
    if (facade) {
        connect(facade, &DataManager::eqChannelChanged, this, &OutputConfigPanel::syncDisplay);
        connect(facade, &DataManager::selectedChannelChanged, this, &OutputConfigPanel::syncDisplay);
    }
    if (!m_boxes.isEmpty())
        m_boxes.first()->click();

    doDspDevChanged();
}

OutputConfigBox* OutputConfigPanel::box(int channelId) const { return m_boxes.value(channelId); }

void OutputConfigPanel::resizeContents() { setFixedHeight(DesignScale::height(42)); }

void OutputConfigPanel::doHorizontalScrollBarChanged(int value)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(value == 0 ? 0 : int(value / 100.0 * bar->maximum()));
}

void OutputConfigPanel::doBoxClicked(QAbstractButton* btn)
{
    DataManager* facade = DataManager::instance();
    auto* box = qobject_cast<OutputConfigBox*>(btn);
    if (!facade || !box)
        return;
    if (!box->isChecked()) {
        facade->selectChannel(0);
        return;
    }
    selectWithGroup(box->channel()->id);
}

bool OutputConfigPanel::isOnDevice(int channelId)
{
    // The first channel is what every start selects, whatever the device reports.
    return channelId == 0 || (channelId >= 0 && channelId < DevManager::currentOutputCount());
}

void OutputConfigPanel::selectWithGroup(int channelId)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    // Members the device lacks stay in the table for a device that has them, but never
    // join the set: their edits would go nowhere.
    const int key = m_groupKeys[channelId];
    QList<OutputChannel*> group;
    for (int i = 0; i < BoxCount; ++i)
        if (m_groupKeys[i] == key && (i == channelId || isOnDevice(i)))
            group << facade->channel(i);
    facade->setSelectedChannel(facade->channel(channelId));
    facade->setEQChannels(group);
}

void OutputConfigPanel::doLinkStateChanged()
{
    auto* sender = qobject_cast<OutputConfigBox*>(QObject::sender());
    DataManager* facade = DataManager::instance();
    if (!sender || !facade)
        return;

    // The boxes linked now form one group. A channel of an earlier group that is not among
    // them stays with the rest of that earlier group, and a box that was just unlinked
    // stands alone. Every group is then keyed by its lowest channel id: keys stay distinct,
    // so recalling one group never pulls in channels left behind by another.
    constexpr int Linked = -1;
    constexpr int Alone = -2;
    std::array<int, BoxCount> cls;
    QList<OutputChannel*> set;
    for (int i = 0; i < m_boxes.size(); ++i) {
        OutputConfigBox* box = m_boxes.at(i);
        if (box->isLinked()) {
            cls[i] = Linked;
            set << box->channel();
        } else if (box == sender) {
            cls[i] = Alone;
        } else {
            cls[i] = m_groupKeys[i];
        }
    }
    std::array<int, BoxCount> keys;
    for (int i = 0; i < BoxCount; ++i) {
        if (cls[i] == Alone) {
            keys[i] = i;
            continue;
        }
        int lowest = i;
        for (int j = 0; j < i; ++j)
            if (cls[j] == cls[i]) {
                lowest = j;
                break;
            }
        keys[i] = lowest;
    }
    m_groupKeys = keys;
    facade->setEQChannels(set);
}

void OutputConfigPanel::syncDisplay()
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    if (OutputChannel* current = facade->currentChannel())
        if (OutputConfigBox* box = this->box(current->id)) {
            const bool blocked = m_group->blockSignals(true);
            box->setChecked(true);
            m_group->blockSignals(blocked);
        }
    QList<bool> linked;
    for (int i = 0; i < m_boxes.size(); ++i)
        linked << false;
    for (OutputChannel* channel : facade->eqChannels())
        if (channel && channel->id >= 0 && channel->id < linked.size())
            linked[channel->id] = true;
    for (int i = 0; i < m_boxes.size(); ++i) {
        OutputConfigBox* box = m_boxes.at(i);
        const bool blocked = box->blockSignals(true);
        box->setLinked(linked.at(i));
        box->blockSignals(blocked);
    }
}

void OutputConfigPanel::doDspDevChanged()
{
    const int outputs = DevManager::currentOutputCount();
    const int plain = plainBoxCount(outputs);
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes.at(i)->swControlButton()->setVisible(i >= plain);
        m_boxes.at(i)->setVisible(i < outputs);
    }
    resizeContents();

    // A selection the new device lacks would take every edit to an output that is not
    // there: start again from the first channel, as at start-up.
    if (DataManager* facade = DataManager::instance()) {
        bool lacking = facade->currentChannel() && !isOnDevice(facade->currentChannel()->id);
        for (const OutputChannel* channel : facade->eqChannels())
            lacking = lacking || !isOnDevice(channel->id);
        if (lacking)
            selectWithGroup(0);
    }
}
