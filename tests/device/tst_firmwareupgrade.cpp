/*
 * Runs whole firmware upgrades, for the main processor and for the remote device, against a
 * simulated loader, and checks what the loader received and what the user was told. Each test
 * builds an Upgrade, waits until the device has loaded, sets a fault or an answer where it needs
 * one, and calls start(), which returns when the upgrade is over. Only then are the packet
 * counters, the loader's records and the recorded notices read. The successful runs pin content
 * and order; the others pin how far an upgrade gets and which notices it leaves.
 */
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/FirmwareImage.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimFirmware.h"
#include "support/device/SimWords.h"
#include "support/device/TestTiming.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray randomBytes(int size, quint32 seed) { return SimWords::random(size, seed); }

// A device that reported no name and no status: every main-processor file name passes.
struct Upgrade
{
    explicit Upgrade(bool overLink, int pid = 0x0103)
        : rig(pid)
        , loader(rig.sim, overLink)
        , remote(overLink)
    {
        // The device comes last, when the loader is already tied to the simulation, so the loader
        // is in place before the device can send anything.
        rig.createDevice();
    }

    // Goes through a real file because the upgrade takes a path from the user and, for the remote
    // device, judges the file name as well. The result is that of the upgrade, but false also
    // comes back when the file could not be written, so a test that expects false should look at
    // the notices or packets too.
    bool start(const QByteArray& bytes, const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        // Closing flushes the buffered bytes; the upgrade opens the file by its path and could
        // otherwise read a short one.
        f.close();
        rig.user.file = path;
        rig.user.defaultAnswer = UserNotifier::Ok;
        return remote ? rig.device()->remoteFirmwareUpgrade() : rig.device()->firmwareUpgrde();
    }

    int finishes() const { return rig.sim.packetCount(remote ? Cmd::CmdRemoteUpgradeFinish : Cmd::CmdUpgradeFinish); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The loader takes rig.sim, so rig has to exist before it and go after it, and the
    // directory with the firmware file outlives both.
    QTemporaryDir dir;
    DeviceRig rig;
    SimFirmware loader;
    bool remote;
};

} // namespace

// Firmware upgrades of the main processor and of the remote device against the
// simulated loader, through the real link, watchdog and hot-plug.
class TestFirmwareUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDeviceMetaTypes();
        // Waits shrink to a fiftieth, for instance 200 ms to 4 ms. Time-outs and watchdogs follow
        // the separate limit scale, which success() sets back to 1 for its own run.
        Timing::setScale(0.02);
        Timing::setLimitScale(DeviceRig::LimitScale);
    }

    void success_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("name");
        // The sizes leave 0, 3 and 1 bytes in the last word, so both the unpadded case and two
        // different amounts of padding are run.
        QTest::newRow("main, whole words") << false << 16384 << "app.bin";
        // 6,401 chunks. The link takes one answer per poll of at least 1 ms however
        // time is scaled, so this takes seconds.
        QTest::newRow("main, 200 KiB and 3 bytes") << false << 204803 << "app.bin";
        QTest::newRow("remote, 1 byte over") << true << 8193 << "Remote_main.bin";
    }

    void success()
    {
        QFETCH(bool, remote);
        QFETCH(int, size);
        QFETCH(QString, name);
        Upgrade up(remote);
        QVERIFY(up.rig.waitLoaded(1));
        // Nothing is lost here: unscaled time-outs and watchdogs cost nothing, and a
        // stall of a loaded machine cannot end the upgrade.
        const TimingScope unscaled(Timing::scale(), 1.0);
        // The size doubles as the seed, so a failing row can be repeated with the same bytes.
        const QByteArray file = randomBytes(size, quint32(size));

        QVERIFY2(up.start(file, name), qPrintable(up.rig.user.texts().mid(up.rig.user.texts().size() - 4).join(" / ")));

        // Every byte of the file arrived; the last word was completed with zeros.
        QCOMPARE(up.loader.received(), file);
        // The total is announced in words, rounded up: 8,193 bytes give (8193 + 3) / 4 = 2,049.
        QCOMPARE(up.loader.announcedTotal(), quint32((size + 3) / 4));
        QCOMPARE(up.loader.badChunks(), 0);
        QCOMPARE(up.finishes(), 1);
        const quint32 crc = SimFirmware::sum(file);
        // The finish record holds the magic at byte 0, the size at byte 8 in bytes rather than
        // words, and the checksum at byte 12. The magic is what tells a remote image from a main
        // one.
        QCOMPARE(SimDevice::wordAt(up.loader.finishRecord(), 0),
                 remote ? FirmwareImage::RemoteUpgradeMagic : FirmwareImage::UpgradeMagic);
        QCOMPARE(SimDevice::wordAt(up.loader.finishRecord(), 8), quint32(size));
        QCOMPARE(SimDevice::wordAt(up.loader.finishRecord(), 12), crc);
        // Only the main processor's verify record carries the checksum; for the remote device that
        // word must stay 0.
        QCOMPARE(SimDevice::wordAt(up.loader.verifyRecord(), 12), remote ? 0u : crc);
        QVERIFY(!up.rig.device()->isUpgrading());

        const QStringList texts = up.rig.user.texts();
        const QString prefix = remote ? "Remote " : "";
        const QStringList steps{
            remote ? "Prepare for remote upgrade ..." : "Prepare for upgrade ...",
            "Reset device ...",
            "Waiting device ready to upgrade ...",
            QString(remote ? "Prepare Remote upgrading, app size:%1 ..." : "Prepare upgrading, app size:%1 ...")
                .arg(size),
            QString("Sending %1app ... 100%").arg(prefix),
            remote ? "Remote upgrade success!" : "Upgrade success!"};
        int at = -1;
        // Each search starts behind the previous hit, which enforces the order of the steps while
        // allowing other notices, such as the lower percentages, in between.
        for (const QString& step : steps) {
            const int found = texts.indexOf(step, at + 1);
            QVERIFY2(found > at, qPrintable(step));
            at = found;
        }
        QVERIFY(texts.contains(QString("Sending %1app ... 50%").arg(prefix)));
        const int sending = texts.indexOf(QString("Sending %1app ... 100%").arg(prefix));
        // texts() and notices run in parallel, so an index found in one is valid in the other.
        // Progress is shown without an OK button, since there is nothing to confirm yet.
        QCOMPARE(up.rig.user.notices.at(sending).title, QString("Upgrading"));
        QCOMPARE(up.rig.user.notices.at(sending).showOk, false);
    }

    // The device reports another checksum: no finish, failure reported.
    void wrongChecksum()
    {
        Upgrade up(false);
        QVERIFY(up.rig.waitLoaded(1));
        up.loader.setWrongChecksum(true);
        const QByteArray file = randomBytes(4000, 1);
        QVERIFY(!up.start(file, "app.bin"));
        QCOMPARE(up.finishes(), 0);
        const quint32 crc = SimFirmware::sum(file);
        // Both checksums are printed as signed decimals, so one with its top bit set appears
        // negative. The loader's wrong answer differs from the right one in bit 16 alone.
        QCOMPARE(up.rig.user.texts().last(),
                 QString("Upgrade failed, recived crc(%1), need(%2) !").arg(qint32(crc ^ 0x00010000)).arg(qint32(crc)));
        QVERIFY(!up.rig.device()->isUpgrading());
    }

    // The loader never reports ready, so the upgrade has to give up before the first data packet.
    // Two similar notices are expected: the first ends in "try to upgrade again!", and the closing
    // one in "try again!".
    void readyNeverAnswered()
    {
        Upgrade up(false);
        QVERIFY(up.rig.waitLoaded(1));
        up.loader.setNeverReady(true);
        QVERIFY(!up.start(randomBytes(400, 2), "app.bin"));
        QCOMPARE(up.finishes(), 0);
        QCOMPARE(up.rig.sim.packetCount(Cmd::CmdUpgradeData), 0);
        const QStringList texts = up.rig.user.texts();
        const int watchdog = texts.indexOf("Upgrade timeout, please re-plug the USB, and then try to upgrade again!");
        QVERIFY(watchdog >= 0);
        QCOMPARE(texts.last(), QString("Upgrade timeout, please re-plug the USB, and then try again!"));
        QVERIFY(!up.rig.device()->isUpgrading());
    }

    void removedDuringData()
    {
        Upgrade up(true);
        QVERIFY(up.rig.waitLoaded(1));
        // 8,000 bytes are 2,000 words, or 250 chunks of 8, so a removal tied to 40 data packets
        // falls well inside the transfer. Neither the verify nor the finish packet may follow.
        up.rig.sim.addFault({SimDevice::RemoveDevice, Cmd::CmdRemoteUpgradeData, 40});
        QVERIFY(!up.start(randomBytes(8000, 3), "Remote_x.bin"));
        QCOMPARE(up.finishes(), 0);
        QCOMPARE(up.rig.sim.packetCount(Cmd::CmdRemoteUpgradeVerify), 0);
        QCOMPARE(up.rig.user.texts().last(),
                 QString("Remote upgrade failed, please re-plug the USB, and then try again!"));
    }

    void refusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("notice");
        // A name with "Remote" further in is refused, while "Remote.bin" gets as far as the size
        // check and fails there as an empty package. For the main processor an empty file brings
        // the other notice. The cancelled question leaves no notice at all.
        QTest::newRow("remote name") << true << "main_Remote.bin" << 64 << 0
                                     << "Invaid package ! Please select the correct upgrade file";
        QTest::newRow("remote empty") << true << "Remote.bin" << 0 << 0 << "Null package !";
        QTest::newRow("main empty") << false << "app.bin" << 0 << 0
                                    << "Invaid package ! Please select the correct upgrade file";
        QTest::newRow("question cancelled") << false << "app.bin" << 64 << 1 << "";
    }

    void refusedBeforeAnythingIsSent()
    {
        QFETCH(bool, remote);
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, answer);
        QFETCH(QString, notice);
        Upgrade up(remote);
        QVERIFY(up.rig.waitLoaded(1));
        // Loading the device has already produced packets and perhaps notices; they are dropped so
        // that the checks below see only what the upgrade attempt causes.
        up.rig.sim.clearPackets();
        up.rig.user.notices.clear();
        // The queued answer goes before the default Ok that start() sets, which is how the last
        // row gets its question cancelled.
        up.rig.user.answers = {answer};
        QVERIFY(!up.start(randomBytes(size, 4), name));
        // Leaves time for a packet sent late, which an immediate count would miss.
        QEventWaiter(200);
        QCOMPARE(up.rig.sim.packetCount(), 0);
        QCOMPARE(up.rig.user.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    void withoutDevice()
    {
        Upgrade up(false);
        QVERIFY(up.rig.waitLoaded(1));
        up.rig.sim.remove();
        // The removal reaches the device object through the event loop, so the test polls until it
        // shows. The object itself stays, and the upgrade called on it must fail at the reset, its
        // first step that needs the device.
        QTRY_VERIFY(!up.rig.device()->isConnected());
        QVERIFY(!up.start(randomBytes(64, 5), "app.bin"));
        QCOMPARE(up.rig.user.texts().last(), QString("Reset DSP failed !"));
    }
};

QTEST_MAIN(TestFirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
