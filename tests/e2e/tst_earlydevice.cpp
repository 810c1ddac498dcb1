#include "device/DSPDevice.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDspState.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

// The main window is built once the start panel's first frame is on screen. Here that
// frame never comes (the panel does not paint), so the device plugged in at start-up
// identifies itself before the window exists: the window is built then, shows, and
// its pages show what the device loaded.
class TestEarlyDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void deviceBeforeFirstFrameLoadsAndShows();

private:
    std::unique_ptr<SimulatedRun> m_run;
};

void TestEarlyDevice::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    options.seed = 7;
    m_run = SimulatedRun::startForTest(options, false);
}

void TestEarlyDevice::cleanupTestCase() { m_run.reset(); }

void TestEarlyDevice::deviceBeforeFirstFrameLoadsAndShows()
{
    SysManager* sys = SysManager::instance();
    StartPanel* panel = StartPanel::instance();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!sys->mainWindow()); // not built during start-up itself
    panel->setUpdatesEnabled(false);

    DSPDevice* device = DSPDevice::deviceAt(1);
    QSignalSpy identified(device, &DSPDevice::devInfoLoaded);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QVERIFY(DeviceRig::waitFor([&] { return identified.count() > 0; }));
    auto* window = qobject_cast<MainWindow*>(sys->mainWindow());
    QVERIFY(window);
    QVERIFY(DeviceRig::waitFor([&] { return window->isVisible() && loaded.count() > 0; }));
    QVERIFY(!panel->isVisible());
    QCOMPARE(MainPanel::mainWindow(), window); // built once

    QCOMPARE(m_run->state().firstDifference(device->liveBlockBytes()), QString());
    QVERIFY(MainPanel::instance()->isEnabled());
    auto* indicator = window->findChild<QPushButton*>(QStringLiteral("DeviceState"));
    QVERIFY(indicator);
    QCOMPARE(indicator->text(), QStringLiteral("DEVICE CONNECTED"));
    // The first channel pair's box shows the loaded levels of CH01 and CH02.
    QWidget* volumes = MainPanel::instance()->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel"));
    QVERIFY(volumes);
    QWidget* box = volumes->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox1"));
    QVERIFY(box);
    QList<QDoubleSpinBox*> fields;
    for (QDoubleSpinBox* f : box->findChildren<QDoubleSpinBox*>())
        if (f->isVisible())
            fields << f;
    QCOMPARE(fields.size(), 2);
    std::sort(fields.begin(), fields.end(),
              [box](QWidget* a, QWidget* b) { return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x(); });
    for (int ch = 0; ch < 2; ++ch)
        QCOMPARE(fields.at(ch)->value(), std::round(device->chnVolume(ch) * 10) / 10);
}

QTEST_MAIN(TestEarlyDevice)
#include "tst_earlydevice.moc"
