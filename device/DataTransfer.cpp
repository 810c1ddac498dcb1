#include "device/DataTransfer.h"

#include "device/CmdCodes.h"
#include "device/DataReader.h"
#include "device/DataWriter.h"
#include "device/HidChangeEvent.h"
#include "device/HidPacket.h"
#include "device/ProgramEnd.h"
#include "device/ReqInfo.h"
#include "device/ThreadHeartBeat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QPointer>
#include <QtDebug>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <limits>

DataTransfer::DataTransfer(QObject* parent)
    : QObject(parent)
{
    startWorker();
    m_lastHeartbeat = QDateTime::currentMSecsSinceEpoch();
    m_silence.start();
    connect(&m_watchdog, &QTimer::timeout, this, &DataTransfer::checkThreadStatus);
    m_watchTimer.setSingleShot(true);
    connect(&m_watchTimer, &QTimer::timeout, this, &DataTransfer::updateWatch);
    // The watchdog and the heartbeat run while the link has a port (setHidPort): a
    // worker without one does no I/O and cannot block, and an idle program without a
    // device should not wake up for them.
}

DataTransfer::~DataTransfer()
{
    m_watchdog.stop();
    clearRequests();
    stopWorker(true);
}

void DataTransfer::startWorker()
{
    // The new worker counts the reports it writes from zero; a pending packet went out
    // through the old one.
    m_posted = 0;
    for (ReqInfo* req : qAsConst(m_pending))
        req->packetNo = 0;
    m_reader = new DataReader(true);
    m_writer = new DataWriter;
    m_heartbeat = new ThreadHeartBeat;
    m_thread = new QThread(this);
    m_writer->setReader(m_reader);
    m_writer->moveToThread(m_thread);
    m_heartbeat->moveToThread(m_thread);
    m_reader->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_reader, &DataReader::startRead, Qt::QueuedConnection);
    connect(m_heartbeat, &ThreadHeartBeat::heartbeat, this, &DataTransfer::onHeartbeat, Qt::QueuedConnection);
    // The worker objects are deleted in their own thread as it finishes, so their
    // timers stop where they were started.
    for (QObject* o :
         {static_cast<QObject*>(m_writer), static_cast<QObject*>(m_reader), static_cast<QObject*>(m_heartbeat)})
        connect(m_thread, &QThread::finished, o, &QObject::deleteLater);
    m_thread->start();
    connect(m_reader, &DataReader::dataRecieved, this, &DataTransfer::doDataRecieved);
    connect(m_reader, &DataReader::idleRead, this, &DataTransfer::onIdleRead);
}

// Orderly stop. A worker blocked inside a write cannot be stopped; it is retired (it
// will not touch a port again once the call returns), cut off from this engine and
// left to finish on its own, then deleted. The port handle it is using stays open
// until its call returns (HidPort holds a reference per call).
//
// A restart does not wait for the old thread at all: a worker blocked in a write
// would hold the window for as long as the wait lasts. Only the engine's end waits,
// for every thread it still owns (stopOldThreads).
void DataTransfer::stopWorker(bool wait)
{
    if (!m_thread)
        return;
    m_writer->retire();
    m_reader->retire();
    disconnect(m_reader, nullptr, this, nullptr);
    disconnect(m_heartbeat, nullptr, this, nullptr);
    QCoreApplication::postEvent(m_writer, new HidChangeEvent({}));
    QCoreApplication::postEvent(m_reader, new HidChangeEvent({}));
    QThread* thread = m_thread;
    m_thread = nullptr;
    m_writer = nullptr;
    m_reader = nullptr;
    m_heartbeat = nullptr;
    // Queued to this thread; a thread deleted below takes the pending call with it.
    connect(thread, &QThread::finished, thread, [thread] {
        thread->wait();
        thread->deleteLater();
    });
    thread->quit();
    if (wait)
        stopOldThreads();
}

// Waits for every worker thread still owned (the current one after stopWorker, and
// old ones of restarts not yet finished). One still blocked after the wait is let go:
// destroying a running thread would end the process.
void DataTransfer::stopOldThreads()
{
    for (QThread* thread : findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (thread->wait(ulong(Timing::limit(Timing::ThreadStopWait)))) {
            delete thread;
            continue;
        }
        qWarning("link worker thread did not stop in time; left to finish on its own");
        thread->setParent(nullptr);
    }
}

void DataTransfer::restartThread()
{
    m_watchdog.stop();
    stopWorker(false);
    startWorker();
    updateWatch();
    m_silence.restart();
    if (m_hasPort) {
        // The new worker beats once its owner hands it the port again; until then
        // the watchdog counts the silence from now.
        m_watchdog.start(Timing::ms(Timing::WatchdogCheck));
    }
}

void DataTransfer::setHidPort(const std::shared_ptr<HidPort>& port)
{
    m_unanswered.clear(); // nothing sent to another port answers here
    m_startTrips.clear(); // nor is its pace known
    const std::weak_ptr<HidPort> weak = port;
    QCoreApplication::postEvent(m_writer, new HidChangeEvent(weak));
    QCoreApplication::postEvent(m_reader, new HidChangeEvent(weak));
    m_hasPort = port != nullptr;
    QMetaObject::invokeMethod(m_heartbeat, m_hasPort ? "startTimer" : "stopTimer", Qt::QueuedConnection);
    if (m_hasPort) {
        if (!m_watchdog.isActive()) {
            m_silence.restart();
            m_watchdog.start(Timing::ms(Timing::WatchdogCheck));
        }
    } else {
        m_watchdog.stop();
    }
}

quint32 DataTransfer::portPid() const { return m_reader ? m_reader->portPid() : 0; }

bool DataTransfer::isWatching() const { return m_reader && m_reader->isWatching(); }

int DataTransfer::pendingCount() const
{
    QList<ReqInfo*> distinct;
    for (ReqInfo* r : m_pending)
        if (!distinct.contains(r))
            distinct.append(r);
    return distinct.size();
}

bool DataTransfer::isPending(CmdCode code) const { return m_pending.contains(code); }

bool DataTransfer::read(CmdCode code, int len, void* buf, bool multi, int timeout)
{
    return request({code}, QByteArray(), false, len, buf, nullptr, multi, timeout);
}

bool DataTransfer::readWithParam(CmdCode code, const void* params, int paramsLen, int len, void* buf, bool multi,
                                 int timeout)
{
    const QByteArray p =
        params && paramsLen > 0 ? QByteArray(static_cast<const char*>(params), paramsLen) : QByteArray();
    return request({code}, p, false, len, buf, nullptr, multi, timeout);
}

bool DataTransfer::writeSync(CmdCode code, const void* data, int len, bool multi, int timeout, RequestOutcome* outcome)
{
    return request({code}, QByteArray(), true, len, const_cast<void*>(data), nullptr, multi, timeout, outcome);
}

bool DataTransfer::request(const QList<CmdCode>& codes, const QByteArray& params, bool isWrite, int len, void* buf,
                           CmdCode* answerOut, bool multi, int timeout, RequestOutcome* outcome)
{
    RequestOutcome ignored = RequestOutcome::NotSent;
    RequestOutcome& ended = outcome ? *outcome : ignored;
    ended = RequestOutcome::NotSent;
    if (codes.isEmpty() || ProgramEnd::hasBegun())
        return false;
    const CmdCode key = codes.first();
    const bool waits = isWrite || buf;
    if (ReqInfo* pending = m_pending.value(key)) {
        // The pending request's packet goes again; this call's own data, parameters
        // and buffer are not used, so a caller that waits for them has not got them.
        const bool sent = proceed(pending);
        return waits ? false : sent;
    }

    len = std::max(0, len);
    auto* req = new ReqInfo(timeout);
    req->codes = codes;
    req->params = params;
    req->isWrite = isWrite;
    req->total = HidPacket::totalWords(len);
    req->multi = multi || len > HidPacket::PayloadSize;
    req->data = QByteArray(len, 0);
    req->answerCode = key;
    if (isWrite && buf && len > 0)
        std::memcpy(req->data.data(), buf, size_t(len));
    for (CmdCode c : codes)
        m_pending.insert(c, req);
    connect(req, &ReqInfo::reload, this, &DataTransfer::reloadData);
    m_reader->setAwaiting(true);

    // The loop is in place before the first send: a waiting request that ends inside
    // proceed() (completed at once, or not sent) is then left to this call to delete,
    // never deleted under it.
    QEventLoop loop;
    if (waits)
        req->loop = &loop;
    if (!proceed(req)) {
        if (waits)
            delete req;
        return false; // already ended
    }
    if (!waits)
        return true;

    if (!req->finished)
        loop.exec();
    if (!req->finished) {
        // Only the application's exit ends the loop before the request has ended.
        ProgramEnd::begin();
        unregister(req);
    }
    const bool ok = req->finished && req->result;
    ended = ok ? RequestOutcome::Completed : req->givenUp ? RequestOutcome::GivenUp : RequestOutcome::CutOff;
    if (ok) {
        if (answerOut)
            *answerOut = req->answerCode;
        if (!isWrite && len > 0)
            std::memcpy(buf, req->data.constData(), size_t(len));
    }
    delete req;
    return ok;
}

// Sends the current packet of `req`, or ends it when its transfer is complete. False
// when the packet could not be built; the request has then been ended.
bool DataTransfer::proceed(ReqInfo* req)
{
    if (req->done >= req->total) {
        complete(req);
        return true;
    }
    if (ProgramEnd::hasBegun()) {
        end(req, false); // nothing more goes out
        return false;
    }
    // The worker is told when the answer is due before the packet goes out: it may
    // otherwise start a read of a whole time-out before it knows.
    const qint64 full = qint64(Timing::limit(req->timeout)) * 1000;
    const qint64 sentAt = DataReader::monotonicUs();
    const qint64 wait = req->timeout > 0 ? std::min<qint64>(answerWait(req), full) : 0;
    armAnswerDue(req, req->timeout > 0 && wait < full ? sentAt + wait : -1);
    if (!sendPacket(req)) {
        if (req->loop && req->everSent) {
            end(req, false); // a continuation: the waiting caller hears it from its loop
            return false;
        }
        const CmdCode key = req->codes.first();
        unregister(req);
        if (req->loop) {
            req->finished = true; // the waiting call returns false and deletes it
            req->result = false;
        } else {
            delete req;
        }
        emit cmdSendError(key);
        return false;
    }
    req->everSent = true;
    req->sentAt = sentAt;
    req->confirm = ReqInfo::Confirm::Waiting;
    if (req->timeout > 0) {
        req->waitUs = wait;
        req->shortWait = wait < full;
        req->timer->start(int((wait + 999) / 1000));
    }
    return true;
}

// A short wait that ran out proves nothing while the worker has not looked at the port
// since (a busy machine may not have run it): the answer counts as lost only once the
// worker has read the port empty in a read that ended after the wait ran out (a report
// that had come by then would have been read instead) and the reports it read before
// have been handled; the final verdict is queued behind them. The reader tells of that
// read itself (onIdleRead), usually before this timer has run out; here a poll stands
// in should it not. Never beyond the request's own time-out, so a worker that cannot
// read (no port, a blocked write) leaves the request to that time-out as before.
bool DataTransfer::stillConfirming(ReqInfo* req)
{
    if (!req->shortWait || !m_reader || req->confirm == ReqInfo::Confirm::Proven)
        return false;
    if (DataReader::monotonicUs() - req->sentAt >= qint64(Timing::limit(req->timeout)) * 1000)
        return false;
    req->confirm = ReqInfo::Confirm::ReadPending;
    if (!queueLossVerdict(req)) {
        armAnswerDue();
        req->timer->start(Timing::ms(Timing::PollInterval));
    }
    return true;
}

// When the worker has proven `req`'s answer lost, queues that verdict behind the reports
// it read before the proof: all of them were handed on before this thread looked, so
// one that moves the request on comes first and makes the verdict void.
bool DataTransfer::queueLossVerdict(ReqInfo* req)
{
    if (!answerProvenLost(req, m_reader->lastIdleRead()))
        return false;
    req->timer->stop();
    req->confirm = ReqInfo::Confirm::Proven;
    QPointer<ReqInfo> guard(req);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard && !guard->finished && !guard->timer->isActive() && guard->confirm == ReqInfo::Confirm::Proven)
                timedOut(guard);
        },
        Qt::QueuedConnection);
    return true;
}

// A lost chunk answer in the middle of a long read is noticed from the transfer's own
// pace instead of after the request's whole time-out (see Timing::ChunkWaitFloorUs), and
// so is a lost answer to a selection that the device may get twice. A write chunk
// always gets the whole time-out: the device may still be storing it (a loader
// programming flash), and one that cannot take the same words twice must not get them
// again only because it was slower than the chunks before.
bool DataTransfer::isPaced(const ReqInfo* req) const
{
    const CmdCode code = req->codes.first();
    const bool repeatable = req->multi ? !req->isWrite : Cmd::isRepeatable(code);
    return repeatable && (req->chunksAnswered > 0 || m_startTrips.contains(code));
}

// The wait for the current packet's answer, in microseconds.
qint64 DataTransfer::answerWait(const ReqInfo* req) const
{
    const qint64 full = qint64(Timing::limit(req->timeout)) * 1000;
    if (!isPaced(req) || req->retries >= Timing::resends(Timing::Resend::LostPacedAnswer))
        return full;
    const qint64 trip = req->chunksAnswered == 0 ? m_startTrips.value(req->codes.first())
                      : req->recentTrip >= 0     ? req->recentTrip
                                                 : req->firstTrip;
    const qint64 wait = std::max<qint64>(Timing::limit(Timing::ChunkWaitFloorUs), trip * Timing::ChunkWaitFactor)
                     << req->retries;
    return std::min(wait, full);
}

qint64 DataTransfer::slowestRecentTrip(qint64 slowest, qint64 trip)
{
    return trip >= slowest ? trip : slowest - std::max<qint64>(1, (slowest - trip) / 8);
}

// Timed from the packet's last sending: after a resend the answer may be the first
// packet's, so the trip counts short rather than long. Counted long, every loss would
// lengthen the waits that follow it.
void DataTransfer::noteRoundTrip(ReqInfo* req)
{
    const qint64 trip = DataReader::monotonicUs() - req->sentAt;
    if (req->chunksAnswered++ == 0) {
        req->firstTrip = trip;
        if (req->retries == 0) {
            const CmdCode code = req->codes.first();
            m_startTrips.insert(code, slowestRecentTrip(m_startTrips.value(code, -1), trip));
        }
    } else {
        req->recentTrip = slowestRecentTrip(req->recentTrip, trip);
    }
}

// The worker read the port empty, in a read that started after the request's packet
// was written and ended after its short wait: no answer came in that wait.
bool DataTransfer::answerProvenLost(const ReqInfo* req, const DataReader::IdleRead& idle)
{
    return idle.reportsBefore >= req->packetNo && idle.endUs >= req->sentAt + req->waitUs;
}

// The reader read the port empty after a short wait ran out: each request whose short
// wait that read outlasted has lost its answer, for the reports read before it have
// been handled (this call came behind them). The others wait on.
void DataTransfer::onIdleRead(qint64 endUs, quint64 reportsBefore)
{
    if (!m_reader || (sender() && sender() != m_reader))
        return;
    const DataReader::IdleRead idle{endUs, reportsBefore};
    QList<QPointer<ReqInfo>> waiting;
    for (ReqInfo* req : qAsConst(m_pending))
        if (req->shortWait && req->confirm != ReqInfo::Confirm::Proven && !waiting.contains(req))
            waiting.append(req);
    for (const QPointer<ReqInfo>& req : qAsConst(waiting)) {
        if (!req || req->finished || !req->shortWait || req->confirm == ReqInfo::Confirm::Proven)
            continue; // moved on meanwhile
        if (!answerProvenLost(req, idle))
            continue;
        req->timer->stop();
        req->confirm = ReqInfo::Confirm::Proven;
        timedOut(req);
    }
    armAnswerDue();
}

// Tells the worker when the earliest short wait of a pending request runs out: that of
// `req` at `reqDue` (-1: none), and of the others as they were sent.
void DataTransfer::armAnswerDue(const ReqInfo* req, qint64 reqDue)
{
    if (!m_reader)
        return;
    qint64 due = reqDue;
    for (const ReqInfo* r : qAsConst(m_pending)) {
        if (r == req || !r->everSent || !r->shortWait || r->confirm == ReqInfo::Confirm::Proven)
            continue;
        const qint64 at = r->sentAt + r->waitUs;
        due = due < 0 ? at : std::min(due, at);
    }
    m_reader->setAnswerDue(due);
}

bool DataTransfer::sendPacket(ReqInfo* req)
{
    const CmdCode key = req->codes.first();
    if (req->multi) {
        const auto* block = reinterpret_cast<const unsigned char*>(req->data.constData());
        const HidPacket::Payload p = req->isWrite
                                       ? HidPacket::writeChunk(key, block, req->data.size(), req->done, req->total)
                                       : HidPacket::readChunk(key, req->done);
        if (!m_writer->sendCmd(key, p.data(), int(p.size())))
            return false;
        req->packetNo = ++m_posted;
        return true;
    }
    const QByteArray& payload = req->isWrite ? req->data : req->params;
    if (!m_writer->sendCmd(key, payload.constData(), payload.size()))
        return false;
    req->packetNo = ++m_posted;
    noteSent(req);
    return true;
}

// A single-packet read with parameters (a sweep block, a verify record) asks for
// something other than its predecessor under the same code. When such a read was sent
// again after a time-out and both packets get answered, the second answer may come
// while the next read of that code is pending: matched by its code alone it would be
// taken for the next read's data.
bool DataTransfer::needsOwnAnswer(const ReqInfo* req) { return !req->multi && !req->isWrite && !req->params.isEmpty(); }

void DataTransfer::noteSent(const ReqInfo* req)
{
    if (!needsOwnAnswer(req))
        return;
    const CmdCode key = req->codes.first();
    for (CmdCode c : req->codes)
        m_answerKeys.insert(c, key);
    // A packet still unanswered a request's whole life of resends after its request
    // ended is lost.
    const int life = Timing::limit(req->timeout > 0 ? req->timeout : Timing::CmdTimeout)
                   * (Timing::resends(Timing::Resend::LostAnswer) + 1);
    m_unanswered[key].push_back({req->serial, life});
}

void DataTransfer::noteEnded(const ReqInfo* req)
{
    if (!needsOwnAnswer(req))
        return;
    const auto sent = m_unanswered.find(req->codes.first());
    if (sent == m_unanswered.end())
        return;
    const qint64 now = DataReader::monotonicMs();
    for (Unanswered& u : *sent)
        if (u.serial == req->serial && u.endedAt < 0)
            u.endedAt = now;
}

// The device answers packets in the order it got them, so an answer belongs to the
// oldest packet of its code still unanswered. False when that packet was sent by a
// request other than `req` (which may be null): the answer is not `req`'s. Whether a
// packet's answer can still come is judged by when the answer was read (`readAt`),
// not by when this thread gets to it.
bool DataTransfer::ownsAnswer(CmdCode code, const ReqInfo* req, qint64 readAt)
{
    const auto key = m_answerKeys.constFind(code);
    if (key == m_answerKeys.constEnd())
        return true;
    std::deque<Unanswered>& sent = m_unanswered[*key];
    while (!sent.empty() && sent.front().endedAt >= 0 && readAt > sent.front().endedAt + sent.front().life)
        sent.pop_front();
    if (sent.empty())
        return true;
    const quint64 owner = sent.front().serial;
    sent.pop_front();
    return req && req->serial == owner;
}

void DataTransfer::complete(ReqInfo* req)
{
    if (req->loop) {
        end(req, true);
        return;
    }
    // Unregistered before the announcement: a receiver may clear the requests or
    // start a new one for the same code from inside it.
    unregister(req);
    std::unique_ptr<ReqInfo> owned(req);
    if (!req->isWrite) {
        const auto* d = reinterpret_cast<const unsigned char*>(req->data.constData());
        emit dataRecieved(req->answerCode, UCharBuffer(d, d + req->data.size()), portPid());
    }
}

// Ends a request: a waiting caller wakes with `ok` and deletes it itself; an
// asynchronous request is deleted here.
void DataTransfer::end(ReqInfo* req, bool ok)
{
    unregister(req);
    req->timer->stop();
    if (req->loop) {
        req->finished = true;
        req->result = ok;
        req->loop->exit(ok ? 1 : 0);
        emit waitEnded(req->codes.first(), ok);
    } else {
        delete req;
    }
}

void DataTransfer::giveUp(ReqInfo* req)
{
    req->givenUp = true;
    const bool announce = !req->loop && !req->isWrite;
    const bool write = req->isWrite;
    const CmdCode key = req->codes.first();
    end(req, false);
    emit reloadTimeOut();
    if (announce)
        emit readFailed(key);
    if (write)
        emit writeFailed(key);
}

// The reader watches the port while answers are awaited: a request is pending, or a
// packet of an ended one may still be answered (its answer must be read in time to be
// recognised as that request's). Re-checked when the last such packet's life ends.
void DataTransfer::updateWatch()
{
    if (!m_reader)
        return;
    bool awaiting = !m_pending.isEmpty();
    qint64 until = -1;
    for (const std::deque<Unanswered>& sent : qAsConst(m_unanswered))
        for (const Unanswered& u : sent)
            until = std::max(until, u.endedAt < 0 ? std::numeric_limits<qint64>::max() : u.endedAt + u.life);
    const qint64 now = DataReader::monotonicMs();
    if (until > now && until != std::numeric_limits<qint64>::max()) {
        awaiting = true;
        m_watchTimer.start(int(std::min<qint64>(until - now + 1, std::numeric_limits<int>::max())));
    }
    m_reader->setAwaiting(awaiting);
}

void DataTransfer::unregister(ReqInfo* req)
{
    noteEnded(req);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it.value() == req)
            it = m_pending.erase(it);
        else
            ++it;
    }
    updateWatch();
    armAnswerDue();
}

void DataTransfer::cancelRequest(CmdCode code)
{
    if (ReqInfo* req = m_pending.value(code))
        end(req, false);
}

void DataTransfer::clearRequests()
{
    while (!m_pending.isEmpty())
        end(m_pending.first(), false);
}

// Words the current chunk of `req` carries (a write) or asks for (a read).
int DataTransfer::chunkWords(const ReqInfo* req)
{
    return int(std::min<qint64>(HidPacket::chunkCapacity(req->codes.first()), req->total - req->done));
}

// A sound chunk answer at the right offset: `count` is the device's word count, which
// is outside input. A read stores only words that the answer carries and the block
// still lacks, and advances by what it stored, so it completes only with all its data.
// A write advances by the count, which the caller has checked against the chunk.
void DataTransfer::acceptChunk(ReqInfo* req, const unsigned char* payload, quint32 count)
{
    const qint64 remaining = req->total - req->done;
    if (req->isWrite) {
        req->done += int(std::min<qint64>({remaining, qint64(chunkWords(req)), qint64(count)}));
        return;
    }
    const qint64 capacity = HidPacket::chunkCapacity(req->codes.first());
    const int words = int(std::min<qint64>({qint64(count), capacity, remaining}));
    const qint64 at = qint64(req->done) * 4;
    const qint64 bytes = std::min<qint64>(qint64(words) * 4, req->data.size() - at);
    if (bytes > 0)
        std::memcpy(req->data.data() + at, payload + HidPacket::ChunkDataOffset, size_t(bytes));
    req->done += words;
}

void DataTransfer::doDataRecieved(UCharBuffer dat, bool bError, quint32 PID)
{
    // Reports of a replaced worker still queued here are stale.
    if (sender() && sender() != m_reader)
        return;
    qint64 readAt = sender() ? m_reader->takeReadStamp() : -1;
    if (readAt < 0)
        readAt = DataReader::monotonicMs();
    if (dat.size() < size_t(HidPacket::PacketSize))
        return;
    const CmdCode code = HidPacket::command(dat.data());
    ReqInfo* req = m_pending.value(code);
    if (!ownsAnswer(code, req, readAt) || !req)
        return;
    req->answerCode = code;
    const unsigned char* payload = dat.data() + HidPacket::PayloadOffset;

    bool damaged = bError;
    if (req->multi) {
        if (!bError) {
            if (HidPacket::readU32(payload) != quint32(req->done))
                return; // stale or misplaced chunk: the time-out decides
            const quint32 count = HidPacket::readU32(payload + 4);
            if (count == 0) {
                damaged = true; // no progress; resending unbounded would never end
            } else if (req->isWrite && count > quint32(chunkWords(req))) {
                // The device claims words it was never sent: taken at its word, the
                // write would skip them and still report success.
                damaged = true;
            } else {
                noteRoundTrip(req);
                acceptChunk(req, payload, count);
                // The time-out resends are counted per chunk: a long read survives
                // scattered losses and fails only on a chunk that stays unanswered.
                req->retries = 0;
            }
        }
        req->timer->stop();
    } else {
        req->timer->stop();
        if (!bError) {
            noteRoundTrip(req);
            if (!req->isWrite)
                std::memcpy(req->data.data(), payload, size_t(std::min(req->data.size(), HidPacket::PayloadSize)));
            req->done = req->total;
        }
    }

    if (damaged) {
        if (++req->damaged > Timing::resends(Timing::Resend::DamagedAnswer)) {
            qWarning("damaged answers only, pReq->Cmd:%#x, giving up", req->codes.first());
            giveUp(req);
            return;
        }
    } else {
        req->damaged = 0;
    }

    if (req->multi) {
        QPointer<ReqInfo> guard(req);
        emit progressChanged(req->codes.first(), req->done, req->total, PID);
        if (!guard || guard->finished) // ended by a receiver
            return;
    }
    proceed(req);
}

// When this thread was busy past a request's time-out (a long paint, a loaded machine),
// the time-out and the answer that came in time are both waiting, and the timer fires
// first. The verdict is queued behind the answers already received, so one of them
// that moves the request on (and re-arms its timer) cancels it.
void DataTransfer::reloadData()
{
    auto* req = qobject_cast<ReqInfo*>(sender());
    if (!req || req->finished)
        return;
    QPointer<ReqInfo> guard(req);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard && !guard->finished && !guard->timer->isActive())
                timedOut(guard);
        },
        Qt::QueuedConnection);
}

void DataTransfer::timedOut(ReqInfo* req)
{
    if (stillConfirming(req))
        return;
    qWarning("recive data timeout, pReq->Cmd:%#x  !!!!， timeOut: %d", req->codes.first(), req->timeout);
    // A chunk of a read with a known pace is given up when the whole time-out after its
    // last short wait has run out; other packets after their third time-out.
    if (req->retries >= (isPaced(req) ? Timing::resends(Timing::Resend::LostPacedAnswer)
                                      : Timing::resends(Timing::Resend::LostAnswer))) {
        giveUp(req);
        return;
    }
    ++req->retries;
    proceed(req);
}

void DataTransfer::onHeartbeat(qint64 msecsSinceEpoch)
{
    if (sender() && sender() != m_heartbeat)
        return;
    m_lastHeartbeat = msecsSinceEpoch;
    m_silence.restart();
}

// Heartbeats that arrived while this thread was busy are queued behind the check; the
// verdict waits for them, so only a silent worker counts as dead, never a busy window.
void DataTransfer::checkThreadStatus()
{
    if (m_silence.elapsed() <= Timing::limit(Timing::WatchdogSilence) || m_verdictQueued)
        return;
    m_verdictQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_verdictQueued = false;
            if (m_silence.elapsed() > Timing::limit(Timing::WatchdogSilence)) {
                m_silence.restart();
                emit deaded();
            }
        },
        Qt::QueuedConnection);
}
