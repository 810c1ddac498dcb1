/*
 * Runs a DataManager against a simulated device and checks two things: the order of the reads and
 * signals around a parameter load, and which device object a channel handle speaks for. Each test
 * calls build() with a product id, waits for the load, then compares the simulator's packet record
 * and the signal log with what it expects. The rig, the sub-mix simulation, the facade and the log
 * are shared members, so cleanup() has to empty them between tests.
 */
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "device/ReqInfo.h"
#include "device/SubMixBlock.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimSubMix.h"

#include <QtTest>

namespace {

// Arrival order of the first valid packet of `code` (-1: none).
int firstOrder(const SimDevice& sim, CmdCode code)
{
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == code)
            return p.order;
    return -1;
}

int lastOrder(const SimDevice& sim, CmdCode code)
{
    // Stays -1 when nothing matches, so a caller can tell a missing packet from one with order 0.
    int last = -1;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == code)
            last = p.order;
    return last;
}

} // namespace

// The facade's load chain and channel handles against the simulated device.
class TestDataManagerChain : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;
    std::unique_ptr<SimSubMix> sub;
    DataManager* facade = nullptr;
    QStringList log;

    // The signals are connected before a test starts waiting, so the log holds them in the order
    // they came.
    void build(int pid)
    {
        rig = std::make_unique<DeviceRig>(pid);
        sub = std::make_unique<SimSubMix>(rig->sim);
        rig->createDevices();
        facade = new DataManager;
        connect(facade, &DataManager::dspParamLoaded, this, [this] { log << "dspParamLoaded"; });
        connect(facade, &DataManager::eqParamChanged, this, [this] { log << "eqParamChanged"; });
        connect(facade, &DataManager::sourceChanged, this, [this] { log << "sourceChanged"; });
        connect(facade, &DataManager::mixChnLoad, this, [this] { log << "mixChnLoad"; });
    }

private slots:
    void initTestCase() { DeviceRig::setUpProgram(); }

    void cleanup()
    {
        // The facade has no parent and must be deleted here. QtTest calls cleanup() after a failed
        // test too. The sub-mix simulation was built on rig->sim, so it goes before the rig.
        delete facade;
        facade = nullptr;
        sub.reset();
        rig.reset();
        log.clear();
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    // After a load: the pages refresh, then the sub-mix block is read and after it the
    // product model, each once.
    void followUpReadsAfterLoad()
    {
        build(0x0103);
        QVERIFY(rig->waitLoaded());
        QVERIFY(DeviceRig::waitFor([this] { return rig->sim.packetCount(Cmd::CmdReadProductModel) > 0; }));
        QVERIFY(DeviceRig::waitFor([this] { return log.contains("mixChnLoad"); }));

        const int loadEnd = lastOrder(rig->sim, Cmd::CmdReadParams);
        const int subMix = firstOrder(rig->sim, Cmd::CmdReadSubMixBlock);
        const int model = firstOrder(rig->sim, Cmd::CmdReadProductModel);
        QVERIFY(loadEnd >= 0);
        // A missing read fails here as well: its order is -1, which cannot exceed a loadEnd of 0
        // or more.
        QVERIFY2(loadEnd < subMix && subMix < model,
                 qPrintable(QString("load %1, sub-mix %2, model %3").arg(loadEnd).arg(subMix).arg(model)));
        // The whole list is compared, so a repeated signal fails just as a wrong order does.
        QCOMPARE(log, (QStringList{"dspParamLoaded", "eqParamChanged", "sourceChanged", "mixChnLoad"}));
        const auto& bytes = rig->device()->subMixBlock().bytes();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), SubMixBlock::Size), sub->block());

        // No further reads of either kind follow.
        QVERIFY(DeviceRig::drain(rig->device()));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadProductModel), 1);
        QCOMPARE(rig->sim.packetCount(Cmd::CmdReadSubMixBlock), 6); // 52 words, 10 a packet
    }

    // A handle asks whichever device is current: before identification the 16-output
    // object, after it the 12-output object that identified itself.
    void handleFollowsCurrentDevice()
    {
        build(0x0101);
        DSPDevice* sixteen = DSPDevice::deviceAt(1);
        DSPDevice* twelve = DSPDevice::deviceAt(0);
        OutputChannel* ch3 = facade->channel(3);
        sixteen->setChnVolume(3, -7.0, true);
        QCOMPARE(ch3->volume(), -7.0);

        QVERIFY(rig->waitLoaded());
        QCOMPARE(DSPDevice::currentDevice(), twelve);
        // The handle stays the same object across the switch, so a pointer taken earlier remains
        // usable.
        QCOMPARE(facade->channel(3), ch3);
        QCOMPARE(ch3->id, 3);
        QCOMPARE(ch3->volume(), twelve->chnVolume(3));
        // Without this, a value carried over from the 16-output object could go unnoticed.
        QVERIFY(ch3->volume() != -7.0);

        // Drops the load's packets, so the count below covers this one volume change.
        rig->sim.clearPackets();
        facade->setChnVolume(3, -9.5, true);
        QVERIFY(DeviceRig::drain(twelve));
        QCOMPARE(rig->sim.packetCount(Cmd::CmdSetChannel), 1);
        QCOMPARE(ch3->volume(), -9.5);
        // The earlier object keeps its -7.0, which shows the write reached the current device
        // alone.
        QCOMPARE(sixteen->chnVolume(3), -7.0);
    }
};

QTEST_MAIN(TestDataManagerChain)
#include "tst_datamanagerchain.moc"
