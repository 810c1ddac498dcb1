#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "support/SimulatedRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The whole program without a device: the user picks a model on the start panel.
class TestLocalRun : public QObject
{
    Q_OBJECT

private slots:
    void chosenModelOpensMainWindow();
    void runEndStoppedTheLinks();
};

void TestLocalRun::chosenModelOpensMainWindow()
{
    SimulatedRun::Options options;
    options.attached = false; // nothing on the bus
    const auto run = SimulatedRun::startForTest(options, false);

    StartPanel* panel = StartPanel::instance();
    MainWindow* window = MainPanel::mainWindow();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(panel));

    // The information line names the picked tile as it reads, the tile whose name no
    // device object gives as well.
    for (int tile : {2, 3}) {
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, StartPanel::tileArea(tile).center());
        QCOMPARE(panel->infoLabel()->text().section(QLatin1Char('\n'), 0, 0), panel->entryName(panel->first() + tile));
    }
    QCOMPARE(panel->entryName(panel->first() + 2), QStringLiteral("TQX-140 S2"));

    constexpr int Tile = 1;
    const quint32 chosen = panel->entryModelId(panel->first() + Tile);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, StartPanel::tileArea(Tile).center());
    QTRY_VERIFY(panel->okButton()->isVisible());
    QCOMPARE(panel->infoLabel()->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("TQX-120"));

    // OK is pressed inside a loop of the test's own: a quit on the start panel's closing
    // would end that loop before its timer does.
    QEventLoop loop;
    bool ranOut = false;
    QTimer::singleShot(0, [panel] { QTest::mouseClick(panel->okButton(), Qt::LeftButton); });
    QTimer::singleShot(300, [&] {
        ranOut = true;
        loop.quit();
    });
    loop.exec();
    QVERIFY(ranOut);

    QVERIFY(!panel->isVisible());
    QVERIFY(window->isVisible());
    const DevManager* dm = DevManager::instance();
    QCOMPARE(dm->modelId(), chosen);
    // Counts of a chosen model come from its id: inputs in bits 28..31, outputs in 24..27.
    QCOMPARE(dm->outputCount(), int((chosen >> 24) & 15));
    QCOMPARE(dm->inputCount(), int(chosen >> 28));
    QCOMPARE(MainPanel::instance()->isEnabled(), DeviceModels::supported().contains(chosen));
}

// The run of the test before ended, also if a failed check returned early: the program
// is shut down, its device objects' links stopped, although the application goes on.
void TestLocalRun::runEndStoppedTheLinks()
{
    for (int family : {0, 1}) {
        const DSPDevice* device = DSPDevice::deviceAt(family);
        QVERIFY(device);
        QVERIFY(!device->transfer());
    }
}

QTEST_MAIN(TestLocalRun)
#include "tst_localrun.moc"
