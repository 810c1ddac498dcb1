#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/MeasureResults.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimMeasure.h"
#include "support/device/SimWords.h"
#include "support/device/TestTiming.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

QByteArray floats(const QVector<float>& v)
{
    QByteArray b(48, '\0');
    for (int i = 0; i < v.size() && i < 12; ++i)
        SimWords::putWord(b, 4 * i, SimWords::bitsOf(v[i]));
    return b;
}

QByteArray sweepAnswer(const QVector<quint32>& words)
{
    QByteArray b(48, '\0');
    for (int i = 0; i < words.size(); ++i)
        SimWords::putWord(b, 8 + 4 * i, words[i]);
    return b;
}

quint32 bitsOf(float f) { return SimWords::bitsOf(f); }

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

} // namespace

// Answer rules of the measurements, then the procedures against the simulated device.
class TestMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDeviceMetaTypes();
        // Time-outs unscaled: the sweep's 100 ms read time-out, shrunk, would be within
        // reach of a round trip of a sanitizer build under load, and a sweep would end
        // early after three time-outs.
        Timing::setScale(0.1);
        Timing::setLimitScale(1.0);
    }

    void spectrum_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<QVector<double>>("first4");
        QTest::addColumn<double>("last");
        QTest::newRow("all 255") << QByteArray(32, '\xFF') << QVector<double>{100, 100, 100, 100} << 100.0;
        QByteArray alternating(32, '\0');
        for (int i = 1; i < 32; i += 2)
            alternating[i] = '\xFF';
        QTest::newRow("0, 255, ...") << alternating << QVector<double>{0, 50, 100, 50} << 75.0;
    }

    void spectrum()
    {
        QFETCH(QByteArray, levels);
        QFETCH(QVector<double>, first4);
        QFETCH(double, last);
        MeasureResults r;
        const QByteArray answer = QByteArray(8, '\0') + levels;
        QVERIFY(r.takeSpectrum(bytes(answer), answer.size()));
        QCOMPARE(r.spectrum().mid(0, 4), first4);
        QCOMPARE(r.spectrum().at(63), last);
        QVERIFY(!r.takeSpectrum(bytes(answer), 39)); // short answer
    }

    void sweepBlock_data()
    {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<bool>("good");
        QTest::addColumn<double>("dB");
        QTest::newRow("1.0") << 1.0f << true << 0.0;
        QTest::newRow("0.00001") << 0.00001f << true << -50.0;
        QTest::newRow("0.000001") << 0.000001f << true << -60.0;
        QTest::newRow("2.0") << 2.0f << false << 0.0;
        QTest::newRow("1e-11") << 1e-11f << false << 0.0;
        QTest::newRow("NaN") << std::nanf("") << false << 0.0;
    }

    void sweepBlock()
    {
        QFETCH(float, magnitude);
        QFETCH(bool, good);
        QFETCH(double, dB);
        MeasureResults r;
        const QByteArray answer = sweepAnswer(QVector<quint32>(10, bitsOf(magnitude)));
        QCOMPARE(r.takeSweepBlock(3, bytes(answer), answer.size()), good);
        QCOMPARE(r.sweep(3).valid, good ? 10 : 0);
        QVERIFY(std::fabs(r.sweep(3).points.at(9) - (good ? dB : 50.0)) < 1e-4);
    }

    void sweepBlockRefused()
    {
        MeasureResults r;
        QVector<quint32> words(10, bitsOf(0.5f));
        words[4] = 0xFFFFFFFF;
        const QByteArray answer = sweepAnswer(words);
        QVERIFY(!r.takeSweepBlock(0, bytes(answer), answer.size()));
        QCOMPARE(r.sweep(0).points.at(0), 50.0); // nothing of a bad block is kept
        QVERIFY(!r.takeSweepBlock(16, bytes(answer), answer.size()));
        QVERIFY(!r.takeSweepBlock(-1, bytes(answer), answer.size()));
    }

    void testResults_data()
    {
        QTest::addColumn<float>("polarityValue");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("polarity");
        QTest::newRow("0.01") << 0.01f << true << 180.0;
        QTest::newRow("zero") << 0.0f << true << 180.0;
        QTest::newRow("-0.01") << -0.01f << true << 0.0;
        QTest::newRow("0.5") << 0.5f << false << 0.0;
        QTest::newRow("NaN") << std::nanf("") << false << 0.0;
    }

    void testResults()
    {
        QFETCH(float, polarityValue);
        QFETCH(bool, valid);
        QFETCH(double, polarity);
        MeasureResults r;
        const QByteArray d = floats(QVector<float>(12, 3.4f)), p = floats(QVector<float>(12, polarityValue));
        r.takeTestResults(bytes(d), 48, bytes(p), 48);
        QCOMPARE(r.test(5).valid, valid);
        QCOMPARE(r.test(5).polarity, polarity);
        QVERIFY(std::fabs(r.test(5).delay - (valid ? 10.0 : 0.0)) < 1e-4);
        QVERIFY(std::fabs(r.test(5).distance - (valid ? 3.4 : 0.0)) < 1e-6);
    }

    // A read that failed leaves zeros that would read as 180 degrees at 0 m.
    void failedTestReadIsNoResult()
    {
        MeasureResults r;
        const QByteArray d = floats(QVector<float>(12, 1.0f));
        r.takeTestResults(bytes(d), 48, nullptr, 0);
        for (int i = 0; i < 12; ++i) {
            QVERIFY(!r.test(i).valid);
            QCOMPARE(r.test(i).polarity, 0.0);
        }
    }

    void sweepThroughLink_data()
    {
        QTest::addColumn<int>("badTimes");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<int>("valid");
        QTest::newRow("clean") << 0 << false << 400;
        QTest::newRow("reply codes by turns") << 0 << true << 400;
        QTest::newRow("one block damaged twice") << 2 << false << 400;
        QTest::newRow("one block damaged for ever") << -1 << false << 120;
    }

    void sweepThroughLink()
    {
        QFETCH(int, badTimes);
        QFETCH(bool, alternate);
        QFETCH(int, valid);
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        if (badTimes)
            meter.setUnmeasuredBlock(120, badTimes);
        meter.setAlternateReplyCodes(alternate);
        QSignalSpy revealed(rig.device(), &DSPDevice::freqSweepChanged);

        rig.device()->startFreqSweep(7);

        QCOMPARE(meter.sweptOutput(), 7);
        QVERIFY(!rig.device()->isMeasuring());
        const MeasureResults::SweepCurve& curve = rig.device()->measureResults().sweep(7);
        QCOMPARE(curve.valid, valid);
        for (int p = 0; p < 400; ++p)
            QVERIFY(std::fabs(curve.points[p] - (p < valid ? SimMeasure::pointDb(p) : 50.0)) < 1e-3);
        QCOMPARE(rig.user.texts().last(), QString("Frequency sweep is complete!"));
        QTRY_VERIFY(curve.shown >= valid - 1);
        QVERIFY(revealed.count() > 0);
        // Bounded: 12 good blocks, then the damaged one asked for a limited number of
        // times (each read sent at most three times when its short time-out runs out).
        if (badTimes < 0)
            QVERIFY(rig.sim.packetCount(Cmd::CmdReadSweepData)
                    <= (12 + 1 + Timing::resends(Timing::Resend::SweepBlock))
                           * (1 + Timing::resends(Timing::Resend::LostAnswer)));
    }

    // A block read sent again after its time-out gets both its answers; the second
    // comes while the next block's read waits (its first packet lost). Matched by code
    // alone, the earlier block's values would stand in for the next block's.
    // The window late (a long paint, a loaded machine) while block 1 waits: by the time
    // it handles block 0's late answer, a whole life of block 0's resends has passed.
    // The answer came in time all the same and is still block 0's.
    void sweepTakesNoAnswerOfAnEarlierBlock_data()
    {
        QTest::addColumn<bool>("windowLate");
        QTest::newRow("window on time") << false;
        QTest::newRow("window late") << true;
    }
    void sweepTakesNoAnswerOfAnEarlierBlock()
    {
        QFETCH(bool, windowLate);
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        // Pauses as the program makes them, the reads' time-out t four times its own, so
        // that every moment below is at least t/2 (200 ms) away from the one it must
        // precede or follow, also on a busy machine.
        const TimingScope unscaled(1.0, 4.0);
        const int t = Timing::limit(Timing::SweepDataTimeout);
        const int pause = Timing::ms(Timing::SweepNextBlockPause);
        const CmdCode read = Cmd::CmdReadSweepData;
        bool stalled = false;
        if (windowLate) {
            // Block 1 goes out `pause` after block 0's answer; t/2 later, still t/2 before
            // block 0's second answer comes, this thread stands still for twice the life
            // of a read's resends.
            connect(rig.device()->transfer(), &DataTransfer::waitEnded, this,
                    [&stalled, t, pause](CmdCode code, bool ok) {
                        if (code != Cmd::CmdReadSweepData || !ok || stalled)
                            return;
                        stalled = true;
                        QTimer::singleShot(pause + t / 2, [t] {
                            QThread::msleep(ulong(2 * t * (Timing::resends(Timing::Resend::LostAnswer) + 1)));
                        });
                    });
        }
        // From block 0's first packet: it is answered at 1.5 t, after the resend went out
        // at t; the resend's answer comes at 2.5 t + pause, inside block 1's read (from
        // 1.5 t + pause to 3.5 t + pause, where its third packet is answered). Block 2 is
        // never answered.
        rig.sim.addFault({SimDevice::LateAnswer, read, 0, 1, 3 * t / 2});
        rig.sim.addFault({SimDevice::LateAnswer, read, 1, 1, 3 * t / 2 + pause});
        rig.sim.addFault({SimDevice::LoseAnswer, read, 2, 2});
        rig.sim.addFault({SimDevice::LoseAnswer, read, 5, -1});

        rig.device()->startFreqSweep(3);

        const MeasureResults::SweepCurve& curve = rig.device()->measureResults().sweep(3);
        QCOMPARE(curve.valid, 20);
        for (int p = 0; p < 20; ++p)
            QVERIFY2(std::fabs(curve.points[p] - SimMeasure::pointDb(p)) < 1e-3, qPrintable(QString::number(p)));
        QCOMPARE(rig.sim.packetCount(read), 8);
        QCOMPARE(stalled, windowLate);
    }

    void sweepOfNoOutput_data()
    {
        QTest::addColumn<int>("output");
        QTest::newRow("-1") << -1;
        QTest::newRow("16") << 16;
    }

    void sweepOfNoOutput()
    {
        QFETCH(int, output);
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        rig.sim.clearPackets();
        rig.device()->startFreqSweep(output);
        QEventWaiter(200);
        QCOMPARE(rig.sim.packetCount(), 0);
        QCOMPARE(rig.device()->sweepChannel(), -1);
    }

    void delayPhaseTest()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        QVector<float> distances(12), polarities(12, 0.01f);
        for (int i = 0; i < 12; ++i)
            distances[i] = 0.34f * float(i);
        polarities[2] = -0.01f;
        polarities[3] = 0.5f;
        meter.setTestResults(distances, polarities);
        QSignalSpy done(rig.device(), &DSPDevice::speakerStateChanged);

        QVERIFY(rig.device()->startDelayPhaseTest(0.25));

        QCOMPARE(meter.testGain(), 0.25f);
        QCOMPARE(done.count(), 1);
        const MeasureResults& r = rig.device()->measureResults();
        QCOMPARE(r.test(1).polarity, 180.0);
        QVERIFY(std::fabs(r.test(1).delay - 1.0) < 1e-4);
        QCOMPARE(r.test(2).polarity, 0.0);
        QVERIFY(r.test(2).valid);
        QVERIFY(!r.test(3).valid);
        QCOMPARE(r.test(3).delay, 0.0);
        QCOMPARE(rig.user.texts().last(), QString("Delay and phase testing is complete!"));
    }

    void delayPhaseTestUnanswered()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadTestPolarity, 0, -1});
        QVERIFY(!rig.device()->startDelayPhaseTest(0.5));
        for (int i = 0; i < 12; ++i)
            QVERIFY(!rig.device()->measureResults().test(i).valid);
        QVERIFY(!rig.device()->isMeasuring());
    }

    void spectrumPoll()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        SimMeasure meter(rig.sim);
        QVERIFY(rig.waitLoaded(1));
        meter.setLevels(QByteArray(32, '\xFF'));
        QSignalSpy changed(rig.device(), &DSPDevice::micSpectrumChanged);
        rig.device()->startMicSpectrum();
        QVERIFY(changed.wait(2000));
        rig.device()->stopMicSpectrum();
        QCOMPARE(rig.device()->measureResults().spectrum(), QVector<double>(64, 100.0));
        QVERIFY(!rig.device()->transfer()->isPending(Cmd::CmdReadMicSpectrum));
    }
};

QTEST_MAIN(TestMeasurement)
#include "tst_measurement.moc"
