#pragma once

// Every interval of the device layer and the shell, in milliseconds, in one place.
// The program runs them as they stand; tests may shrink them all with setScale()
// so that a time-out or watchdog test takes milliseconds instead of seconds, and scale
// the time-outs apart from the pauses (setLimitScale()) so that a round trip of a
// sanitizer build on a loaded machine stays far inside them.
namespace Timing {

// Link worker
// The reader reads an answer as it arrives: while answers are awaited it reads back to
// back, each read blocking for at most ReadTimeout, and rests otherwise (AnswerWatch).
// PollInterval is no reader's period any more: it is how often the engine looks again
// while the worker has yet to prove an answer lost (see ChunkWaitFloorUs), and the pace
// of the old 2 ms poll that the benchmarks measure against.
constexpr int PollInterval = 2;
constexpr int ReadTimeout = 1;         // one HID read waits at most this long
constexpr int HeartbeatInterval = 100; // worker proves it is alive, while it has a port
// The reader watches the port for answers while its engine waits for one, and for this
// long after the last report written (a device speaks only when spoken to); otherwise
// it rests, so an idle program does not wake up hundreds of times a second. Whatever
// reaches the port while it rests answers nothing pending: it is dropped before the
// next report goes out, never taken for that report's answer.
constexpr int AnswerWatch = 200;
// Request engine
constexpr int WatchdogCheck = 200;    // GUI thread looks at the last heartbeat
constexpr int WatchdogSilence = 4000; // silence after which a link is declared dead
constexpr int ThreadStopWait = 1000;  // wait for a stopping worker thread
constexpr int CmdTimeout = 1000;      // per-packet time-out of ordinary commands
constexpr int LoadTimeout16 = 5000;   // 16-output parameter load, per packet
constexpr int LoadTimeout12 = 3000;   // 12-output loads, per packet
constexpr int UpgradeDataTimeout = 3000;
constexpr int SweepDataTimeout = 100;
// Once a device has answered a chunk of a read, a later chunk's answer is waited for
// ChunkWaitFactor x the transfer's recent round trips (the slowest of them, forgotten
// by an eighth of the difference per faster trip, so one slow moment does not
// lengthen every wait after it; the first chunk's own until a later one is measured),
// at least ChunkWaitFloorUs and at most the request's time-out. A first chunk waits so
// for the slowest recent start of a transfer of its code seen on the link (a device may
// take long to start one), the whole time-out until one was seen; so does a part
// selection, which the device may get twice. Each resend of a chunk waits twice as long
// as the one before; once those short resends are used up the wait is the whole
// time-out. Other writes always wait the whole time-out.
// Microseconds. Near the end of such a wait the worker looks at the port without
// blocking, so a silence shorter than one read's time-out is told apart too.
constexpr int ChunkWaitFloorUs = 250;
constexpr int ChunkWaitFactor = 4;

// How often at most a packet or a queued record goes out again, one row per kind, with
// when it goes and what becomes of it once its resends are used up. The request engine,
// the command queue and the sweep take their counts from here and nowhere else.
enum class Resend {
    LostAnswer,      // a packet whose answer did not come in its time-out
    LostPacedAnswer, // a read chunk or part selection whose answer did not come at the link's pace
    DamagedAnswer,   // a packet answered with a damaged report (length, checksum, a chunk count of 0)
    // A queued write that nobody waits for, given up on its time-outs, on a device whose
    // load reads a stored scene (no read-back can show what it plays).
    GivenUpRecord,
    // A queued write that a flow of the program cut off (load, identification, link
    // restart, scene or firmware flow), on such a device.
    CutOffRecord,
    SweepBlock, // a sweep block that came damaged
};
struct ResendRule
{
    Resend what;
    int times;
};
// Twenty damaged answers in a row, each read as it arrives, are a few milliseconds of
// nothing but garbage: no bus glitch lasts that long, and a device that only sends
// garbage fails the request instead of keeping it forever. A record given up is sent
// in two more rounds of its request's tries: a device that took none of nine packets
// is not going to, and the edits behind it must reach the device.
constexpr ResendRule ResendRules[] = {
    // Sent again after its whole time-out; when the last resend's time-out runs out too,
    // the request ends with false.
    {Resend::LostAnswer, 2},
    // Sent again after a wait at the link's pace, doubled at each resend; the last resend
    // is waited for the whole time-out, after which the request ends with false.
    {Resend::LostPacedAnswer, 4},
    // Sent again as soon as the damaged answer is read; one more damaged answer after the
    // last resend ends the request with false.
    {Resend::DamagedAnswer, 20},
    // Queued again, before the first later record that touches what it sets; given up
    // once more after the last resend, it is dropped and the page keeps the user's value.
    {Resend::GivenUpRecord, 2},
    // Queued again once the flow that cut it off has returned; cut off once more, it is
    // dropped and the page keeps the user's value.
    {Resend::CutOffRecord, 1},
    // Read again after SweepBadBlockPause; one more damaged block after the last resend
    // ends the sweep as a failed read does.
    {Resend::SweepBlock, 20},
};
constexpr bool resendRulesInOrder()
{
    int row = 0;
    for (const ResendRule& r : ResendRules)
        if (r.what != Resend(row++))
            return false;
    return true;
}
static_assert(resendRulesInOrder(), "one row per kind of resend, in the order of Resend");
constexpr const ResendRule& resendRule(Resend what) { return ResendRules[int(what)]; }
// How often at most a packet or record of this kind goes out again.
constexpr int resends(Resend what) { return resendRule(what).times; }
// Port
constexpr int PortOpenRetryDelay = 200;
constexpr int PortOpenAttempts = 3;
// Device object
constexpr int IdentifyDelay = 2000;     // port open -> device information read
constexpr int LoadDelay = 500;          // identification -> parameter load; failed load -> next try
constexpr int LoadRetries = 2;          // a failed parameter load is started again this often
constexpr int SubMixReadDelay = 500;    // load -> sub-mix block read
constexpr int ProductModelDelay = 1500; // load -> product model read
constexpr int UpgradeWatchdog = 15000;
// Parameter load and scene transfers
constexpr int LoadNoticeClose = 1000;      // "Loading"/"Reading" notice after 100 %
constexpr int WriteNoticeClose = 2000;     // "Writing" notice after 100 %
constexpr int ChunkReadNoticeClose = 200;  // after the last part of a chunked scene read
constexpr int ScenePartReadPause = 50;     // part selected -> part read (chunked)
constexpr int ScenePartWritePause = 300;   // part selected -> part written (chunked)
constexpr int SceneSelectReadPause = 1000; // scene selected -> image read
constexpr int SceneSelectWritePause = 10;  // scene selected -> image written
// Device scenes and factory reset
constexpr int SceneStepPause = 1000;      // default scene deleted: each step to its successor
constexpr int SceneReloadDelay = 1000;    // successor recalled -> parameter load
constexpr int FactoryResetWait16 = 15000; // reset sent -> device back (16 outputs)
constexpr int FactoryResetWait12 = 12000; // (12 outputs)
constexpr int FactoryResetNotice = 1000;  // success notice -> parameter load
// Firmware upgrade
constexpr int UpgradeStepPause = 1000;   // between the steps of an upgrade
constexpr int UpgradeReadyPoll = 100;    // unanswered ready poll -> next poll
constexpr int RemoteVerifyPause = 2000;  // remote data sent -> verify
constexpr int UpgradeNoticeClose = 2000; // "Sending app" notice after 100 %
constexpr int UpgradeFinalPause = 10000; // the rebooting device re-enumerates meanwhile
constexpr int RemoteUpgradeFinalPause12 = 4000;
// Measurement
constexpr int SpectrumPoll = 50;
constexpr int SweepReveal = 15; // one more sweep point shown to the views
constexpr int SweepStartPause = 200;
constexpr int SweepBadBlockPause = 70;
constexpr int SweepNextBlockPause = 130;
constexpr int TestReadPause = 500; // distance read -> polarity read
constexpr int MeasureNoticeClose = 1000;
// Pages
constexpr int SubMixGroupCheck = 300;     // main source clicked -> sub-mix source checked against its group
constexpr int SlotSaveStep = 20;          // scene slot box: each percent of a save's progress
constexpr int SlotSaveNoticeClose = 1000; // its progress notice after 100 %
constexpr int SlotRecallReload = 3500;    // scene recalled from the slot box -> parameter load
constexpr int SlotDeletePause = 20;       // "Delete sence" notice -> delete sent
// Shell
constexpr int InstanceProbe = 500; // single-instance probe connect wait
constexpr int SecondInstanceWarning = 100;
// Menu flows: pauses that let the user read each step's notice.
constexpr int FlowStepPause = 500;         // "Write data to scene ..." / "Importing ..." -> the write
constexpr int FlowWriteSettle = 2500;      // image written -> its result shown
constexpr int FlowReadPause = 1000;        // a notice before a read, a write to file or a reload
constexpr int FlowFailurePause = 200;      // a failed file write or scene read -> the next step
constexpr int FlowFileWrittenPause = 1500; // one file of a whole set written -> the next scene
constexpr int FlowDeletePause = 20;        // "Deleting default scene ..." -> the delete
// Single import: result -> recall -> reload. The chunked 12-output product and the
// 16-output family take the short pause, the other 12-output product the long one.
constexpr int FlowRefreshShort = 1000;
constexpr int FlowRefreshLong = 2000;

// Scale factor applied by ms(); 1.0 in the program.
void setScale(double scale);
double scale();

// The interval to arm a timer with: nominal * scale, at least 1 ms for a positive
// nominal value; zero and negative values (meaning "no timer") pass unchanged.
int ms(int nominal);

// How long to wait for an answer, a heartbeat or a step of an upgrade before counting
// it as lost: nominal * the limit scale, which follows scale() until set (0 or less
// makes it follow again). One factor for all of them keeps their proportions: a
// watchdog still outlasts the resends it guards.
void setLimitScale(double scale);
double limitScale();    // 0 while it follows scale()
int limit(int nominal); // also for a nominal value in microseconds (ChunkWaitFloorUs)

} // namespace Timing
