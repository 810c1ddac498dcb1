#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/HidWatcher.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// The bytes of a named word of the simulated device's live block.
QByteArray liveWord(const SimDspState& state, const QString& name)
{
    const QByteArray live = state.live();
    for (const SimDspState::Field& f : state.fields())
        if (f.name == name)
            return live.mid(f.offset, 4);
    return QByteArray();
}

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

QList<SimDevice::Packet> packetsOf(const SimDevice& sim, CmdCode code)
{
    QList<SimDevice::Packet> out;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == code)
            out << p;
    return out;
}

int parameterWrites(const SimDevice& sim)
{
    int n = 0;
    for (const SimDevice::Packet& p : sim.packets())
        n += p.valid && (p.code & 0xFFFF0000u) == 0x20000000u;
    return n;
}

// The warning the guard gives for a refused write of `code`.
QRegularExpression refusal(CmdCode code)
{
    return QRegularExpression(QStringLiteral("^parameter write 0x%1 refused").arg(code, 8, 16, QLatin1Char('0')));
}

// Zero-interval timers run in the order they were started: one started now runs after
// any that the code under test has started so far.
bool zeroTimersRun()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return DeviceRig::waitFor([&ran] { return ran; });
}

enum Action { ChannelDelay, EqBand, MainVolume, RelayWaited, DefaultScene, MicVolume, MicBand, KtvBlock };

// What the user (or a page) asks of the device object; the command code it sends.
CmdCode act(DSPDevice* dev, int action)
{
    switch (action) {
    case ChannelDelay: dev->setChnDelay(2, 3.25); return Cmd::CmdSetChannel;
    case EqBand: dev->setEQParam(1, 4, 1000, 3.0, 2.0, 1, true); return Cmd::CmdSetEqBand;
    case MainVolume: dev->setMainVolume(-7.25, -9.75, true, true); return Cmd::CmdSetMainVolume;
    case RelayWaited: {
        unsigned char relay[4] = {5, 0, 0, 0};
        dev->sendCmdSync(Cmd::CmdSetInputRelay, relay, 4);
        return Cmd::CmdSetInputRelay;
    }
    case DefaultScene: dev->setDefaultScene(3); return Cmd::CmdSetDefaultScene;
    case MicVolume: dev->setMicVolume(-4.5f); return Cmd::CmdSetMicMain;
    case MicBand: dev->setMicEQGain(2, 3.0f); return Cmd::CmdSetMicEqBand;
    case KtvBlock: dev->applyKtvBlock(dev->ktvBlock()); return Cmd::CmdSetMicMain;
    }
    return 0;
}

} // namespace

// No parameter write reaches a device before that device's parameters were loaded since
// its port opened; a parameter write that the device never confirmed is told to the user
// once and followed by a read-back of the device's parameters.
class TestWriteGuard : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;

    // A 16-output device whose port is open and which answers everything except its
    // device information: it is never identified, so its parameters are never loaded
    // until identify() lets it.
    DSPDevice* openUnidentified()
    {
        rig = std::make_unique<DeviceRig>(0x0103);
        rig->sim.addFault({SimDevice::LosePacket, Cmd::CmdReadDevInfo, 0, -1});
        rig->createDevices();
        DSPDevice* dev = rig->device();
        return dev->isConnected() && identifyAsked() ? dev : nullptr;
    }
    // The identification timer has run (its read is lost): it cannot end a load later.
    bool identifyAsked()
    {
        return DeviceRig::waitFor([this] { return rig->sim.packetCount(Cmd::CmdReadDevInfo) > 0; });
    }
    bool identifyAndLoad(int loads)
    {
        rig->sim.clearFaults();
        rig->device()->loadDevInfo();
        return rig->waitLoaded(loads);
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
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
        QVERIFY(!DSPDevice::isQueueBusy());
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    void parameterWriteCodes_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<bool>("parameter");
        QTest::newRow("channel record") << 0x20000009u << true;
        QTest::newRow("EQ band") << 0x20000005u << true;
        QTest::newRow("remote time") << 0x20000025u << true;
        QTest::newRow("unknown code in the range") << 0x200000FEu << true;
        QTest::newRow("sweep start") << 0x20000012u << false;
        QTest::newRow("delay and phase test start") << 0x2000000Du << false;
        QTest::newRow("analyser read") << 0x20000016u << false;
        QTest::newRow("microphone") << 0x20010002u << true;
        QTest::newRow("microphone EQ band") << 0x20010004u << true;
        QTest::newRow("microphone high-pass") << 0x20010006u << true;
        QTest::newRow("microphone low-pass") << 0x20010007u << true;
        QTest::newRow("unknown code of the microphone range") << 0x200100FEu << true;
        QTest::newRow("past the microphone range") << 0x20020002u << false;
        QTest::newRow("default scene") << 0x1712005Au << false;
        QTest::newRow("scene recall") << 0x17120058u << false;
        QTest::newRow("factory reset") << 0x18000001u << false;
        QTest::newRow("firmware data") << 0x60000001u << false;
    }
    void parameterWriteCodes()
    {
        QFETCH(quint32, code);
        QFETCH(bool, parameter);
        QCOMPARE(Cmd::isParameterWrite(code), parameter);
    }

    // Before the load a parameter write is refused with a warning and sends nothing, while
    // the local image takes the change; once the device's parameters are in, the same
    // action is sent. Other commands are not held back.
    void refusedBeforeLoadSentAfter_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("channel delay") << int(ChannelDelay) << true;
        QTest::newRow("EQ band") << int(EqBand) << true;
        QTest::newRow("main volume") << int(MainVolume) << true;
        QTest::newRow("input relay, waited for") << int(RelayWaited) << true;
        QTest::newRow("default scene") << int(DefaultScene) << false;
        QTest::newRow("microphone volume") << int(MicVolume) << true;
        QTest::newRow("microphone EQ band") << int(MicBand) << true;
        QTest::newRow("karaoke block") << int(KtvBlock) << true;
    }
    void refusedBeforeLoadSentAfter()
    {
        QFETCH(int, action);
        QFETCH(bool, guarded);
        DSPDevice* dev = openUnidentified();
        QVERIFY(dev);
        QVERIFY(!dev->isParamLoaded());

        CmdCode code = 0;
        if (guarded) {
            QTest::ignoreMessage(QtWarningMsg, refusal(action == ChannelDelay ? Cmd::CmdSetChannel
                                                       : action == EqBand     ? Cmd::CmdSetEqBand
                                                       : action == MainVolume ? Cmd::CmdSetMainVolume
                                                       : action == MicVolume  ? Cmd::CmdSetMicMain
                                                       : action == MicBand    ? Cmd::CmdSetMicEqBand
                                                       : action == KtvBlock   ? Cmd::CmdSetMicMain
                                                                              : Cmd::CmdSetInputRelay));
            if (action == KtvBlock) { // the seven bands follow the microphone record
                QTest::ignoreMessage(QtWarningMsg, refusal(Cmd::CmdSetMicEqBand));
                for (int band = 1; band < 5; ++band)
                    QTest::ignoreMessage(QtWarningMsg, refusal(Cmd::CmdSetMicEqBand));
                QTest::ignoreMessage(QtWarningMsg, refusal(Cmd::CmdSetMicHighPass));
                QTest::ignoreMessage(QtWarningMsg, refusal(Cmd::CmdSetMicLowPass));
            }
        }
        code = act(dev, action);
        if (guarded)
            QCOMPARE(dev->queuedCount(), 0); // not even queued
        QVERIFY(DeviceRig::drain(dev));      // the marker goes out: nothing was held in the queue
        QCOMPARE(rig->sim.packetCount(code), guarded ? 0 : 1);
        if (action == ChannelDelay)
            QCOMPARE(dev->chnDelay(2), 3.25); // local editing stays usable
        if (action == MicVolume)
            QCOMPARE(dev->micVolume(), -4.5f);
        QCOMPARE(rig->loaded, 0);

        QVERIFY(identifyAndLoad(1));
        QVERIFY(dev->isParamLoaded());
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
        rig->sim.clearPackets();
        act(dev, action);
        QVERIFY(DeviceRig::drain(dev));
        const QList<SimDevice::Packet> sent = packetsOf(rig->sim, code);
        QCOMPARE(sent.size(), 1);
        if (action == ChannelDelay) {
            // i32 channel 2, then the loaded gain and 3.25 ms (0x40500000).
            QCOMPARE(sent.at(0).payload.left(4), hex("02000000"));
            QCOMPARE(sent.at(0).payload.mid(8, 4), hex("00005040"));
            QCOMPARE(liveWord(rig->state, QStringLiteral("out2.delay")), hex("00005040"));
        }
    }

    // Another unit plugged in after the first was loaded: until its own load, an edit
    // carries the first unit's values and is refused; the load then shows the second
    // unit's values, and the same edit is sent with them.
    void swappedUnitGetsNothingBeforeItsLoad()
    {
        DSPDevice* dev = openUnidentified();
        QVERIFY(dev);
        QVERIFY(identifyAndLoad(1));
        dev->setChnDelay(2, 3.5);
        QVERIFY(DeviceRig::drain(dev));

        rig->sim.remove();
        emit HidWatcher::instance()->i16o16DevRemoved();
        QVERIFY(DeviceRig::waitFor([dev] { return !dev->isConnected(); }));
        rig->state.fillRandom(77); // the second unit
        const QByteArray secondLive = rig->state.live();
        rig->sim.addFault({SimDevice::LosePacket, Cmd::CmdReadDevInfo, 0, -1});
        rig->sim.clearPackets();
        rig->sim.attach();
        emit HidWatcher::instance()->i16o16DevConnected();
        QVERIFY(DeviceRig::waitFor([dev] { return dev->isConnected(); }));
        QVERIFY(!dev->isParamLoaded());
        QVERIFY(identifyAsked());

        // The user clicks CH3's switch: the record would carry the first unit's 3.5 ms.
        QTest::ignoreMessage(QtWarningMsg, refusal(Cmd::CmdSetChannel));
        dev->setChnVolume(2, dev->chnVolume(2), !dev->isChnOn(2));
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(parameterWrites(rig->sim), 0);
        QCOMPARE(rig->state.live(), secondLive);

        QVERIFY(identifyAndLoad(2));
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
        const QByteArray delay = liveWord(rig->state, QStringLiteral("out2.delay"));
        dev->setChnVolume(2, dev->chnVolume(2), !dev->isChnOn(2));
        QVERIFY(DeviceRig::drain(dev));
        const QList<SimDevice::Packet> sent = packetsOf(rig->sim, Cmd::CmdSetChannel);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).payload.mid(8, 4), delay);
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
    }

    // A record queued while the device was loaded, still queued when the link restarts:
    // the restart reopens the port of the same device, which kept its settings, so the
    // record goes out on the new link, and the device is then read back.
    void recordQueuedBeforeRestartGoesOut()
    {
        DSPDevice* dev = openUnidentified();
        QVERIFY(dev);
        QVERIFY(identifyAndLoad(1));
        rig->sim.clearPackets();
        rig->sim.addFault({SimDevice::LateAnswer, Cmd::CmdSetChannel, 0, 1, 40});

        bool restarted = false;
        dev->setChnDelay(1, 2.0);
        rig->whenInFlight([&] {
            dev->setChnDelay(5, 3.0);
            QCOMPARE(dev->queuedCount(), 1);
            emit dev->transfer()->deaded();
            restarted = true;
        });
        QVERIFY(DeviceRig::waitFor([&] { return restarted && dev->isConnected() && dev->queuedCount() == 0; }));
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(rig->waitLoaded(2));
        QVERIFY(dev->isParamLoaded());
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 0); // not identified again
        QCOMPARE(liveWord(rig->state, QStringLiteral("out5.delay")), hex("00004040"));
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
    }

    // A parameter write whose packet is lost: once, it is sent again and lands without a
    // word; every time, the user is told once and the device's parameters are read back,
    // so the local image is the device's again. A burst of such writes gives one notice
    // and one read-back.
    void lostWrite_data()
    {
        QTest::addColumn<int>("kind");   // SimDevice::FaultKind
        QTest::addColumn<int>("losses"); // CmdSetChannel packets affected
        QTest::addColumn<int>("writes"); // channel delays set, on channels 0, 1, ...
        QTest::addColumn<bool>("given_up");
        QTest::newRow("lost once") << int(SimDevice::LosePacket) << 1 << 1 << false;
        QTest::newRow("lost twice") << int(SimDevice::LosePacket) << 2 << 1 << false;
        QTest::newRow("lost three times") << int(SimDevice::LosePacket) << 3 << 1 << true;
        QTest::newRow("answer lost three times") << int(SimDevice::LoseAnswer) << 3 << 1 << true;
        QTest::newRow("burst of three, all lost") << int(SimDevice::LosePacket) << 9 << 3 << true;
    }
    void lostWrite()
    {
        QFETCH(int, kind);
        QFETCH(int, losses);
        QFETCH(int, writes);
        QFETCH(bool, given_up);
        DSPDevice* dev = openUnidentified();
        QVERIFY(dev);
        QVERIFY(identifyAndLoad(1));
        QVERIFY(DeviceRig::drain(dev));
        rig->user.notices.clear();
        rig->sim.clearPackets();
        QSignalSpy loaded(dev, &DSPDevice::dspParamLoaded);
        QList<QByteArray> before;
        for (int ch = 0; ch < writes; ++ch)
            before << liveWord(rig->state, QStringLiteral("out%1.delay").arg(ch));

        rig->sim.addFault({SimDevice::FaultKind(kind), Cmd::CmdSetChannel, 0, losses});
        for (int ch = 0; ch < writes; ++ch)
            dev->setChnDelay(ch, 2.75); // 0x40300000
        if (given_up)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^write 0x20000009 given up"));
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(zeroTimersRun());

        if (!given_up) {
            QVERIFY(rig->user.notices.isEmpty());
            QVERIFY(!dev->transfer()->isPending(Cmd::CmdReadParams));
            QCOMPARE(loaded.count(), 0);
            QCOMPARE(rig->sim.packetCount(Cmd::CmdSetChannel), losses + 1);
            QCOMPARE(liveWord(rig->state, QStringLiteral("out0.delay")), hex("00003040"));
            QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
            return;
        }
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
        QVERIFY(zeroTimersRun());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetChannel), 3 * writes);
        // The read-back shows no progress: the failure stays on screen.
        QCOMPARE(rig->user.texts(), QStringList({"Write data failed !"}));
        QCOMPARE(rig->state.firstDifference(dev->liveBlockBytes()), QString());
        for (int ch = 0; ch < writes; ++ch) {
            const QByteArray now = liveWord(rig->state, QStringLiteral("out%1.delay").arg(ch));
            QCOMPARE(now, kind == SimDevice::LosePacket ? before.at(ch) : hex("00003040"));
        }

        // The burst is over: the next lost write is news again, and a write that lands
        // is sent as before.
        rig->user.notices.clear();
        rig->sim.addFault({SimDevice::LosePacket, Cmd::CmdSetChannel, 0, 3});
        dev->setChnDelay(4, 1.25); // 0x3FA00000
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^write 0x20000009 given up"));
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 1; }));
        QCOMPARE(rig->user.texts(), QStringList({"Write data failed !"}));
        dev->setChnDelay(4, 1.25);
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(liveWord(rig->state, QStringLiteral("out4.delay")), hex("0000a03f"));
    }

    // What the device plays, the local image and the unsaved-changes mark stay one
    // through a fault, on every product id, while the device plays something no stored
    // scene holds: the load of the chunked variant (0x0102) would read its default scene,
    // so a given-up write goes out again until it lands and a restart reloads nothing;
    // the others read their live block back. The next edit carries only what the user set.
    void liveStateKeptThroughFault_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("fault");
        for (int pid : {0x0101, 0x0102, 0x0103}) {
            const QString id = QStringLiteral("0x%1, ").arg(pid, 4, 16, QLatin1Char('0'));
            QTest::newRow(qPrintable(id + "write lost")) << pid << "lost";
            QTest::newRow(qPrintable(id + "answer of a write lost")) << pid << "answer";
            QTest::newRow(qPrintable(id + "link restart")) << pid << "restart";
            QTest::newRow(qPrintable(id + "link restart, a write on the link")) << pid << "restart in flight";
        }
    }
    void liveStateKeptThroughFault()
    {
        QFETCH(int, pid);
        QFETCH(QString, fault);
        const bool chunked = pid == 0x0102;
        rig = std::make_unique<DeviceRig>(pid);
        rig->state.fillRandom(5);
        rig->state.setStatusWord(QStringLiteral("modelId"), 0x6800BB31);
        rig->state.setStatusWord(QStringLiteral("defaultScene"), 4);
        rig->state.setScene(4, rig->state.image()); // played since power-up
        rig->createDevices();
        DSPDevice* dev = rig->device();
        QVERIFY(rig->waitLoaded());
        QVERIFY(DeviceRig::idleAfter(dev, Timing::ProductModelDelay));
        rig->user.notices.clear();

        // No part carries the image's trailing word: the chunked variant compares the rest.
        auto difference = [&] {
            if (!chunked)
                return rig->state.firstDifference(dev->liveBlockBytes());
            const int parts = rig->state.imageSize() - 4;
            return dev->imageBytes().left(parts) == rig->state.image().left(parts) ? QString()
                                                                                   : QStringLiteral("image");
        };

        // An edit that lands: CH3 at 1.5 ms (0x3FC00000), which no stored scene holds.
        dev->setChnDelay(2, 1.5);
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(liveWord(rig->state, QStringLiteral("out2.delay")), hex("0000c03f"));
        QVERIFY(rig->state.image() != rig->state.scene(4));
        QCOMPARE(difference(), QString());
        const bool modified = dev->isModified();
        if (chunked)
            QVERIFY(modified);
        const int loads = rig->loaded;
        rig->sim.clearPackets();

        // The fault, on CH3's level (-4.5 dB, 0xC0900000) where a write is involved.
        bool readBack = !chunked;
        if (fault == QLatin1String("lost") || fault == QLatin1String("answer")) {
            rig->sim.addFault({fault == QLatin1String("lost") ? SimDevice::LosePacket : SimDevice::LoseAnswer,
                               Cmd::CmdSetChannel, 0, 3});
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^write 0x20000009 given up"));
            dev->setChnVolume(2, -4.5, true);
            QVERIFY(DeviceRig::drain(dev));
            QCOMPARE(rig->user.texts(), QStringList({"Write data failed !"}));
        } else if (fault == QLatin1String("restart")) {
            emit dev->transfer()->deaded();
        } else {
            rig->sim.addFault({SimDevice::LateAnswer, Cmd::CmdSetChannel, 0, 1, 40});
            bool restarted = false;
            dev->setChnVolume(2, -4.5, true);
            rig->whenInFlight([&] {
                emit dev->transfer()->deaded();
                restarted = true;
            });
            QVERIFY(DeviceRig::waitFor([&] { return restarted && dev->isConnected(); }));
            QVERIFY(DeviceRig::drain(dev));
        }
        if (readBack)
            QVERIFY(rig->waitLoaded(loads + 1));
        QVERIFY(DeviceRig::idleAfter(dev, Timing::IdentifyDelay + Timing::LoadDelay));
        QCOMPARE(rig->loaded, loads + (readBack ? 1 : 0));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadDevInfo), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdStatus), 0);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadScenePart), 0);
        QCOMPARE(difference(), QString());
        QCOMPARE(liveWord(rig->state, QStringLiteral("out2.delay")), hex("0000c03f"));
        if (chunked) {
            QVERIFY(dev->isModified());
            if (fault != QLatin1String("restart")) // the write went out again and landed
                QCOMPARE(liveWord(rig->state, QStringLiteral("out2.gain")), hex("000090c0"));
        }

        // The next edit carries the user's values and nothing else.
        rig->sim.clearPackets();
        dev->setChnVolume(2, -6.0, true);
        QVERIFY(DeviceRig::drain(dev));
        const QList<SimDevice::Packet> sent = packetsOf(rig->sim, Cmd::CmdSetChannel);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).payload.mid(4, 4), hex("0000c0c0"));
        QCOMPARE(sent.at(0).payload.mid(8, 4), hex("0000c03f"));
        QCOMPARE(difference(), QString());
        if (chunked)
            QVERIFY(dev->isModified());
    }
};

QTEST_GUILESS_MAIN(TestWriteGuard)
#include "tst_writeguard.moc"
