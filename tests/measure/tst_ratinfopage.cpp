/*
 * Checks a page widget's layout, its window title on a language change, and that one key step on a
 * band strip reaches the simulated device as a single command. Each test builds its own page on
 * the stack, while one PageFixture serves the whole run and is reset before each test. The
 * equaliser type and the UI clock are shared settings outside the page, so init() sets them again
 * each time.
 */
#include "controls/Slider.h"
#include "controls/UiClock.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/measure/FrequencyScanPanel.h"
#include "pages/measure/RATInfoPage.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQSlider.h"
#include "pages/PageSettings.h"
#include "support/device/DeviceRig.h"
#include "support/PageFixture.h"

#include <QBoxLayout>
#include <QtTest>

#include <cmath>
#include <memory>

// The measurement page against the simulated 16-output device, beside a band panel like
// the home page's.
class TestRATInfoPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

private slots:
    void initTestCase() { fx = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated); }
    void init()
    {
        fx->reset();
        PageSettings::instance()->setEQType(0);
        // Left on manual, the clock would outlast these tests, so cleanupTestCase() hands it back.
        UiClock::setManual(100000);
    }
    void cleanupTestCase()
    {
        UiClock::setAutomatic();
        fx.reset();
    }

    void threePanelsStacked()
    {
        RATInfoPage page;
        QCOMPARE(page.objectName(), QStringLiteral("RATInfoPage_Style20"));
        QCOMPARE(page.size(), QSize(1073, 640));
        auto* column = page.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
        QVERIFY(column);
        QCOMPARE(column->spacing(), 2);
        QCOMPARE(column->contentsMargins(), QMargins());
        const QStringList names{"m_pSpkTestPanel", "m_pEQCfgPanel", "m_pFreqScanPanel"};
        // Shares of the spare height, out of 7 + 6 + 10 = 23.
        const QList<int> stretches{7, 6, 10};
        QCOMPARE(column->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QWidget* panel = column->itemAt(i)->widget();
            QVERIFY(panel);
            QCOMPARE(panel->objectName(), names[i]);
            QCOMPARE(column->stretch(i), stretches[i]);
            auto* frame = qobject_cast<QFrame*>(panel);
            QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
            QCOMPARE(frame->frameShadow(), QFrame::Raised);
        }
        QCOMPARE(page.frameShape(), QFrame::StyledPanel);
        QCOMPARE(page.frameShadow(), QFrame::Raised);
        QCOMPARE(column->itemAt(1)->widget(), page.eqPanel());
        QCOMPARE(column->itemAt(2)->widget(), page.scanPanel());
        QCOMPARE(page.eqPanel()->strips().size(), 31);
    }

    void languageChangeTitlesFrame()
    {
        RATInfoPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("Frame"));
        // A foreign title first, so the last check passes only if the event itself restores
        // "Frame". sendEvent() runs the handler before it returns, so no event loop is needed.
        page.setWindowTitle(QStringLiteral("x"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        QCOMPARE(page.windowTitle(), QStringLiteral("Frame"));
    }

    // Two band panels at once, each sending only for its own strips: one key step on
    // the page's strip is one band command at the device, and the other panel follows.
    void bandEditBesideAnotherPanelSendsOnce()
    {
        EQConfigPanel home;
        RATInfoPage page;
        PageFixture::show(&home, {1000, 320});
        PageFixture::show(&page, {1073, 640});
        fx->load();
        QCoreApplication::processEvents();
        // Loading and the events it queued must send nothing, otherwise the counts below would not
        // belong to the key step alone.
        QVERIFY(fx->commands().isEmpty());
        fx->clearCommands();

        constexpr int Band = 10;
        const double before = fx->facade()->channel(0)->eqGain(Band);
        QTest::keyClick(page.eqPanel()->strips()[Band]->gainSlider(), Qt::Key_Up);
        const QList<QByteArray> sent = fx->packets(Cmd::CmdSetEqBand);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(PageFixture::intAt(sent[0], 0), 0);
        QCOMPARE(PageFixture::intAt(sent[0], 4), Band);
        // The gain travels as a 32-bit float at byte 24, so it is compared with a tolerance far
        // smaller than the 0.1 step.
        QVERIFY(std::fabs(PageFixture::floatAt(sent[0], 24) - (before + 0.1)) < 1e-4);
        QCOMPARE(fx->facade()->channel(0)->eqGain(Band), home.strips()[Band]->gainSlider()->value());
        // Counts commands of other codes too: the panel that follows must not answer the change
        // with one of its own.
        QCOMPARE(fx->commands().size(), 1);
    }
};

QTEST_MAIN(TestRATInfoPage)
#include "tst_ratinfopage.moc"
