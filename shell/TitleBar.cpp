/*
 * Feeds user choices from the title bar to the page switcher, DataManager, ConfigManger and
 * SysManager, and redraws the bar from the current device's state. Device signals, a device change
 * and a language change end in doDspParamLoaded(), updatePriortyText() or updateConnectState(),
 * which read the state afresh instead of taking it from the signal. The priority selector is
 * cleared and refilled each time, with its signals blocked so that refilling never counts as a
 * user's choice. The File menu is built anew for every click, so it needs no updating while
 * closed; setOnline() only leaves a flag for the next build.
 */
#include "shell/TitleBar.h"

#include "controls/DesignScale.h"
#include "controls/WindowScale.h"
#include "device/BothDevices.h"
#include "device/DataManager.h"
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "pages/input/SubMixPanel.h"
#include "pages/PageId.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/KeepOpenMenu.h"
#include "shell/SysManager.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Source-priority codes as the device stores them; 2 (BT) is never offered.
constexpr int PriorityHighIn = 0;
constexpr int PriorityLowIn = 1;
constexpr int PrioritySpdif = 3;
// Also used for the "USB" entry, which takes the place of "DSD" on models that have USB.
constexpr int PriorityDsd = 4;
constexpr int PriorityOtg = 5;

constexpr int RemoutSteps = 10; // "1s" .. "10s"

// "OFF" is 0; "3s" is 3000.
int remoutTextToMs(QString text)
{
    // "OFF" has to be caught before the number is parsed. The step labels are not passed through
    // tr(), so this comparison and the "s" suffix hold in each language.
    if (text == QLatin1String("OFF"))
        return 0;
    // remove() edits the string in place, which is why the parameter is a copy: "10s" becomes
    // "10", then 10000.
    return text.remove(QLatin1Char('s')).toInt() * 1000;
}

} // namespace

TitleBar::TitleBar(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
{
    m_fileBtn = new QPushButton(this);
    m_fileBtn->setObjectName(QStringLiteral("File"));
    m_helpBtn = new QPushButton(this);
    m_helpBtn->setObjectName(QStringLiteral("Help"));
    m_homeBtn = new QPushButton(this);
    m_inputBtn = new QPushButton(this);
    m_delayBtn = new QPushButton(this);
    m_micBtn = new QPushButton(this);
    m_rtaBtn = new QPushButton(this);
    m_priorityLabel = new QLabel(this);
    m_prioritySelector = new QComboBox(this);
    m_stateBtn = new QPushButton(this);
    m_stateBtn->setObjectName(QStringLiteral("DeviceState"));
    // Display only.
    m_stateBtn->setCheckable(true);
    m_stateBtn->setEnabled(false);

    m_fileBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_helpBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pageGroup = new QButtonGroup(this);
    m_pageGroup->setExclusive(true);
    m_pageGroup->addButton(m_homeBtn, PageHome);
    m_pageGroup->addButton(m_inputBtn, PageInput);
    m_pageGroup->addButton(m_rtaBtn, PageRta);
    m_pageGroup->addButton(m_delayBtn, PageDelay);
    m_pageGroup->addButton(m_micBtn, PageMic);
    // First entries, without codes as item data; retranslateUi() replaces them below through
    // updatePriortyText(). The index signal is connected later, so filling the box here sends
    // nothing to the device.
    m_prioritySelector->addItems(
        {QStringLiteral("HIGH-IN"), QStringLiteral("LOW-IN"), QStringLiteral("SPDIF"), QStringLiteral("DSD")});
    m_priorityLabel->setAlignment(Qt::AlignCenter);
    // Holds only during construction: resizeContents() at the end sets the scaled bar font on the
    // selector too.
    QFont selectorFont = WindowScale::appFont();
    selectorFont.setBold(true);
    selectorFont.setPixelSize(12);
    m_prioritySelector->setFont(selectorFont);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(m_fileBtn);
    layout->addWidget(m_helpBtn);
    layout->addStretch(1);
    layout->addWidget(m_priorityLabel);
    layout->addWidget(m_prioritySelector);
    m_subMixSelector = new SubMixPanel(this);
    m_subMixSelector->hide();
    layout->addWidget(m_subMixSelector);
    layout->addStretch(1);
    for (QPushButton* button : {m_inputBtn, m_homeBtn, m_delayBtn, m_micBtn, m_rtaBtn}) {
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setCheckable(true);
        layout->addWidget(button);
    }
    layout->addStretch(3);
    layout->addWidget(m_stateBtn);
    layout->addStretch(1);

    // setChecked() does not emit clicked, so currentPageChanged is not sent for the first page;
    // currentPage() already answers PageHome.
    m_homeBtn->setChecked(true);
    m_rtaBtn->hide();

    connect(m_fileBtn, &QPushButton::clicked, this, &TitleBar::doBtnClicked);
    connect(m_helpBtn, &QPushButton::clicked, this, &TitleBar::doBtnClicked);
    // idClicked carries an id that the slot does not take; doBtnClicked() asks the group for the
    // checked id instead.
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &TitleBar::doBtnClicked);
    // The slots look up the current device themselves, so a signal here is only a cue to read
    // again, whichever device sent it.
    connectBothDevices(&DSPDevice::connectStateChanged, this, &TitleBar::updateConnectState);
    connectBothDevices(&DSPDevice::dspParamLoaded, this, &TitleBar::updatePriortyText);
    connectBothDevices(&DSPDevice::dspParamLoaded, this, &TitleBar::doDspParamLoaded);
    if (DevManager* dm = DevManager::instance()) {
        connect(dm, &DevManager::DspDevChanged, this, &TitleBar::updatePriortyText);
        connect(dm, &DevManager::DspDevChanged, this, &TitleBar::doDspParamLoaded);
    }
    // Passes on the label rather than the index, because the same index can mean different sources
    // on different models.
    connect(m_prioritySelector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { doCurrentIndexChanged(m_prioritySelector->itemText(index)); });

    // Needs the sub-mix selector and all the buttons to exist already, since it sets their
    // visibility.
    doDspParamLoaded();
    m_micBtn->hide();
    retranslateUi();
    resizeContents();
}

int TitleBar::currentPage() const
{
    // checkedId() is -1 when no button of the group is checked.
    const int id = m_pageGroup->checkedId();
    return id < 0 ? int(PageHome) : id;
}

KeepOpenMenu* TitleBar::remoutMenu() const { return m_remoutMenu; }

void TitleBar::setOnline(bool online)
{
    // File stays usable offline, because its menu still offers the language and the firmware
    // upgrades.
    m_fileBtn->setEnabled(true);
    // A device that is attached and identified is connected whatever the model check
    // says: its parameters may just not be loaded yet.
    const DSPDevice* device = DSPDevice::currentDevice();
    // A connected device counts as connected when the program is online or its device information
    // is valid. So offline with valid information still shows "DEVICE CONNECTED", while offline
    // without it shows "DEVICE DISCONNECTED".
    setConnectState(device && device->isConnected() && (online || device->isDevInfoValid()));
    for (QPushButton* button : {m_helpBtn, m_homeBtn, m_delayBtn, m_inputBtn, m_rtaBtn})
        button->setEnabled(online);
    // Read by buildFileMenu() the next time the menu is built; a menu already open keeps its
    // entries.
    m_offline = !online;
}

void TitleBar::setConnectState(bool connected)
{
    m_stateBtn->setText(connected ? tr("DEVICE CONNECTED") : tr("DEVICE DISCONNECTED"));
    m_stateBtn->setChecked(connected);
}

void TitleBar::updateConnectState()
{
    const DSPDevice* device = DSPDevice::currentDevice();
    setConnectState(device && device->isConnected());
}

QFont TitleBar::barFont() const
{
    QFont font = DesignScale::font(12);
    font.setBold(true);
    return font;
}

void TitleBar::resizeContents()
{
    const QFont font = barFont();
    m_stateBtn->setMinimumSize(DesignScale::size(QSize(170, 34)));
    // The list type is spelled out because the pointers are of different widget classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_fileBtn, m_helpBtn, m_homeBtn, m_inputBtn, m_delayBtn, m_micBtn,
                                                      m_rtaBtn, m_priorityLabel})
        w->setMinimumWidth(DesignScale::width(70));
    m_prioritySelector->setMinimumSize(DesignScale::size(QSize(70, 24)));
    // The selector's popup list is a widget of its own and gets the font separately.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_stateBtn, m_fileBtn, m_helpBtn, m_homeBtn, m_inputBtn, m_delayBtn, m_micBtn,
                                         m_rtaBtn, m_priorityLabel, m_prioritySelector, m_prioritySelector->view()})
        w->setFont(font);
}

void TitleBar::retranslateUi()
{
    m_fileBtn->setText(tr("File"));
    m_helpBtn->setText(tr("Help"));
    m_homeBtn->setText(tr("Home"));
    m_inputBtn->setText(tr("Input"));
    m_delayBtn->setText(tr("Delay"));
    m_micBtn->setText(tr("MIC"));
    m_rtaBtn->setText(tr("RTA"));
    m_priorityLabel->setText(tr("Priority"));
    // The indicator text and the selector entries depend on the device as well as the language, so
    // the methods that own them set them again.
    updateConnectState();
    updatePriortyText();
}

// Reached when SysManager installs another translation, since Qt then sends LanguageChange to the
// widgets.
void TitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QFrame::changeEvent(event);
}

// Shared by the File button, the Help button and the page group, told apart by sender(). Any other
// sender, or a direct call with none, takes the page branch and announces the checked page.
// Clicking the page already checked announces it again.
void TitleBar::doBtnClicked()
{
    QObject* source = sender();
    if (source == m_fileBtn) {
        showFileMenu();
    } else if (source == m_helpBtn) {
        AboutDialog::showAbout();
    } else {
        const int id = m_pageGroup->checkedId();
        if (id >= 0)
            emit currentPageChanged(id);
    }
}

void TitleBar::switchToEnglish() { SysManager::instance()->setLanguage(0); }

void TitleBar::switchToChinese() { SysManager::instance()->setLanguage(1); }

// The upgrade flows ask, report and end on their own; their result is theirs to show.
void TitleBar::firmwareUpgrade()
{
    if (DataManager* facade = DataManager::instance())
        facade->firmwareUpgrade();
}

void TitleBar::remoteFirmwareUpgrade()
{
    if (DataManager* facade = DataManager::instance())
        facade->remoteFirmwareUpgrade();
}

void TitleBar::doDspParamLoaded()
{
    // The sub-mix selector replaces the priority selector when the device reports the feature or
    // its model id is in the sub-mix list; either is enough. Without a DevManager the priority
    // selector shows and the MIC button is hidden.
    const DevManager* dm = DevManager::instance();
    const bool subMix = dm && (dm->hasSubMix() || DeviceModels::withSubMix().contains(dm->currentModelId()));
    m_priorityLabel->setVisible(!subMix);
    m_prioritySelector->setVisible(!subMix);
    if (m_subMixSelector)
        m_subMixSelector->setVisible(subMix);
    if (subMix)
        updatePriortyText();
    m_micBtn->setVisible(dm && dm->hasKtv());
    updateConnectState();
}

// Rebuilds the entries from the device's features, then selects the one whose code matches the
// stored priority. Each entry carries its code as item data, because row and code drift apart:
// without SPDIF, DSD is on row 2 but has code 4.
void TitleBar::updatePriortyText()
{
    const DevManager* dm = DevManager::instance();
    const bool aux = dm && dm->hasAux();
    const bool usb = dm && dm->hasUsb();
    const bool dsd = dm && dm->hasDsd();

    // clear(), addItem() and setCurrentIndex() all change the index. Without the blocker,
    // doCurrentIndexChanged() would write those passing values back as the source priority.
    const QSignalBlocker blocker(m_prioritySelector);
    m_prioritySelector->clear();
    m_prioritySelector->addItem(tr("HIGH-IN"), PriorityHighIn);
    m_prioritySelector->addItem(aux ? tr("AUX") : tr("LOW-IN"), PriorityLowIn);
    if (dm && dm->hasSpdif())
        m_prioritySelector->addItem(tr("SPDIF"), PrioritySpdif);
    // USB and DSD share one code, so a model with both gets a single entry, named "USB".
    if (dsd || usb)
        m_prioritySelector->addItem(usb ? tr("USB") : tr("DSD"), PriorityDsd);
    if (dm && dm->hasOtg())
        m_prioritySelector->addItem(tr("OTG"), PriorityOtg);

    const DataManager* facade = DataManager::instance();
    const int priority = facade && DSPDevice::currentDevice() ? facade->sourcePriority() : PriorityHighIn;
    // A code with no entry here, such as 2 or SPDIF on a model without it, gives -1 and shows the
    // first row. Only the display falls back; the stored priority is not written.
    const int index = m_prioritySelector->findData(priority);
    m_prioritySelector->setCurrentIndex(index < 0 ? 0 : index);
}

// Turns the chosen label back into its code and stores it. The table must hold every label
// updatePriortyText() can add, in the same translation, or the choice is dropped without a
// message. "AUX" and "LOW-IN" both give 1, "USB" and "DSD" both give 4.
void TitleBar::doCurrentIndexChanged(const QString& text)
{
    const QList<QPair<QString, int>> codes = {
        {tr("HIGH-IN"), PriorityHighIn}, {tr("LOW-IN"), PriorityLowIn}, {tr("SPDIF"), PrioritySpdif},
        {tr("DSD"), PriorityDsd},        {tr("USB"), PriorityDsd},      {tr("OTG"), PriorityOtg},
        {tr("AUX"), PriorityLowIn},
    };
    for (const auto& entry : codes) {
        if (entry.first == text) {
            if (DataManager* facade = DataManager::instance())
                facade->setSourcePriority(entry.second);
            return;
        }
    }
}

void TitleBar::buildFileMenu(QMenu& menu)
{
    const QFont font = DesignScale::font(12);

    menu.setFont(font);
    QMenu* language = menu.addMenu(tr("Language"));
    language->setFont(font);
    // A stored language other than 0 or 1 leaves both entries unchecked.
    const unsigned saved = ConfigManger::instance()->language();
    QAction* english = language->addAction(QStringLiteral("English"), this, &TitleBar::switchToEnglish);
    english->setCheckable(true);
    english->setChecked(saved == 0);
    QAction* chinese = language->addAction(QStringLiteral("中文"), this, &TitleBar::switchToChinese);
    chinese->setCheckable(true);
    chinese->setChecked(saved == 1);

    // The upgrades stay offered while the panels are disabled: a device with unknown or
    // broken firmware is exactly the one that needs them.
    menu.addSeparator();
    menu.addAction(tr("Firmware Upgrade"), this, &TitleBar::firmwareUpgrade);
    menu.addAction(tr("Remote Firmware Upgrade"), this, &TitleBar::remoteFirmwareUpgrade);
    // Whatever is added below this point is absent offline, and m_remoutMenu is not set by this
    // build.
    if (m_offline)
        return;

    // Owned by this File menu: each click builds a new pair.
    m_remoutMenu = new KeepOpenMenu(tr("Remout"), &menu);
    m_remoutMenu->setFont(font);
    QStringList steps = {QStringLiteral("OFF")};
    // Gives eleven entries in all, "OFF" and "1s" to "10s". The label is the only carrier of the
    // value; remoutTextToMs() reads it back.
    for (int s = 1; s <= RemoutSteps; ++s)
        steps << QStringLiteral("%1s").arg(s);
    for (const QString& step : steps) {
        QAction* action = m_remoutMenu->addAction(step, this, &TitleBar::_onRemoutMsClicked);
        action->setCheckable(true);
        action->setProperty("KeepOpen", true);
    }
    menu.addMenu(m_remoutMenu);
    // Has to follow the loop, as it ticks the actions that exist at this moment.
    syncRemoutMenu();

    menu.addAction(tr("Factory Reset"), this, &TitleBar::factoryReset);

    menu.addSeparator();
    menu.addAction(tr("Load Default Scene"), this, &TitleBar::loadDefaultScene);
    menu.addAction(tr("Save As Default Scene"), this, &TitleBar::saveAsDefaultScene);
    QAction* del = menu.addAction(tr("Delete Default Scene"), this, &TitleBar::delDefaultScene);
    // Offered only while another stored scene can take the default's place.
    const DataManager* facade = DataManager::instance();
    const QByteArray flags = facade ? facade->sceneFlags() : QByteArray();
    // Counts the non-zero flags: 1,0,1,0 gives 4 - 2 = 2 and enables the entry, while 1,0,0,0
    // gives 1 and disables it. With no DataManager the array is empty and the entry is disabled.
    del->setEnabled(flags.size() - flags.count('\0') > 1);
    menu.addAction(tr("Load Scene From File"), this, &TitleBar::importScene);
    menu.addAction(tr("Save Scene To File"), this, &TitleBar::exportScene);

    menu.addSeparator();
    menu.addAction(tr("Load Whole Scene"), this, &TitleBar::importAllScene);
    menu.addAction(tr("Save Whole Scene"), this, &TitleBar::exportAllScene);

    const DevManager* dm = DevManager::instance();
    if (dm && dm->hasKtv()) {
        menu.addSeparator();
        menu.addAction(tr("Load KTV From File"), this, &TitleBar::importKTV);
        menu.addAction(tr("Save KTV To File"), this, &TitleBar::exportKTV);
    }
}

// exec() runs a nested event loop until the menu closes. The menu then leaves scope and takes its
// "Remout" child along, which sets the QPointer m_remoutMenu back to null.
void TitleBar::showFileMenu()
{
    QMenu menu(this);
    buildFileMenu(menu);
    // geometry() is relative to this bar, so the bar, not the button, maps the point to the
    // screen. The menu opens 2 pixels below the button.
    const QRect button = m_fileBtn->geometry();
    menu.exec(mapToGlobal(QPoint(button.left(), button.bottom() + 2)));
}

// Each flow asks, reports and ends on its own.
void TitleBar::factoryReset() { ConfigManger::instance()->factoryReset(); }

void TitleBar::loadDefaultScene() { ConfigManger::instance()->loadDefaultScene(); }

void TitleBar::saveAsDefaultScene() { ConfigManger::instance()->saveAsDefaultScene(); }

void TitleBar::delDefaultScene() { ConfigManger::instance()->delDefaultScene(); }

void TitleBar::importScene() { ConfigManger::instance()->importScene(); }

void TitleBar::exportScene() { ConfigManger::instance()->exportScene(); }

void TitleBar::importAllScene() { ConfigManger::instance()->importAllScene(); }

void TitleBar::exportAllScene() { ConfigManger::instance()->exportAllScene(); }

void TitleBar::importKTV() { ConfigManger::instance()->importKTV(); }

void TitleBar::exportKTV() { ConfigManger::instance()->exportKTV(); }

// Ticks the step equal to the stored time and clears the others; a time that matches no step, such
// as 1500, leaves none ticked. Without a menu, DataManager or device the ticks stay as they are.
void TitleBar::syncRemoutMenu()
{
    const DataManager* facade = DataManager::instance();
    if (!m_remoutMenu || !facade || !DSPDevice::currentDevice())
        return;
    const int ms = facade->remoutMs();
    for (QAction* action : m_remoutMenu->actions())
        action->setChecked(remoutTextToMs(action->text()) == ms);
}

void TitleBar::_onRemoutMsClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    DataManager* facade = DataManager::instance();
    if (!action || !facade || !DSPDevice::currentDevice())
        return;
    facade->setRemoutMs(remoutTextToMs(action->text()));
    // Qt has toggled only the clicked action, and the actions are in no exclusive group. Reading
    // the value back clears the former tick, and restores the tick when the step already in force
    // is clicked.
    syncRemoutMenu();
}
