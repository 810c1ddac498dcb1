#include "controls/ComboBox.h"
#include "controls/PagePart.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/HomeOverlays.h"
#include "pages/PageId.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/KeepOpenMenu.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/ScriptedUser.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/FileMenuEntries.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTest>

using WidgetActions::buttonWithText;
using WidgetActions::whenPopupOpens;

// An empty overlay page: a page part like every overlay page, laid out by the overlays.
class KeptPlace : public QFrame, public PagePart
{
    Q_OBJECT

public:
    KeptPlace()
        : PagePart(this)
    {
    }
};

namespace {

// The three models the gate is asked about: one on its list, and two on nobody's list.
constexpr quint32 SupportedModel = 0x6800A104;
constexpr quint32 UnknownModel = 0x12345678;
constexpr quint32 OtherUnknownModel = 0x12345679;

// A free spot of the page title bar: no child under it, so presses reach the window title bar.
QPoint freeSpot(QWidget* bar)
{
    for (int x = bar->width() - 1; x > 0; --x)
        if (!bar->childAt(x, bar->height() / 2))
            return QPoint(x, bar->height() / 2);
    return QPoint();
}

} // namespace

// Stand-in for an overlay page, which the real pages replace: the overlays call its
// resizeContents() by name.

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startUpSizeRatiosAndPage();
    void pageButtonsSwitchOverlays_data();
    void pageButtonsSwitchOverlays();
    void overlayGeometry();
    void gateDisablesUnsupportedModel();
    void hiddenModeOpensGate_data();
    void hiddenModeOpensGate();
    void gateSkippedWhileStartPanelShows();
    void connectionIndicatorFollowsDevice();
    void dragByTitleBarMovesWindow();
    void priorityFollowsCapabilities();
    void fileMenuEntries();
    void fileMenuSwitchesLanguage_data();
    void fileMenuSwitchesLanguage();
    void fileMenuStartsUpgrade_data();
    void fileMenuStartsUpgrade();
    void hiddenModeReachesFirmwareUpgrade_data();
    void hiddenModeReachesFirmwareUpgrade();
    void rtaPageRunsAnalyserPoll();
    void remoutMenuStaysOpen();
    void helpOpensAboutBox();
    void languageSwitchRetitlesBar_data();
    void languageSwitchRetitlesBar();
    void chineseSceneSelector();

private:
    TitleBar* titleBar() const { return m_window->wndTitleBar()->titleBar(); }
    void setModel(quint32 id);

    SimDevice* m_sim = nullptr;
    MainWindow* m_window = nullptr;
    KeptPlace* m_pages[3] = {};
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Timing::setScale(0.01);
    // No device attached yet; every port opens through the simulated one.
    m_sim = new SimDevice(0x0103);
    m_sim->remove();
    m_sim->install();
    new SysManager(qApp);
    SysManager::instance()->setLanguage(2); // source texts
    m_window = MainPanel::mainWindow();
    QVERIFY(m_window);
    // Start-up shows the window once to lay it out and hides it until it is asked for.
    QVERIFY(m_window->isHidden());
    QCOMPARE(SysManager::instance()->mainWindow(), m_window);
    QVERIFY(StartPanel::instance() && StartPanel::instance()->isVisible());
    StartPanel::instance()->hide();

    // Stand-ins for the overlay pages, which the real pages replace.
    HomeOverlays* overlays = MainPanel::instance()->overlays();
    const int ids[3] = {PageInput, PageDelay, PageMic};
    for (int i = 0; i < 3; ++i) {
        m_pages[i] = new KeptPlace;
        overlays->setPage(ids[i], m_pages[i]);
    }
}

void TestMainWindow::cleanupTestCase()
{
    delete SysManager::instance();
    delete m_sim;
}

void TestMainWindow::init()
{
    if (MsgBox* box = MsgBox::current())
        box->closeBox();
    ConfigManger::instance()->setHiddenMode(false);
    setModel(SupportedModel);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMainWindow::setModel(quint32 id) { DevManager::instance()->setModel(id); }

void TestMainWindow::startUpSizeRatiosAndPage()
{
    QCOMPARE(m_window->size(), QSize(1198, 750));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(WindowScale::hRatio(), 1198.0 / 1169.0);
    QCOMPARE(WindowScale::vRatio(), 1.0);
    QCOMPARE(WindowScale::fontRatio(), 1.0);
    QCOMPARE(titleBar()->currentPage(), int(PageHome));
    for (KeptPlace* page : m_pages)
        QVERIFY(page->isHidden());
}

void TestMainWindow::pageButtonsSwitchOverlays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("shown"); // index into m_pages, -1 none

    QTest::newRow("Input") << "Input" << 3 << 0;
    QTest::newRow("Delay") << "Delay" << 5 << 1;
    QTest::newRow("MIC") << "MIC" << 6 << 2;
    QTest::newRow("Home") << "Home" << 2 << -1;
}

void TestMainWindow::pageButtonsSwitchOverlays()
{
    QFETCH(QString, button);
    QFETCH(int, id);
    QFETCH(int, shown);

    QPushButton* b = buttonWithText(titleBar(), button);
    QVERIFY(b);
    b->show(); // MIC appears only for karaoke devices; the switch itself is tested here
    // Start from another page, so every row switches.
    QPushButton* other = buttonWithText(titleBar(), id == PageInput ? "Delay" : "Input");
    QTest::mouseClick(other, Qt::LeftButton);

    QSignalSpy fromBar(titleBar(), &TitleBar::currentPageChanged);
    QSignalSpy fromWindow(m_window, &MainWindow::currentPageChanged);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(fromBar.count(), 1);
    QCOMPARE(fromBar.at(0).at(0).toInt(), id);
    QCOMPARE(fromWindow.count(), 1);
    QCOMPARE(fromWindow.at(0).at(0).toInt(), id);
    QCOMPARE(m_window->currentPage(), id);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_pages[i]->isVisible(), i == shown);
}

void TestMainWindow::overlayGeometry()
{
    HomeOverlays* overlays = MainPanel::instance()->overlays();
    QWidget* home = MainPanel::instance()->homeArea();
    auto* crossOver = new QFrame(home);
    crossOver->setGeometry(300, 200, 200, 50); // right edge coordinate 499
    overlays->setCrossOverAnchor(crossOver);
    overlays->setInputSourceQuery([] { return 2; }); // a stereo source: two rows

    const double h = 1198.0 / 1169.0;
    const int x0 = int(120 * h); // 122
    const int width = (home->width() - 1 - x0) + int(3 * h);
    QCOMPARE(m_pages[0]->geometry(), QRect(x0, 0, width, 112));
    QCOMPARE(m_pages[1]->geometry(), QRect(x0, 0, width, 280));
    QCOMPARE(m_pages[2]->geometry(), QRect(499, 0, int(600 * h), 620));

    // Thirteen HIGH-IN rows would be 728 high: capped at 650.
    const int inputs = DevManager::instance()->inputCount();
    overlays->setInputSourceQuery([] { return 0; });
    QCOMPARE(m_pages[0]->height(), qMin(inputs * 56, 650));

    overlays->setInputSourceQuery(nullptr);
    overlays->setCrossOverAnchor(nullptr);
    delete crossOver;
}

void TestMainWindow::gateDisablesUnsupportedModel()
{
    DialogAnswerer answerer;
    setModel(UnknownModel);
    QVERIFY(!MainPanel::instance()->isEnabled());
    QCOMPARE(answerer.notices.size(), 1);
    QCOMPARE(answerer.notices.at(0).text, QStringLiteral("Equipment mismatch"));
    QCOMPARE(answerer.notices.at(0).title, QStringLiteral("Tips"));
    QVERIFY(answerer.notices.at(0).showOk);
    // Offline: pages and "Help" off, "File" still usable.
    QVERIFY(!buttonWithText(titleBar(), "Help")->isEnabled());
    QVERIFY(!buttonWithText(titleBar(), "Input")->isEnabled());
    QVERIFY(buttonWithText(titleBar(), "File")->isEnabled());

    // A passing check enables everything again, without a notice.
    setModel(SupportedModel);
    QVERIFY(MainPanel::instance()->isEnabled());
    QVERIFY(buttonWithText(titleBar(), "Help")->isEnabled());
    QCOMPARE(answerer.notices.size(), 1);
}

void TestMainWindow::hiddenModeOpensGate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << "korvi";
    QTest::newRow("capitals") << "KORVI";
    QTest::newRow("other keys between") << "k0o9r vi";
    QTest::newRow("after noise") << "abckorvi";
}

void TestMainWindow::hiddenModeOpensGate()
{
    QFETCH(QString, typed);
    DialogAnswerer answerer;
    setModel(OtherUnknownModel);
    QVERIFY(!MainPanel::instance()->isEnabled());
    DialogAnswerer::escapeNotice(); // the user closes "Equipment mismatch" first

    QTest::keyClicks(m_window, typed);
    QVERIFY(ConfigManger::instance()->isHiddenMode());
    QCOMPARE(m_window->wndTitleBar()->hiddenModeMark(), QStringLiteral("Korvi"));
    QVERIFY(MainPanel::instance()->isEnabled());

    QTest::keyClick(m_window, Qt::Key_Q);
    QVERIFY(!ConfigManger::instance()->isHiddenMode());
    QCOMPARE(m_window->wndTitleBar()->hiddenModeMark(), QString());
    QVERIFY(!MainPanel::instance()->isEnabled());
    QCOMPARE(answerer.texts(), QStringList({"Equipment mismatch", "Equipment mismatch"}));
}

void TestMainWindow::gateSkippedWhileStartPanelShows()
{
    DialogAnswerer answerer;
    setModel(UnknownModel);
    DialogAnswerer::escapeNotice();
    ConfigManger::instance()->setHiddenMode(true);
    QVERIFY(MainPanel::instance()->isEnabled());

    // The hidden mode goes off behind the gate's back (nothing signals); a load runs the
    // gate only while no start panel is on screen.
    ConfigManger::instance()->blockSignals(true);
    ConfigManger::instance()->setHiddenMode(false);
    ConfigManger::instance()->blockSignals(false);
    QWidget startPanel;
    SysManager::instance()->setStartPanel(&startPanel);
    startPanel.show();
    emit DSPDevice::deviceAt(1)->dspParamLoaded();
    QVERIFY(MainPanel::instance()->isEnabled());

    startPanel.hide();
    emit DSPDevice::deviceAt(1)->dspParamLoaded();
    QVERIFY(!MainPanel::instance()->isEnabled());
    SysManager::instance()->setStartPanel(nullptr);
}

void TestMainWindow::connectionIndicatorFollowsDevice()
{
    QPushButton* indicator = titleBar()->findChild<QPushButton*>(QStringLiteral("DeviceState"));
    QVERIFY(indicator);
    QCOMPARE(indicator->text(), QStringLiteral("DEVICE DISCONNECTED"));
    QVERIFY(!indicator->isChecked());
    QVERIFY(!indicator->isEnabled());

    DSPDevice* device = DSPDevice::deviceAt(1);
    m_sim->attach();
    device->connectDevice(); // what the hot-plug watch does on arrival
    QCOMPARE(indicator->text(), QStringLiteral("DEVICE CONNECTED"));
    QVERIFY(indicator->isChecked());

    m_sim->remove();
    device->closeDevice(); // ... and on removal
    QCOMPARE(indicator->text(), QStringLiteral("DEVICE DISCONNECTED"));
    QVERIFY(!indicator->isChecked());
}

void TestMainWindow::dragByTitleBarMovesWindow()
{
    m_window->move(100, 80);
    const QPoint start = m_window->pos();
    TitleBar* bar = titleBar();
    const QPoint spot = freeSpot(bar);
    QVERIFY(!spot.isNull());

    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, spot);
    QMouseEvent move(QEvent::MouseMove, spot + QPoint(40, 25), bar->mapToGlobal(spot + QPoint(40, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QCOMPARE(m_window->pos(), start + QPoint(40, 25));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, spot + QPoint(40, 25));

    // After the release a move does nothing.
    const QPoint after = m_window->pos();
    QMouseEvent stray(QEvent::MouseMove, spot, bar->mapToGlobal(spot) + QPoint(70, 70), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &stray);
    QCOMPARE(m_window->pos(), after);
}

void TestMainWindow::priorityFollowsCapabilities()
{
    // The default device information (no device yet) offers no sub-mix for this model:
    // the priority selector shows; a model on the sub-mix list hides it.
    auto* selector = titleBar()->findChild<QComboBox*>();
    QVERIFY(selector);
    setModel(0x4600A101);
    QVERIFY(selector->isVisible() != DevManager::instance()->hasSubMix());
    setModel(0x8C00A102); // on the sub-mix list
    QVERIFY(!selector->isVisible());

    // The entries follow the capabilities; the BT code is never offered.
    const DevManager* dm = DevManager::instance();
    QStringList expected = {"HIGH-IN", dm->hasAux() ? "AUX" : "LOW-IN"};
    if (dm->hasSpdif())
        expected << "SPDIF";
    if (dm->hasDsd() || dm->hasUsb())
        expected << (dm->hasUsb() ? "USB" : "DSD");
    if (dm->hasOtg())
        expected << "OTG";
    QStringList shown;
    for (int i = 0; i < selector->count(); ++i)
        shown << selector->itemText(i);
    QCOMPARE(shown, expected);
}

void TestMainWindow::fileMenuEntries()
{
    const auto listEntries = [](QStringList* entries) {
        return whenPopupOpens([entries](QWidget* popup) {
            for (QAction* a : static_cast<QMenu*>(popup)->actions())
                *entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
            popup->close();
        });
    };
    DialogAnswerer answerer;
    // Offline, the upgrades stay: they are how a device with foreign firmware gets repaired.
    setModel(UnknownModel);
    QStringList entries;
    const auto offlineWait = listEntries(&entries);
    QTest::mouseClick(buttonWithText(titleBar(), "File"), Qt::LeftButton);
    QCOMPARE(entries, QStringList({"Language", "-", "Firmware Upgrade", "Remote Firmware Upgrade"}));

    setModel(SupportedModel);
    entries.clear();
    const auto onlineWait = listEntries(&entries);
    QTest::mouseClick(buttonWithText(titleBar(), "File"), Qt::LeftButton);
    const QStringList online =
        DevManager::instance()->hasKtv() ? FileMenuEntries::karaoke() : FileMenuEntries::online();
    QCOMPARE(entries, online);
}

// The language entries switch every title bar text at once and keep the choice for the
// next start.
void TestMainWindow::fileMenuSwitchesLanguage_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("stored");
    QTest::newRow("中文") << QStringLiteral("中文") << QStringLiteral("文件") << 1;
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("FILE") << 0;
}

void TestMainWindow::fileMenuSwitchesLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(int, stored);
    QMenu menu;
    titleBar()->buildFileMenu(menu);
    QAction* chosen = nullptr;
    for (QAction* a : menu.actions().first()->menu()->actions())
        if (a->text() == entry)
            chosen = a;
    QVERIFY(chosen);
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): QVERIFY returned on a null one
    chosen->trigger();
    QTRY_VERIFY(buttonWithText(titleBar(), file));
    // What a restart reads: the platform store, not this run's object.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zelmo"), QStringLiteral("vusk"));
    const int kept = store.value(QStringLiteral("Start/Language")).toInt();
    SysManager::instance()->setLanguage(2);
    QTRY_VERIFY(buttonWithText(titleBar(), "File"));
    QCOMPARE(kept, stored);
}

void TestMainWindow::fileMenuStartsUpgrade_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("chooser"); // caption|filter of the file dialog the flow opens

    QTest::newRow("main") << true << "Firmware Upgrade"
                          << "Select a upgrade file ...|*.bin";
    QTest::newRow("remote") << true << "Remote Firmware Upgrade"
                            << "Select a Remote upgrade file ...|";
    QTest::newRow("main, offline") << false << "Firmware Upgrade"
                                   << "Select a upgrade file ...|*.bin";
    QTest::newRow("remote, offline") << false << "Remote Firmware Upgrade"
                                     << "Select a Remote upgrade file ...|";
}

void TestMainWindow::fileMenuStartsUpgrade()
{
    QFETCH(bool, online);
    QFETCH(QString, entry);
    QFETCH(QString, chooser);
    DialogAnswerer answerer;
    if (!online) {
        setModel(UnknownModel);
        DialogAnswerer::escapeNotice();
    }
    QStringList captions;
    {
        // The user cancels the file dialog: the flow ends there, asking nothing.
        ScriptedUser user;
        bool found = false;
        const auto popupWait = whenPopupOpens([&](QWidget* popup) {
            auto* menu = static_cast<QMenu*>(popup);
            for (QAction* a : menu->actions())
                if (a->text() == entry) {
                    found = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            popup->close();
        });
        QTest::mouseClick(buttonWithText(titleBar(), "File"), Qt::LeftButton);
        QVERIFY(found);
        captions = user.captions;
        QVERIFY(user.questions.isEmpty());
    }
    QCOMPARE(captions, QStringList({chooser}));
}

void TestMainWindow::hiddenModeReachesFirmwareUpgrade_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("notices");

    const QString refused = QStringLiteral("Invaid package ! Please select the correct upgrade file");
    QTest::newRow("hidden mode on: asked") << "korvi" << QStringList{"Invaid package ! continue?"} << QStringList{};
    QTest::newRow("hidden mode off: refused") << "q" << QStringList{} << QStringList{refused};
}

// A device that reported its name and a version of its own: a main firmware file
// without that name in it is refused, unless the hidden mode, typed into the main
// window, lets the user decide.
void TestMainWindow::hiddenModeReachesFirmwareUpgrade()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, notices);
    DialogAnswerer answerer;
    DSPDevice* device = DSPDevice::deviceAt(1);
    SimDspState state(*m_sim, SimDspState::Sixteen);
    state.setStatusWord(QStringLiteral("modelId"), DeviceModels::TQX170LE);
    state.setStatusWord(QStringLiteral("version"), 0x00010203);
    QByteArray name(32, '\0');
    name.replace(0, 9, "TQX-170LE");
    m_sim->setBlock(QStringLiteral("productModel"), name);
    m_sim->serveRecord(Cmd::CmdReadProductModel, QStringLiteral("productModel"));
    const auto detach = qScopeGuard([this, device] {
        m_sim->remove();
        device->closeDevice();
        m_sim->setHandler(Cmd::CmdReadProductModel, nullptr);
        ConfigManger::instance()->setHiddenMode(false);
    });
    m_sim->attach();
    device->connectDevice();
    // Identified at the machine's pace: a sanitizer build beside a full load takes longer
    // than the rig's usual patience.
    QTRY_VERIFY_WITH_TIMEOUT(device->isNameValid(), SimulatedRun::LoadPatience);
    QCOMPARE(device->params().statusVersion(), 0x00010203u);

    QTest::keyClicks(m_window, typed);
    QStringList asked;
    QStringList told;
    {
        ScriptedUser user;
        user.file = QStringLiteral("/nowhere/other_app.bin");
        const auto popupWait = whenPopupOpens([&](QWidget* popup) {
            auto* menu = static_cast<QMenu*>(popup);
            for (QAction* a : menu->actions())
                if (a->text() == QLatin1String("Firmware Upgrade")) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            popup->close();
        });
        QTest::mouseClick(buttonWithText(titleBar(), "File"), Qt::LeftButton);
        asked = user.questions;
        told = user.texts();
    }
    QCOMPARE(asked, questions);
    QCOMPARE(told, notices);
}

void TestMainWindow::rtaPageRunsAnalyserPoll()
{
    DialogAnswerer answerer;
    DSPDevice* device = DSPDevice::currentDevice();
    QPushButton* rta = buttonWithText(titleBar(), "RTA");
    QVERIFY(rta);
    const auto detach = qScopeGuard([this, device, rta] {
        rta->hide();
        m_sim->remove();
        device->closeDevice();
    });
    m_sim->attach();
    device->connectDevice();
    QVERIFY(device->isConnected());
    QTest::mouseClick(buttonWithText(titleBar(), "Delay"), Qt::LeftButton);
    rta->show(); // never shown to the user; its page id is what is tested here

    m_sim->clearPackets();
    QTest::mouseClick(rta, Qt::LeftButton);
    QTRY_VERIFY(m_sim->packetCount(Cmd::CmdReadMicSpectrum) > 0);
    QVERIFY(m_pages[1]->isVisible()); // the analyser leaves the overlay pages alone

    // Any other page stops the poll. A read already on the wire is answered or times out
    // within one command time-out; once the poll's interval has passed none has started,
    // and one started would be on the wire within another time-out. (The device's own
    // parameter load runs meanwhile and ends every request it finds, so no marker
    // command can be sent through the link here.)
    QTest::mouseClick(buttonWithText(titleBar(), "Home"), Qt::LeftButton);
    QVERIFY(!device->transfer()->isPending(Cmd::CmdReadMicSpectrum));
    passTimeouts(Timing::CmdTimeout);
    const int polled = m_sim->packetCount(Cmd::CmdReadMicSpectrum);
    passTimers(Timing::SpectrumPoll);
    QVERIFY(!device->transfer()->isPending(Cmd::CmdReadMicSpectrum));
    passTimeouts(Timing::CmdTimeout);
    QCOMPARE(m_sim->packetCount(Cmd::CmdReadMicSpectrum), polled);
}

void TestMainWindow::remoutMenuStaysOpen()
{
    DSPDevice* device = DSPDevice::currentDevice();
    device->setRemoutMs(0);
    bool stayedOpen = false;
    int sentMs = -1;
    QStringList checked;
    const auto popupWait = whenPopupOpens([&](QWidget*) {
        KeepOpenMenu* remout = titleBar()->remoutMenu();
        QVERIFY(remout);
        remout->popup(QPoint(0, 0));
        QAction* three = nullptr;
        for (QAction* a : remout->actions())
            if (a->text() == QLatin1String("3s"))
                three = a;
        QVERIFY(three);
        remout->setActiveAction(three);
        QTest::keyClick(remout, Qt::Key_Return);
        stayedOpen = remout->isVisible();
        sentMs = device->remoutMs();
        for (QAction* a : remout->actions())
            if (a->isChecked())
                checked << a->text();
        // A mouse release on "OFF" sends 0 and keeps the menu open as well.
        QAction* off = remout->actions().first();
        remout->setActiveAction(off);
        QTest::mouseRelease(remout, Qt::LeftButton, Qt::NoModifier, remout->actionGeometry(off).center());
        stayedOpen = stayedOpen && remout->isVisible();
        remout->close();
        if (QWidget* file = QApplication::activePopupWidget())
            file->close();
    });
    QTest::mouseClick(buttonWithText(titleBar(), "File"), Qt::LeftButton);
    QVERIFY(stayedOpen);
    QCOMPARE(sentMs, 3000);
    QCOMPARE(checked, QStringList({"3s"}));
    QCOMPARE(device->remoutMs(), 0);
}

void TestMainWindow::helpOpensAboutBox()
{
    QVERIFY(!AboutDialog::current());
    QTest::mouseClick(buttonWithText(titleBar(), "Help"), Qt::LeftButton);
    QVERIFY(AboutDialog::current());
    QTest::mouseClick(AboutDialog::current()->okButton(), Qt::LeftButton);
    QTRY_VERIFY(!AboutDialog::current());
}

void TestMainWindow::languageSwitchRetitlesBar_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts"); // File, Home, the indicator, the first priority entry
    QTest::newRow("English") << 0 << QStringList({"FILE", "HOME", "DEVICE DISCONNECTED", "HIGH-IN"});
    QTest::newRow("Chinese") << 1 << QStringList({"文件", "主页", "设备已断开", "高输入"});
}

void TestMainWindow::languageSwitchRetitlesBar()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    SysManager::instance()->setLanguage(language);
    // Language changes reach the windows as posted events.
    QTRY_VERIFY(buttonWithText(titleBar(), texts.at(0)));
    QVERIFY(buttonWithText(titleBar(), texts.at(1)));
    QCOMPARE(titleBar()->findChild<QPushButton*>(QStringLiteral("DeviceState"))->text(), texts.at(2));
    QCOMPARE(titleBar()->findChild<QComboBox*>()->itemText(0), texts.at(3));
    SysManager::instance()->setLanguage(2);
    QTRY_VERIFY(buttonWithText(titleBar(), "File"));
}

void TestMainWindow::chineseSceneSelector()
{
    SysManager::instance()->setLanguage(1);
    SceneSelector all(true);
    auto* scenes = all.findChild<QComboBox*>();
    QVERIFY(scenes);
    // The program's combo box: its list follows the style sheet's item rules.
    QVERIFY(qobject_cast<ComboBox*>(scenes));
    QVERIFY(qobject_cast<QStyledItemDelegate*>(scenes->itemDelegate()));
    QCOMPARE(scenes->count(), 10);
    QCOMPARE(scenes->itemText(0), QStringLiteral("场景1"));
    QCOMPARE(scenes->itemText(9), QStringLiteral("场景10"));
    QVERIFY(buttonWithText(&all, QStringLiteral("确定")));
    QVERIFY(buttonWithText(&all, QStringLiteral("取消")));

    // No device: nothing is stored.
    SceneSelector stored(false);
    auto* none = stored.findChild<QComboBox*>();
    QCOMPARE(none->count(), 1);
    QCOMPARE(none->itemText(0), QStringLiteral("无"));
    SysManager::instance()->setLanguage(2);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
