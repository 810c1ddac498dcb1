#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/LinkWorld.h"

#include <QtTest>

using namespace LinkWorld;

namespace {

// Three loads given up at the 16-output family's time-out take longer than the rig's
// usual patience.
constexpr int FailurePatience = 60000;

void addFamilies()
{
    QTest::addColumn<int>("pid");
    QTest::newRow("16 outputs") << 0x0103;
    QTest::newRow("12 outputs on 0x0101") << 0x0101;
    QTest::newRow("12 outputs on 0x0102, in parts") << 0x0102;
}

} // namespace

// The link when answers go missing: loads and scene transfers against the simulated
// device through the device objects and their worker threads.
class TestLossyLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;

private slots:
    void initTestCase()
    {
        DeviceRig::setUpProgram();
        Timing::setLimitScale(DeviceRig::LimitScale);
    }

    void cleanup()
    {
        rig.reset();
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    // One answer in twenty lost at random, identification included: every load still
    // ends with the device's parameters, without a failure.
    void loadAtFivePercentLoss_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            const QByteArray s = " seed " + QByteArray::number(seed);
            QTest::newRow("16 outputs" + s) << 0x0103 << seed;
            QTest::newRow("12 outputs on 0x0101" + s) << 0x0101 << seed;
            QTest::newRow("12 outputs on 0x0102, in parts" + s) << 0x0102 << seed;
        }
    }
    void loadAtFivePercentLoss()
    {
        QFETCH(int, pid);
        QFETCH(quint32, seed);
        rig = prepare(pid, seed * 97);
        rig->sim.setRandomLoss(0.05, seed);
        rig->createDevices();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(difference(*rig, pid), QString());
        QVERIFY(rig->sim.lostAnswers() > 0);
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // Scene images written at the same loss: a resent chunk writes the same words at the
    // same offset, and the device's scene ends up as the image sent.
    void sceneWriteAtFivePercentLoss_data() { addFamilies(); }
    void sceneWriteAtFivePercentLoss()
    {
        QFETCH(int, pid);
        rig = prepare(pid, 41);
        rig->createDevices();
        QVERIFY(rig->waitLoaded());
        DSPDevice* dev = rig->device();
        QByteArray image = dev->imageBytes();
        for (int i = 0; i < image.size(); i += 11)
            image[i] = char(image[i] + 3);
        QVERIFY(dev->writeImage(image.constData(), image.size(), -1));
        rig->sim.setRandomLoss(0.05, 9);
        QVERIFY(dev->writeImageToScene(5));
        // The parts of 0x0102 carry all but the image's trailing word.
        const int compared = pid == 0x0102 ? image.size() - 4 : image.size();
        QCOMPARE(rig->state.scene(5).left(compared), image.left(compared));
        QVERIFY(rig->sim.lostAnswers() > 0);
    }

    // A chunk answer that comes far later than the transfer's pace, though inside the
    // request's time-out, is taken for lost and the chunk asked for again; the transfer
    // completes with the right data all the same.
    void lateChunkAnswerResent_data() { addFamilies(); }
    void lateChunkAnswerResent()
    {
        QFETCH(int, pid);
        rig = prepare(pid, 17);
        const CmdCode code = chunkCode(pid);
        // Chunk 20 of the first transfer, late by a quarter of the request's time-out.
        const int timeout = pid == 0x0102 ? Timing::CmdTimeout
                          : pid == 0x0103 ? Timing::LoadTimeout16
                                          : Timing::LoadTimeout12;
        const int late = Timing::limit(timeout) / 4;
        rig->sim.setAnswerDelay([late](int n) { return n == 20 ? late : 0; }, code);
        rig->createDevices();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(difference(*rig, pid), QString());
        // Offset 200 of the first transfer only (each part of 0x0102 has one).
        QList<quint32> offsets = chunkOffsets(rig->sim, code);
        for (int i = 1; i < offsets.size(); ++i) {
            if (offsets[i] == 0 && offsets[i - 1] != 0) {
                offsets = offsets.mid(0, i);
                break;
            }
        }
        QVERIFY(offsets.count(200) >= 2);
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // A load whose requests go unanswered is tried again, LoadDelay after each failure,
    // up to twice; the user hears of the failure only when the last try failed, and the
    // notice then stays.
    void failedLoadTriedAgain_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("failures");
        const struct
        {
            const char* name;
            int pid;
            CmdCode code;
        } cases[] = {
            {"16 outputs, live block", 0x0103, Cmd::CmdReadParams},
            {"12 outputs on 0x0101, live block", 0x0101, Cmd::CmdReadParams},
            {"12 outputs on 0x0102, status block", 0x0102, Cmd::CmdStatus},
            {"12 outputs on 0x0102, scene part", 0x0102, Cmd::CmdReadScenePart},
        };
        for (const auto& c : cases) {
            for (int failures : {2, 3})
                QTest::newRow(QByteArray(c.name) + ", " + QByteArray::number(failures) + " failed")
                    << c.pid << quint32(c.code) << failures;
        }
    }
    void failedLoadTriedAgain()
    {
        QFETCH(int, pid);
        QFETCH(quint32, code);
        QFETCH(int, failures);
        rig = prepare(pid, 53);
        // Every try's first packet of `code` goes unanswered through all its resends.
        rig->sim.addFault(
            {SimDevice::LoseAnswer, code, 0, failures * (1 + Timing::resends(Timing::Resend::LostAnswer)), 0});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        const QByteArray before = dev->imageBytes();
        const bool succeeds = failures <= Timing::LoadRetries;
        const QString notice = QStringLiteral("Read data failed !");
        if (succeeds) {
            QVERIFY(DeviceRig::waitFor([&] { return rig->loaded > 0; }, FailurePatience));
            QCOMPARE(difference(*rig, pid), QString());
            QCOMPARE(rig->user.texts().filter("failed"), QStringList());
        } else {
            QVERIFY(DeviceRig::waitFor([&] { return rig->user.texts().contains(notice); }, FailurePatience));
            QCOMPARE(rig->user.texts().filter("failed"), QStringList({notice}));
            QVERIFY(rig->user.notices.last().showOk);
            // No further try: the notice stays.
            QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
            QCOMPARE(rig->user.notices.last().text, notice);
            QCOMPARE(rig->loaded, 0);
            QCOMPARE(dev->imageBytes(), before);
            QVERIFY(!dev->isParamLoaded());
        }
        // Each try starts the load afresh with its first request; a failed try asked
        // for its lost packet as often as the resends allow.
        const CmdCode start = pid == 0x0102 ? Cmd::CmdStatus : Cmd::CmdReadParams;
        const int tries = succeeds ? failures + 1 : 1 + Timing::LoadRetries;
        const int perFailedTry = code == start ? 1 + Timing::resends(Timing::Resend::LostAnswer) : 1;
        QCOMPARE(chunkOffsets(rig->sim, start).count(0), failures * perFailedTry + (tries - failures));
        QCOMPARE(rig->identified, 1);
    }

    // A load started anew after one that was given up has tries of its own.
    void newLoadHasItsOwnTries()
    {
        rig = prepare(0x0101, 61);
        const int perTry = 1 + Timing::resends(Timing::Resend::LostAnswer);
        rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadParams, 0, (1 + Timing::LoadRetries) * perTry, 0});
        rig->createDevices();
        QVERIFY(DeviceRig::waitFor([&] { return rig->user.texts().contains("Read data failed !"); }, FailurePatience));
        rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadParams, 0, Timing::LoadRetries * perTry, 0});
        rig->device()->loadDspConfigs();
        QVERIFY(DeviceRig::waitFor([&] { return rig->loaded > 0; }, FailurePatience));
        QCOMPARE(difference(*rig, 0x0101), QString());
        QCOMPARE(rig->user.texts().filter("failed"), QStringList({"Read data failed !"}));
    }
};

QTEST_MAIN(TestLossyLink)
#include "tst_lossylink.moc"
