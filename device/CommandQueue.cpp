#include "device/CommandQueue.h"

#include "device/CmdCodes.h"
#include "device/ProgramEnd.h"
#include "device/Timing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QHashFunctions>
#include <QtDebug>

#include <iterator>

namespace {

int s_recordCounter = 0;
QHash<int, std::shared_ptr<CmdRecord>> s_pending;
bool s_busy = false;
// The record on the link right now, and the queue that sent it.
std::shared_ptr<CmdRecord> s_inFlight;
CommandQueue* s_inFlightQueue = nullptr;
// Every queue alive (tests build device objects beside the program's two).
QList<CommandQueue*> s_queues;

} // namespace

uint qHash(const CommandQueue::Setting& setting, uint seed)
{
    const CommandTarget& t = setting.target;
    const int words[] = {int(setting.cmd), int(t.replaceable), t.channel, t.part[0], t.part[1]};
    return qHashRange(std::begin(words), std::end(words), seed);
}

CommandQueue::CommandQueue(Link link)
    : m_link(std::move(link))
{
    s_queues.append(this);
}

CommandQueue::~CommandQueue()
{
    failAll();
    s_queues.removeAll(this);
    if (s_inFlightQueue == this)
        s_inFlightQueue = nullptr;
}

std::shared_ptr<CmdRecord> CommandQueue::append(CmdCode cmd, const void* data, int len, Waiting waiting,
                                                const CommandTarget& target)
{
    auto record = std::make_shared<CmdRecord>();
    if (data && len > 0)
        record->data = QByteArray(static_cast<const char*>(data), len);
    record->cmd = cmd;
    record->id = s_recordCounter++;
    record->waited = waiting == Waited;
    if (ProgramEnd::hasBegun()) {
        record->done = true;
        return record;
    }
    // Whatever cannot be replaced counts as a command for no channel: nothing passes it.
    const CommandTarget kept = target.replaceable ? target : CommandTarget();
    if (!record->waited && kept.replaceable)
        supersede(cmd, kept);
    s_pending.insert(record->id, record);
    m_newest.insert({cmd, kept}, record->id);
    m_records.append({record, kept, record->id, m_era});
    if (m_link.requestRun)
        m_link.requestRun();
    return record;
}

// Looks back from the newest record: the first one that the newer record may not
// pass ends the search, the first one with the same target is dropped.
void CommandQueue::supersede(CmdCode cmd, const CommandTarget& target)
{
    for (int i = m_records.size() - 1; i >= 0; --i) {
        const Entry& e = m_records.at(i);
        if (e.target.replaceable && !e.record->waited && e.record->cmd == cmd && e.target == target) {
            const std::shared_ptr<CmdRecord> old = e.record;
            m_records.removeAt(i);
            // Superseded, not failed: its effect arrives with the newer record.
            old->done = true;
            old->result = true;
            s_pending.remove(old->id);
            return;
        }
        if (e.record->waited || !independent(e.target, target))
            return;
    }
}

bool CommandQueue::independent(const CommandTarget& earlier, const CommandTarget& later)
{
    return earlier.channel >= 0 && later.channel >= 0 && earlier.channel != later.channel;
}

bool CommandQueue::wait(const std::shared_ptr<CmdRecord>& record)
{
    // No polling: the record's end quits this loop. When this is entered while a
    // runner further down the stack waits for its answer, the engine's end
    // announcement (not the runner's return) frees the link for the runner started
    // from inside this wait.
    if (!record->done && !ProgramEnd::hasBegun()) {
        QEventLoop loop;
        record->waiter = &loop;
        loop.exec();
        record->waiter = nullptr;
        // Only the application's exit ends the loop before the record has ended.
        if (!record->done)
            ProgramEnd::begin();
    }
    return record->done && record->result;
}

void CommandQueue::run()
{
    const std::weak_ptr<int> alive = m_alive;
    while (!s_busy && !m_records.isEmpty() && m_link.canSend && m_link.canSend()) {
        if (ProgramEnd::hasBegun()) {
            failAll();
            return;
        }
        s_busy = true;
        Entry entry = m_records.takeFirst();
        const std::shared_ptr<CmdRecord> record = entry.record;
        // A recall or a reset replaces the live values as it goes out: its answer may be
        // lost after the device acted. A record is set on the values the device holds as
        // it first goes out, so one queued behind a recall is set on the recalled scene.
        if (Cmd::replacesLiveValues(record->cmd))
            liveValuesReplaced();
        if (!entry.isResend())
            entry.era = m_era;
        s_inFlight = record;
        s_inFlightQueue = this;
        const RequestOutcome outcome = m_link.write(*record);
        // Normally the engine's end announcement has finished the record already; a
        // write that never started (a collision, a packet that could not be built)
        // ends here.
        finish(record, outcome == RequestOutcome::Completed);
        if (alive.expired())
            return;
        if (outcome != RequestOutcome::Completed && !record->waited)
            sendAgainLater(entry, outcome);
    }
}

void CommandQueue::writeEnded(CmdCode cmd, bool ok)
{
    if (s_inFlight && s_inFlightQueue == this && s_inFlight->cmd == cmd)
        finish(s_inFlight, ok);
}

void CommandQueue::finish(const std::shared_ptr<CmdRecord>& record, bool ok)
{
    if (record->done)
        return;
    record->done = true;
    record->result = ok;
    s_pending.remove(record->id);
    if (record->waiter)
        record->waiter->quit();
    if (s_inFlight == record) {
        s_inFlight.reset();
        s_inFlightQueue = nullptr;
        s_busy = false;
        requestWaitingRuns();
    }
}

// Only a write that went out and failed goes again, and no more often than the rules
// say: a device that never answers one record must not hold every later edit back, nor
// get it again for as long as the program runs. The decision falls when the write's
// call returns, which may be long after: the nested loops it waited in run menus,
// questions and flows, and other runners that send newer records meanwhile.
void CommandQueue::sendAgainLater(Entry entry, RequestOutcome outcome)
{
    const bool givenUp = outcome == RequestOutcome::GivenUp;
    if ((!givenUp && outcome != RequestOutcome::CutOff) || ProgramEnd::hasBegun() || !m_link.sendAgain
        || !m_link.sendAgain(*entry.record))
        return;
    if (entry.era != m_era) {
        qInfo("command %#x not sent again: a scene recall, a reset or an upgrade replaced the device's values since",
              entry.record->cmd);
        return;
    }
    if (!isNewest(entry)) {
        qInfo("command %#x not sent again: a newer value for its setting was set since", entry.record->cmd);
        return;
    }
    int& used = givenUp ? entry.givenUpResends : entry.cutOffResends;
    if (used >= Timing::resends(givenUp ? Timing::Resend::GivenUpRecord : Timing::Resend::CutOffRecord)) {
        qWarning("command %#x dropped: %s again %d time(s) without an answer", entry.record->cmd,
                 givenUp ? "given up" : "cut off", used);
        return;
    }
    ++used;
    requeue(entry);
}

// The records queued behind it were set later. Those that touch what it sets (the same
// channel, no channel, or a record somebody waits for) must reach the device after it;
// edits of other channels need not wait behind its resends.
void CommandQueue::requeue(const Entry& entry)
{
    int at = 0;
    while (at < m_records.size() && !m_records.at(at).record->waited
           && independent(entry.target, m_records.at(at).target))
        ++at;
    Entry again = entry;
    again.record = std::make_shared<CmdRecord>();
    again.record->data = entry.record->data;
    again.record->cmd = entry.record->cmd;
    again.record->id = s_recordCounter++;
    s_pending.insert(again.record->id, again.record);
    m_records.insert(at, again);
}

bool CommandQueue::isNewest(const Entry& entry) const
{
    return m_newest.value({entry.record->cmd, entry.target}, -1) == entry.origin;
}

void CommandQueue::failAll()
{
    const QList<Entry> queued = m_records;
    m_records.clear();
    m_newest.clear();
    for (const Entry& e : queued)
        finish(e.record, false);
}

void CommandQueue::liveValuesReplaced()
{
    ++m_era;
    QList<Entry> dropped;
    for (int i = m_records.size() - 1; i >= 0; --i)
        if (m_records.at(i).isResend())
            dropped.append(m_records.takeAt(i));
    for (const Entry& e : dropped)
        finish(e.record, false);
}

int CommandQueue::pendingCount() { return s_pending.size(); }

bool CommandQueue::isBusy() { return s_busy; }

void CommandQueue::requestWaitingRuns()
{
    for (CommandQueue* q : s_queues) {
        if (!q->m_records.isEmpty() && q->m_link.canSend && q->m_link.canSend() && q->m_link.requestRun)
            q->m_link.requestRun();
    }
}
