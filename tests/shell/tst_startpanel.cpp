/*
 * Drives the start panel with simulated mouse events and device signals, and checks what it
 * selects, shows and hands to the device registry. A fake current device stands behind the panel:
 * tests set its fields, then click or emit a CurrentDeviceView signal, and read the result from
 * the panel or from DevManager. init() and cleanup() build and tear down all three objects around
 * each test function and data row, so no state passes from one to the next. Two tests run the
 * event loop themselves to see whether closing the panel ends the program.
 */
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "shell/CurrentDeviceView.h"
#include "shell/StartPanel.h"
#include "support/FakeCurrentDevice.h"

#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// The panel's own pixels: next page and previous page buttons, and a point in each tile.
const QPoint NextPage(900, 730);
const QPoint PreviousPage(700, 730);

// Tiles are counted by their place on view, 0 to 5, not by entry: after two steps forward, tile 2
// offers entry 6. The centre comes from the panel's own layout, so the clicks follow it if the
// tiles move.
QPoint tilePoint(int tile) { return StartPanel::tileArea(tile).center(); }

// The line expected in the info label, which has to match character for character. The arg()
// overload with several strings fills the four places in one pass, so a "%" sequence inside the
// name stays as it is.
QString info(const QString& name, int in, int out, int kHz)
{
    return QString("%1\nIN: %2 Channels OUT: %3 Cannels\n32Bit Resolution %4KHz samping")
        .arg(name, QString::number(in), QString::number(out), QString::number(kHz));
}

} // namespace

class TestStartPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entriesAndSampleRates();
    void nothingShownBeforeAPick();
    void pagingStopsAtTheEnds_data();
    void pagingStopsAtTheEnds();
    void areaEdgesBelongToTheArea_data();
    void areaEdgesBelongToTheArea();
    void pickAndConfirm_data();
    void pickAndConfirm();
    void registrySignalsClosePanel_data();
    void registrySignalsClosePanel();
    void connectedDeviceFreezesTilesButTitleDrags();
    void deviceLoadShowsItsModel_data();
    void deviceLoadShowsItsModel();
    void namelessDeviceIsNamed_data();
    void namelessDeviceIsNamed();
    void holvDeviceOnlyRevealsOk();
    void deviceNameIsShownLiterally();
    void cursorShowsWhatReacts();
    void paintsTilesOnlyWithoutDevice();
    void chineseTexts();
    void closingDoesNotEndProgram();
    void closeButtonEndsProgram_data();
    void closeButtonEndsProgram();

private:
    void click(const QPoint& pos);

    // Owned by the fixture: closing the panel only hides it, and cleanup() deletes it.
    StartPanel* m_panel = nullptr;
    // Tests write its fields directly. Setting one sends no signal, so a test that needs the panel
    // to react emits the signal itself or sends a mouse event.
    std::unique_ptr<FakeCurrentDevice> m_device;
};

// The registry and the fake device are made before the panel, which works with both. Waiting for
// exposure makes sure the window is on screen before mouse events and isVisible() checks. If a
// check fails here, Qt Test skips the test function.
void TestStartPanel::init()
{
    DevManager::createInstance();
    m_device = std::make_unique<FakeCurrentDevice>();
    StartPanel::showPanel();
    m_panel = StartPanel::instance();
    QVERIFY(m_panel);
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

// Takes down in the reverse order of init(), so the registry and the device still exist while the
// panel is destroyed. instance() has to be null afterwards; otherwise the next init() would go on
// with a stale panel.
void TestStartPanel::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
    QCOMPARE(StartPanel::instance(), nullptr);
    m_device.reset();
    delete DevManager::instance();
}

// The position is in panel coordinates, and the event goes straight to the panel widget, not to a
// child lying at that point. Clicks on the OK button therefore name the button as their target.
void TestStartPanel::click(const QPoint& pos) { QTest::mouseClick(m_panel, Qt::LeftButton, {}, pos); }

void TestStartPanel::entriesAndSampleRates()
{
    // The order is part of what is checked: an index in these lists is the entry number that
    // selected() and the tiles use. Entry 6, for example, is 0x8CEDA101, named TQX-130 and sampled
    // at 96 kHz.
    const QList<quint32> ids{0x4600A101, 0x6A00A101, 0x8CEDA102, 0x8C00A101, 0x6800A102,
                             0x4800A101, 0x8CEDA101, 0x6800A105, 0x6800A104, 0x8C00A102};
    const QList<int> rates{48, 48, 96, 96, 96, 48, 96, 96, 96, 48};
    QCOMPARE(m_panel->entryCount(), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(m_panel->entryModelId(i), ids[i]);
        QCOMPARE(DeviceModels::sampleRateKHz(ids[i]), rates[i]);
    }
    const QStringList names{"TQX-110", "TQX-120", "TQX-140 S2", "TQX 160-S", "TQX-170S3 S",
                            "TQZ-310", "TQX-130", "TQX-170S5",  "TQX-170LE", "TQX-160S2"};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(m_panel->entryName(i), names[i]);
    QCOMPARE(m_panel->entryPicture(6), QString(":/src/Qrcs/selDevImg/TQX_140S.png"));
    QCOMPARE(m_panel->size(), QSize(1024, 768));
    QVERIFY(m_panel->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_panel->okButton()->objectName(), QString("okBtn"));
    // 1024 - 49 puts the left edge at 975, so the 25 pixel wide button ends 24 pixels short of the
    // panel's right edge.
    QCOMPARE(m_panel->closeButton()->geometry(), QRect(1024 - 49, 2, 25, 25));
    QCOMPARE(m_panel->okButton()->geometry(), QRect(232, 600, 120, 40));
    QCOMPARE(m_panel->infoLabel()->geometry(), QRect(61, 117, 451, 87));
}

// A selection of -1 stands for no entry. A click that hits no area has to leave it so, and must
// not bring up the line or the OK button.
void TestStartPanel::nothingShownBeforeAPick()
{
    QVERIFY(!m_panel->okButton()->isVisible());
    QVERIFY(!m_panel->infoLabel()->isVisible());
    click(QPoint(300, 300)); // outside every area
    QCOMPARE(m_panel->selected(), -1);
    QVERIFY(!m_panel->okButton()->isVisible());
    QVERIFY(!m_panel->infoLabel()->isVisible());
}

void TestStartPanel::pagingStopsAtTheEnds_data()
{
    QTest::addColumn<QString>("clicks"); // n = next page, p = previous page
    QTest::addColumn<int>("first");
    QTest::newRow("start") << "" << 0;
    QTest::newRow("next") << "n" << 2;
    QTest::newRow("next twice") << "nn" << 4;
    // A click moves the view by two entries. Ten entries on six tiles make 4 the last start, since
    // 4 + 5 = 9 is the last index; "nnnn" therefore runs 2, 4, 4, 4.
    QTest::newRow("no further than 4..9") << "nnnn" << 4;
    QTest::newRow("back to 2..7") << "nnp" << 2;
    QTest::newRow("back to 0..5") << "nnpp" << 0;
    QTest::newRow("no further back") << "ppp" << 0;
}

void TestStartPanel::pagingStopsAtTheEnds()
{
    QFETCH(QString, clicks);
    QFETCH(int, first);
    for (QChar c : clicks)
        click(c == 'n' ? NextPage : PreviousPage);
    QCOMPARE(m_panel->first(), first);
    // The first tile now offers entry `first`, the last one entry `first` + 5.
    click(tilePoint(0));
    QCOMPARE(m_panel->selected(), first);
    click(tilePoint(5));
    QCOMPARE(m_panel->selected(), first + 5);
}

// The rows take the outermost pixels of an area and points just beyond them. Tile 0 covers x from
// 623 to 810 and y from 71 to 208, both ends included, so 622 and 209 already miss it. Changing a
// tile's size or place means changing these numbers too.
void TestStartPanel::areaEdgesBelongToTheArea_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("selected");
    QTest::newRow("tile 0 top left") << QPoint(623, 71) << 0;
    QTest::newRow("tile 0 bottom right") << QPoint(810, 208) << 0;
    QTest::newRow("left of tile 0") << QPoint(622, 71) << -1;
    QTest::newRow("below tile 0 (name area)") << QPoint(700, 209) << -1;
    QTest::newRow("gap between tiles") << QPoint(812, 100) << -1;
    QTest::newRow("tile 1 left edge") << QPoint(814, 100) << 1;
    QTest::newRow("tile 5 bottom right") << QPoint(1001, 633) << 5;
    QTest::newRow("right of tile 5") << QPoint(1002, 633) << -1;
}

void TestStartPanel::areaEdgesBelongToTheArea()
{
    QFETCH(QPoint, pos);
    QFETCH(int, selected);
    click(pos);
    QCOMPARE(m_panel->selected(), selected);
}

void TestStartPanel::pickAndConfirm_data()
{
    // The number of next page clicks before the pick. As each moves the view by two, the entry
    // picked is 2 * pages + tile: 2 pages and tile 2 give entry 6, 2 pages and tile 5 give entry
    // 9.
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("tile");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    // The line names the picked tile as the tile reads, whatever the device object's name.
    QTest::newRow("TQX-110") << 0 << 0 << quint32(0x4600A101) << info("TQX-110", 4, 6, 48) << 4 << 6;
    QTest::newRow("TQX-140 S2") << 0 << 2 << quint32(0x8CEDA102) << info("TQX-140 S2", 8, 12, 96) << 8 << 12;
    QTest::newRow("TQX 160-S") << 0 << 3 << quint32(0x8C00A101) << info("TQX 160-S", 8, 12, 96) << 8 << 12;
    QTest::newRow("TQX-170S3 S") << 0 << 4 << quint32(0x6800A102) << info("TQX-170S3 S", 6, 8, 96) << 6 << 8;
    QTest::newRow("entry 6, TQX-130") << 2 << 2 << quint32(0x8CEDA101) << info("TQX-130", 8, 12, 96) << 8 << 12;
    QTest::newRow("tenth entry") << 2 << 5 << quint32(0x8C00A102) << info("TQX-160S2", 8, 12, 48) << 8 << 12;
}

void TestStartPanel::pickAndConfirm()
{
    QFETCH(int, pages);
    QFETCH(int, tile);
    QFETCH(quint32, id);
    QFETCH(QString, text);
    QFETCH(int, inputs);
    QFETCH(int, outputs);

    m_device->fixedName = QStringLiteral(""); // a device object that names no model
    for (int i = 0; i < pages; ++i)
        click(NextPage);
    click(tilePoint(tile));
    QCOMPARE(m_panel->infoLabel()->text(), text);
    QVERIFY(m_panel->infoLabel()->isVisible());
    QVERIFY(m_panel->okButton()->isVisible());

    // The spy starts after the pick, so the one signal it counts comes from the OK click. The
    // registry's model and channel counts are read only after that click.
    QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
    QTest::mouseClick(m_panel->okButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(DevManager::instance()->modelId(), id);
    QCOMPARE(DevManager::instance()->inputCount(), inputs);
    QCOMPARE(DevManager::instance()->outputCount(), outputs);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(StartPanel::instance(), m_panel); // closed, not destroyed
}

void TestStartPanel::registrySignalsClosePanel_data()
{
    QTest::addColumn<bool>("dataError");
    QTest::newRow("device identified") << false;
    QTest::newRow("device data error") << true;
}

void TestStartPanel::registrySignalsClosePanel()
{
    QFETCH(bool, dataError);
    DevManager* registry = DevManager::instance();
    if (dataError) {
        emit registry->DspDevDataError();
    } else {
        // The default information with the accepted version is enough to count as an identified
        // device. The panel has to be hidden as soon as setDevInfo() returns, since the test does
        // not run the event loop before looking.
        DevInfo devInfo = DevInfo::defaults();
        devInfo.version = DevInfo::AcceptedVersion;
        registry->setDevInfo(devInfo);
    }
    QVERIFY(!m_panel->isVisible());
}

// With a device connected, a page click and a tile click must leave first() at 0 and selected() at
// -1, while the window can still be moved by its title strip.
void TestStartPanel::connectedDeviceFreezesTilesButTitleDrags()
{
    m_device->connected = true;
    click(NextPage);
    click(tilePoint(1));
    QCOMPARE(m_panel->first(), 0);
    QCOMPARE(m_panel->selected(), -1);

    // Window-level events: a drag needs the press and the moves to travel the same way
    // the window system's do, with the button held.
    QWindow* window = m_panel->windowHandle();
    const QPoint start = m_panel->pos();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(window, QPoint(150, 40));
    // The first move has already shifted the panel by (50, 30), so the screen point that was (150,
    // 40) in the window is now (100, 10). Releasing there keeps the pointer still on the screen;
    // any other point would mean a further move.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150 - 50, 40 - 30));
    QCOMPARE(m_panel->pos(), start + QPoint(50, 30));

    // After the release, moves no longer drag.
    QTest::mouseMove(window, QPoint(300, 300));
    QCOMPARE(m_panel->pos(), start + QPoint(50, 30));

    // A press below the title strip does not drag either.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 30));
    QTest::mouseMove(window, QPoint(140, 60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(140, 60));
    QCOMPARE(m_panel->pos(), start + QPoint(50, 30));
}

// The line takes the name the device object gives, not the one on the tile: 0x8CEDA101 is entry 6,
// TQX-130, yet the text reads "Model-8CEDA101". A model that the panel does not list still gets
// its line, with selected() at -1.
void TestStartPanel::deviceLoadShowsItsModel_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<bool>("modelInfo"); // modeInfoLoaded() rather than dspParamLoaded()
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::newRow("listed model") << quint32(0x8CEDA101) << false << info("Model-8CEDA101", 8, 12, 96) << 6;
    QTest::newRow("listed, model info") << quint32(0x6800A104) << true << info("Model-6800A104", 6, 8, 96) << 8;
    QTest::newRow("unlisted model") << quint32(0x22EDA101) << false << info("Model-22EDA101", 2, 2, 48) << -1;
}

// A device object of a family that names no model: the line still names it, as the
// panel's table has it, or by its model name when the table lacks it.
void TestStartPanel::namelessDeviceIsNamed_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("listed, named otherwise by the panel") << quint32(0x8C00A101) << info("TQX 160-S", 8, 12, 96);
    QTest::newRow("listed") << quint32(0x6A00A101) << info("TQX-120", 6, 10, 48);
    // This id is not among the ten that entriesAndSampleRates() lists, so no tile can supply the
    // name.
    QTest::newRow("unlisted") << quint32(0x22EDA101) << info("TQW-210", 2, 2, 48);
}

void TestStartPanel::namelessDeviceIsNamed()
{
    QFETCH(quint32, id);
    QFETCH(QString, text);
    m_device->connected = true;
    m_device->versionText = "DSP Version: Box DSP V1.2.3";
    m_device->fixedName = QStringLiteral("");
    m_device->modelId = id;
    // Emitted in the device's place once all fields are set, as the panel reads them in answer to
    // the signal. The label is compared straight away, so the panel has to handle the signal
    // directly and not through the event loop.
    emit CurrentDeviceView::instance()->dspParamLoaded();
    QCOMPARE(m_panel->infoLabel()->text(), text);
}

void TestStartPanel::deviceLoadShowsItsModel()
{
    QFETCH(quint32, id);
    QFETCH(bool, modelInfo);
    QFETCH(QString, text);
    QFETCH(int, selected);

    m_device->connected = true;
    m_device->versionText = "DSP Version: Box DSP V1.2.3";
    m_device->modelId = id;
    if (modelInfo)
        emit CurrentDeviceView::instance()->modeInfoLoaded();
    else
        emit CurrentDeviceView::instance()->dspParamLoaded();
    QCOMPARE(m_panel->infoLabel()->text(), text);
    QVERIFY(m_panel->infoLabel()->isVisible());
    QVERIFY(m_panel->okButton()->isVisible());
    QCOMPARE(m_panel->selected(), selected);

    QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
    QTest::mouseClick(m_panel->okButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    // OK confirms the device's own model and not only a tile's entry: in the unlisted row
    // selected() is -1, and the registry still ends up with 0x22EDA101.
    QCOMPARE(DevManager::instance()->modelId(), id);
}

// A version text with "HOLV" in capitals brings up the OK button alone, without a line or a
// selection. OK still passes the model on to the registry and closes the panel.
void TestStartPanel::holvDeviceOnlyRevealsOk()
{
    m_device->connected = true;
    m_device->versionText = "DSP Version: HOLV-2 DSP V1.0.0";
    m_device->modelId = 0x4800A103;
    emit CurrentDeviceView::instance()->dspParamLoaded();
    QVERIFY(m_panel->okButton()->isVisible());
    QVERIFY(!m_panel->infoLabel()->isVisible());
    QCOMPARE(m_panel->selected(), -1);

    QTest::mouseClick(m_panel->okButton(), Qt::LeftButton);
    QCOMPARE(DevManager::instance()->modelId(), quint32(0x4800A103));
    QVERIFY(!m_panel->isVisible());

    // The test is case-sensitive.
    StartPanel::showPanel();
    // The OK click had closed the panel, and a child of a hidden window counts as not visible, so
    // the panel is shown again before the lower-case text is tried.
    m_device->versionText = "DSP Version: holv DSP V1.0.0";
    emit CurrentDeviceView::instance()->dspParamLoaded();
    QVERIFY(m_panel->infoLabel()->isVisible());
}

void TestStartPanel::deviceNameIsShownLiterally()
{
    m_device->connected = true;
    m_device->versionText = "DSP Version: Box DSP V1.2.3";
    // Had the text been built with one arg() call after another, the "%2" inside this name would
    // be taken for a place to fill and turn into the 4 inputs.
    m_device->fixedName = "Box %2 %1";
    m_device->modelId = 0x4600A101;
    emit CurrentDeviceView::instance()->dspParamLoaded();
    QCOMPARE(m_panel->infoLabel()->text(), info("Box %2 %1", 4, 6, 48));
}

void TestStartPanel::cursorShowsWhatReacts()
{
    QTest::mouseMove(m_panel, tilePoint(3));
    QCOMPARE(m_panel->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(m_panel, NextPage);
    QCOMPARE(m_panel->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(m_panel, QPoint(300, 300));
    QCOMPARE(m_panel->cursor().shape(), Qt::ArrowCursor);
    // Nothing announces the new state to the panel, so it has to ask for it on the next move. The
    // same tile that gave a hand above now has to give the arrow.
    m_device->connected = true;
    QTest::mouseMove(m_panel, tilePoint(3));
    QCOMPARE(m_panel->cursor().shape(), Qt::ArrowCursor);
}

void TestStartPanel::paintsTilesOnlyWithoutDevice()
{
    const QPoint tileCentre = tilePoint(0);
    const QImage offered = m_panel->grab().toImage();
    QCOMPARE(offered.pixelColor(5, 5), QColor(15, 15, 15)); // title strip
    // Row 29 is the last of the title strip and row 30 the first below it, the same border at
    // which a press stops dragging in connectedDeviceFreezesTilesButTitleDrags().
    QCOMPARE(offered.pixelColor(500, 29), QColor(15, 15, 15));
    QVERIFY(offered.pixelColor(500, 30) != QColor(15, 15, 15));

    m_device->connected = true;
    m_panel->update();
    const QImage connected = m_panel->grab().toImage();
    // The two pictures are compared with each other and not with fixed colours, so the check does
    // not depend on what the tile picture looks like.
    QVERIFY(offered.pixelColor(tileCentre) != connected.pixelColor(tileCentre));
    // Without a selection nothing is drawn in the device picture area either.
    const QPoint pageButton = NextPage;
    QVERIFY(offered.pixelColor(pageButton) != connected.pixelColor(pageButton));
}

void TestStartPanel::chineseTexts()
{
    // Lives on the stack: if a check below returns early, its destructor takes it out of the
    // application, and the tests that follow see the untranslated texts.
    QTranslator translator;
    QVERIFY(translator.load(":/language/lang_zh_cn.qm"));
    QCoreApplication::installTranslator(&translator);
    click(tilePoint(0));
    QTest::qWait(0); // a language change is posted to the windows
    QCOMPARE(m_panel->okButton()->text(), QStringLiteral("确定"));
    QCOMPARE(m_panel->infoLabel()->text(), QStringLiteral("TQX-110\n输入：4通道 输出：6通道\n32位精度 48KHz采样"));
    QCoreApplication::removeTranslator(&translator);
}

void TestStartPanel::closingDoesNotEndProgram()
{
    // The program's own setting is not relied on: the panel alone must not count as the
    // last window whose closing quits.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The zero timer fires once exec() is running. An exit() or quit() called before that would
    // have no effect on the loop.
    QTimer::singleShot(0, this, [] {
        emit DevManager::instance()->DspDevDataError();
        // Runs after anything the close posted, such as a quit request.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(42); }, Qt::QueuedConnection);
    });
    // Only the queued call gives 42. A quit request posted by the close would be ahead of it in
    // the queue and end the loop with 0.
    QCOMPARE(QCoreApplication::exec(), 42);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(lastClosed.count(), 0);
}

// The window system's close request (Alt+F4, the taskbar) ends the program as the
// close button does; the panel's own close on a device's arrival does not (above).
void TestStartPanel::closeButtonEndsProgram_data()
{
    QTest::addColumn<bool>("windowSystem");
    QTest::newRow("close button") << false;
    QTest::newRow("window system close request") << true;
}

void TestStartPanel::closeButtonEndsProgram()
{
    QFETCH(bool, windowSystem);
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    QTimer safety; // a panel that ignores its close button must not hang the test
    safety.setSingleShot(true);
    // The code 99 tells a timeout from a proper quit, which makes exec() return 0.
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(20000);
    QTimer::singleShot(0, this, [this, windowSystem] {
        if (windowSystem)
            m_panel->windowHandle()->close();
        else
            QTest::mousePress(m_panel->closeButton(), Qt::LeftButton);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    safety.stop();
    QCOMPARE(quitting.count(), 1);
    // The press alone is expected to end the program. The release follows outside the loop, so
    // that no mouse button stays down for later tests.
    if (!windowSystem)
        QTest::mouseRelease(m_panel->closeButton(), Qt::LeftButton);
}

QTEST_MAIN(TestStartPanel)
#include "tst_startpanel.moc"
