#include "device/CmdCodes.h"
#include "device/DataReader.h"
#include "device/DataTransfer.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/HidPort.h"
#include "device/HidWatcher.h"
#include "device/QEventWaiter.h"
#include "device/ReqInfo.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/ScopedHidBackend.h"
#include "support/device/SimSubMix.h"
#include "support/device/TestTiming.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int Patience = DeviceRig::Patience;

quint32 word(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
         | quint32(quint8(b[at + 3])) << 24;
}

// Channel numbers of the CmdSetChannel packets the device received, in order.
QList<int> channelsSent(const SimDevice& sim)
{
    QList<int> chs;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == Cmd::CmdSetChannel)
            chs << int(word(p.payload, 0));
    return chs;
}

// The CmdSetChannel records the device received, each once in order, and the repeats
// among them that came sooner than the program can send them. A record goes out again
// (the same payload, right behind itself) only once its answer has not come within its
// time-out: on a starved machine, where the answer was read too late. So its k-th
// repeat leaves no sooner than k time-outs after `setUs`, when the setter was called
// (on the link's clock, DataReader::monotonicUs()). The device's arrival times of two
// sends are no measure of the gap between them: the worker writes what it is handed,
// and a starved worker writes a late first packet and its resend back to back.
struct ChannelRecords
{
    QList<int> channels;
    QStringList early;
};

ChannelRecords channelRecordsSince(const SimDevice& sim, qint64 setUs)
{
    const qint64 timeoutUs = qint64(Timing::limit(Timing::CmdTimeout)) * 1000;
    ChannelRecords records;
    QByteArray last;
    int repeat = 0;
    for (const SimDevice::Packet& p : sim.packets()) {
        if (!p.valid || p.code != Cmd::CmdSetChannel)
            continue;
        if (!records.channels.isEmpty() && p.payload == last) {
            ++repeat;
            if (p.steadyUs - setUs < repeat * timeoutUs)
                records.early << QStringLiteral("channel %1, repeat %2: %3 us after the setter, %4 us at the least")
                                     .arg(records.channels.last())
                                     .arg(repeat)
                                     .arg(p.steadyUs - setUs)
                                     .arg(repeat * timeoutUs);
            continue;
        }
        records.channels << int(word(p.payload, 0));
        last = p.payload;
        repeat = 0;
    }
    return records;
}

QList<CmdCode> codesSent(const SimDevice& sim)
{
    QList<CmdCode> codes;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid)
            codes << p.code;
    return codes;
}

// In front of the simulated device while it lives: the first `failures` opens of `pid`
// find nothing. Logs every open attempt with what a zero-interval timer of the test
// counted by then.
class FlakyBackend : public HidBackend
{
public:
    FlakyBackend(HidBackend& inner, int pid, int failures, const int& ticks)
        : m_inner(inner)
        , m_pid(pid)
        , m_failures(failures)
        , m_ticks(ticks)
    {
    }

    std::unique_ptr<HidTransport> open(unsigned short vid, unsigned short pid) override
    {
        m_attempts[pid] << m_ticks;
        if (pid == m_pid && m_failures > 0) {
            --m_failures;
            return nullptr;
        }
        return m_inner.open(vid, pid);
    }

    QList<int> ticksOf(int pid) const { return m_attempts.value(pid); }

private:
    HidBackend& m_inner;
    const int m_pid;
    int m_failures;
    const int& m_ticks;
    QMap<int, QList<int>> m_attempts;
    ScopedHidBackend m_installed{*this}; // last: the first to go
};

} // namespace

// The device objects against the simulated device through their real links: queue,
// identification, hot-plug, link restart.
class TestDSPDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;

    void build(int pid)
    {
        rig = std::make_unique<DeviceRig>(pid);
        rig->createDevices();
    }

    // A loaded 16-output device whose next CmdSetChannel is answered 40 ms late, so
    // that a command stays on the link while a test acts in the nested wait.
    DSPDevice* loadedWithSlowChannelAnswer()
    {
        build(0x0103);
        if (!rig->waitLoaded())
            return nullptr;
        rig->sim.clearPackets();
        rig->sim.addFault({SimDevice::LateAnswer, Cmd::CmdSetChannel, 0, 1, 40});
        return rig->device();
    }

private slots:
    void initTestCase() { DeviceRig::setUpProgram(); }

    void cleanup()
    {
        rig.reset();
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
        QVERIFY(!DSPDevice::isQueueBusy());
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    void identifies_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("outputs");
        QTest::newRow("16 outputs, 0x0103") << 0x0103 << 1 << 16;
        QTest::newRow("12 outputs, 0x0101") << 0x0101 << 0 << 12;
    }
    void identifies()
    {
        QFETCH(int, pid);
        QFETCH(int, index);
        QFETCH(int, outputs);
        rig = std::make_unique<DeviceRig>(pid);
        QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
        rig->createDevices();
        DSPDevice* dev = DSPDevice::deviceAt(index);
        QCOMPARE(DSPDevice::currentDevice(), DSPDevice::deviceAt(1)); // until a device identifies
        QVERIFY(dev->isConnected());
        QVERIFY(!DSPDevice::deviceAt(1 - index)->isConnected());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 0);

        QVERIFY(rig->waitIdentified());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 1);
        QCOMPARE(DSPDevice::currentDevice(), dev);
        QVERIFY(dev->isDevInfoValid());
        QVERIFY(changed.count() >= 1);
        QCOMPARE(DevManager::instance()->outputCount(), outputs);
        QVERIFY(rig->waitLoaded());
        QCOMPARE(dev->liveBlockBytes(), rig->state.live());
    }

    // Record version bytes 2 and 3, little-endian: only 0x0100 is accepted.
    void refusesOtherVersions_data()
    {
        QTest::addColumn<int>("byte2");
        QTest::addColumn<int>("byte3");
        QTest::newRow("0x0001") << 0x01 << 0x00;
        QTest::newRow("0x0200") << 0x00 << 0x02;
    }
    void refusesOtherVersions()
    {
        QFETCH(int, byte2);
        QFETCH(int, byte3);
        rig = std::make_unique<DeviceRig>(0x0103);
        QByteArray info = SimDevice::defaultDevInfo(0x0103);
        info[2] = char(byte2);
        info[3] = char(byte3);
        rig->sim.setBlock("devinfo", info);
        QSignalSpy dataError(DevManager::instance(), &DevManager::DspDevDataError);
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(dataError.wait(Patience));
        QCOMPARE(rig->user.texts(), QStringList({"Data error, please re-burn the firmware!"}));
        QVERIFY(rig->user.notices.first().title.isEmpty());
        QVERIFY(rig->user.notices.first().showOk);
        QCOMPARE(DSPDevice::currentDevice(), dev);
        QVERIFY(!dev->isDevInfoValid());
        QVERIFY(DeviceRig::idleAfter(dev, Timing::LoadDelay));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadParams), 0);
        QCOMPARE(rig->identified, 0);
    }

    void ignoresShortDeviceInformation()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
        QSignalSpy dataError(dev, &DSPDevice::dataError);
        const QByteArray info = SimDevice::defaultDevInfo(0x0103).left(27);
        dev->doDataRecieved(Cmd::CmdReadDevInfo, UCharBuffer(info.begin(), info.end()), 0x0103);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(dataError.count(), 0);
        QCOMPARE(rig->identified, 0);
        QVERIFY(rig->user.notices.isEmpty());
    }

    // The product model record is the device's name, up to a zero byte or all 32 bytes;
    // it is shown as it came, even where it looks like a format placeholder.
    void productModelName_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero-terminated") << QByteArray("DSP-X1").leftJustified(32, '\0') << "DSP-X1";
        QTest::newRow("32 bytes, no zero") << QByteArray(32, 'A') << QString(32, 'A');
        QTest::newRow("placeholders") << QByteArray("%2%1").leftJustified(32, '\0') << "%2%1";
    }
    void productModelName()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, name);
        build(0x0103);
        DSPDevice* dev = rig->device();
        QSignalSpy named(dev, &DSPDevice::modeInfoLoaded);
        dev->doDataRecieved(Cmd::CmdReadProductModel, UCharBuffer(record.begin(), record.end()), 0x0103);
        QCOMPARE(named.count(), 1);
        QCOMPARE(dev->deviceName(0), name);
        QVERIFY2(dev->versionText().contains(name + " "), qPrintable(dev->versionText()));
    }

    void removalAndReArrival()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QSignalSpy state(dev, &DSPDevice::connectStateChanged);

        rig->sim.remove();
        emit HidWatcher::instance()->i16o16DevRemoved();
        QVERIFY(state.wait(Patience));
        QVERIFY(!dev->isConnected());
        QVERIFY(!HidPort::anyPortOpen() || DeviceRig::waitFor([] { return !HidPort::anyPortOpen(); }));

        rig->sim.attach();
        emit HidWatcher::instance()->i16o16DevConnected();
        QVERIFY(state.wait(Patience));
        QVERIFY(dev->isConnected());
        QVERIFY(rig->waitLoaded(2));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 2);
        QCOMPARE(rig->identified, 2);
    }

    void removalWithoutPortStillAnnounces()
    {
        build(0x0103);
        DSPDevice* other = DSPDevice::deviceAt(0);
        QSignalSpy state(other, &DSPDevice::connectStateChanged);
        emit HidWatcher::instance()->i8o12DevRemoved();
        QVERIFY(state.wait(Patience));
        QCOMPARE(state.count(), 1);
    }

    // A restart by the watchdog reopens the port of the same device, which kept what it
    // plays: it is not identified again. A device whose load reads its live block reads
    // it back quietly; one whose load reads a stored scene (0x0102) loads nothing. The
    // notice on screen stays, and the new link carries commands.
    void watchdogRestartKeepsDevice_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("readBack");
        QTest::newRow("16 outputs, 0x0103") << 0x0103 << true;
        QTest::newRow("12 outputs, 0x0101") << 0x0101 << true;
        QTest::newRow("12 outputs in parts, 0x0102") << 0x0102 << false;
    }
    void watchdogRestartKeepsDevice()
    {
        QFETCH(int, pid);
        QFETCH(bool, readBack);
        rig = std::make_unique<DeviceRig>(pid);
        if (pid == 0x0102) {
            rig->state.setStatusWord(QStringLiteral("modelId"), 0x6800BB31);
            rig->state.setScene(0, rig->state.image());
        }
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QVERIFY(DeviceRig::idleAfter(dev, Timing::ProductModelDelay));
        const int opens = rig->sim.openCount();
        const int closes = rig->user.closes;
        QSignalSpy state(dev, &DSPDevice::connectStateChanged);
        rig->sim.clearPackets();
        rig->user.notices.clear();

        emit dev->transfer()->deaded();
        QCOMPARE(state.count(), 1);
        QCOMPARE(rig->sim.openCount(), opens + 1);
        QVERIFY(dev->isConnected());
        const qint64 setAt = DataReader::monotonicUs();
        dev->setChnDelay(2, 3.5);
        QVERIFY(DeviceRig::drain(dev));
        const ChannelRecords sent = channelRecordsSince(rig->sim, setAt);
        QVERIFY2(sent.early.isEmpty(), qPrintable(sent.early.join(QStringLiteral("; "))));
        QCOMPARE(sent.channels, QList<int>({2}));
        if (readBack)
            QVERIFY(rig->waitLoaded(2));
        QVERIFY(DeviceRig::idleAfter(dev, Timing::IdentifyDelay + Timing::LoadDelay));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 0);
        QCOMPARE(rig->identified, 1);
        QCOMPARE(rig->loaded, readBack ? 2 : 1);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdStatus), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadScenePart), 0);
        QCOMPARE(rig->user.closes, closes);
        QVERIFY(rig->user.texts().isEmpty());
        QCOMPARE(state.count(), 1);
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
    }

    // A restart that cuts off the load (here: between the identification and the load)
    // identifies and loads the device afresh, as after a plug-in.
    void watchdogRestartBeforeLoadIdentifiesAgain()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitIdentified());
        QCOMPARE(rig->loaded, 0);
        QSignalSpy state(dev, &DSPDevice::connectStateChanged);

        emit dev->transfer()->deaded();
        QCOMPARE(state.count(), 1);
        QVERIFY(dev->isConnected());
        QVERIFY(rig->waitLoaded());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 2);
        QCOMPARE(rig->identified, 2);
        QCOMPARE(state.count(), 1);
        const qint64 setAt = DataReader::monotonicUs();
        dev->setChnDelay(2, 3.5);
        QVERIFY(DeviceRig::drain(dev));
        const ChannelRecords sent = channelRecordsSince(rig->sim, setAt);
        QVERIFY2(sent.early.isEmpty(), qPrintable(sent.early.join(QStringLiteral("; "))));
        QCOMPARE(sent.channels, QList<int>({2}));
    }

    // A write that blocks for longer than the watchdog's silence, without an unplug:
    // the link is restarted without waiting for the blocked worker, and the device is
    // read back while the old write still blocks. A zero-interval
    // timer keeps running; the restart's own stretch (from its last tick to the reopened
    // port) is what a wait for the old worker would lengthen.
    void stalledWriterRecovers()
    {
        const TimingScope slower(0.5, Timing::limitScale()); // a wait for the old worker would last 500 ms
        build(0x0103);
        DSPDevice* dev = rig->device();
        const bool loaded = rig->waitLoaded();
        QElapsedTimer sinceTick;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            sinceTick.restart();
        });
        qint64 restartStretch = -1;
        int ticksAtRestart = 0;
        connect(dev, &DSPDevice::connectStateChanged, &ticker, [&] {
            restartStretch = sinceTick.elapsed();
            ticksAtRestart = ticks;
        });
        rig->sim.addFault({SimDevice::StallWrite, Cmd::CmdSetChannel});
        dev->setChnDelay(2, 3.5);
        const bool stalled = DeviceRig::waitFor([&] { return rig->sim.isStalled(); });
        sinceTick.start();
        ticker.start(0);
        const bool reloaded = rig->waitLoaded(2);
        ticker.stop();
        const bool stillStalled = rig->sim.isStalled();
        // The stalled setter reaches the device only when its write is let go.
        const bool deviceImage = dev->liveBlockBytes() == rig->state.live();
        const int stopWait = Timing::limit(Timing::ThreadStopWait);
        rig->sim.releaseStall();
        QVERIFY(loaded);
        QVERIFY(stalled);
        QVERIFY(reloaded);
        QVERIFY(stillStalled);
        QCOMPARE(rig->identified, 1);
        QVERIFY(deviceImage);
        QVERIFY(ticksAtRestart > 0);
        QVERIFY(ticks > ticksAtRestart);
        QVERIFY2(restartStretch >= 0 && restartStretch < stopWait / 2,
                 qPrintable(QString("restart held the window %1 ms").arg(restartStretch)));
    }

    // Closing the device while its writer is blocked inside a write frees the port at
    // once: a device plugged straight back in opens, although the old worker still holds
    // the port it was writing on.
    void closeFreesPortHeldByBlockedWriter()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        rig->sim.addFault({SimDevice::StallWrite, Cmd::CmdSetChannel});
        dev->setChnDelay(2, 3.5);
        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.isStalled(); }));

        dev->closeDevice();
        const bool freed = !HidPort::anyPortOpen();
        dev->connectDevice();
        const bool reopened = dev->isConnected();
        rig->sim.releaseStall();
        QVERIFY(freed);
        QVERIFY(reopened);
        QVERIFY(rig->waitLoaded(2));
    }

    // Identification, sub-mix block and product model reads each survive a lost answer:
    // asked again after the time-out, and answered.
    void lostAnswerAskedAgain_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("packets"); // with the one resend
        QTest::newRow("device information") << quint32(Cmd::CmdReadDevInfo) << 2;
        QTest::newRow("sub-mix block, 6 chunks") << quint32(Cmd::CmdReadSubMixBlock) << 7;
        QTest::newRow("product model") << quint32(Cmd::CmdReadProductModel) << 2;
    }
    void lostAnswerAskedAgain()
    {
        QFETCH(quint32, code);
        QFETCH(int, packets);
        rig = std::make_unique<DeviceRig>(0x0103);
        SimSubMix subMix(rig->sim);
        rig->sim.setBlock("model", QByteArray("DSP-R1").leftJustified(DSPDevice::ProductModelSize, '\0'));
        rig->sim.serveRecord(Cmd::CmdReadProductModel, "model");
        rig->sim.addFault({SimDevice::LoseAnswer, code});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QSignalSpy mixLoaded(dev, &DSPDevice::mixChnLoad);
        QSignalSpy named(dev, &DSPDevice::modeInfoLoaded);
        QVERIFY(rig->waitLoaded());
        if (code == Cmd::CmdReadSubMixBlock)
            dev->loadSubChnMix();
        else if (code == Cmd::CmdReadProductModel)
            dev->loadProuctModel();
        QVERIFY(DeviceRig::waitFor([&] {
            return mixLoaded.count() + named.count() + rig->identified > (code == Cmd::CmdReadDevInfo ? 0 : 1);
        }));
        QCOMPARE(rig->sim.packetCount(code), packets);
        QCOMPARE(dev->transfer()->pendingCount(), 0);
        if (code == Cmd::CmdReadSubMixBlock)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(dev->subMixBlock().bytes().data()), SubMixBlock::Size),
                     subMix.block());
        if (code == Cmd::CmdReadProductModel)
            QCOMPARE(dev->deviceName(0), QString("DSP-R1"));
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // Without a device, and with a device that opens only on a later attempt: three
    // attempts per device object, the first at once and the others from a timer, so the
    // window keeps running between them.
    void openAttemptsOnTimer_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<int>("failures"); // opens of the attached device that find nothing
        QTest::addColumn<bool>("found");
        QTest::newRow("no device") << false << 0 << false;
        QTest::newRow("opens on the third attempt") << true << 2 << true;
        QTest::newRow("never opens") << true << 3 << false;
    }
    void openAttemptsOnTimer()
    {
        QFETCH(bool, attached);
        QFETCH(int, failures);
        QFETCH(bool, found);
        rig = std::make_unique<DeviceRig>(0x0103);
        if (!attached)
            rig->sim.remove();
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(0);
        FlakyBackend flaky(rig->sim, 0x0103, failures, ticks);
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QCOMPARE(dev->isConnected(), false); // the later attempts are still to come

        // Device 0 asks for 0x0101 and 0x0102 in each round, device 1 for 0x0103.
        const int rounds = found ? failures + 1 : Timing::PortOpenAttempts;
        // Once device 1 holds the port, an attempt of device 0 asks the backend nothing.
        QVERIFY(DeviceRig::waitFor([&] {
            return flaky.ticksOf(0x0103).size() == rounds
                && (found || flaky.ticksOf(0x0102).size() == Timing::PortOpenAttempts);
        }));
        if (found)
            QVERIFY(rig->waitLoaded());
        // A fourth attempt would be due one retry delay after the third.
        passTimers(Timing::PortOpenRetryDelay);
        QVERIFY(flaky.ticksOf(0x0101).size() <= Timing::PortOpenAttempts);
        QVERIFY(flaky.ticksOf(0x0101).size() >= (found ? 2 : Timing::PortOpenAttempts));
        QCOMPARE(flaky.ticksOf(0x0103).size(), rounds);
        QCOMPARE(dev->isConnected(), found);
        for (int pid : {0x0101, 0x0103}) {
            const QList<int> at = flaky.ticksOf(pid);
            for (int i = 1; i < at.size(); ++i)
                QVERIFY2(
                    at[i] > at[i - 1],
                    qPrintable(
                        QString("attempt %1 of %2 without the window running").arg(i).arg(pid, 4, 16, QChar(0x30))));
        }
    }

    // Setters go out in call order; a synchronous command behind ten queued ones
    // returns only after all of them and itself went out.
    void queueKeepsOrder()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        rig->sim.clearPackets();
        for (int ch = 0; ch < 10; ++ch)
            dev->setChnDelay(ch, 1.0 + ch);
        QCOMPARE(dev->queuedCount(), 10);
        QVERIFY(dev->sendCmd56());
        QCOMPARE(dev->queuedCount(), 0);
        QCOMPARE(channelsSent(rig->sim), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(codesSent(rig->sim).last(), Cmd::CmdUnused56);
    }

    void noPortSendsNothing()
    {
        build(0x0103);
        DSPDevice* other = DSPDevice::deviceAt(0); // 12 outputs: nothing to open
        other->setChnVolume(1, -7.5, true);
        QCOMPARE(other->chnVolume(1), -7.5);
        QCOMPARE(other->queuedCount(), 0);
        QVERIFY(!other->sendCmd(Cmd::CmdSetInputRelay, "\0\0\0\0", 4));
        QVERIFY(!other->sendCmd56());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetChannel), 0);
    }

    // The command observer sees every command a device object hands to its link,
    // queued, synchronous or multi-packet, with a port or without one, as it goes out.
    void observerSeesEveryCommand_data()
    {
        QTest::addColumn<bool>("port");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<CmdCode>>("codes");
        for (bool port : {true, false}) {
            const QByteArray prefix = port ? "port: " : "no port: ";
            QTest::newRow(prefix + "queued setter") << port << "setter" << QList<CmdCode>{Cmd::CmdSetChannel};
            QTest::newRow(prefix + "synchronous command") << port << "sync" << QList<CmdCode>{Cmd::CmdUnused56};
            QTest::newRow(prefix + "scene saved") << port << "save" << QList<CmdCode>{Cmd::CmdSaveScene};
        }
        QTest::newRow("port: image into a scene")
            << true << "image" << QList<CmdCode>{Cmd::CmdSelectScene, Cmd::CmdWriteSceneImage};
    }
    void observerSeesEveryCommand()
    {
        QFETCH(bool, port);
        QFETCH(QString, action);
        QFETCH(QList<CmdCode>, codes);
        build(0x0103);
        QVERIFY(rig->waitLoaded());
        QVERIFY(DeviceRig::drain(rig->device()));
        DSPDevice* dev = port ? rig->device() : DSPDevice::deviceAt(0);
        rig->sim.clearPackets();
        QList<CmdCode> seen;
        QList<QByteArray> payloads;
        DSPDevice::setCommandObserver([&](const DSPDevice* from, CmdCode code, const QByteArray& payload) {
            QCOMPARE(from, dev);
            seen << code;
            payloads << payload;
        });
        const auto unobserve = qScopeGuard([] { DSPDevice::setCommandObserver(nullptr); });

        if (action == "setter")
            dev->setChnDelay(2, 1.5);
        else if (action == "sync")
            QCOMPARE(dev->sendCmd56(), port);
        else if (action == "save")
            QCOMPARE(dev->paraOperation(0, 3), port);
        else
            QVERIFY(dev->writeImageToScene(2));
        DSPDevice::setCommandObserver(nullptr);
        QCOMPARE(seen, codes);
        QVERIFY(DeviceRig::drain(rig->device()));
        if (!port) {
            QCOMPARE(codesSent(rig->sim), QList<CmdCode>{Cmd::CmdUnused56}); // the drain's
            return;
        }
        // What was seen is what went out: one packet each, or the image in chunks.
        for (int i = 0; i < codes.size(); ++i) {
            if (codes[i] == Cmd::CmdWriteSceneImage) {
                QCOMPARE(payloads[i], dev->imageBytes());
                continue;
            }
            QVERIFY(payloads[i].size() <= 48);
            bool found = false;
            for (const SimDevice::Packet& p : rig->sim.packets())
                found = found || (p.valid && p.code == codes[i] && p.payload.startsWith(payloads[i]));
            QVERIFY2(found, qPrintable(QString::number(codes[i], 16)));
        }
        if (action == "save" || action == "image")
            QCOMPARE(payloads[0], QByteArray::fromHex(action == "save" ? "03000000" : "02000000"));
    }

    // A synchronous command entered while the runner waits for the device's answer
    // (a click or timer in the nested loop) completes after the command in flight,
    // without a deadlock and without spinning the event loop meanwhile.
    void syncCommandInsideRunnerWait()
    {
        DSPDevice* dev = loadedWithSlowChannelAnswer();
        QVERIFY(dev);

        int result = -1;
        int wakeUps = 0;
        auto* dispatcher = QAbstractEventDispatcher::instance();
        // A deadlock would hold the nested wait for ever: the guard ends it by a removal.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, dev, &DSPDevice::closeDevice);
        guard.start(Patience);

        dev->setChnDelay(4, 2.0);
        rig->whenInFlight([&] {
            const auto counter = connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
            unsigned char relay[4] = {3, 0, 0, 0};
            result = dev->sendCmdSync(Cmd::CmdSetInputRelay, relay, 4) ? 1 : 0;
            disconnect(counter);
        });
        QVERIFY(DeviceRig::waitFor([&] { return result >= 0; }));
        guard.stop();
        QCOMPARE(result, 1);
        QCOMPARE(codesSent(rig->sim), QList<CmdCode>({Cmd::CmdSetChannel, Cmd::CmdSetInputRelay}));
        // A 40 ms wait in a loop that sleeps wakes a few dozen times; a polling loop
        // wakes hundreds of thousands of times.
        QVERIFY2(wakeUps < 2000, qPrintable(QString::number(wakeUps)));
    }

    // Removal while a command is on the link: the queued records end with false at
    // once, a synchronous sender returns, and the next device plugged in gets none of
    // them.
    void removalEndsQueuedRecords()
    {
        DSPDevice* dev = loadedWithSlowChannelAnswer();
        QVERIFY(dev);

        int result = -1;
        dev->setChnDelay(0, 1.0);
        for (int ch = 1; ch < 6; ++ch)
            dev->setChnDelay(ch, 1.0);
        rig->whenInFlight([&] {
            rig->sim.remove();
            emit HidWatcher::instance()->i16o16DevRemoved();
            unsigned char relay[4] = {1, 0, 0, 0};
            // Queued behind the five setters; the removal must end it.
            result = dev->sendCmdSync(Cmd::CmdSetInputRelay, relay, 4) ? 1 : 0;
        });
        QVERIFY(DeviceRig::waitFor([&] { return result >= 0; }));
        QCOMPARE(result, 0);
        QCOMPARE(dev->queuedCount(), 0);
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);

        rig->sim.attach();
        emit HidWatcher::instance()->i16o16DevConnected();
        QVERIFY(rig->waitLoaded(2));
        QVERIFY(DeviceRig::drain(dev));
        // Only the command on the link at the removal may have reached the old device.
        const QList<int> sent = channelsSent(rig->sim);
        QVERIFY(sent.isEmpty() || sent == QList<int>({0}));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetInputRelay), 0);
    }

    // One busy flag for both device objects' queues. Device 0's command is still on
    // its way up the stack (a flow's pause runs above it) when its device goes and the
    // 16-output one arrives: once the link has ended device 0's command, device 1's
    // queue runs, instead of waiting for a run request that was used up.
    void busyFlagSharedAcrossDevices()
    {
        build(0x0101);
        DSPDevice* dev0 = DSPDevice::deviceAt(0);
        DSPDevice* dev1 = DSPDevice::deviceAt(1);
        QVERIFY(dev0->isConnected());
        QVERIFY(!dev1->isConnected());
        QVERIFY(rig->waitLoaded()); // parameter writes go to loaded devices only
        QSignalSpy loaded1(dev1, &DSPDevice::dspParamLoaded);
        rig->sim.addFault({SimDevice::LateAnswer, Cmd::CmdSetChannel, 0, 1, 40});

        bool sentDuringFlow = false;
        bool flowDone = false;
        std::unique_ptr<SimDspState> sixteen; // the 16-output unit's parameters
        dev0->setChnDelay(1, 2.0);
        rig->whenInFlight([&] {
            // A long shell flow pausing between its steps.
            rig->sim.remove();
            emit HidWatcher::instance()->i8o12DevRemoved();
            QEventWaiter(1);
            sixteen = std::make_unique<SimDspState>(rig->sim, SimDspState::Sixteen);
            rig->sim.setProductId(0x0103);
            rig->sim.attach();
            emit HidWatcher::instance()->i16o16DevConnected();
            if (!DeviceRig::waitFor([&] { return dev1->isConnected() && loaded1.count() > 0; }))
                return;
            dev1->setChnDelay(7, 4.0);
            sentDuringFlow = DeviceRig::waitFor([&] { return channelsSent(rig->sim).contains(7); });
            flowDone = true;
        });
        QVERIFY(DeviceRig::waitFor([&] { return flowDone; }));
        QVERIFY(sentDuringFlow);
        QCOMPARE(channelsSent(rig->sim).count(7), 1);
    }

    // A setter during a flow's pause that started while a command was on the link:
    // its run request finds the queue busy and is used up, and the runner that owns
    // the queue cannot go on before the flow returns. When the command in flight ends,
    // the queue runs again from inside the flow.
    void runRequestDuringBusyIsNotLost()
    {
        DSPDevice* dev = loadedWithSlowChannelAnswer();
        QVERIFY(dev);

        bool sentDuringFlow = false;
        bool flowDone = false;
        dev->setChnDelay(1, 2.0);
        rig->whenInFlight([&] {
            dev->setChnDelay(5, 3.0);
            sentDuringFlow = DeviceRig::waitFor([&] { return channelsSent(rig->sim).contains(5); });
            flowDone = true;
        });
        QVERIFY(DeviceRig::waitFor([&] { return flowDone; }));
        QVERIFY(sentDuringFlow);
        QCOMPARE(channelsSent(rig->sim), QList<int>({1, 5}));
    }

    // A device that reports more channels than its family has records: indexes past
    // the family's records are refused, whatever the count says.
    void reportedCountsCapped_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("inputSlots");
        QTest::newRow("12 outputs reporting 40") << 0x0101 << 12 << 14;
        QTest::newRow("16 outputs reporting 40") << 0x0103 << 16 << 16;
    }
    void reportedCountsCapped()
    {
        QFETCH(int, pid);
        QFETCH(int, records);
        QFETCH(int, inputSlots);
        rig = std::make_unique<DeviceRig>(pid);
        QByteArray info = SimDevice::defaultDevInfo(pid);
        info[16] = 40;
        info[17] = 40;
        info[18] = 40;
        rig->sim.setBlock("devinfo", info);
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QCOMPARE(DevManager::instance()->outputCount(), records);
        QCOMPARE(DevManager::instance()->inputCount(), inputSlots);
        rig->sim.clearPackets();

        dev->setInputSource(0);
        dev->setChnVolume(records, -3.0, true);
        dev->setChnVolume(39, -3.0, true);
        dev->setInputVolume(0, inputSlots, -3.0);
        dev->setEQParam(records, 3, 100, 1.0, 2.0, 1);
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetChannel), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetInputVolume), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetEqBand), 0);
        QCOMPARE(dev->chnVolume(records), 0.0);
        QCOMPARE(dev->liveBlockBytes(), rig->state.live());
    }

    // While a channel's EQ bypass is on its EQ getters show the flat defaults; the
    // stored bands reappear when it is switched off. Crossover bands always read live.
    void bypassView()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        dev->setEQBypass(3, false);
        dev->setEQParam(3, 5, 250, 4.5, 2.5, 1);
        dev->setEQParam(3, 31, 80, -3.0, 0.5, 2);
        dev->setEQBypass(3, true);
        QCOMPARE(dev->eqGain(3, 5), 0.0);
        QCOMPARE(float(dev->eqQ(3, 5)), 5.8f);
        QCOMPARE(dev->eqFreq(3, 5), 63); // 20, 25, 31, 40, 50, 63 Hz
        QCOMPARE(dev->eqGain(3, 31), -3.0);
        QCOMPARE(dev->eqFreq(3, 31), 80);
        dev->setEQParam(3, 5, 1000, -6.0, 1.0, 1); // refused while bypassed
        dev->setEQBypass(3, false);
        QCOMPARE(dev->eqGain(3, 5), 4.5);
        QCOMPARE(dev->eqFreq(3, 5), 250);
        QCOMPARE(dev->eqQ(3, 5), 2.5);
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(dev->liveBlockBytes(), rig->state.live());
    }

    void wordChecksum_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("sum");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("one word") << QByteArray("\x01\x02\x03\x04", 4) << 0x04030201u;
        QTest::newRow("trailing bytes ignored") << QByteArray("\x01\x00\x00\x00\xff\xff", 6) << 1u;
        QTest::newRow("wraps") << QByteArray("\xff\xff\xff\xff\x02\x00\x00\x00", 8) << 1u;
    }
    void wordChecksum()
    {
        QFETCH(QByteArray, data);
        QFETCH(uint, sum);
        QCOMPARE(DSPDevice::wordChecksum(data.constData(), data.size()), quint32(sum));
    }

    void shutdownStopsLinks()
    {
        build(0x0103);
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitIdentified());
        DSPDevice::shutdownAll();
        QVERIFY(!dev->isConnected());
        QVERIFY(!dev->transfer());
        QVERIFY(!dev->sendCmd56());
        dev->setChnDelay(1, 2.0); // still edits the local image
        QCOMPARE(dev->chnDelay(1), 2.0);
    }
};

QTEST_MAIN(TestDSPDevice)
#include "tst_dspdevice.moc"
