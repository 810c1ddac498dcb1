/*
 * Switches pages, channel counts and the input source on a home page inside a real main panel,
 * then compares visibility, geometry and scroll positions. One simulated device and one
 * DataManager are loaded once and shared by the tests, while init() builds a fresh panel for each
 * test row. Counts go through the DevManager singleton and the source through the shared facade,
 * so both outlive a panel; init() therefore sets them again before it builds the next one.
 */
#include "DSPDevice.h"
#include "DataManager.h"
#include "DevInfo.h"
#include "DevManager.h"
#include "DeviceRig.h"
#include "HomeOverlays.h"
#include "HomePage.h"
#include "MainPanel.h"
#include "OutputConfigPanel.h"
#include "PageId.h"
#include "SysManager.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

// The home page inside the main panel, against a loaded simulated 16-output device: which
// overlay each page id shows, where the overlays go, and the one scroll bar that moves
// every channel-wide strip.
class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageIdShowsOneOverlay_data();
    void pageIdShowsOneOverlay();
    void overlayGeometry_data();
    void overlayGeometry();
    void sourceChangeResizesInputPageAtOnce();
    void scrollBarByOutputs();

private:
    // Usable only between init() and cleanup(); m_panel is null otherwise.
    HomePage* home() const { return m_panel->homePage(); }
    QWidget* overlay(int pageType) const { return home()->overlays()->page(pageType); }
    void setCounts(int outputs, int inputs, int lowInputs);

    std::unique_ptr<DeviceRig> m_rig;
    DataManager* m_facade = nullptr;
    MainPanel* m_panel = nullptr;
};

void TestHomePage::initTestCase()
{
    // Sends standard paths to test locations, so it comes before any program code that might look
    // one up.
    QStandardPaths::setTestModeEnabled(true);
    DeviceRig::setUpProgram();
    m_rig = std::make_unique<DeviceRig>(0x0103);
    m_rig->createDevices();
    // Created before the wait, so the facade is already there when waitLoaded() returns.
    m_facade = new DataManager(this);
    QVERIFY(m_rig->waitLoaded());
    QVERIFY(DeviceRig::drain(m_rig->device()));
}

void TestHomePage::cleanupTestCase()
{
    // Deleted by hand although it has a parent: left to that parent, it would outlive the rig
    // released on the next line.
    delete m_facade;
    m_rig.reset();
}

void TestHomePage::init()
{
    setCounts(16, 8, 4);
    m_facade->setInputSource(0);
    m_panel = new MainPanel;
    m_panel->resize(1198, 700);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

void TestHomePage::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
}

void TestHomePage::setCounts(int outputs, int inputs, int lowInputs)
{
    // Starts from the defaults each time, so nothing but the three counts differs between calls.
    DevInfo info = DevInfo::defaults();
    info.outputCount = outputs;
    info.inputCount = inputs;
    info.lowInputCount = lowInputs;
    DevManager::instance()->setDevInfo(info);
}

void TestHomePage::pageIdShowsOneOverlay_data()
{
    QTest::addColumn<int>("pageType");
    QTest::newRow("home") << int(PageHome);
    QTest::newRow("input") << int(PageInput);
    QTest::newRow("delay") << int(PageDelay);
    QTest::newRow("microphone") << int(PageMic);
    // Matches none of the three overlays, so all of them must end up hidden, as for the home id.
    QTest::newRow("unknown id") << 7;
}

void TestHomePage::pageIdShowsOneOverlay()
{
    QFETCH(int, pageType);
    // From another overlay, so that every row has something to hide.
    home()->setCurrentPage(pageType == PageDelay ? PageInput : PageDelay);
    home()->setCurrentPage(pageType);
    for (int id : {PageInput, PageDelay, PageMic}) {
        QVERIFY(overlay(id));
        QCOMPARE(overlay(id)->isVisible(), id == pageType);
    }
    QVERIFY(home()->isVisible());
}

void TestHomePage::overlayGeometry_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<int>("inputHeight"); // at vRatio 1: 56 per row, at most 650

    // The source decides which count sets the rows: 8 x 56 = 448, and 16 x 56 = 896 is cut to 650.
    // LOW-IN takes lowInputs, 4 x 56 = 224, and a pair gives 2 x 56 = 112 whatever the input count
    // is.
    QTest::newRow("HIGH-IN, 8 inputs") << 0 << 8 << 4 << 448;
    QTest::newRow("HIGH-IN, 16 inputs: capped") << 0 << 16 << 4 << 650;
    QTest::newRow("LOW-IN, 4 inputs") << 1 << 8 << 4 << 224;
    QTest::newRow("BT: a stereo pair") << 2 << 16 << 4 << 112;
    QTest::newRow("SPDIF: a stereo pair") << 3 << 16 << 4 << 112;
}

void TestHomePage::overlayGeometry()
{
    QFETCH(int, source);
    QFETCH(int, inputs);
    QFETCH(int, lowInputs);
    QFETCH(int, inputHeight);

    setCounts(16, inputs, lowInputs);
    m_facade->setInputSource(source);
    home()->setCurrentPage(PageInput);

    // From 120 design pixels to the page's right edge coordinate, and 3 over it.
    const int x0 = int(120 * SysManager::hRatio);
    // With hRatio 1 and a page 1000 wide: 999 - 120 + 3 = 882.
    const int width = (home()->width() - 1 - x0) + int(3 * SysManager::hRatio);
    QCOMPARE(overlay(PageInput)->geometry(), QRect(x0, 0, width, inputHeight));
    QCOMPARE(overlay(PageDelay)->geometry(), QRect(x0, 0, width, 280));

    auto* crossOver = home()->findChild<QWidget*>(QStringLiteral("m_pCrossOverBox"));
    QVERIFY(crossOver);
    const int crossOverRight = crossOver->mapTo(home(), QPoint(crossOver->width() - 1, 0)).x();
    QCOMPARE(overlay(PageMic)->geometry(), QRect(crossOverRight, 0, int(600 * SysManager::hRatio), 620));
}

void TestHomePage::sourceChangeResizesInputPageAtOnce()
{
    home()->setCurrentPage(PageInput);
    QCOMPARE(overlay(PageInput)->height(), 8 * 56);
    m_facade->setInputSource(2);
    // No event loop runs between the source change and this check, so the resize must happen
    // inside setInputSource().
    QCOMPARE(overlay(PageInput)->height(), 112);
    m_facade->setInputSource(1);
    QCOMPARE(overlay(PageInput)->height(), 4 * 56);
}

void TestHomePage::scrollBarByOutputs()
{
    QScrollBar* bar = home()->scrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);

    // Five pages of 10 % to the middle: the channel strip's own hidden bar follows.
    QScrollBar* strip = m_panel->outputSelector()->findChild<QScrollArea*>()->horizontalScrollBar();
    // Without a scroll range the comparison below would hold at 0 for a strip that never moved.
    QVERIFY(strip->maximum() > 0);
    bar->setPageStep(10);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bar, Qt::Key_PageDown);
    QCOMPARE(bar->value(), 50);
    QCOMPARE(strip->value(), int(0.5 * strip->maximum()));

    // Twelve outputs fit: the bar goes back to 0 and hides, and so does the strip.
    setCounts(12, 8, 4);
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(strip->value(), 0);

    // Going back to 16 proves that hiding the bar is not final.
    setCounts(16, 8, 4);
    QVERIFY(bar->isVisible());
}

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
