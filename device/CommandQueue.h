#pragma once

#include "device/CmdRecord.h"
#include "device/ParamCommand.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

// One device object's command queue, and the program-wide state every queue shares: the
// record counter, the records not yet carried out and the busy flag that lets one runner
// at a time use the link, whichever device it belongs to.
//
// A setter's record that is still queued gives way to a newer one for the same target,
// which the setter names with its command (see append()), so a drag that outruns the
// link ends with the device in the dragged state instead of replaying every step. GUI
// thread only; the runner and wait() nest event loops, so any call here may come back
// in while a record is on the link.
class CommandQueue
{
public:
    // What the queue needs of its device object: whether a port is held, the waiting
    // write of one record (true when the device took it), and a run request posted
    // back to the object (the runner starts from the event loop, never from a setter).
    struct Link
    {
        std::function<bool()> canSend;
        std::function<bool(const CmdRecord&)> write;
        std::function<void()> requestRun;
        // A record that nobody waits for was given up: true when it is to go out again.
        // Empty: none is.
        std::function<bool(const CmdRecord&)> sendAgain;
    };

    enum Waiting { NotWaited, Waited };

    explicit CommandQueue(Link link);
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Queues a record and requests a run. A record that nobody waits for, with a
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
    // no runner (of any queue) is busy.
    void run();
    // The engine announced the end of a waiting write of `cmd` sent through this queue.
    void writeEnded(CmdCode cmd, bool ok);
    // Every queued record ends with false and leaves the queue.
    void failAll();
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
    };

    static void finish(const std::shared_ptr<CmdRecord>& record, bool ok);
    // A given-up record back at the head of the queue, as a new record, unless a newer
    // one for the same target is queued and carries its state anyway.
    void requeueFront(const Entry& entry);
    void supersede(CmdCode cmd, const CommandTarget& target);

    Link m_link;
    QList<Entry> m_records;
    // Expires with the queue: a runner back from its nested wait checks it before
    // touching anything of this object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
