#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DeviceSession.h"
#include "device/FamilyLayout.h"
#include "device/FamilyParams.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"
#include "support/device/ScriptedUser.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/TestTiming.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

constexpr int Patience = DeviceRig::Patience;

// The shortest real span a coarse timer armed with `nominal` (Timing::ms) may take: it
// fires up to 5 % early, and the clocks round to a millisecond.
qint64 shortest(int nominal) { return Timing::ms(nominal) * 95 / 100 - 1; }

const QString ReadFailed = QStringLiteral("Read data failed !");
const QString WriteFailed = QStringLiteral("Write data failed !");

// A session with the test as its device object: a request engine of its own on the
// simulated device, a load of the live block (the status block on 0x0102) in one read,
// and the engine's answers, failures and silence handed to the session as the device
// object hands them. The queue is a number the test sets.
struct SessionRig
{
    explicit SessionRig(int pid)
        : sim(pid)
        , state(sim, pid == 0x0103 ? SimDspState::Sixteen : SimDspState::Twelve)
        , layout(pid == 0x0103 ? FamilyLayout::i16o16() : FamilyLayout::i8o12())
        , session(layout.productIdList(), {[this] { return &transfer; }, [this] { ++portChanges; }, [this] { load(); },
                                           [this] { return queued; }, [this] { ++queueFailures; }})
    {
        sim.install();
        QObject::connect(&transfer, &DataTransfer::dataRecieved, &transfer,
                         [this](CmdCode cmd, const UCharBuffer& data, uint) { answer(cmd, data); });
        QObject::connect(&transfer, &DataTransfer::readFailed, &transfer, [this](CmdCode cmd) {
            ++readFailures;
            sinceFailure.start();
            session.readFailed(cmd);
            // A removal comes from the event loop, here while the next try waits.
            if (closeOnReadFailure)
                QTimer::singleShot(0, &transfer, [this] { session.close(); });
        });
        QObject::connect(&transfer, &DataTransfer::writeFailed, &transfer,
                         [this](CmdCode cmd) { session.writeFailed(cmd); });
        QObject::connect(&transfer, &DataTransfer::deaded, &transfer, [this] { session.restartLink(); });
    }

    ~SessionRig()
    {
        session.close();
        sim.uninstall();
    }

    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    void load()
    {
        ++loads;
        if (sinceFailure.isValid())
            retryGaps << sinceFailure.elapsed();
        else if (loads == 1 && sinceIdentified.isValid())
            loadAfterIdentified = sinceIdentified.elapsed();
        const bool chunked = session.portPid() == FamilyLayout::PidI8O12Chunked;
        session.startRead(chunked ? Cmd::CmdStatus : Cmd::CmdReadParams,
                          chunked ? state.statusSize() : state.liveSize(), Timing::CmdTimeout);
    }

    void answer(CmdCode cmd, const UCharBuffer& data)
    {
        switch (cmd) {
        case Cmd::CmdReadDevInfo:
            identifiedAt = sinceOpen.elapsed();
            if (session.takeDevInfo(data.data(), int(data.size())) == DeviceSession::Identity::Accepted) {
                ++identified;
                sinceIdentified.start();
                session.scheduleLoad(Timing::LoadDelay);
            }
            break;
        case Cmd::CmdReadParams:
        case Cmd::CmdStatus:
            quietLoads << session.isQuietLoad();
            session.loadEnded(true);
            break;
        default: break;
        }
    }

    void open()
    {
        sinceOpen.start();
        session.open();
    }

    bool waitLoaded(int n = 1)
    {
        return DeviceRig::waitFor([&] { return quietLoads.size() >= n; });
    }

    bool waitIdle()
    {
        return DeviceRig::waitFor([&] { return transfer.pendingCount() == 0; });
    }

    // Opened, identified and loaded, with nothing left on the link.
    bool openLoaded()
    {
        open();
        return waitLoaded() && waitIdle();
    }

    // One parameter write on the link, as the queue runner sends a record.
    bool write()
    {
        FamilyParams params(layout);
        const ParamCommand command = params.setChnDelay(2, 3.5);
        const bool ok = transfer.writeSync(command.code, command.payload.constData(), command.payload.size(), false,
                                           Timing::CmdTimeout);
        session.writeEnded(ok);
        return ok;
    }

    SimDevice sim;
    SimDspState state;
    ScriptedUser user;
    const FamilyLayout& layout;
    DataTransfer transfer;
    int queued = 0;
    int portChanges = 0;
    int queueFailures = 0;
    int loads = 0;          // the family's load started (first tries and retries)
    QList<bool> quietLoads; // each load that ended, quiet or not
    int identified = 0;
    int readFailures = 0;
    bool closeOnReadFailure = false;
    qint64 identifiedAt = -1;        // ms from open() to the identification's answer
    qint64 loadAfterIdentified = -1; // ms from that answer to the first load
    QElapsedTimer sinceOpen;
    QElapsedTimer sinceIdentified;
    QElapsedTimer sinceFailure;
    QList<qint64> retryGaps; // ms from a failed try to the next one
    DeviceSession session;
};

} // namespace

// The port's life on its own, with the test as the device object: when each step of
// open, identification, load, retry and read-back starts, and what the session asks of
// its device object.
class TestDeviceSession : public QObject
{
    Q_OBJECT

    // Whether each product id's load reads its live block back after a fault.
    static void readBackRows()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("readBack");
        QTest::newRow("16 outputs, 0x0103") << 0x0103 << true;
        QTest::newRow("12 outputs, 0x0101") << 0x0101 << true;
        QTest::newRow("12 outputs in parts, 0x0102") << 0x0102 << false;
    }

private slots:
    void initTestCase()
    {
        registerDeviceMetaTypes();
        Timing::setScale(DeviceRig::TimeScale);
        Timing::setLimitScale(DeviceRig::LimitScale);
    }

    void cleanup()
    {
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    // The port opens at once; the identification waits IdentifyDelay, the load LoadDelay
    // after the identification's answer; each runs once.
    void identifiesThenLoadsAfterTheirDelays_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("16 outputs, 0x0103") << 0x0103;
        QTest::newRow("12 outputs, 0x0101") << 0x0101;
        QTest::newRow("12 outputs in parts, 0x0102") << 0x0102;
    }
    void identifiesThenLoadsAfterTheirDelays()
    {
        QFETCH(int, pid);
        SessionRig rig(pid);
        rig.open();
        QVERIFY(rig.session.hasPort());
        QCOMPARE(rig.session.portPid(), pid);
        QCOMPARE(rig.portChanges, 1);
        QCOMPARE(rig.user.closes, 1); // a plug-in closes the notice on screen
        QVERIFY(!rig.session.isDevInfoValid());
        QVERIFY(!rig.session.isParamLoaded());

        QVERIFY(DeviceRig::waitFor([&] { return rig.identified == 1; }));
        QVERIFY2(rig.identifiedAt >= shortest(Timing::IdentifyDelay),
                 qPrintable(QString("identified %1 ms after the open").arg(rig.identifiedAt)));
        QVERIFY(rig.session.isDevInfoValid());
        QCOMPARE(rig.session.devInfo().version, DevInfo::AcceptedVersion);
        QVERIFY(rig.waitLoaded());
        QVERIFY2(rig.loadAfterIdentified >= shortest(Timing::LoadDelay),
                 qPrintable(QString("load %1 ms after the identification").arg(rig.loadAfterIdentified)));
        QCOMPARE(rig.quietLoads, QList<bool>({false}));
        QVERIFY(rig.session.isParamLoaded());

        QVERIFY(rig.waitIdle());
        passTimers(Timing::IdentifyDelay + Timing::LoadDelay);
        QCOMPARE(rig.sim.packetCount(Cmd::CmdReadDevInfo), 1);
        QCOMPARE(rig.loads, 1);
        QCOMPARE(rig.queueFailures, 0);
        QVERIFY(rig.user.texts().isEmpty());
    }

    // A failed try of the load is followed by the next one LoadDelay later, until the
    // tries run out; the user hears of the failure once, at the end. A removal while the
    // next try waits ends the load without it.
    void failedLoadTriedAgainAfterItsDelay_data()
    {
        QTest::addColumn<int>("failedTries");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("loads");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("one try failed") << 1 << false << 2 << true;
        QTest::newRow("every try failed") << 1 + Timing::LoadRetries << false << 1 + Timing::LoadRetries << false;
        QTest::newRow("removed before the next try") << 1 << true << 1 << false;
    }
    void failedLoadTriedAgainAfterItsDelay()
    {
        QFETCH(int, failedTries);
        QFETCH(bool, removed);
        QFETCH(int, loads);
        QFETCH(bool, loaded);
        SessionRig rig(0x0101);
        // Each failed try's first packet goes unanswered through all its resends.
        rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdReadParams, 0,
                          failedTries * (1 + Timing::resends(Timing::Resend::LostAnswer))});
        rig.closeOnReadFailure = removed;
        rig.open();
        QVERIFY(DeviceRig::waitFor([&] { return rig.readFailures == failedTries; }, Patience * failedTries));
        if (loaded)
            QVERIFY(rig.waitLoaded());
        QVERIFY(rig.waitIdle());
        passTimers(Timing::LoadDelay); // a further try would have started by now
        QCOMPARE(rig.loads, loads);
        QCOMPARE(rig.readFailures, failedTries);
        QCOMPARE(rig.session.isParamLoaded(), loaded);
        QVERIFY(!rig.session.mayRetryLoad());
        QCOMPARE(rig.retryGaps.size(), loads - 1);
        for (qint64 gap : rig.retryGaps)
            QVERIFY2(gap >= shortest(Timing::LoadDelay), qPrintable(QString("tried again after %1 ms").arg(gap)));
        const bool gaveUp = !loaded && !removed;
        QCOMPARE(rig.user.texts(), gaveUp ? QStringList({ReadFailed}) : QStringList());
        QCOMPARE(rig.session.hasPort(), !removed);
        QCOMPARE(rig.queueFailures, removed ? 1 : 0);
    }

    // Without a device the open is tried PortOpenAttempts times, PortOpenRetryDelay
    // apart; a device that arrives meanwhile is found by the next attempt. After the
    // last attempt the records queued for the port end, and nothing is tried again.
    void openTriedAgainOnItsTimer_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::newRow("device arrives after the first attempt") << true;
        QTest::newRow("no device") << false;
    }
    void openTriedAgainOnItsTimer()
    {
        QFETCH(bool, arrives);
        SessionRig rig(0x0103);
        rig.sim.remove();
        rig.open();
        QVERIFY(!rig.session.hasPort());
        QCOMPARE(rig.portChanges, 0);
        if (arrives) {
            rig.sim.attach();
            QVERIFY(DeviceRig::waitFor([&] { return rig.session.hasPort(); }));
            const qint64 openedAt = rig.sinceOpen.elapsed();
            QVERIFY2(openedAt >= shortest(Timing::PortOpenRetryDelay),
                     qPrintable(QString("opened %1 ms after the first attempt").arg(openedAt)));
            QCOMPARE(rig.portChanges, 1);
            QCOMPARE(rig.queueFailures, 0);
            QVERIFY(DeviceRig::waitFor([&] { return rig.identified == 1; }));
            return;
        }
        QVERIFY(DeviceRig::waitFor([&] { return rig.queueFailures > 0; }));
        const qint64 gaveUpAt = rig.sinceOpen.elapsed();
        QVERIFY2(gaveUpAt >= (Timing::PortOpenAttempts - 1) * shortest(Timing::PortOpenRetryDelay),
                 qPrintable(QString("gave up %1 ms after the first attempt").arg(gaveUpAt)));
        rig.sim.attach();
        passTimers(Timing::PortOpenRetryDelay); // a fourth attempt would have found it
        QVERIFY(!rig.session.hasPort());
        QCOMPARE(rig.queueFailures, 1);
        QCOMPARE(rig.portChanges, 0);
        QCOMPARE(rig.sim.openCount(), 0);
    }

    // A given-up parameter write is told once per burst. A device whose load reads its
    // live block is then read back quietly, once the queue has run dry; the chunked
    // 12-output device is not (its load would read a stored scene), but gets its writes
    // again, and a write that lands with the queue dry ends the burst.
    void givenUpWriteReadBackWhenQueueIdle_data() { readBackRows(); }
    void givenUpWriteReadBackWhenQueueIdle()
    {
        QFETCH(int, pid);
        QFETCH(bool, readBack);
        SessionRig rig(pid);
        QVERIFY(rig.openLoaded());
        QCOMPARE(rig.session.sendsAgain(Cmd::CmdSetChannel), !readBack);
        QVERIFY(!rig.session.sendsAgain(Cmd::CmdReadParams));

        // Two records given up with one more still queued.
        const int perWrite = 1 + Timing::resends(Timing::Resend::LostAnswer);
        rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, 2 * perWrite});
        rig.queued = 2;
        QVERIFY(!rig.write());
        rig.queued = 1;
        QVERIFY(!rig.write());
        QCOMPARE(rig.user.texts(), QStringList({WriteFailed}));
        QCOMPARE(rig.session.isReadBackWanted(), readBack);
        passTimers(0);
        QCOMPARE(rig.loads, 1);

        // The last record lands: the queue is dry.
        rig.queued = 0;
        QVERIFY(rig.write());
        QVERIFY(!rig.session.isReadBackWanted());
        if (readBack) {
            QVERIFY(rig.waitLoaded(2));
            QCOMPARE(rig.quietLoads, QList<bool>({false, true}));
        }
        QVERIFY(rig.waitIdle());
        passTimers(Timing::LoadDelay);
        QCOMPARE(rig.loads, readBack ? 2 : 1);
        QVERIFY(rig.session.isParamLoaded());

        // Either way the burst is over: the next failure is news.
        rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, perWrite});
        rig.queued = 1;
        QVERIFY(!rig.write());
        QCOMPARE(rig.user.texts(), QStringList({WriteFailed, WriteFailed}));
        QCOMPARE(rig.sim.packetCount(Cmd::CmdReadDevInfo), 1);
    }

    // A silent link is restarted. The loaded device is kept: its port is handed over
    // again, nothing is identified, and the parameters stay loaded. A device whose load
    // reads its live block is read back quietly once the records queued meanwhile went
    // out; the chunked 12-output device loads nothing.
    void restartKeepsLoadedDevice_data() { readBackRows(); }
    void restartKeepsLoadedDevice()
    {
        QFETCH(int, pid);
        QFETCH(bool, readBack);
        SessionRig rig(pid);
        QVERIFY(rig.openLoaded());
        const int opens = rig.sim.openCount();
        const int closes = rig.user.closes;

        rig.queued = 1;
        emit rig.transfer.deaded();
        QVERIFY(rig.session.hasPort());
        QCOMPARE(rig.sim.openCount(), opens + 1);
        QCOMPARE(rig.portChanges, 2);
        QVERIFY(rig.session.isParamLoaded());
        QCOMPARE(rig.session.isReadBackWanted(), readBack);
        passTimers(0);
        QCOMPARE(rig.loads, 1); // the queued record goes first

        rig.queued = 0;
        QVERIFY(rig.write());
        if (readBack)
            QVERIFY(rig.waitLoaded(2));
        QVERIFY(rig.waitIdle());
        passTimers(Timing::IdentifyDelay + Timing::LoadDelay);
        QCOMPARE(rig.sim.packetCount(Cmd::CmdReadDevInfo), 1);
        QCOMPARE(rig.identified, 1);
        QCOMPARE(rig.loads, readBack ? 2 : 1);
        QCOMPARE(rig.quietLoads, readBack ? QList<bool>({false, true}) : QList<bool>({false}));
        QVERIFY(rig.session.isParamLoaded());
        QCOMPARE(rig.user.closes, closes);
        QCOMPARE(rig.queueFailures, 0);
    }

    // While an upgrade runs, a port that opens is handed over but not identified, and
    // neither identification nor load reads anything. Once the watchdog runs out the
    // flow finds the flag set and the user is told; the upgrade's end clears it.
    void upgradeHoldsIdentificationAndRunsWatchdog()
    {
        SessionRig rig(0x0103);
        rig.session.beginUpgrade();
        QVERIFY(rig.session.isUpgrading());
        rig.open();
        QVERIFY(rig.session.hasPort());
        QCOMPARE(rig.portChanges, 1);
        QCOMPARE(rig.user.closes, 0); // the upgrade's notice stays
        passTimers(Timing::IdentifyDelay);
        QCOMPARE(rig.sim.packetCount(Cmd::CmdReadDevInfo), 0);
        rig.session.identify();
        rig.session.load();
        QCOMPARE(rig.loads, 1); // the family's load is asked, and reads nothing
        QCOMPARE(rig.sim.packetCount(), 0);
        rig.session.endUpgrade();
        rig.user.notices.clear();

        const TimingScope shortWatchdog(DeviceRig::TimeScale, 0.02);
        QElapsedTimer sinceStep;
        rig.session.beginUpgrade();
        sinceStep.start();
        QVERIFY(!rig.session.isUpgradeTimedOut());
        QVERIFY(DeviceRig::waitFor([&] { return rig.session.isUpgradeTimedOut(); }));
        const qint64 ranOutAfter = sinceStep.elapsed();
        QVERIFY2(ranOutAfter >= Timing::limit(Timing::UpgradeWatchdog) * 95 / 100 - 1,
                 qPrintable(QString("watchdog ran out %1 ms after the step").arg(ranOutAfter)));
        QCOMPARE(
            rig.user.texts(),
            QStringList({QStringLiteral("Upgrade timeout, please re-plug the USB, and then try to upgrade again!")}));
        rig.session.endUpgrade();
        QVERIFY(!rig.session.isUpgrading());
        QVERIFY(!rig.session.isUpgradeTimedOut());
    }
};

QTEST_GUILESS_MAIN(TestDeviceSession)
#include "tst_devicesession.moc"
