#include "device/BandNumbers.h"
#include "device/DSPDevice.h"
#include "pages/output/eqwin.h"
#include "support/device/DeviceRig.h"
#include "support/PageFixture.h"

#include <QtTest>

// Building the response view binds every band curve of every channel to its band. The
// view may be built while a loaded device is attached: binding must send nothing and
// leave the device as it was.
class TestEqViewBuild : public QObject
{
    Q_OBJECT

private slots:
    void buildingSendsNothing_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("16 outputs") << 0x0103;
        QTest::newRow("12 outputs") << 0x0101;
    }
    void buildingSendsNothing()
    {
        QFETCH(int, pid);
        PageFixture fx(pid, PageFixture::Link::Simulated, {}, [](DeviceRig& rig) { rig.state.fillRandom(3); });
        DeviceRig& rig = fx.rig();
        DSPDevice* dev = fx.device();
        QCOMPARE(dev, rig.device());
        const QByteArray live = rig.state.live();

        {
            eqwin view;
            QVERIFY(PageFixture::show(&view, {1000, 350}));
        }
        QVERIFY(fx.drain());
        int writes = 0;
        for (const SimDevice::Packet& p : rig.sim.packets())
            writes += (p.code & 0xFFFF0000u) == 0x20000000u;
        QCOMPARE(writes, 0);
        QCOMPARE(rig.state.live(), live);
        // The bound crossover bands keep their types.
        QCOMPARE(dev->eqBandType(0, BandNumbers::HighPass), 3);
        QCOMPARE(dev->eqBandType(0, BandNumbers::LowPass), 4);
    }
};

QTEST_MAIN(TestEqViewBuild)
#include "tst_eqviewbuild.moc"
