#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/HidWatcher.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/TestTiming.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr quint32 ReportingModel = 0x6800BB31;

// Integer percentages out of progress texts such as "Loading ... 42%".
QList<int> percents(const QStringList& texts, const QString& prefix)
{
    QList<int> p;
    for (const QString& t : texts)
        if (t.startsWith(prefix) && t.endsWith('%'))
            p << t.mid(prefix.size(), t.size() - prefix.size() - 1).toInt();
    return p;
}

bool rising(const QList<int>& p)
{
    for (int i = 1; i < p.size(); ++i)
        if (p[i] < p[i - 1])
            return false;
    return !p.isEmpty();
}

} // namespace

Q_DECLARE_METATYPE(SimDevice::FaultKind)

// The families' parameter loads, the part-wise scene transfer of product id 0x0102,
// and the image a long run of setters leaves, each against the simulated device.
class TestParamLoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;

    // Builds the world for `pid`; on 0x0102 the device reports `model` and keeps its
    // parameters in its default scene.
    DSPDevice* build(int pid, quint32 model = ReportingModel)
    {
        rig = std::make_unique<DeviceRig>(pid);
        rig->state.fillRandom(quint32(pid) * 31 + model);
        if (pid == 0x0102) {
            rig->state.setStatusWord("modelId", model);
            rig->state.setStatusWord("defaultScene", 4);
            QByteArray scene = rig->state.live().left(rig->state.imageSize());
            for (int i = 0; i < scene.size(); i += 7)
                scene[i] = char(scene[i] ^ 0x01); // differs from the live block
            rig->state.setScene(4, scene);
        }
        rig->createDevices();
        return rig->device();
    }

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

    // The whole live block in one multi-packet read, under "Loading ... %1%".
    void wholeBlockLoad_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("packets");
        QTest::newRow("16 outputs, 16,556 bytes") << 0x0103 << 414;
        QTest::newRow("12 outputs on 0x0101, 12,004 bytes") << 0x0101 << 301;
    }
    void wholeBlockLoad()
    {
        QFETCH(int, pid);
        QFETCH(int, packets);
        DSPDevice* dev = build(pid);
        const int closes = rig->user.closes;
        QSignalSpy progress(dev, &DSPDevice::processChanged);
        QVERIFY(rig->waitLoaded());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadParams), packets);
        QCOMPARE(dev->liveBlockBytes(), rig->state.live());
        const QList<int> shown = percents(rig->user.texts(), "Loading ... ");
        QCOMPARE(shown.size(), packets);
        QVERIFY(rising(shown));
        QCOMPARE(shown.last(), 100);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        // The notice goes as the values arrive, not some time after.
        QCOMPARE(rig->user.closeAfter, QList<int>());
        QCOMPARE(rig->user.closes, closes + 1);
        const int scene = int(rig->state.statusWord("defaultScene"));
        const bool stored = rig->state.statusWord("sceneMask") & (1u << scene);
        QCOMPARE(dev->loadedScene(), stored ? scene : -1);
        // Once per load: no other load is under way or due.
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->loaded, 1);
    }

    // Product id 0x0102 reporting the family's own model id 0: the status block is
    // taken and nothing else happens.
    void chunkedLoadWithoutModel()
    {
        DSPDevice* dev = build(0x0102, 0);
        const QByteArray defaults = dev->imageBytes();
        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(Cmd::CmdStatus) == 3; }));
        QVERIFY(DeviceRig::waitFor([&] {
            return dev->liveBlockBytes().mid(dev->imageSize()) == rig->state.live().mid(rig->state.imageSize());
        }));
        // A reload would start from the event loop: it runs inside the marker's wait.
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->loaded, 0);
        QCOMPARE(dev->imageBytes(), defaults);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartRead), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadParams), 0);
    }

    // A reported model id: status block, then the default scene in six parts under
    // "Reading ... %1%", then dspParamLoaded() once.
    void chunkedLoadOfDefaultScene()
    {
        DSPDevice* dev = build(0x0102);
        const QByteArray trailing = dev->imageBytes().right(4);
        QVERIFY(rig->waitLoaded());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdStatus), 3);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartRead), 6);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadScenePart), 6 * 50);
        const QByteArray scene = rig->state.scene(4);
        QCOMPARE(dev->imageBytes().left(11904), scene.left(11904));
        QCOMPARE(dev->imageBytes().right(4), trailing); // no part carries it
        QCOMPARE(dev->liveBlockBytes().mid(dev->imageSize()), rig->state.live().mid(rig->state.imageSize()));
        QCOMPARE(dev->loadedScene(), (rig->state.statusWord("sceneMask") & 0x10) ? 4 : -1);
        QVERIFY(!dev->isModified());

        const QList<int> shown = percents(rig->user.texts(), "Reading ... ");
        QCOMPARE(shown.size(), 300);
        QVERIFY(rising(shown));
        QCOMPARE(shown.at(24), 8); // part 0 at 250 of 499 words: 50 % / 6
        QCOMPARE(shown.last(), 100);
        QCOMPARE(rig->user.closeAfter, QList<int>({Timing::ChunkReadNoticeClose}));
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->loaded, 1);
    }

    // Once the link has seen how fast the device answers a part selection, a lost
    // answer to one is resent at that pace, like a lost chunk of a read, rather than
    // after the command's whole time-out (re-selecting a part is harmless): a selection
    // whose answer is lost as often as it is resent so is still answered in time.
    void lostPartSelectionResentAtLinkPace()
    {
        DSPDevice* dev = build(0x0102);
        QVERIFY(rig->waitLoaded());
        const int lost = Timing::resends(Timing::Resend::LostPacedAnswer);
        rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSelectScenePartRead, 2, lost, 0});
        const int selections = rig->sim.packetCount(Cmd::CmdSelectScenePartRead);
        dev->loadDspConfigs();
        QVERIFY(DeviceRig::waitFor([&] { return rig->loaded == 2; }));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartRead), selections + 6 + lost);
        QCOMPARE(dev->imageBytes().left(11904), rig->state.scene(4).left(11904));
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // The reload starts from the event loop, not inside the engine's announcement of
    // the status answer: when that announcement returns, no part has been asked for.
    void reloadRunsAfterStatusAnnouncement()
    {
        DSPDevice* dev = build(0x0102);
        int partsAtAnnouncement = -1;
        connect(dev->transfer(), &DataTransfer::dataRecieved, this, [&](CmdCode cmd) {
            if (cmd == Cmd::CmdStatus)
                partsAtAnnouncement = rig->sim.packetCount(Cmd::CmdSelectScenePartRead);
        });
        QVERIFY(rig->waitLoaded());
        QCOMPARE(partsAtAnnouncement, 0);
    }

    // A reload that fails leaves the live image as it was: no part of it replaced. The
    // load is tried twice more (each try selects parts up to the failing one) before
    // the user is told.
    void failedReloadKeepsImage_data()
    {
        QTest::addColumn<bool>("wrongIndex");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("selections");
        QTest::newRow("part 3 answered as part 4") << true << QString("Read data failed !") << 3 * 4;
        // Every later part read unanswered: the other tries fail at their part 0.
        QTest::newRow("part 3 never answered") << false << QString("Read data failed !") << 4 + 2 * 1;
    }
    void failedReloadKeepsImage()
    {
        QFETCH(bool, wrongIndex);
        QFETCH(QString, notice);
        QFETCH(int, selections);
        rig = std::make_unique<DeviceRig>(0x0102);
        rig->state.fillRandom(5);
        rig->state.setStatusWord("modelId", ReportingModel);
        rig->state.setStatusWord("defaultScene", 2);
        rig->state.setScene(2, rig->state.live().left(rig->state.imageSize()));
        if (wrongIndex)
            rig->state.setWrongPartIndex(3);
        else
            rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadScenePart, 3 * 50, -1, 0});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        const QByteArray before = dev->imageBytes();
        QVERIFY(DeviceRig::waitFor([&] { return rig->user.texts().contains(notice); }));
        QVERIFY(DeviceRig::waitFor([&] {
            return dev->queuedCount() == 0 && !DSPDevice::isQueueBusy() && dev->transfer()->pendingCount() == 0;
        }));
        // A second attempt would start from the event loop: it runs inside the marker's wait.
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->loaded, 0);
        QCOMPARE(dev->imageBytes(), before);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartRead), selections);
        QStringList failures = rig->user.texts().filter("failed");
        QCOMPARE(failures, notice.isEmpty() ? QStringList() : QStringList({notice}));
        // The failure took the place of the part's progress, and the next transfer
        // counts from its own start.
        QCOMPARE(rig->user.notices.last().text, notice);
        QVERIFY(rig->user.notices.last().showOk);
        rig->state.setWrongPartIndex(-1);
        rig->sim.clearFaults();
        QByteArray image(dev->imageSize(), 0);
        const int shownBefore = rig->user.notices.size();
        QVERIFY(dev->readImage(image.data(), image.size(), 2));
        const QList<int> shown = percents(rig->user.texts().mid(shownBefore), "Reading ... ");
        QVERIFY(rising(shown));
        QVERIFY2(shown.first() < 17, qPrintable(QString::number(shown.first())));
        QCOMPARE(shown.last(), 100);
    }

    // The part-wise write stopped by a part that does not go through: a failure notice
    // in place of the progress, and the next write counts from its own start.
    void failedChunkedWriteReported_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("notice");
        QTest::newRow("selection of part 3 unanswered")
            << quint32(Cmd::CmdSelectScenePartWrite) << "Send request failed !";
        QTest::newRow("part 3 unanswered") << quint32(Cmd::CmdWriteScenePart) << "Write data failed !";
    }
    void failedChunkedWriteReported()
    {
        QFETCH(quint32, code);
        QFETCH(QString, notice);
        DSPDevice* dev = build(0x0102, 0);
        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(Cmd::CmdStatus) == 3; }));
        QVERIFY(DeviceRig::waitFor([&] { return dev->transfer()->pendingCount() == 0; }));
        // Each part's write takes 50 packets; each selection one.
        rig->sim.addFault({SimDevice::LoseAnswer, code, code == Cmd::CmdWriteScenePart ? 3 * 50 : 3, -1, 0});
        QVERIFY(!dev->writeImageToScene(6));
        QCOMPARE(rig->user.texts().filter("failed"), QStringList({notice}));
        QCOMPARE(rig->user.notices.last().text, notice);
        QVERIFY(rig->user.notices.last().showOk);
        rig->sim.clearFaults();
        const int shownBefore = rig->user.notices.size();
        QVERIFY(dev->writeImageToScene(6));
        const QList<int> shown = percents(rig->user.texts().mid(shownBefore), "Writing ... ");
        QVERIFY(rising(shown));
        QVERIFY2(shown.first() < 17, qPrintable(QString::number(shown.first())));
        QCOMPARE(shown.last(), 100);
    }

    // The device goes during the reload: the reload ends without result, nothing
    // is freed twice, the image stays.
    void removalDuringReload()
    {
        DSPDevice* dev = build(0x0102);
        const QByteArray before = dev->imageBytes();
        // The reload waits in loops nested above this test's own wait, so the removal
        // comes from a timer that fires inside them.
        QTimer removal;
        connect(&removal, &QTimer::timeout, this, [&] {
            if (rig->sim.packetCount(Cmd::CmdReadScenePart) <= 120)
                return;
            removal.stop();
            rig->sim.remove();
            emit HidWatcher::instance()->i8o12DevRemoved();
        });
        removal.start(1);
        QVERIFY(DeviceRig::waitFor([&] { return !dev->isConnected(); }));
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
        // Whatever was on the wire at the removal has timed out by now.
        passTimeouts(Timing::CmdTimeout);
        QCOMPARE(ReqInfo::liveCount(), 0);
        QVERIFY(rig->sim.packetCount(Cmd::CmdReadScenePart) < 300);
        QCOMPARE(rig->loaded, 0);
        QCOMPARE(dev->imageBytes(), before);
    }

    // Lost, damaged and misplaced answers during a load are resent; the load still
    // delivers the device's block exactly once.
    void faultsDuringLoad_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<SimDevice::FaultKind>("kind");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("completes");
        for (int pid : {0x0103, 0x0101}) {
            const QByteArray name = pid == 0x0103 ? "16 outputs: " : "12 outputs: ";
            QTest::newRow(name + "lost answer") << pid << SimDevice::LoseAnswer << 1 << true;
            QTest::newRow(name + "bad checksum") << pid << SimDevice::BadChecksum << 3 << true;
            QTest::newRow(name + "wrong offset") << pid << SimDevice::WrongOffset << 1 << true;
            QTest::newRow(name + "short report") << pid << SimDevice::ShortReport << 2 << true;
            QTest::newRow(name + "answers lost for good") << pid << SimDevice::LoseAnswer << -1 << false;
        }
    }
    void faultsDuringLoad()
    {
        QFETCH(int, pid);
        QFETCH(SimDevice::FaultKind, kind);
        QFETCH(int, times);
        QFETCH(bool, completes);
        rig = std::make_unique<DeviceRig>(pid);
        rig->state.fillRandom(11);
        rig->sim.addFault({kind, Cmd::CmdReadParams, 100, times, 0});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        const QByteArray defaults = dev->liveBlockBytes();
        if (completes) {
            QVERIFY(rig->waitLoaded());
            QCOMPARE(dev->liveBlockBytes(), rig->state.live());
        } else {
            QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(Cmd::CmdReadParams) >= 103; }));
            // The load is tried again before the failure is told; told, nothing follows.
            QVERIFY(
                DeviceRig::waitFor([&] { return rig->user.texts().contains(QStringLiteral("Read data failed !")); }));
            QVERIFY(DeviceRig::waitFor([&] { return dev->transfer()->pendingCount() == 0; }));
            QCOMPARE(dev->liveBlockBytes(), defaults);
        }
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->loaded, completes ? 1 : 0);
    }

    // Answers lost at chunks 50, 150 and 300 of one load: each costs one resend of its
    // chunk, and the load completes with the device's block.
    void scatteredLossesDuringLoad_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("packets");
        QTest::newRow("16 outputs, 414 chunks") << 0x0103 << 414;
        QTest::newRow("12 outputs on 0x0101, 301 chunks") << 0x0101 << 301;
    }
    void scatteredLossesDuringLoad()
    {
        QFETCH(int, pid);
        QFETCH(int, packets);
        rig = std::make_unique<DeviceRig>(pid);
        rig->state.fillRandom(23);
        // Packet numbers count the resends of earlier losses.
        for (int packet : {50, 150 + 1, 300 + 2})
            rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadParams, packet, 1, 0});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(dev->liveBlockBytes(), rig->state.live());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadParams), packets + 3);
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // A load whose chunk goes unanswered as often as a chunk is sent before it is given
    // up, in each of its tries, fails: the user is told in place of the progress, and
    // the next identification loads again.
    void failedLoadReportedAndRetried_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<quint32>("code");
        QTest::newRow("16 outputs, live block") << 0x0103 << quint32(Cmd::CmdReadParams);
        QTest::newRow("12 outputs on 0x0101, live block") << 0x0101 << quint32(Cmd::CmdReadParams);
        QTest::newRow("12 outputs on 0x0102, status block") << 0x0102 << quint32(Cmd::CmdStatus);
    }
    void failedLoadReportedAndRetried()
    {
        QFETCH(int, pid);
        QFETCH(quint32, code);
        DSPDevice* dev = build(pid);
        const QByteArray before = dev->liveBlockBytes();
        // A later chunk is sent once and resent after each short wait, then waited for a
        // whole time-out.
        const int sends = 1 + Timing::resends(Timing::Resend::LostPacedAnswer);
        rig->sim.addFault({SimDevice::LoseAnswer, code, 1, sends * (1 + Timing::LoadRetries), 0});
        QVERIFY(rig->waitIdentified());
        QVERIFY(DeviceRig::waitFor([&] { return rig->user.texts().contains("Read data failed !"); }));
        QCOMPARE(rig->user.notices.last().text, QString("Read data failed !"));
        QVERIFY(rig->user.notices.last().showOk);
        QCOMPARE(dev->transfer()->pendingCount(), 0);
        QCOMPARE(rig->loaded, 0);
        QCOMPARE(dev->liveBlockBytes(), before);

        dev->loadDevInfo();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(rig->identified, 2);
        // Six parts carry all of the image but its trailing word.
        const QByteArray expected = pid == 0x0102 ? rig->state.scene(4) : rig->state.live();
        QCOMPARE(dev->imageBytes().left(11904), expected.left(11904));
    }

    // A long random run of setters: the program's block equals the block the device
    // built from the commands it received, word by word through the device's offsets.
    void mirror_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("16 outputs") << 0x0103 << 1u;
        QTest::newRow("12 outputs") << 0x0101 << 2u;
    }
    void mirror()
    {
        QFETCH(int, pid);
        QFETCH(quint32, seed);
        // A mask sets the enables of the reported inputs only, the device takes all of
        // its slots: report every slot so that the two agree.
        QByteArray info = SimDevice::defaultDevInfo(pid);
        info[17] = 16;
        rig = std::make_unique<DeviceRig>(pid);
        rig->sim.setBlock("devinfo", info);
        rig->state.fillRandom(seed);
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
        const int applied = rig->state.appliedCommands();

        QRandomGenerator rng(seed);
        const int outputs = dev->layout().outputs;
        auto any = [&rng](int n) { return int(rng.bounded(n)); };
        auto grid = [&rng](int lo, int hi) { return lo + rng.bounded(2 * (hi - lo) + 1) / 2.0; };
        for (int i = 0; i < 400; ++i) {
            const int ch = any(outputs);
            const int band = any(33);
            switch (any(15)) {
            case 0: dev->setMainVolume(grid(-40, 0), grid(-40, 0), any(2), any(2)); break;
            case 1: dev->setSourceVolume(grid(-40, 0), grid(-40, 0), any(2), any(2)); break;
            case 2: dev->setChnVolume(ch, grid(-20, 6), any(2)); break;
            case 3: dev->setChnDelay(ch, grid(0, 20)); break;
            case 4: dev->setChnPhase(ch, any(2) ? 180.0 : 0.0); break;
            case 5: dev->setEQBypass(ch, any(4) == 0); break;
            case 6: dev->setInputVolume(ch, any(16), grid(-30, 0)); break;
            case 7: dev->setInputRelayMask(any(0x10000)); break;
            case 8: dev->setInputEnableMask(ch, any(0x10000)); break;
            case 9: dev->setEQEnabled(ch, band, band >= 31 ? any(9) : any(2)); break;
            case 10:
                // The band command carries enable 1.0 for EQ bands while the program
                // keeps its stored enable: only where the two agree.
                if (band >= 31 || dev->eqEnable(ch, band) == 1.0)
                    dev->setEQBandType(ch, band, any(2) ? 0 : 9);
                break;
            case 11:
                dev->setEQParam(ch, band, 20 + any(19980), grid(-12, 12), grid(1, 10), band >= 31 ? any(9) : any(2));
                break;
            case 12: dev->setChnType(ch, any(21), 0); break;
            case 13: dev->setInputSource(any(6)); break;
            default:
                switch (any(3)) {
                case 0: dev->setDefaultScene(any(10)); break;
                case 1: dev->setSourcePriority(any(6)); break;
                default: dev->setRemoutMs(any(10001)); break;
                }
            }
        }
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(rig->state.appliedCommands() - applied > 200);
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
    }

    // Product id 0x0102 writes a scene image in six parts under "Writing ... %1%".
    void chunkedSceneWrite()
    {
        DSPDevice* dev = build(0x0102, 0);
        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(Cmd::CmdStatus) == 3; }));
        QVERIFY(DeviceRig::waitFor([&] { return dev->transfer()->pendingCount() == 0; }));
        dev->setChnDelay(3, 7.5);
        dev->setEQParam(11, 30, 15000, -4.5, 3.0, 1);
        QVERIFY(!dev->writeImage(QByteArray(16452, 0).constData(), 16452, 6));
        QVERIFY(dev->writeImageToScene(6));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartWrite), 6);
        QCOMPARE(rig->state.scene(6).left(11904), dev->imageBytes().left(11904));
        QCOMPARE(int(dev->sceneFlags().at(6)), 1);
        QVERIFY(!dev->isModified());
        const QList<int> shown = percents(rig->user.texts(), "Writing ... ");
        QVERIFY(rising(shown));
        QCOMPARE(shown.last(), 100);
        QCOMPARE(rig->user.closeAfter.last(), Timing::WriteNoticeClose);
        // And back: a read of the same scene gives the same image.
        QByteArray back(dev->imageSize(), 0);
        QVERIFY(dev->readImage(back.data(), back.size(), 6));
        QCOMPARE(back.left(11904), dev->imageBytes().left(11904));
        // A buffer one word short of the image holds the six parts but not the whole
        // image the unsaved-changes check compares with: refused before anything is sent.
        const int selections = rig->sim.packetCount(Cmd::CmdSelectScenePartRead);
        QByteArray shortBuf(dev->imageSize() - 4, 0);
        QVERIFY(!dev->readImage(shortBuf.data(), shortBuf.size(), 6));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSelectScenePartRead), selections);
    }

    // Scene -1 is the local image, with or without a device.
    void localImage()
    {
        DSPDevice* dev = build(0x0103);
        QVERIFY(rig->waitLoaded());
        QByteArray first(100, 0);
        QVERIFY(dev->readImage(first.data(), first.size(), -1));
        QCOMPARE(first, dev->imageBytes().left(100));
        QSignalSpy loaded(dev, &DSPDevice::dspParamLoaded);
        QByteArray image = dev->imageBytes();
        image[0] = char(image[0] ^ 0x40);
        DSPDevice* other = DSPDevice::deviceAt(0); // no device
        QVERIFY(dev->writeImage(image.constData(), image.size(), -1));
        QCOMPARE(dev->imageBytes(), image);
        QCOMPARE(loaded.count(), 1);
        QByteArray otherImage = other->imageBytes();
        QVERIFY(!other->readImage(first.data(), first.size(), 3));
        QCOMPARE(first, otherImage.left(100));
    }
};

QTEST_MAIN(TestParamLoad)
#include "tst_paramload.moc"
