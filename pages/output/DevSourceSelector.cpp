/*
 * Offers the input sources as a row of exclusive buttons and sets the chosen one on the device. A
 * click stores the source, has m_subMixGroups remember the sub channel of that moment, and starts
 * a delayed check that may move the sub channel to another one. The device registry decides which
 * buttons show and how some are named. syncDisplay() marks the current source without sending
 * anything.
 */
#include "pages/output/DevSourceSelector.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/Timing.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Left to right.
constexpr std::array<int, InputSources::Count> RowOrder = {
    InputSources::LowIn, InputSources::HighIn, InputSources::Spdif,
    InputSources::Bt,    InputSources::Dsd,    InputSources::Otg,
};

} // namespace

DevSourceSelector::DevSourceSelector(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("DevSourceSelector"));
    for (int source = 0; source < InputSources::Count; ++source) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        // The source number is both the button's id in the group and its index in m_buttons, so
        // idClicked hands doBtnClicked() a source directly. RowOrder affects only the place in the
        // row.
        m_group->addButton(button, source);
        m_buttons[source] = button;
    }
    m_group->setExclusive(true);
    // Sets the text of buttons by source number, so it has to wait until the loop has filled
    // m_buttons.
    retranslateUi();

    auto* row = new QHBoxLayout(this);
    for (int source : RowOrder)
        row->addWidget(m_buttons[source]);

    // Built after the device identified itself, the row shows its sources at once.
    doDspDevChanged();
    resizeContents();
    syncDisplay();

    connect(m_group, &QButtonGroup::idClicked, this, &DevSourceSelector::doBtnClicked);
}

QAbstractButton* DevSourceSelector::button(int source) const
{
    // Gives null for a number that is no source, so callers must test the result.
    return InputSources::isValid(source) ? m_buttons[source] : nullptr;
}

void DevSourceSelector::syncDisplay()
{
    const DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    // Keeps the group from reporting the change while the mark is moved. A source that has no
    // button leaves the old mark in place.
    const QSignalBlocker blocker(m_group);
    if (QAbstractButton* shown = button(facade->inputSource()))
        shown->setChecked(true);
}

void DevSourceSelector::doBtnClicked(int id)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    // The source is set first, then the sub channel is remembered; onTimeOut() later compares
    // against the state at that time. The timer is bound to this object, so no check runs once the
    // selector is destroyed.
    facade->setInputSource(id);
    m_subMixGroups.remember(facade->subChn());
    // Every click has its check: each sees the state of its own moment.
    QTimer::singleShot(Timing::ms(Timing::SubMixGroupCheck), this, &DevSourceSelector::onTimeOut);
}

void DevSourceSelector::onTimeOut()
{
    // Fetched again rather than carried over from the click, since time has passed and the facade
    // may be gone.
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    // Uses the source, sub channel and gain as they are now, not as they were at the click. A
    // negative result means no move.
    const int target = m_subMixGroups.moveFor(facade->inputSource(), facade->subChn(), facade->subGain());
    if (target >= 0)
        facade->setSubChn(target);
}

void DevSourceSelector::doDspDevChanged()
{
    // The names depend on the device too, not just on the language.
    retranslateUi();
    const DevManager* registry = DevManager::instance();
    const bool usb = registry && registry->hasUsb();
    // One button serves USB and DSD: it shows if the device has either, and retranslateUi() names
    // it USB when both are present. With no registry this button, SPDIF and OTG are hidden, while
    // the other three are not touched.
    m_buttons[InputSources::Dsd]->setVisible(usb || (registry && registry->hasDsd()));
    m_buttons[InputSources::Spdif]->setVisible(registry && registry->hasSpdif());
    m_buttons[InputSources::Otg]->setVisible(registry && registry->hasOtg());
}

void DevSourceSelector::resizeContents()
{
    setFixedWidth(DesignScale::width(220));
    const QFont font = DesignScale::font(10);
    const int height = DesignScale::height(20);
    for (QPushButton* button : m_buttons) {
        button->setFont(font);
        button->setMinimumHeight(height);
    }
}

void DevSourceSelector::retranslateUi()
{
    const DevManager* registry = DevManager::instance();
    // Without a registry both flags are false, so the names fall back to LOW-IN and DSD.
    const bool aux = registry && registry->hasAux();
    const bool usb = registry && registry->hasUsb();
    m_buttons[InputSources::HighIn]->setText(tr("HIGH-IN"));
    m_buttons[InputSources::LowIn]->setText(aux ? tr("AUX") : tr("LOW-IN"));
    m_buttons[InputSources::Bt]->setText(tr("BT"));
    m_buttons[InputSources::Spdif]->setText(tr("SPDIF"));
    m_buttons[InputSources::Dsd]->setText(usb ? tr("USB") : tr("DSD"));
    m_buttons[InputSources::Otg]->setText(tr("OTG"));
}

void DevSourceSelector::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
