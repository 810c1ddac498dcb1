#include "controls/DoubleSpinBox.h"
#include "controls/WaveSwitchButton.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/output/CrossOverBox.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQSlider.h"
#include "pages/output/EQWaveControler.h"
#include "pages/output/eqwin.h"
#include "pages/output/FrequencyConfigBox.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/HomePage.h"
#include "pages/output/OutputConfigPanel.h"
#include "pages/output/Speaker.h"
#include "pages/output/SpeakerLocator.h"
#include "pages/output/WaveSwitchBox.h"
#include "pages/PageId.h"
#include "shell/MainPanel.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"
#include "ui_CrossOverBox_Style20.h"
#include "ui_FrequencyConfigBox_Style20.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

// The home page inside the main panel, on the device objects' local images: which
// overlay each page id shows, where the overlays go, the one scroll bar that moves every
// channel-wide strip, the curve switches, and the refresh after a load.
class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pageIdShowsOneOverlay_data();
    void pageIdShowsOneOverlay();
    void overlayGeometry_data();
    void overlayGeometry();
    void sourceChangeResizesInputPageAtOnce();
    void scrollBarByOutputs();
    void crossoverBoxesHaveCrossedNames();
    void curveSwitchHidesItsCurve_data();
    void curveSwitchHidesItsCurve();
    void loadRefreshesEveryBoxAndSendsNothing();
    void carMapStaysHiddenAndInStep();

private:
    HomePage* home() const { return m_panel->homePage(); }
    QWidget* overlay(int pageType) const { return home()->overlays()->page(pageType); }
    template <typename T>
    T* part(const char* name) const
    {
        T* w = home()->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no %s on the home page", name);
        return w;
    }

    // The world every case starts from; the panel is built once and kept.
    void startState();

    std::unique_ptr<PageFixture> m_fixture;
    MainPanel* m_panel = nullptr;
    int m_pageStep = 0; // the scroll bar's own
};

void TestHomePage::initTestCase()
{
    m_fixture = std::make_unique<PageFixture>();
    // The program's sheets: they decide how wide the boxes are, and so what scrolls.
    PageFixture::useProgramLook(true);
    startState();
    m_panel = new MainPanel;
    QVERIFY(PageFixture::show(m_panel, {1198, 700}));
    m_pageStep = home()->scrollBar()->pageStep();
}

void TestHomePage::cleanupTestCase()
{
    delete m_panel;
    m_panel = nullptr;
    PageFixture::useProgramLook(false);
    m_fixture.reset();
}

void TestHomePage::startState()
{
    m_fixture->reset();
    m_fixture->setCounts(16, 8, 4);
    m_fixture->facade()->setInputSource(0);
}

// Each case starts on the home page, every strip scrolled to its start, the device's
// default parameters loaded and nothing sent.
void TestHomePage::init()
{
    startState();
    home()->setCurrentPage(PageHome);
    home()->scrollBar()->setPageStep(m_pageStep);
    home()->scrollBar()->setValue(0);
    m_fixture->clearCommands();
}

void TestHomePage::pageIdShowsOneOverlay_data()
{
    QTest::addColumn<int>("pageType");
    QTest::newRow("home") << int(PageHome);
    QTest::newRow("input") << int(PageInput);
    QTest::newRow("delay") << int(PageDelay);
    QTest::newRow("microphone") << int(PageMic);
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

    m_fixture->setCounts(16, inputs, lowInputs);
    m_fixture->facade()->setInputSource(source);
    home()->setCurrentPage(PageInput);

    // From 120 design pixels to the page's right edge coordinate, and 3 over it.
    const int x0 = int(120 * WindowScale::hRatio());
    const int width = (home()->width() - 1 - x0) + int(3 * WindowScale::hRatio());
    QCOMPARE(overlay(PageInput)->geometry(), QRect(x0, 0, width, inputHeight));
    QCOMPARE(overlay(PageDelay)->geometry(), QRect(x0, 0, width, 280));

    auto* crossOver = part<QWidget>("m_pCrossOverBox");
    QVERIFY(crossOver);
    const int crossOverRight = crossOver->mapTo(home(), QPoint(crossOver->width() - 1, 0)).x();
    QCOMPARE(overlay(PageMic)->geometry(), QRect(crossOverRight, 0, int(600 * WindowScale::hRatio()), 620));
}

void TestHomePage::sourceChangeResizesInputPageAtOnce()
{
    home()->setCurrentPage(PageInput);
    QCOMPARE(overlay(PageInput)->height(), 8 * 56);
    m_fixture->facade()->setInputSource(2);
    QCOMPARE(overlay(PageInput)->height(), 112);
    m_fixture->facade()->setInputSource(1);
    QCOMPARE(overlay(PageInput)->height(), 4 * 56);
}

void TestHomePage::scrollBarByOutputs()
{
    QScrollBar* bar = home()->scrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);

    // The channel strip's and both channel-pair panels' own hidden bars.
    QList<QScrollBar*> strips{m_panel->outputSelector()->findChild<QScrollArea*>()->horizontalScrollBar()};
    for (const char* panel : {"m_pGainMutePanel", "m_pDelayPhasePanel"}) {
        auto* area = part<QWidget>(panel)->findChild<QScrollArea*>();
        QVERIFY(area);
        strips << area->horizontalScrollBar();
    }
    // The input page's grid, laid out while its page is shown.
    home()->setCurrentPage(PageInput);
    auto* inputGrid = overlay(PageInput)->findChild<QScrollArea*>(QStringLiteral("gridArea"));
    QVERIFY(inputGrid);
    strips << inputGrid->horizontalScrollBar();
    for (QScrollBar* strip : strips)
        QVERIFY(strip->maximum() > 0);

    // Five pages of 10 % to the middle: every strip goes to half of its own range.
    bar->setPageStep(10);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bar, Qt::Key_PageDown);
    QCOMPARE(bar->value(), 50);
    for (QScrollBar* strip : strips)
        QCOMPARE(strip->value(), int(0.5 * strip->maximum()));

    // Twelve outputs fit: the bar goes back to 0 and hides, and the strips follow.
    m_fixture->setCounts(12, 8, 4);
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
    for (QScrollBar* strip : strips)
        QCOMPARE(strip->value(), 0);

    m_fixture->setCounts(16, 8, 4);
    QVERIFY(bar->isVisible());
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestHomePage::crossoverBoxesHaveCrossedNames()
{
    // "m_pLPCfgBox" edits the high-pass band, "m_pHPCfgBox" the low-pass band.
    auto* lp = part<FrequencyConfigBox>("m_pLPCfgBox");
    auto* hp = part<FrequencyConfigBox>("m_pHPCfgBox");
    QVERIFY(lp && hp);
    QCOMPARE(lp->mode(), FrequencyConfigBox::HighPass);
    QCOMPARE(hp->mode(), FrequencyConfigBox::LowPass);
    QVERIFY(!lp->isMicMode() && !hp->isMicMode());
    // Left to right in the row under the level strips: high-pass, then low-pass.
    QVERIFY(lp->mapTo(home(), QPoint()).x() < hp->mapTo(home(), QPoint()).x());
}

void TestHomePage::curveSwitchHidesItsCurve_data()
{
    QTest::addColumn<QList<int>>("eqSet"); // current channel last
    QTest::addColumn<int>("channel");      // the switch clicked, 0-based
    QTest::addColumn<bool>("shown");       // its curve afterwards

    QTest::newRow("selected channel off") << QList<int>{0} << 0 << false;
    QTest::newRow("linked channel off") << QList<int>{1, 0} << 1 << false;
    QTest::newRow("another channel on") << QList<int>{0} << 6 << true;
}

void TestHomePage::curveSwitchHidesItsCurve()
{
    QFETCH(QList<int>, eqSet);
    QFETCH(int, channel);
    QFETCH(bool, shown);

    // The clicked channel's curve has a peak of its own, so that it shows in the picture.
    m_fixture->device()->setEQParam(channel, 10, 1000, 9.0, 1.0, 1);
    m_fixture->load();
    m_fixture->linkChannels(eqSet, eqSet.last());
    m_fixture->clearCommands();

    auto* view = part<eqwin>("m_pEQDispPanel");
    auto* switches = part<WaveSwitchBox>("m_pWaveSwitcher");
    QVERIFY(view && switches);
    // The EQ set's curves are drawn, no other.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(view->curve(i)->isVisible(), eqSet.contains(i));
    const QImage before = view->grab().toImage();

    QTest::mouseClick(switches->buttons().at(channel), Qt::LeftButton);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(view->curve(i)->isVisible(), i == channel ? shown : eqSet.contains(i));
    QVERIFY(view->grab().toImage() != before);
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestHomePage::loadRefreshesEveryBoxAndSendsNothing()
{
    auto* volumePanel = part<QWidget>("m_pGainMutePanel");
    auto* delayPanel = part<QWidget>("m_pDelayPhasePanel");
    auto* inVol = part<QWidget>("m_pInVolBox");
    auto* outVol = part<QWidget>("m_pOutVolBox");
    auto* highPass = part<FrequencyConfigBox>("m_pLPCfgBox");
    auto* crossOver = part<CrossOverBox>("m_pCrossOverBox");
    auto* strips = part<EQConfigPanel>("m_pEQCfgPanel");
    auto* bypass = part<EQWaveControler>("m_pEQWaveCtrler");
    auto* view = part<eqwin>("m_pEQDispPanel");
    QVERIFY(volumePanel && delayPanel && inVol && outVol && highPass && crossOver && strips && bypass && view);
    const auto field = [](QWidget* root, int index) {
        const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(root);
        return index < fields.size() ? fields.at(index)->value() : qQNaN();
    };
    const auto button = [](QWidget* root, const QString& name, int index) {
        const QList<QPushButton*> buttons = WidgetActions::shownLeftToRight<QPushButton>(root, name);
        return index < buttons.size() && buttons.at(index)->isChecked();
    };

    // The device's image changes behind the pages' backs, as a load from the device would
    // change it.
    DSPDevice* dev = m_fixture->device();
    dev->setChnVolume(2, -7.5, false); // CH03, silent
    dev->setChnDelay(4, 3.25);         // CH05
    dev->setChnPhase(4, 180.0);
    // -40..+6 dB: IN 50 %, OUT 75 % and muted.
    dev->setMainVolume(-17.0, -5.5, true, false);
    dev->setEQParam(0, 3, 250, 4.5, 2.0, 1);          // CH01 band 4
    dev->setEQParam(0, 31, 120, -3.0, 0.70710677, 4); // high-pass 120 Hz, 24 dB/oct
    dev->setEQParam(0, 32, 20000, -3.0, 0.70710677, 0);
    dev->setEQBypass(1, true); // CH02
    m_fixture->clearCommands();
    QVERIFY(field(volumePanel, 2) != -7.5);
    const QRect handleBefore = view->curve(0)->handleRect(3);

    m_fixture->load();

    // Fields left to right: CH01, CH02, CH03, ...; mute buttons checked = sounds.
    QCOMPARE(field(volumePanel, 2), -7.5);
    QVERIFY(!button(volumePanel, QStringLiteral("Switch"), 2));
    QVERIFY(button(volumePanel, QStringLiteral("Switch"), 3));
    QCOMPARE(field(delayPanel, 4), 3.25);
    QVERIFY(button(delayPanel, QStringLiteral("Phase"), 4));
    QCOMPARE(field(inVol, 0), 50.0);
    QCOMPARE(field(outVol, 0), 75.0);
    QVERIFY(!button(inVol, QString(), 0));
    QVERIFY(button(outVol, QString(), 0)); // the level strip's switch is checked while muted
    QCOMPARE(highPass->form()->m_pFreqEdit->value(), 120.0);
    QVERIFY(highPass->form()->m_pSlp24->isChecked());
    QVERIFY(crossOver->form()->m_pHpBtn->isChecked());
    EQSlider* band4 = strips->strips().at(3);
    QCOMPARE(band4->gainBox()->value(), 4.5);
    QCOMPARE(band4->frequencyBox()->value(), 250.0);
    QCOMPARE(band4->qBox()->value(), 2.0);
    QVERIFY(bypass->channelButtons().at(1)->isChecked());
    QVERIFY(!bypass->channelButtons().at(0)->isChecked());
    view->repaint(); // handles are placed as the curve is drawn
    QVERIFY(view->curve(0)->handleRect(3) != handleBefore);

    QVERIFY(m_fixture->commands().isEmpty());
}

// The car map is built with the page and hidden once the page is whole; hidden, it
// still follows the selection and the speaker types.
void TestHomePage::carMapStaysHiddenAndInStep()
{
    auto* map = part<SpeakerLocator>("m_pCarFrame");
    QVERIFY(map);
    QVERIFY(map->isHidden());
    m_fixture->facade()->selectChannel(2);
    QVERIFY(map->speaker(2)->isChecked());
    QVERIFY(!map->speaker(0)->isChecked());
    m_fixture->facade()->setChnTypeOnly(8, 17);
    QCoreApplication::processEvents();
    QVERIFY(map->speaker(8)->isVisibleTo(map));
    QCOMPARE(map->speakerCount(12), 1);
    QVERIFY(map->isHidden());
    QVERIFY(!map->speaker(8)->isVisible());
}

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
