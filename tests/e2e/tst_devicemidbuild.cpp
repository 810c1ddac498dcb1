#include "controls/DoubleSpinBox.h"
#include "controls/StagedBuild.h"
#include "device/DSPDevice.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQSlider.h"
#include "pages/output/GainConfigPanel.h"
#include "pages/output/HomePage.h"
#include "pages/output/OutputConfigPanel.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDspState.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The main window is built in pieces; a device that identifies itself while pieces are
// still waiting gets the whole window at once, built once, showing what the device
// loaded. The pieces are run here by hand, so the device's arrival is sure to fall
// between them.
class TestDeviceMidBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void deviceBetweenPiecesGetsTheWholeWindowOnce();

private:
    std::unique_ptr<SimulatedRun> m_run;
};

void TestDeviceMidBuild::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    options.seed = 11;
    m_run = SimulatedRun::startForTest(options, false);
}

void TestDeviceMidBuild::cleanupTestCase() { m_run.reset(); }

void TestDeviceMidBuild::deviceBetweenPiecesGetsTheWholeWindowOnce()
{
    SysManager* sys = SysManager::instance();
    StartPanel* panel = StartPanel::instance();
    QVERIFY(panel && panel->isVisible());
    panel->setUpdatesEnabled(false); // no first frame: the program's own build never starts
    QVERIFY(!sys->mainWindow());

    // The window's frame, the channel strip and the home page up to the first pair boxes
    // of its first gain panel.
    StagedBuild::begin();
    MainPanel::buildMainWindow();
    MainPanel* mainPanel = MainPanel::instance();
    QVERIFY(mainPanel);
    const auto firstGainPanel = [mainPanel]() -> GainConfigPanel* {
        HomePage* home = mainPanel->homePage();
        return home ? home->findChild<GainConfigPanel*>() : nullptr;
    };
    while (!firstGainPanel() || firstGainPanel()->boxes().isEmpty())
        QVERIFY(StagedBuild::runNext());
    QCOMPARE(firstGainPanel()->boxes().size(), 2);
    QVERIFY(StagedBuild::pending() > 5);

    DSPDevice* device = DSPDevice::deviceAt(1);
    QSignalSpy identified(device, &DSPDevice::devInfoLoaded);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QVERIFY(DeviceRig::waitFor([&] { return identified.count() > 0; }));
    auto* window = qobject_cast<MainWindow*>(sys->mainWindow());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!panel->isVisible());
    QVERIFY(!StagedBuild::isActive());
    QCOMPARE(StagedBuild::pending(), 0);
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    QVERIFY(DeviceRig::drain(device));

    // Built once: one main window, every box there once.
    QCOMPARE(MainPanel::mainWindow(), window);
    QCOMPARE(MainPanel::instance(), mainPanel);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<MainWindow*>(w) != nullptr;
    QCOMPARE(windows, 1);
    QVERIFY(mainPanel->outputSelector()->box(15));
    QVERIFY(!mainPanel->outputSelector()->box(16));
    const QList<GainConfigPanel*> gainPanels = mainPanel->homePage()->findChildren<GainConfigPanel*>();
    QCOMPARE(gainPanels.size(), 2);
    for (GainConfigPanel* p : gainPanels)
        QCOMPARE(p->boxes().size(), 8);
    const QList<EQConfigPanel*> strips = mainPanel->homePage()->findChildren<EQConfigPanel*>();
    QCOMPARE(strips.size(), 1);
    QCOMPARE(strips.first()->strips().size(), 31);

    // The boxes built after the device came show what it loaded: CH03 and CH04 in the
    // second pair's box, CH01's bands in the strips.
    QWidget* volumes = mainPanel->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel"));
    QVERIFY(volumes);
    QWidget* box = volumes->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox2"));
    QVERIFY(box);
    const QList<QDoubleSpinBox*> fields = WidgetActions::shownLeftToRight<QDoubleSpinBox>(box);
    QCOMPARE(fields.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(fields.at(i)->value(), std::round(device->chnVolume(2 + i) * 10) / 10);
    for (int band : {0, 12, 30}) {
        EQSlider* strip = strips.first()->strips().at(band);
        QCOMPARE(strip->frequencyBox()->value(), double(device->eqFreq(0, band)));
    }
    QCOMPARE(m_run->state().firstDifference(device->liveBlockBytes()), QString());
}

QTEST_MAIN(TestDeviceMidBuild)
#include "tst_devicemidbuild.moc"
