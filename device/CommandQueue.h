#pragma once

#include "device/CmdRecord.h"
#include "device/ParamCommand.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

// One device object's command queue, and the program-wide state every queue shares: the
// record counter, the records not yet carried out and the busy flag that lets one runner
// at a time use the link, whichever device it belongs to.
//
// A setter's record that is still queued gives way to a newer one for the same target,
// which the setter names with its command (see append()), so a drag that outruns the
// link ends with the device in the dragged state instead of replaying every step. A
// record that nobody waits for may go out again when its write failed, as often as
// Timing::ResendRules allow, if its device object says so (Link::sendAgain), and only
// while it is still the newest record for its code and target and the device still
// plays what was set before it: a newer record queued or sent meanwhile, or a scene
// recalled over it (a recall or reset going out, or liveValuesReplaced()), ends it for
// good. GUI thread only; the runner and wait() nest event loops, so any call here may
// come back in while a record is on the link. Once the program's end has begun nothing
// is queued, sent or waited for.
class CommandQueue
{
public:
    // What the queue needs of its device object: whether a port is held, the waiting
    // write of one record (how it ended), and a run request posted back to the object
    // (the runner starts from the event loop, never from a setter).
    struct Link
    {
        std::function<bool()> canSend;
        std::function<RequestOutcome(const CmdRecord&)> write;
        std::function<void()> requestRun;
        // A record that nobody waits for was given up or cut off: true when the device
        // object would have it go out again. Empty: none is.
        std::function<bool(const CmdRecord&)> sendAgain;
    };

    enum Waiting { NotWaited, Waited };

    explicit CommandQueue(Link link);
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Queues a record and requests a run (once the program's end has begun, the record
    // comes back ended with false). A record that nobody waits for, with a
    // replaceable target, replaces the last queued record of the same code and target,
    // unless a waited-for record, or another command for the same channel (or for no
    // channel), was queued after that one: the older record is dropped and the new one
    // goes to the back. Records already on the link are not in the queue and are never
    // recalled.
    std::shared_ptr<CmdRecord> append(CmdCode cmd, const void* data, int len, Waiting waiting,
                                      const CommandTarget& target = CommandTarget());
    // Waits in a loop of its own until the record is carried out or given up; its result.
    static bool wait(const std::shared_ptr<CmdRecord>& record);

    // The runner: sends queued records one by one while this queue's link can send and
    // no runner (of any queue) is busy. A record that may go out again goes back into
    // the queue at its turn (requeue()); nothing goes out again without a write's wait
    // in between.
    void run();
    // The engine announced the end of a waiting write of `cmd` sent through this queue.
    void writeEnded(CmdCode cmd, bool ok);
    // Every queued record ends with false and leaves the queue; nothing sent before goes
    // out again.
    void failAll();
    // The device's live values were replaced as a whole (a firmware upgrade; a scene
    // recall or a factory reset calls it as it goes out): what the device was told before
    // no longer stands, so no record sent so far goes out again, and those waiting to go
    // out again leave the queue.
    void liveValuesReplaced();
    int size() const { return m_records.size(); }

    static int pendingCount();
    static bool isBusy();
    // A run request that came while another runner was busy was used up: every queue
    // still holding records, and able to send, gets a new one.
    static void requestWaitingRuns();

private:
    struct Entry
    {
        std::shared_ptr<CmdRecord> record;
        CommandTarget target;
        // The record's id as the setter queued it, kept by every resend of it, and the
        // live values it was set on (those the device held as it first went out).
        int origin = 0;
        int era = 0;
        // Times it went out again, after a give-up and after a cut-off.
        int givenUpResends = 0;
        int cutOffResends = 0;

        bool isResend() const { return givenUpResends + cutOffResends > 0; }
    };
    // What a record sets: its code and target.
    struct Setting
    {
        CmdCode cmd = 0;
        CommandTarget target;
        bool operator==(const Setting& o) const { return cmd == o.cmd && target == o.target; }
    };
    friend uint qHash(const Setting& setting, uint seed);

    static void finish(const std::shared_ptr<CmdRecord>& record, bool ok);
    // After a failed write of `entry` that nobody waits for: back into the queue when
    // the rules and the device object allow it, else dropped.
    void sendAgainLater(Entry entry, RequestOutcome outcome);
    // The record back in the queue, as a new record, in front of the first queued record
    // that it may not pass.
    void requeue(const Entry& entry);
    void supersede(CmdCode cmd, const CommandTarget& target);
    // Whether a record for `later` may go out before an older one for `earlier`: both
    // for channels, and not the same one.
    static bool independent(const CommandTarget& earlier, const CommandTarget& later);

    // Whether nothing newer was set on what `entry` sets since it was queued.
    bool isNewest(const Entry& entry) const;

    Link m_link;
    QList<Entry> m_records;
    // The origin of the newest record queued for each setting since the queue last
    // emptied for good (failAll()); a count of the times the live values were replaced.
    QHash<Setting, int> m_newest;
    int m_era = 0;
    // Expires with the queue: a runner back from its nested wait checks it before
    // touching anything of this object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
