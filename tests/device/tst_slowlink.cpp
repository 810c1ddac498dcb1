#include "device/DSPDevice.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/LinkWorld.h"
#include "support/device/TestTiming.h"

#include <QtTest>

using namespace LinkWorld;

namespace {

// A slow device takes many seconds per load at the program's own time-outs.
constexpr int SlowPatience = 120000;

} // namespace

// Loads from devices that answer slowly, losing nothing, against the simulated device
// through the device objects and their worker threads: the waits for lost answers must
// follow the device's pace, never run ahead of it.
class TestSlowLink : public QObject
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

    // Slow to start each transfer (800 ms) and slow throughout (30 ms a chunk), at the
    // program's own time-outs: never asked twice for a chunk.
    void slowDeviceNeverResent_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("16 outputs") << 0x0103;
        QTest::newRow("12 outputs on 0x0101") << 0x0101;
        QTest::newRow("12 outputs on 0x0102, in parts") << 0x0102;
    }
    void slowDeviceNeverResent()
    {
        QFETCH(int, pid);
        const TimingScope programTimeouts(Timing::scale(), 1.0);
        rig = prepare(pid, 29);
        const CmdCode code = chunkCode(pid);
        // Each part of 0x0102 is a transfer of its own.
        const int perTransfer = pid == 0x0102 ? chunkPackets(pid) / 6 : chunkPackets(pid);
        rig->sim.setAnswerDelay([perTransfer](int n) { return n % perTransfer == 0 ? 800 : 30; }, code);
        rig->createDevices();
        QVERIFY(DeviceRig::waitFor([&] { return rig->loaded > 0; }, SlowPatience));
        QCOMPARE(difference(*rig, pid), QString());
        QCOMPARE(rig->sim.packetCount(code), chunkPackets(pid));
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }

    // Round trips that grow from 2 ms to 200 ms in the middle of a transfer (for its
    // last 30 chunks; on 0x0102 in its last part): the transfer completes with the
    // right data.
    void growingRoundTrips_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("slowFrom"); // chunk packet from which answers take 200 ms
        QTest::newRow("16 outputs") << 0x0103 << chunkPackets(0x0103) - 30;
        QTest::newRow("12 outputs on 0x0101") << 0x0101 << chunkPackets(0x0101) - 30;
        QTest::newRow("12 outputs on 0x0102, in parts") << 0x0102 << chunkPackets(0x0102) - 30;
    }
    void growingRoundTrips()
    {
        QFETCH(int, pid);
        QFETCH(int, slowFrom);
        rig = prepare(pid, 31);
        rig->sim.setAnswerDelay([slowFrom](int n) { return n < slowFrom ? 2 : 200; }, chunkCode(pid));
        rig->createDevices();
        QVERIFY(DeviceRig::waitFor([&] { return rig->loaded > 0; }, SlowPatience));
        QCOMPARE(difference(*rig, pid), QString());
        QCOMPARE(rig->user.texts().filter("failed"), QStringList());
    }
};

QTEST_MAIN(TestSlowLink)
#include "tst_slowlink.moc"
