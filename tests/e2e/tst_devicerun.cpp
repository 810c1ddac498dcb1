#include "controls/StagedBuild.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/input/MixConfigPanel.h"
#include "pages/output/EQSwitcherPanel.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimSubMix.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using WidgetActions::buttonWithText;
using WidgetActions::whenPopupOpens;

namespace {

constexpr quint32 SupportedModel = 0x6800A104;
constexpr quint32 UnknownModel = 0x11112222;
constexpr CmdCode WriteScenePart = 0x17120063;
constexpr CmdCode ReadParams = 0x17120053;

} // namespace

// The whole program, started as the entry point starts it, against the simulated device:
// identification, loads, hot-plug, the model gate and the close flow, one after another
// in one run, as a user would meet them.
class TestDeviceRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void identificationOpensMainWindow();
    void removalShowsDisconnected();
    void unsupportedModelGatedUntilHiddenMode();
    void closeFlowOfUnsavedChanges_data();
    void closeFlowOfUnsavedChanges();
    void failedLoadTriedAgainWhileConnected_data();
    void failedLoadTriedAgainWhileConnected();

private:
    QPushButton* indicator() const;
    bool attachAndLoad(const SimulatedRun::Options& options);

    std::unique_ptr<SimulatedRun> m_run;
    MainWindow* m_window = nullptr;
    int m_quits = 0;
};

void TestDeviceRun::initTestCase()
{
    SimulatedRun::Options options;
    options.productId = 0x0103;
    options.modelId = SupportedModel;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, false);
    SysManager::instance()->setLanguage(2); // source texts
    WndTitleBar::setQuitAction([this] { ++m_quits; });
    m_window = MainPanel::mainWindow();
    QVERIFY(m_window);
}

void TestDeviceRun::cleanupTestCase()
{
    WndTitleBar::setQuitAction(nullptr);
    m_run.reset();
}

QPushButton* TestDeviceRun::indicator() const
{
    return m_window->findChild<QPushButton*>(QStringLiteral("DeviceState"));
}

bool TestDeviceRun::attachAndLoad(const SimulatedRun::Options& options)
{
    const int family = options.productId == 0x0103 ? 1 : 0;
    QSignalSpy loaded(DSPDevice::deviceAt(family), &DSPDevice::dspParamLoaded);
    m_run->replaceDevice(options);
    return DeviceRig::waitFor([&] { return loaded.count() > 0; });
}

void TestDeviceRun::identificationOpensMainWindow()
{
    // Start-up: the start panel is up, the main window waits.
    QVERIFY(StartPanel::instance() && StartPanel::instance()->isVisible());
    QVERIFY(!m_window->isVisible());

    DSPDevice* device = DSPDevice::deviceAt(1);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QSignalSpy subMixLoaded(device, &DSPDevice::mixChnLoad);
    QVERIFY(DeviceRig::waitFor([&] { return m_window->isVisible(); }));
    QVERIFY(!StartPanel::instance()->isVisible());
    QCOMPARE(DSPDevice::currentDevice(), device);

    // Until its first load the device stands for its family's default model, which the
    // gate may refuse; the loaded model decides.
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() == 1; }));
    QCOMPARE(m_run->state().firstDifference(device->liveBlockBytes()), QString());
    QVERIFY(m_run->answerer().texts().contains(QStringLiteral("Loading ... 100%")));
    QVERIFY(MainPanel::instance()->isEnabled());
    QCOMPARE(indicator()->text(), QStringLiteral("DEVICE CONNECTED"));
    QVERIFY(indicator()->isChecked());

    // The sub-mix block follows every load, as a real device serves it: the 208 bytes
    // after their word count.
    QVERIFY(DeviceRig::waitFor([&] { return subMixLoaded.count() > 0; }));
    QCOMPARE(device->subChn(), int(SimDevice::wordAt(m_run->subMix().block(), 8)));
    QCOMPARE(device->subGain(), 0.5f);

    // The program builds the older mix panel and pair link header nowhere.
    QVERIFY(DeviceRig::waitFor([] { return !StagedBuild::isActive(); }));
    for (QWidget* w : QApplication::allWidgets())
        QVERIFY2(!qobject_cast<MixConfigPanel*>(w) && !qobject_cast<EQSwitcherPanel*>(w), w->metaObject()->className());
}

void TestDeviceRun::removalShowsDisconnected()
{
    m_run->remove();
    QVERIFY(DeviceRig::waitFor([&] { return indicator()->text() == QLatin1String("DEVICE DISCONNECTED"); }));
    QVERIFY(!indicator()->isChecked());
    QVERIFY(m_window->isVisible());
}

void TestDeviceRun::unsupportedModelGatedUntilHiddenMode()
{
    SimulatedRun::Options options = m_run->options();
    options.modelId = UnknownModel;
    options.attached = true;
    QVERIFY(attachAndLoad(options));
    QVERIFY(!MainPanel::instance()->isEnabled());
    QCOMPARE(m_run->answerer().notices.last().text, QStringLiteral("Equipment mismatch"));
    QCOMPARE(m_run->answerer().notices.last().title, QStringLiteral("Tips"));
    DialogAnswerer::escapeNotice();

    QTest::keyClicks(m_window, QStringLiteral("korvi"));
    QVERIFY(MainPanel::instance()->isEnabled());
    QCOMPARE(m_window->wndTitleBar()->hiddenModeMark(), QStringLiteral("Korvi"));
    QTest::keyClick(m_window, Qt::Key_Q);
    QVERIFY(!MainPanel::instance()->isEnabled());
    QCOMPARE(m_window->wndTitleBar()->hiddenModeMark(), QString());
    DialogAnswerer::escapeNotice();
}

void TestDeviceRun::closeFlowOfUnsavedChanges_data()
{
    QTest::addColumn<bool>("windowSystem"); // close requested by the window system, not the button
    QTest::addColumn<bool>("chooseScene");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<int>("answer"); // to the question, -1: no question expected
    QTest::addColumn<bool>("quits");

    QTest::newRow("saved to a scene") << false << true << false << -1 << true;
    QTest::newRow("write fails") << false << true << true << -1 << false;
    QTest::newRow("cancel, then OK") << false << false << false << 0 << true;
    QTest::newRow("cancel, then Cancel") << false << false << false << 1 << false;
    QTest::newRow("window system close: saved to a scene") << true << true << false << -1 << true;
    QTest::newRow("window system close: cancel, then Cancel") << true << false << false << 1 << false;
}

void TestDeviceRun::closeFlowOfUnsavedChanges()
{
    QFETCH(bool, windowSystem);
    QFETCH(bool, chooseScene);
    QFETCH(bool, writeFails);
    QFETCH(int, answer);
    QFETCH(bool, quits);

    SimulatedRun::Options options;
    options.productId = 0x0102;
    options.modelId = SupportedModel;
    options.attached = true;
    QVERIFY(attachAndLoad(options));
    DSPDevice* device = DSPDevice::currentDevice();
    QCOMPARE(device, DSPDevice::deviceAt(0));
    QCOMPARE(device->productId(), 0x0102);
    QVERIFY(MainPanel::instance()->isEnabled());
    QVERIFY(!device->isModified());
    device->setChnVolume(0, device->chnVolume(0) == -3.0 ? -4.0 : -3.0, true);
    QVERIFY(device->isModified());
    if (writeFails)
        m_run->sim().addFault({SimDevice::LoseAnswer, WriteScenePart, 0, -1, 0});

    constexpr int Slot = 2;
    const QStringList questionsBefore = m_run->answerer().questions;
    if (answer >= 0)
        m_run->answerer().answers += QList<int>{answer};
    // A notice still open after the load is application-modal: the window system's
    // close request to the window behind it goes nowhere until it closes.
    if (windowSystem)
        QVERIFY(DeviceRig::waitFor([] { return !QApplication::activeModalWidget(); }));
    QString title;
    int entries = 0;
    const auto popupWait = whenPopupOpens([&](QWidget* modal) {
        auto* frame = qobject_cast<Dialog*>(modal);
        QVERIFY(frame);
        title = frame->title();
        auto* combo = frame->findChild<QComboBox*>();
        QVERIFY(combo);
        entries = combo->count();
        for (int i = 0; i < Slot; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(buttonWithText(frame, chooseScene ? "OK" : "Cancel"), Qt::LeftButton);
    });
    const int quitsBefore = m_quits;
    if (windowSystem)
        m_window->windowHandle()->close(); // Alt+F4 or the taskbar's close
    else
        QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Save to scene ..."));
    QCOMPARE(entries, 10); // every slot, stored or not
    QCOMPARE(m_quits - quitsBefore, quits ? 1 : 0);
    const QStringList asked = m_run->answerer().questions.mid(questionsBefore.size());
    if (answer >= 0)
        QCOMPARE(asked, QStringList({"The scene has not been saved. If you exit, you will lose the current "
                                     "scene data. Do you want to exit?"}));
    else
        QVERIFY(asked.isEmpty());
    if (chooseScene && !writeFails)
        QCOMPARE(m_run->state().scene(Slot), device->imageBytes());
    QVERIFY(m_window->isVisible()); // the program ends by its quit, never by hiding the window
    m_run->sim().clearFaults();
    DialogAnswerer::escapeNotice();
}

// A load that fails is tried again; all the while the device is attached and identified
// the title bar says it is connected, though the model check, which knows only the
// family's default model until a load succeeds, keeps the panels shut meanwhile.
void TestDeviceRun::failedLoadTriedAgainWhileConnected_data()
{
    QTest::addColumn<int>("failures");
    QTest::newRow("two failed tries, then loaded") << 2;
    QTest::newRow("three failed tries") << 3;
}

void TestDeviceRun::failedLoadTriedAgainWhileConnected()
{
    QFETCH(int, failures);
    DialogAnswerer::escapeNotice();
    SimulatedRun::Options options;
    options.productId = 0x0103;
    options.modelId = SupportedModel;
    options.attached = true;
    options.seed = 7;
    DSPDevice* device = DSPDevice::deviceAt(1);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QSignalSpy identified(device, &DSPDevice::devInfoLoaded);
    const int noticesBefore = m_run->answerer().notices.size();
    m_run->replaceDevice(options);
    // Each try's first chunk goes unanswered through all its resends.
    m_run->sim().addFault({SimDevice::LoseAnswer, ReadParams, 0, failures * 3, 0});

    QStringList claimed; // indicator texts while attached and identified
    auto watch = [&] {
        if (identified.count() > 0 && device->isConnected() && !claimed.contains(indicator()->text()))
            claimed << indicator()->text();
    };
    const QString failed = QStringLiteral("Read data failed !");
    if (failures < 3) {
        QVERIFY(DeviceRig::waitFor([&] {
            watch();
            return loaded.count() > 0;
        }));
        QCOMPARE(m_run->state().firstDifference(device->liveBlockBytes()), QString());
        QVERIFY(MainPanel::instance()->isEnabled());
    } else {
        QVERIFY(DeviceRig::waitFor([&] {
            watch();
            return m_run->answerer().texts().mid(noticesBefore).contains(failed);
        }));
        // No further try: the notice stays, past the pause a further try would wait.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, watch);
        watcher.start(1);
        QVERIFY(DeviceRig::idleAfter(device, Timing::LoadDelay));
        watcher.stop();
        QCOMPARE(m_run->answerer().notices.last().text, failed);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(m_run->sim().packetCount(ReadParams), 9);
    }
    QCOMPARE(claimed, QStringList({"DEVICE CONNECTED"}));
    QCOMPARE(indicator()->text(), QStringLiteral("DEVICE CONNECTED"));
    QCOMPARE(m_run->answerer().texts().mid(noticesBefore).filter("failed"),
             failures < 3 ? QStringList() : QStringList({failed}));
    m_run->sim().clearFaults();
    DialogAnswerer::escapeNotice();
}

QTEST_MAIN(TestDeviceRun)
#include "tst_devicerun.moc"
