#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/MeasureResults.h"
#include "device/OutputChannel.h"
#include "device/Timing.h"
#include "pages/measure/FreqSpectrumBox.h"
#include "pages/measure/FrequencyScanBox.h"
#include "pages/measure/FrequencyScanPanel.h"
#include "pages/measure/WaveControlBox.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimMeasure.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A spectrum of equal levels: byte b reads as b / 255 x 100 per cent.
double percent(int level) { return level / 255.0 * 100.0; }

bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

} // namespace

// The analyser and sweep views against the simulated 16-output device: spectra come
// from its analyser poll, sweeps from its sweep commands.
class TestSpectrumViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    std::unique_ptr<SimMeasure> meter;
    std::unique_ptr<FrequencyScanPanel> panel;

    DataManager* facade() const { return fx->facade(); }
    FreqSpectrumBox* plot() const { return panel->spectrumBox(); }
    WaveControlBox* control() const { return panel->waveControlBox(); }

    // One spectrum of equal levels from the device's analyser: the poll runs until the
    // first answer and stops inside its announcement, so exactly one arrives.
    //
    // While its read is unanswered the poll sends the packet again on every tick, and a
    // spectrum read carries nothing that tells one packet's answer from another's: the
    // answers to those extra packets, with this spectrum's levels, would be taken by the
    // next feed's read. A marker command after the stop has its answer only after the
    // device answered every packet before it, in order, so by then those answers have
    // arrived with no read pending and been dropped.
    bool feedSpectrum(int level)
    {
        meter->setLevels(QByteArray(32, char(level)));
        int arrived = 0;
        const QMetaObject::Connection stop = connect(facade(), &DataManager::micSpectrumChanged, this, [&] {
            ++arrived;
            facade()->stopMicSpectrum();
        });
        facade()->startMicSpectrum();
        const bool ok = DeviceRig::waitFor([&] { return arrived > 0; });
        facade()->stopMicSpectrum();
        const bool drained = fx->drain();
        disconnect(stop);
        return ok && drained && arrived == 1;
    }

    // Runs a sweep of `ch` on the device, not through the panel, until the device has
    // revealed some of its points.
    bool sweepOnDevice(int ch)
    {
        QSignalSpy revealed(facade(), &DataManager::freqSweepChanged);
        facade()->startFreqSweep(ch);
        return DeviceRig::waitFor([&] { return revealed.count() >= 5; });
    }

private slots:
    void initTestCase()
    {
        fx = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated);
        meter = std::make_unique<SimMeasure>(fx->rig().sim);
    }
    void init()
    {
        fx->reset();
        panel = std::make_unique<FrequencyScanPanel>();
        PageFixture::show(panel.get(), {1000, 340});
    }
    void cleanup()
    {
        fx->rig().sim.setAnswerDelay({});
        panel.reset();
    }
    void cleanupTestCase()
    {
        meter.reset();
        fx.reset();
    }

    void buildingAndRefreshingSendNothing()
    {
        QCOMPARE(control()->mode(), int(WaveControlBox::Analyser));
        QVERIFY(control()->depthButton(0)->isChecked());
        QVERIFY(control()->holdButton()->isVisibleTo(panel.get()));
        QVERIFY(!control()->exitButton()->isVisibleTo(panel.get()));
        for (int row = 0; row < FrequencyScanPanel::Rows; ++row)
            QCOMPARE(panel->scanBox(row)->channel(), facade()->channel(row));
        fx->load();
        fx->setOutputCount(16);
        QCoreApplication::processEvents();
        QVERIFY(fx->commands().isEmpty());
        QVERIFY(fx->packets(Cmd::CmdStartFreqSweep).isEmpty());
    }

    // Rows past the device's outputs have no channel, and their "Start" starts nothing.
    void rowsFollowTheOutputCount()
    {
        fx->setOutputCount(8);
        for (int row = 0; row < FrequencyScanPanel::Rows; ++row)
            QCOMPARE(panel->scanBox(row)->channel(), row < 8 ? facade()->channel(row) : nullptr);
        QTest::mouseClick(panel->scanBox(9)->startButton(), Qt::LeftButton);
        QCOMPARE(control()->mode(), int(WaveControlBox::Analyser));
        QCOMPARE(plot()->scanChannel(), nullptr);
        QVERIFY(fx->packets(Cmd::CmdStartFreqSweep).isEmpty());
    }

    // The bars are the mean of the last 2, 2, 4, 6, 8, 10 spectra: twelve spectra at
    // levels 10, 20, ..., 120 leave the mean of the last ones kept. A device slower than
    // the poll gets each read two more times before it answers, as on a busy machine.
    void depthKeepsSpectra_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("slow");
        QTest::newRow("S1") << 0 << 2 << false;
        QTest::newRow("S2") << 1 << 2 << false;
        QTest::newRow("S3") << 2 << 4 << false;
        QTest::newRow("S4") << 3 << 6 << false;
        QTest::newRow("S5") << 4 << 8 << false;
        QTest::newRow("S6") << 5 << 10 << false;
        QTest::newRow("S3, answered after two poll ticks") << 2 << 4 << true;
    }

    void depthKeepsSpectra()
    {
        QFETCH(int, button);
        QFETCH(int, kept);
        QFETCH(bool, slow);
        if (slow) {
            const int late = 2 * Timing::ms(Timing::SpectrumPoll) + 1;
            fx->rig().sim.setAnswerDelay([late](int) { return late; }, Cmd::CmdReadMicSpectrum);
        }
        QTest::mouseClick(control()->depthButton(button), Qt::LeftButton);
        QCOMPARE(control()->averageDepth(), button);
        constexpr int Spectra = 12;
        for (int k = 1; k <= Spectra; ++k)
            QVERIFY(feedSpectrum(10 * k));
        double sum = 0;
        for (int k = Spectra - kept + 1; k <= Spectra; ++k)
            sum += percent(10 * k);
        for (int bar : {0, 31, 63})
            QVERIFY2(near(plot()->averages()[bar], sum / kept), qPrintable(QString::number(plot()->averages()[bar])));
        QVERIFY(fx->commands(Cmd::CmdStartFreqSweep).isEmpty());
    }

    void holdIgnoresNewSpectra()
    {
        QVERIFY(feedSpectrum(50));
        QVERIFY(feedSpectrum(150));
        const QVector<double> before = plot()->averages();
        QVERIFY(near(before[10], (percent(50) + percent(150)) / 2));
        QTest::mouseClick(control()->holdButton(), Qt::LeftButton);
        QVERIFY(control()->isHeld());
        QVERIFY(feedSpectrum(250));
        QCOMPARE(plot()->averages(), before);
        QTest::mouseClick(control()->holdButton(), Qt::LeftButton);
        QVERIFY(feedSpectrum(250));
        QVERIFY(near(plot()->averages()[10], (percent(150) + percent(250)) / 2));
    }

    // Over a bar whose mean is 40 the read-out gives its level as -60.00 dB; outside the
    // plot and in a sweep it is empty.
    void readoutOverABar()
    {
        QVERIFY(feedSpectrum(102)); // 40 per cent
        QVERIFY(feedSpectrum(102));
        const SpectrumScale& s = plot()->scale();
        MouseInput::move(plot(), QPoint(int(s.barCentre(10)), s.top() + 20), Qt::NoButton);
        QCOMPARE(plot()->hoveredBar(), 10);
        const QString text = control()->readout()->text();
        QVERIFY2(text.endsWith(QStringLiteral("   -60.00dB")), qPrintable(text));
        QCOMPARE(text.section(QLatin1Char(' '), 0, 0), SpectrumScale::frequencyText(s.frequency(s.barCentre(10)), 1));
        QVERIFY(text.section(QLatin1Char(' '), 0, 0).endsWith(QLatin1String("HZ")));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(plot(), &leave);
        QCOMPARE(control()->readout()->text(), QString());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(plot(), &enter);
        QVERIFY(control()->readout()->text().endsWith(QStringLiteral("-60.00dB")));
        plot()->setMode(WaveControlBox::Sweep);
        QCOMPARE(control()->readout()->text(), QString());
    }

    // "Start" on a row: the plot shows that channel's sweep, which the device runs; the
    // curve follows what the device reveals. "EXIT" goes back to the analyser once.
    void startSweepsThenExitReturns()
    {
        constexpr int Row = 4;
        QTest::mouseClick(panel->scanBox(Row)->startButton(), Qt::LeftButton);
        QCOMPARE(control()->mode(), int(WaveControlBox::Sweep));
        QCOMPARE(plot()->scanChannel(), facade()->channel(Row));
        QCOMPARE(meter->sweptOutput(), Row);
        const QList<QByteArray> starts = fx->packets(Cmd::CmdStartFreqSweep);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(PageFixture::floatAt(starts[0], 0), 50.0f);
        QCOMPARE(PageFixture::floatAt(starts[0], 4), float(Row));
        QVERIFY(control()->exitButton()->isVisibleTo(panel.get()));
        QVERIFY(!control()->holdButton()->isVisibleTo(panel.get()));
        QVERIFY(!control()->depthButton(3)->isVisibleTo(panel.get()));

        QVERIFY(DeviceRig::waitFor([&] { return plot()->lastSweepIndex() >= 20; }));
        for (int p = 0; p <= plot()->lastSweepIndex(); ++p)
            QVERIFY2(std::fabs(plot()->sweepCurve()[p] - SimMeasure::pointDb(p)) < 1e-3,
                     qPrintable(QString::number(p)));
        panel->grab(); // paints the curve

        QSignalSpy exits(control(), &WaveControlBox::exitScan);
        QTest::mouseClick(control()->exitButton(), Qt::LeftButton);
        QCOMPARE(exits.count(), 1);
        QCOMPARE(control()->mode(), int(WaveControlBox::Analyser));
        QVERIFY(!control()->exitButton()->isVisibleTo(panel.get()));
        QVERIFY(control()->holdButton()->isVisibleTo(panel.get()));
        // The device goes on revealing points: the plot no longer takes them.
        const int last = plot()->lastSweepIndex();
        if (last < 399) {
            QSignalSpy revealed(facade(), &DataManager::freqSweepChanged);
            QVERIFY(DeviceRig::waitFor([&] { return revealed.count() > 0; }));
            QCOMPARE(plot()->lastSweepIndex(), last);
        }
        QCOMPARE(exits.count(), 1);
    }

    // A sweep result reaches the plot only in a sweep of a scan channel.
    void sweepResultIgnoredOutsideASweep_data()
    {
        QTest::addColumn<bool>("sweepMode");
        QTest::addColumn<bool>("withChannel");
        QTest::newRow("analyser with a channel") << false << true;
        QTest::newRow("sweep without a channel") << true << false;
    }

    void sweepResultIgnoredOutsideASweep()
    {
        QFETCH(bool, sweepMode);
        QFETCH(bool, withChannel);
        constexpr int Ch = 2;
        if (withChannel)
            plot()->setScanChannel(facade()->channel(Ch));
        if (sweepMode)
            plot()->setMode(WaveControlBox::Sweep);
        QVERIFY(sweepOnDevice(Ch));
        QVERIFY(facade()->chnSweepResult(Ch).shown > 0);
        QCOMPARE(plot()->lastSweepIndex(), 0);
        QCOMPARE(plot()->sweepCurve(), QVector<double>(400, MeasureResults::SweepUnmeasured));
    }

    // Another scan channel starts the curve again.
    void newScanChannelRestartsTheCurve()
    {
        plot()->setMode(WaveControlBox::Sweep);
        plot()->setScanChannel(facade()->channel(1));
        QVERIFY(sweepOnDevice(1));
        QVERIFY(plot()->lastSweepIndex() > 0);
        plot()->setScanChannel(facade()->channel(1));
        QVERIFY(plot()->lastSweepIndex() > 0); // the same channel: nothing
        plot()->setScanChannel(facade()->channel(3));
        QCOMPARE(plot()->lastSweepIndex(), 0);
        QCOMPARE(plot()->sweepCurve(), QVector<double>(400, MeasureResults::SweepUnmeasured));
    }

    // The row's button has its text from the first language change on; the panel's
    // title comes back on every one.
    void textsOnLanguageChange()
    {
        FrequencyScanBox* row = panel->scanBox(0);
        QCOMPARE(row->startButton()->text(), QString());
        panel->setWindowTitle(QStringLiteral("x"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(row, &change);
        QCoreApplication::sendEvent(panel.get(), &change);
        QCOMPARE(row->startButton()->text(), QStringLiteral("Start"));
        QCOMPARE(panel->windowTitle(), QStringLiteral("Frame"));
        QCOMPARE(control()->depthButton(5)->text(), QStringLiteral("S6"));
    }

    // A plot too narrow for its bars takes mouse moves anywhere, and paints.
    void narrowPlotSurvivesTheMouse()
    {
        FreqSpectrumBox box;
        auto* buttons = new WaveControlBox(&box);
        buttons->hide();
        box.setWaveControlBox(buttons);
        PageFixture::show(&box, {60, 40});
        QCOMPARE(box.size(), QSize(60, 40));
        QVERIFY(feedSpectrum(200));
        for (const QPoint& at :
             {QPoint(-10, -10), QPoint(0, 0), QPoint(30, 20), QPoint(59, 39), QPoint(100, 100), QPoint(5000, 20)}) {
            MouseInput::move(&box, at, Qt::NoButton);
            QVERIFY(box.hoveredBar() >= 0 && box.hoveredBar() < 64);
            QVERIFY(!box.grab().isNull());
        }
        box.setMode(WaveControlBox::Sweep);
        box.setScanChannel(facade()->channel(0));
        QVERIFY(!box.grab().isNull());
    }

    // Given the box it holds, the plot keeps it; given another, it deletes the old one.
    void sameControlBoxTwiceStaysUsable()
    {
        FreqSpectrumBox box;
        QPointer<WaveControlBox> buttons = new WaveControlBox(&box);
        box.setWaveControlBox(buttons);
        box.setWaveControlBox(buttons);
        QVERIFY(buttons);
        QCOMPARE(box.waveControlBox(), buttons.data());
        box.setMode(WaveControlBox::Sweep);
        QSignalSpy exits(buttons.data(), &WaveControlBox::exitScan);
        buttons->exitButton()->click();
        QCOMPARE(exits.count(), 1);
        QCOMPARE(buttons->mode(), int(WaveControlBox::Analyser));

        auto* other = new WaveControlBox(&box);
        box.setWaveControlBox(other);
        QVERIFY(!buttons);
        QCOMPARE(box.waveControlBox(), other);
    }
};

QTEST_MAIN(TestSpectrumViews)
#include "tst_spectrumviews.moc"
