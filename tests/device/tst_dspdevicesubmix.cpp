#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/ReqInfo.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimSubMix.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <initializer_list>
#include <limits>

// Expected payloads are the little-endian 32-bit words the device receives; floats as
// their IEEE-754 single bits, worked out by hand:
//   1.0 = 0x3F800000   3.0 = 0x40400000 (1.5 x 2^1)   4.0 = 0x40800000
//   -3.0 = 0xC0400000  -6.0 = 0xC0C00000 (1.5 x 2^2)  6.5 = 0x40D00000 (1.625 x 2^2)
//   9.0 = 0x41100000 (1.125 x 2^3)                    12 = 0x41400000 (1.5 x 2^3)
//   20 = 0x41A00000 (1.25 x 2^4)                      70 = 0x428C0000 (1.09375 x 2^6)
//   -80 = 0xC2A00000 (1.25 x 2^6)                     440 = 0x43DC0000 (1.71875 x 2^8)
//   20000 = 0x469C4000 (1.220703125 x 2^14)           0.70710677 = 0x3F3504F3
namespace {

using Words = QList<quint32>;

// 48 payload bytes: the words, then zeros.
QByteArray payload(const Words& ws)
{
    QByteArray out(48, 0);
    for (int i = 0; i < ws.size(); ++i)
        for (int b = 0; b < 4; ++b)
            out[4 * i + b] = char((ws[i] >> (8 * b)) & 0xff);
    return out;
}

QList<SimDevice::Packet> packetsOf(const SimDevice& sim, CmdCode code)
{
    QList<SimDevice::Packet> out;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == code)
            out << p;
    return out;
}

// Setter codes of the block, in arrival order (the fence command left out).
QList<CmdCode> setterCodes(const SimDevice& sim)
{
    static const QList<CmdCode> codes = {Cmd::CmdSetSubMix,    Cmd::CmdSetMixBlock2,   Cmd::CmdSetMicMain,
                                         Cmd::CmdSetMicEqBand, Cmd::CmdSetMicHighPass, Cmd::CmdSetMicLowPass};
    QList<CmdCode> out;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && codes.contains(p.code))
            out << p.code;
    return out;
}

QByteArray bytesOf(const SubMixBlock& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.bytes().data()), SubMixBlock::Size);
}

// Little-endian, as the block holds it.
void putFloat(QByteArray& bytes, int at, float v)
{
    quint32 w;
    std::memcpy(&w, &v, 4);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((w >> (8 * i)) & 0xff);
}

} // namespace

// The device object's sub-mix, microphone and karaoke block against the simulated device.
class TestDSPDeviceSubMix : public QObject
{
    Q_OBJECT

    // One device for the whole program: identification and a full parameter load take
    // most of a second. Each test starts from the default block on both sides.
    std::unique_ptr<DeviceRig> rig;
    std::unique_ptr<SimSubMix> sub;
    DSPDevice* dev = nullptr;
    QByteArray pattern; // the simulated device's recognisable block
    QStringList signalLog;

private slots:
    void initTestCase()
    {
        DeviceRig::setUpProgram();
        rig = std::make_unique<DeviceRig>(0x0103);
        sub = std::make_unique<SimSubMix>(rig->sim);
        pattern = sub->block();
        rig->createDevices();
        QVERIFY(rig->waitLoaded());
        dev = rig->device();
        connect(dev, &DSPDevice::mixChnLoad, this, [this] { signalLog << "mixChnLoad"; });
        connect(dev, &DSPDevice::micLoaded, this, [this] { signalLog << "micLoaded"; });
        connect(dev, &DSPDevice::micChanged, this, [this] { signalLog << "micChanged"; });
        connect(dev, &DSPDevice::micEQChanged, this,
                [this](int band) { signalLog << QString("micEQChanged %1").arg(band); });
    }

    void init()
    {
        signalLog.clear();
        sub->setBlock(bytesOf(SubMixBlock()));
        dev->loadSubChnMix();
        QVERIFY(DeviceRig::waitFor([this] { return signalLog.contains("micLoaded"); }));
        QCOMPARE(bytesOf(dev->subMixBlock()), bytesOf(SubMixBlock()));
        sub->setBlock(pattern);
        rig->sim.clearPackets();
        signalLog.clear();
    }

    void cleanup() { rig->sim.clearFaults(); }

    void cleanupTestCase()
    {
        sub.reset();
        rig.reset();
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    // A whole block is taken; a word count leads to one block read of that many words,
    // and only a count of 1..52 words is read at all. A count read answered by another
    // count is not followed again.
    void blockRead_data()
    {
        QTest::addColumn<bool>("probe");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QList<int>>("reads"); // word offset of each read packet
        QTest::addColumn<bool>("filled");
        const QList<int> whole = {0, 10, 20, 30, 40, 50};
        QTest::newRow("block read") << false << 52u << whole << true;
        QTest::newRow("block read, any first word") << false << 0xFFFFFFF0u << whole << true;
        QTest::newRow("count 52") << true << 52u << (QList<int>{0} + whole) << true;
        QTest::newRow("huge count") << true << 0xFFFFFFF0u << QList<int>{0} << false;
        QTest::newRow("count 53") << true << 53u << QList<int>{0} << false;
        QTest::newRow("count 0") << true << 0u << QList<int>{0} << false;
        QTest::newRow("count 1 answered by a count") << true << 1u << QList<int>{0, 0} << false;
        QTest::newRow("count 10, short block ignored") << true << 10u << QList<int>{0, 0} << false;
    }
    void blockRead()
    {
        QFETCH(bool, probe);
        QFETCH(quint32, count);
        QFETCH(QList<int>, reads);
        QFETCH(bool, filled);
        sub->setWordCount(count);
        const QByteArray before = bytesOf(dev->subMixBlock());

        if (probe)
            dev->probeSubChnMixSize();
        else
            dev->loadSubChnMix();

        if (filled) {
            QVERIFY(DeviceRig::waitFor([this] { return !signalLog.isEmpty(); }));
            QCOMPARE(bytesOf(dev->subMixBlock()), sub->block());
            QCOMPARE(signalLog, (QStringList{"mixChnLoad", "micLoaded"}));
        } else {
            QVERIFY(DeviceRig::waitFor([&] { return sub->reads().size() >= reads.size(); }));
            // Every answer so far handled: a read it asked for would be under way now.
            QVERIFY(DeviceRig::drain(dev));
            QVERIFY(DeviceRig::idleAfter(dev, 0));
            QCOMPARE(bytesOf(dev->subMixBlock()), before);
            QVERIFY(signalLog.isEmpty());
        }
        QCOMPARE(sub->reads(), reads);
    }

    void setterOnTheWire_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("value");
        QTest::addColumn<CmdCode>("code");
        QTest::addColumn<Words>("words");
        QTest::addColumn<QString>("announced");
        // Microphone record: {u32 on, f32 volume, echo, treble, bass}, all 0 before.
        QTest::newRow("mic on") << "setMicOn" << 0 << 1.0 << Cmd::CmdSetMicMain << Words{1, 0, 0, 0, 0} << "micChanged";
        QTest::newRow("mic volume 15 clamps to 12")
            << "setMicVolume" << 0 << 15.0 << Cmd::CmdSetMicMain << Words{0, 0x41400000, 0, 0, 0} << "micChanged";
        QTest::newRow("echo -100 clamps to -80")
            << "setEchoVolume" << 0 << -100.0 << Cmd::CmdSetMicMain << Words{0, 0, 0xC2A00000, 0, 0} << "micChanged";
        QTest::newRow("treble -6") << "setTrebleVolume" << 0 << -6.0 << Cmd::CmdSetMicMain
                                   << Words{0, 0, 0, 0xC0C00000, 0} << "micChanged";
        QTest::newRow("bass 6.5") << "setBassVolume" << 0 << 6.5 << Cmd::CmdSetMicMain << Words{0, 0, 0, 0, 0x40D00000}
                                  << "micChanged";
        // Band command: {i32 0, i32 band, 0, 0, enable, Hz, dB, Q, type word, 0, 0, 0}.
        QTest::newRow("band 2 at 440 Hz")
            << "setMicEQFreq" << 2 << 440.0 << Cmd::CmdSetMicEqBand
            << Words{0, 2, 0, 0, 0x3F800000, 0x43DC0000, 0, 0x40400000, 0} << "micEQChanged 2";
        QTest::newRow("band 0 Q 9") << "setMicEQQ" << 0 << 9.0 << Cmd::CmdSetMicEqBand
                                    << Words{0, 0, 0, 0, 0x3F800000, 0x428C0000, 0, 0x41100000, 0} << "micEQChanged 0";
        QTest::newRow("high-pass slope 4")
            << "setMicEQEnabled" << 5 << 4.0 << Cmd::CmdSetMicHighPass
            << Words{0, 5, 0, 0, 0x40800000, 0x41A00000, 0xC0400000, 0x3F3504F3, 0x40400000} << "micEQChanged 5";
        QTest::newRow("low-pass gain -6")
            << "setMicEQGain" << 6 << -6.0 << Cmd::CmdSetMicLowPass
            << Words{0, 6, 0, 0, 0x3F800000, 0x469C4000, 0xC0C00000, 0x3F3504F3, 0x40800000} << "micEQChanged 6";
        QTest::newRow("band 7 refused") << "setMicEQFreq" << 7 << 100.0 << CmdCode(0) << Words{} << "";
        // Sub-mix record: {f32 on, i32 source, f32 gain, A, B, C, last word}; source 2 before.
        QTest::newRow("sub gain 1.5") << "setSubGain" << 0 << 1.5 << Cmd::CmdSetSubMix
                                      << Words{0x3F800000, 2, 0x3F800000, 0, 0, 0, 0} << "";
        QTest::newRow("sub source 3") << "setSubChn" << 0 << 3.0 << Cmd::CmdSetSubMix << Words{0, 3, 0, 0, 0, 0, 0}
                                      << "";
        QTest::newRow("sub source 6 refused") << "setSubChn" << 0 << 6.0 << CmdCode(0) << Words{} << "";
    }
    void setterOnTheWire()
    {
        QFETCH(QString, op);
        QFETCH(int, band);
        QFETCH(double, value);
        QFETCH(CmdCode, code);
        QFETCH(Words, words);
        QFETCH(QString, announced);
        const float v = float(value);
        if (op == "setMicOn")
            dev->setMicOn(value != 0.0);
        else if (op == "setMicVolume")
            dev->setMicVolume(v);
        else if (op == "setEchoVolume")
            dev->setEchoVolume(v);
        else if (op == "setTrebleVolume")
            dev->setTrebleVolume(v);
        else if (op == "setBassVolume")
            dev->setBassVolume(v);
        else if (op == "setMicEQFreq")
            dev->setMicEQFreq(band, v);
        else if (op == "setMicEQGain")
            dev->setMicEQGain(band, v);
        else if (op == "setMicEQQ")
            dev->setMicEQQ(band, v);
        else if (op == "setMicEQEnabled")
            dev->setMicEQEnabled(band, int(value));
        else if (op == "setSubGain")
            dev->setSubGain(v);
        else if (op == "setSubChn")
            dev->setSubChn(int(value));
        else
            QFAIL("unknown setter");
        QVERIFY(DeviceRig::drain(dev));

        QCOMPARE(signalLog, announced.isEmpty() ? QStringList() : QStringList{announced});
        if (code == 0) {
            QVERIFY(setterCodes(rig->sim).isEmpty());
            return;
        }
        QCOMPARE(setterCodes(rig->sim), QList<CmdCode>{code});
        QCOMPARE(packetsOf(rig->sim, code).first().payload, payload(words));
    }

    // A KTV block goes out as the microphone record and then bands 0..6; the band type
    // word follows the band, while the stored block keeps what the file said.
    void ktvApplied()
    {
        QByteArray ktv = dev->ktvBlock();
        QCOMPARE(ktv.size(), 160);
        putFloat(ktv, 4, -6.0f);              // microphone volume
        putFloat(ktv, 20 + 20 + 16, 9.0f);    // band 1 type
        putFloat(ktv, 20 + 3 * 20 + 8, 6.5f); // band 3 gain

        QVERIFY(dev->applyKtvBlock(ktv));
        QVERIFY(DeviceRig::drain(dev));

        QCOMPARE(setterCodes(rig->sim),
                 (QList<CmdCode>{Cmd::CmdSetMicMain, Cmd::CmdSetMicEqBand, Cmd::CmdSetMicEqBand, Cmd::CmdSetMicEqBand,
                                 Cmd::CmdSetMicEqBand, Cmd::CmdSetMicEqBand, Cmd::CmdSetMicHighPass,
                                 Cmd::CmdSetMicLowPass}));
        QCOMPARE(packetsOf(rig->sim, Cmd::CmdSetMicMain).first().payload, payload({0, 0xC0C00000, 0, 0, 0}));
        const QList<SimDevice::Packet> bands = packetsOf(rig->sim, Cmd::CmdSetMicEqBand);
        // Band 1: 100 Hz, Q 3, type word 0 although the block says 9.
        QCOMPARE(bands[1].payload, payload({0, 1, 0, 0, 0x3F800000, 0x42C80000, 0, 0x40400000, 0}));
        QCOMPARE(bands[3].payload, payload({0, 3, 0, 0, 0x3F800000, 0x447A0000, 0x40D00000, 0x40400000, 0}));
        QCOMPARE(dev->ktvBlock(), ktv);
        QCOMPARE(signalLog, (QStringList{"micChanged", "micEQChanged 0", "micEQChanged 1", "micEQChanged 2",
                                         "micEQChanged 3", "micEQChanged 4", "micEQChanged 5", "micEQChanged 6"}));
    }

    void ktvRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("badAt"); // -1: every value finite
        QTest::addColumn<float>("bad");
        QTest::newRow("159 bytes") << 159 << -1 << 0.0f;
        QTest::newRow("161 bytes") << 161 << -1 << 0.0f;
        QTest::newRow("empty") << 0 << -1 << 0.0f;
        QTest::newRow("NaN band 3 gain") << 160 << 88 << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinite mic volume") << 160 << 4 << std::numeric_limits<float>::infinity();
        QTest::newRow("-infinite low-pass Q") << 160 << 20 + 6 * 20 + 12 << -std::numeric_limits<float>::infinity();
    }
    void ktvRefused()
    {
        QFETCH(int, size);
        QFETCH(int, badAt);
        QFETCH(float, bad);
        const QByteArray before = dev->ktvBlock();
        QByteArray ktv = before;
        ktv.resize(size);
        if (badAt >= 0)
            putFloat(ktv, badAt, bad);

        QVERIFY(!dev->applyKtvBlock(ktv));
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(setterCodes(rig->sim).isEmpty());
        QCOMPARE(dev->ktvBlock(), before);
        QVERIFY(signalLog.isEmpty());
    }

    // The product model read ends only an earlier read of its own: a parameter load or
    // a block read still waiting for its answer completes.
    void productModelReadKeepsOtherRequests_data()
    {
        QTest::addColumn<CmdCode>("code");
        QTest::newRow("parameter load") << Cmd::CmdReadParams;
        QTest::newRow("sub-mix block read") << Cmd::CmdReadSubMixBlock;
    }
    void productModelReadKeepsOtherRequests()
    {
        QFETCH(CmdCode, code);
        const int loads = rig->loaded;
        // Late, but inside the read's whole time-out: the short resends of a chunked read
        // wait behind it, and the read still completes.
        SimDevice::Fault late{SimDevice::LateAnswer, code};
        late.delayMs = Timing::limit(Timing::CmdTimeout) / 2;
        rig->sim.addFault(late);
        if (code == Cmd::CmdReadParams)
            dev->loadDspConfigs();
        else
            dev->loadSubChnMix();
        // Its first chunk may have been resent already, at the link's pace.
        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(code) >= 1; }));

        dev->loadProuctModel();

        QVERIFY(DeviceRig::waitFor([&] { return rig->sim.packetCount(Cmd::CmdReadProductModel) == 1; }));
        if (code == Cmd::CmdReadParams) {
            QVERIFY(rig->waitLoaded(loads + 1));
            QCOMPARE(dev->liveBlockBytes(), rig->state.live());
        } else {
            QVERIFY(DeviceRig::waitFor([this] { return signalLog.contains("micLoaded"); }));
            QCOMPARE(bytesOf(dev->subMixBlock()), sub->block());
        }
    }
};

QTEST_MAIN(TestDSPDeviceSubMix)
#include "tst_dspdevicesubmix.moc"
