/*
 * Shows delay groups and stereo links as a grid of buttons and keeps the two exclusive of each
 * other. Clicks write to the page settings, which hold the state; link changes come back through
 * delayLinkChanged, while group buttons are set here directly. A delay change reported by the
 * facade is passed on to the checked buttons of the same group. Titles and buttons sit in two
 * separate scroll areas, so the titles stay in place while the grid scrolls sideways.
 */
#include "pages/output/DelayGroupPage.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/PageSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Every output record gets its buttons, whatever the device at hand reports: the page is
// never rebuilt, and a later device may have more outputs.
constexpr int Channels = DataManager::ChannelCount;
// Integer division: an odd last channel would belong to no pair.
constexpr int Pairs = Channels / 2;
static_assert(Pairs <= PageSettings::DelayLinkPairs, "one delay link per channel pair");

constexpr int RowHeight = 52;   // design px, titles and buttons alike
constexpr int TitleWidth = 100; // design px
constexpr int GroupBtnWidth = 78;
constexpr int LinkBtnWidth = 2 * GroupBtnWidth; // a pair's link spans its two channels

// A scroll area without bars whose content follows its size; the content widget is named
// before any sheet applies, so the program-wide "areaWidget" rule (see-through) reaches it.
QScrollArea* barlessArea(QWidget* parent, QLayout* contentLayout)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("areaWidget"));
    content->setLayout(contentLayout);
    area->setWidget(content);
    return area;
}

QHBoxLayout* buttonRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return row;
}

} // namespace

GroupBtn::GroupBtn(int group, int channel, QWidget* parent)
    : QPushButton(parent)
    , m_group(group)
    , m_channel(channel)
{
    // Checkable but not auto-exclusive: the page unchecks the channel's other buttons itself,
    // which leaves a click free to uncheck the last one.
    setCheckable(true);
    setObjectName(QStringLiteral("gBtn"));
}

DelayGroupPage::DelayGroupPage(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    auto* labelColumn = new QVBoxLayout;
    labelColumn->setContentsMargins(2, 0, 2, 0);
    labelColumn->setSpacing(0);
    auto* grid = new QVBoxLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_labelArea = barlessArea(this, labelColumn);
    m_gridArea = barlessArea(this, grid);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_labelArea);
    page->addWidget(m_gridArea);

    m_linkLabel = new QLabel;
    labelColumn->addWidget(m_linkLabel);
    QHBoxLayout* linkRow = buttonRow();
    for (int i = 0; i < Pairs; ++i) {
        auto* button = new QPushButton;
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("linkBtn"));
        linkRow->addWidget(button);
        m_linkBtns << button;
        connect(button, &QPushButton::clicked, this, &DelayGroupPage::_onGroupLinkBtnClicked);
    }
    // The link buttons were made without a parent. Adding their row to a layout that is already
    // installed on the content widget gives them that widget as parent, and so an owner.
    grid->addLayout(linkRow);

    for (int group = 0; group < PageSettings::DelayGroups; ++group) {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        labelColumn->addWidget(label);
        m_groupLabels << label;

        QHBoxLayout* row = buttonRow();
        for (int ch = 0; ch < Channels; ++ch) {
            auto* button = new GroupBtn(group, ch);
            row->addWidget(button);
            m_groupBtns << button;
            connect(button, &QPushButton::clicked, this, &DelayGroupPage::_onGroupBtnClicked);
        }
        grid->addLayout(row);
    }

    connect(PageSettings::instance(), &PageSettings::delayLinkChanged, this, &DelayGroupPage::onLinkStateChanged);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::chnDelayDeltaChanged, this, &DelayGroupPage::_onChnDelayDeltaChanged);

    // These calls walk the button and label lists, so they have to come after the loops that fill
    // them.
    updateGroups();
    showLinks();
    retranslateUi();
    resizeContents();
}

void DelayGroupPage::updateGroups()
{
    PageSettings* settings = PageSettings::instance();
    const int outputs = DevManager::currentOutputCount();
    // Hidden buttons get their check mark too, because group members are later read from the check
    // marks and not from visibility. setChecked() emits no clicked, so nothing is written back to
    // the settings.
    for (GroupBtn* button : m_groupBtns) {
        button->setVisible(button->channel() < outputs);
        button->setChecked(settings->delayGroup(button->channel()) == button->group());
    }
    // Only whole pairs get a link button: with 5 outputs, buttons 0 and 1 show, and channel 4 has
    // none.
    for (int i = 0; i < m_linkBtns.size(); ++i)
        m_linkBtns[i]->setVisible(i < outputs / 2);
}

void DelayGroupPage::_onDspDevChanged()
{
    updateGroups();
    resizeContents();
}

void DelayGroupPage::_onGroupBtnClicked()
{
    auto* clicked = qobject_cast<GroupBtn*>(sender());
    if (!clicked)
        return;
    const int ch = clicked->channel();
    // Joining a group means leaving the former one, so the rest of this channel's column is
    // unchecked. Buttons of other channels keep their state.
    for (GroupBtn* button : m_groupBtns)
        if (button != clicked && button->channel() == ch)
            button->setChecked(false);

    PageSettings* settings = PageSettings::instance();
    if (clicked->isChecked()) {
        // The link goes first. onLinkStateChanged() takes the channels of every linked pair out of
        // their groups, so a group stored while the pair is still linked would be lost at the next
        // link change. Channel 5 belongs to pair 5 / 2 = 2, that is channels 4 and 5.
        settings->setDelayLink(ch / 2, false);
        settings->setDelayGroup(ch, clicked->group());
    } else {
        settings->setDelayGroup(ch, PageSettings::NoDelayGroup);
    }
}

void DelayGroupPage::_onGroupLinkBtnClicked()
{
    // indexOf() gives -1 when the sender is not one of the link buttons. The click only writes the
    // setting; the groups are cleared in onLinkStateChanged().
    const int pair = m_linkBtns.indexOf(qobject_cast<QPushButton*>(sender()));
    if (pair >= 0)
        PageSettings::instance()->setDelayLink(pair, m_linkBtns[pair]->isChecked());
}

void DelayGroupPage::onLinkStateChanged()
{
    showLinks();
    const PageSettings* settings = PageSettings::instance();
    // The handler takes no pair number, so all pairs are gone through. For pairs that were linked
    // before, leaveGroup() finds no stored group and writes nothing. Pair 3 stands for channels 6
    // and 7.
    for (int pair = 0; pair < m_linkBtns.size(); ++pair) {
        if (!settings->isDelayLinked(pair))
            continue;
        leaveGroup(2 * pair);
        leaveGroup(2 * pair + 1);
    }
}

void DelayGroupPage::showLinks()
{
    const PageSettings* settings = PageSettings::instance();
    for (int pair = 0; pair < m_linkBtns.size(); ++pair)
        m_linkBtns[pair]->setChecked(settings->isDelayLinked(pair));
}

void DelayGroupPage::leaveGroup(int channel)
{
    for (GroupBtn* button : m_groupBtns)
        if (button->channel() == channel)
            button->setChecked(false);
    // Every link change passes here; the store is written only when there is a group to leave.
    PageSettings* settings = PageSettings::instance();
    if (settings->delayGroup(channel) != PageSettings::NoDelayGroup)
        settings->setDelayGroup(channel, PageSettings::NoDelayGroup);
}

void DelayGroupPage::_onChnDelayDeltaChanged(int nChnId, double delta)
{
    // The changed channel's group comes from the settings, the other members from the check marks,
    // so the two must agree. The click handler, leaveGroup() and updateGroups() each keep them in
    // step.
    const int group = PageSettings::instance()->delayGroup(nChnId);
    if (group == PageSettings::NoDelayGroup)
        return;
    // Members beyond the device's outputs stay listed; the device layer leaves them alone.
    QList<int> members;
    // The changed channel is left out because it already has its new delay; shifting it as well
    // would count delta twice. With channels 0, 2 and 5 in one group and a change of 0.5 ms on
    // channel 2, the list is 0 and 5.
    for (const GroupBtn* button : m_groupBtns)
        if (button->group() == group && button->isChecked() && button->channel() != nChnId)
            members << button->channel();
    if (DataManager* facade = DataManager::instance(); facade && !members.isEmpty())
        facade->shiftChnDelay(members, float(delta));
}

void DelayGroupPage::doHorizontalScrollBarChanged(int value)
{
    QScrollBar* bar = m_gridArea->horizontalScrollBar();
    // Turns percent into the bar's own range, dividing as floating point so that small values are
    // not cut to 0. With a maximum of 300, a value of 50 gives 0.5 * 300 = 150.
    bar->setValue(value == 0 ? 0 : int(value / 100.0 * bar->maximum()));
}

void DelayGroupPage::resizeContents()
{
    QFont font = DesignScale::font(14);
    font.setWeight(QFont::Bold);
    // One height serves titles and buttons. They lie in different scroll areas, where no common
    // layout would line the rows up.
    const int rowHeight = DesignScale::height(RowHeight);
    const int titleWidth = DesignScale::width(TitleWidth);
    for (QLabel* label : QList<QLabel*>{m_linkLabel} + m_groupLabels) {
        label->setFont(font);
        label->setFixedSize(titleWidth, rowHeight);
    }
    for (QPushButton* button : m_linkBtns) {
        // Only the minimum width is set, so the buttons can grow when the grid area is wider than
        // the row needs; the height stays fixed to match the titles.
        button->setMinimumWidth(DesignScale::width(LinkBtnWidth));
        button->setFixedHeight(rowHeight);
    }
    for (GroupBtn* button : m_groupBtns) {
        button->setFont(font);
        button->setMinimumWidth(DesignScale::width(GroupBtnWidth));
        button->setFixedHeight(rowHeight);
    }
    // Reads the width that the loop above has just fixed, so it must come after it.
    if (!m_groupLabels.isEmpty())
        m_labelArea->setFixedWidth(m_groupLabels.first()->width());
}

void DelayGroupPage::retranslateUi()
{
    m_linkLabel->setText(tr("STEREO LINK"));
    for (int group = 0; group < m_groupLabels.size(); ++group)
        m_groupLabels[group]->setText(tr("GROUP %1").arg(group + 1));
}

void DelayGroupPage::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
