/*
 * Drives a device object against a simulated device and checks that saving, recalling, deleting,
 * image transfer and factory reset leave both in the expected state. Each test builds its own
 * DeviceRig, creates the device and waits for the first parameter load, because later load and
 * packet counts start from there. Results are read from rig.device() and, where the simulated
 * device keeps the same fact, from rig.state as well. Scene -1 stands for the live image in image
 * calls but is refused as a slot in scene operations.
 */
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimWords.h"

#include <QtTest>

namespace {

// One step of a row, passed unchanged to paraOperation: op 0 saves, 1 recalls and 2 deletes the
// slot in scene.
struct Op
{
    int op;
    int scene;
};

// Packs one flag byte per slot into a word, bit i for slot i, to compare with the simulated
// device's mask: slots 3 and 7 give 0x008 | 0x080 = 0x088. The shift allows at most 32 flags.
quint32 maskOf(const QByteArray& flags)
{
    quint32 m = 0;
    for (int i = 0; i < flags.size(); ++i)
        m |= flags.at(i) ? 1u << i : 0u;
    return m;
}

QByteArray randomImage(int size, quint32 seed) { return SimWords::random(size, seed); }

} // namespace

Q_DECLARE_METATYPE(QList<Op>)

// Scene slots, scene images and factory reset of a device object against the
// simulated device, through the real link.
class TestDeviceScenes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDeviceMetaTypes();
        Timing::setScale(0.02);
        Timing::setLimitScale(DeviceRig::LimitScale);
    }

    void sceneOperations_data()
    {
        QTest::addColumn<QList<Op>>("ops");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("defaultScene");
        QTest::addColumn<int>("loadedScene");
        QTest::addColumn<bool>("reloads");

        QTest::newRow("save") << QList<Op>{{0, 3}} << 0x008u << 3 << 3 << false;
        QTest::newRow("save twice") << QList<Op>{{0, 3}, {0, 7}} << 0x088u << 7 << 7 << false;
        // Recalling slot 2 moves the default and loaded numbers back from 5, yet no second load is
        // expected, unlike a delete that moves the default.
        QTest::newRow("save, save, recall") << QList<Op>{{0, 2}, {0, 5}, {1, 2}} << 0x024u << 2 << 2 << false;
        QTest::newRow("slot 0 and slot 9") << QList<Op>{{0, 9}, {0, 0}} << 0x201u << 0 << 0 << false;
        QTest::newRow("delete another") << QList<Op>{{0, 2}, {0, 5}, {2, 2}} << 0x020u << 5 << 5 << false;
        // No slot is left to take over, so the default stays at 4, the loaded scene becomes -1 and
        // nothing reloads.
        QTest::newRow("delete the only, default") << QList<Op>{{0, 4}, {2, 4}} << 0x000u << 4 << -1 << false;
        // The default scene goes: the nearest stored slot below it takes over, else the
        // nearest above it; it is recalled and the parameters reload.
        QTest::newRow("delete default, below") << QList<Op>{{0, 1}, {0, 6}, {0, 4}, {2, 4}} << 0x042u << 1 << 1 << true;
        // Slots 0 and 2 both lie below 7; the nearer one wins, and the mask keeps 0x001 | 0x004 =
        // 0x005.
        QTest::newRow("delete default, nearest below")
            << QList<Op>{{0, 0}, {0, 2}, {0, 7}, {2, 7}} << 0x005u << 2 << 2 << true;
        QTest::newRow("delete default, above") << QList<Op>{{0, 8}, {0, 3}, {2, 3}} << 0x100u << 8 << 8 << true;
    }

    void sceneOperations()
    {
        QFETCH(QList<Op>, ops);
        QFETCH(quint32, mask);
        QFETCH(int, defaultScene);
        QFETCH(int, loadedScene);
        QFETCH(bool, reloads);

        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        for (const Op& o : ops)
            QVERIFY(rig.device()->paraOperation(o.op, o.scene));
        if (reloads)
            QVERIFY(rig.waitLoaded(2));
        QEventWaiter(3000); // nothing else may follow
        // The load after createDevice is the first, so a reload brings the count to exactly 2; a
        // higher count would mean a repeated load.
        QCOMPARE(rig.loaded, reloads ? 2 : 1);

        QCOMPARE(maskOf(rig.device()->sceneFlags()), mask);
        QCOMPARE(rig.device()->defaultScene(), defaultScene);
        QCOMPARE(rig.device()->loadedScene(), loadedScene);
        QCOMPARE(rig.state.mask(), mask);
        QCOMPARE(rig.state.defaultScene(), defaultScene);
        if (reloads) // the recalled scene's image is the live image again
            QCOMPARE(rig.device()->imageBytes(), rig.state.scene(defaultScene));
    }

    void sceneOutsideSlotsSendsNothing_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("scene");
        QTest::newRow("save 10") << 0 << 10;
        QTest::newRow("recall -1") << 1 << -1;
        QTest::newRow("delete 10") << 2 << 10;
        QTest::newRow("op 3") << 3 << 1;
    }

    void sceneOutsideSlotsSendsNothing()
    {
        QFETCH(int, op);
        QFETCH(int, scene);
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        // Identification and loading have already used the link; clearing here makes the zero
        // below speak for the refused call alone.
        rig.sim.clearPackets();
        QVERIFY(!rig.device()->paraOperation(op, scene));
        QEventWaiter(200);
        QCOMPARE(rig.sim.packetCount(), 0);
    }

    void failedSaveChangesNothing()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        QVERIFY(rig.device()->paraOperation(0, 2));
        // Slot 2 is stored first so that there is a state to keep: after the failed save the mask
        // is still 1 << 2 = 0x004 and both scene numbers are still 2.
        rig.state.setFailingSlot(5);
        QVERIFY(!rig.device()->paraOperation(0, 5));
        QCOMPARE(maskOf(rig.device()->sceneFlags()), 0x004u);
        QCOMPARE(rig.device()->defaultScene(), 2);
        QCOMPARE(rig.device()->loadedScene(), 2);
    }

    void imageRoundTrip_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("16 outputs") << 0x0103;
        QTest::newRow("12 outputs, plain transfer") << 0x0101;
    }

    void imageRoundTrip()
    {
        QFETCH(int, pid);
        DeviceRig rig(pid);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        const int size = rig.device()->imageSize();
        QCOMPARE(size, rig.state.imageSize());
        const QByteArray stored = randomImage(size, 7);
        // The image is planted in the simulated device directly, so the read is checked without
        // relying on writeImage.
        rig.state.setScene(6, stored);

        QByteArray read(size, '\0');
        QVERIFY(rig.device()->readImage(read.data(), size, 6));
        QCOMPARE(read, stored);
        QVERIFY(rig.user.texts().contains("Reading ... 100%"));

        QVERIFY(rig.device()->writeImage(read.constData(), size, 2));
        QCOMPARE(rig.state.scene(2), stored);
        QCOMPARE(rig.state.mask() & 0x004u, 0x004u);
        QCOMPARE(rig.device()->sceneFlags().at(2), char(1));
        QVERIFY(rig.user.texts().contains("Writing ... 100%"));
    }

    void localImageWrite_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("taken");
        QTest::newRow("image size") << 0 << true;
        QTest::newRow("one word more") << 4 << false;
        QTest::newRow("one byte less") << -1 << false;
    }

    // A buffer whose length is not the image size is not an image of this family.
    void localImageWrite()
    {
        QFETCH(int, extra);
        QFETCH(bool, taken);
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        const QByteArray before = rig.device()->imageBytes();
        const int size = rig.device()->imageSize();
        // Four spare bytes keep the longest row, size + 4, inside the buffer.
        const QByteArray image = randomImage(size + 4, 11);
        QSignalSpy loaded(rig.device(), &DSPDevice::dspParamLoaded);
        QCOMPARE(rig.device()->writeImage(image.constData(), size + extra, -1), taken);
        QCOMPARE(loaded.count(), taken ? 1 : 0);
        QCOMPARE(rig.device()->imageBytes(), taken ? image.left(size) : before);
    }

    void localImageRead()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        // The fill byte shows where the copy ends: a read may ask for just the first 100 bytes,
        // and the 20 behind them must keep 0x5A.
        QByteArray buf(120, '\x5A');
        QVERIFY(rig.device()->readImage(buf.data(), 100, -1));
        QCOMPARE(buf.left(100), rig.device()->imageBytes().left(100));
        QCOMPARE(buf.mid(100), QByteArray(20, '\x5A'));
    }

    void factoryReset()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        QVERIFY(rig.device()->paraOperation(0, 3));
        // A new live image before the second save gives the reset more to undo than the two stored
        // slots.
        rig.state.setImage(randomImage(rig.state.imageSize(), 3));
        QVERIFY(rig.device()->paraOperation(0, 4));
        rig.user.answers = {UserNotifier::Ok};

        QVERIFY(rig.device()->factoryReset());
        QCOMPARE(rig.user.questions.size(), 1);
        QCOMPARE(rig.user.texts().mid(rig.user.texts().size() - 2),
                 QStringList({"Factory reseting, please wait ...", "Factory reset success !"}));
        QVERIFY(rig.waitLoaded(2));
        QCOMPARE(rig.device()->imageBytes(), rig.state.factoryLive().left(rig.device()->imageSize()));
        QCOMPARE(maskOf(rig.device()->sceneFlags()), 0u);
        QCOMPARE(rig.state.scene(3), QByteArray());
    }

    void factoryResetCancelled()
    {
        DeviceRig rig(0x0103);
        rig.createDevice();
        QVERIFY(rig.waitLoaded(1));
        rig.user.answers = {UserNotifier::Cancel};
        QVERIFY(!rig.device()->factoryReset());
        QEventWaiter(200);
        // Counts this one command, so other traffic on the link cannot disturb the check.
        QCOMPARE(rig.sim.packetCount(Cmd::CmdFactoryReset), 0);
    }
};

QTEST_MAIN(TestDeviceScenes)
#include "tst_devicescenes.moc"
