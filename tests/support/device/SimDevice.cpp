/*
 * Plays the device end of the HID link in memory. HidPort gets a SimTransport from open(), whose
 * writes and reads run on the SimState that the handles share with the SimDevice. A write logs the
 * packet, checks its framing, picks the faults that apply and lets a handler fill in the answer;
 * the finished report waits in a queue until a read finds it due. One recursive mutex guards this
 * state, and one condition variable wakes blocked reads and stalled writes. Removal bumps a
 * generation number, so handles opened earlier keep failing after the device is attached again.
 */
#include "support/device/SimDevice.h"

#include "device/HidPort.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>

// The device's own view of the wire, written apart from the program's packet code so
// that a framing fault on either side shows up as a difference.
namespace {

constexpr quint32 WireMagic = 0xBEEFFEE3;
constexpr int InReport = 64;
// The 64-byte frame with a report id byte, 0 here, in front.
constexpr int OutReport = 65;
// Four little-endian words: sequence at byte 0, magic at 4, checksum at 8, command code at 12. The
// payload fills bytes 16 to 63.
constexpr int HeadBytes = 16;
constexpr int BodyBytes = 48;
constexpr int ShortLength = 20; // head and one payload word: still matchable by its code

// Goes from the highest byte down, so the bytes E3 FE EF BE give 0xBEEFFEE3 whatever the host's
// byte order.
quint32 getWord(const unsigned char* at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}

void putWord(unsigned char* at, quint32 v)
{
    for (int i = 0; i < 4; ++i, v >>= 8)
        at[i] = static_cast<unsigned char>(v);
}

quint32 getWord(const QByteArray& bytes, int at)
{
    return getWord(reinterpret_cast<const unsigned char*>(bytes.constData()) + at);
}

void putWord(QByteArray& bytes, int at, quint32 v) { putWord(reinterpret_cast<unsigned char*>(bytes.data()) + at, v); }

// Words 1 and 3..15 of a 64-byte frame.
quint32 frameSum(const unsigned char* frame)
{
    // Word 0 (the sequence) and word 2 (the checksum itself) stay out, so the result is the same
    // before and after word 2 is filled in. The sum wraps modulo 2^32.
    quint32 sum = getWord(frame + 4);
    for (int w = 3; w < 16; ++w)
        sum += getWord(frame + 4 * w);
    return sum;
}

using Clock = std::chrono::steady_clock;

struct Queued
{
    QByteArray bytes;
    Clock::time_point due;
    bool held = false; // HeldAnswer, until released: later answers leave before it
};

} // namespace

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): one per device, fields grouped by use
class SimState
{
public:
    // Recursive because handlers run with it held and may call SimDevice methods that lock it
    // again. A wait on `changed` gives up one level only, so it must be entered with the mutex
    // locked once.
    mutable std::recursive_mutex mutex;
    std::condition_variable_any changed;
    QElapsedTimer clock;

    int pid = 0x0103;
    bool attached = true;
    int generation = 0; // bumped by each removal; a handle of an older one is dead
    int opens = 0;
    QString manufacturer = QStringLiteral("Sim");
    QString product = QStringLiteral("Sim DSP");
    QString serial = QStringLiteral("0001");

    std::map<CmdCode, SimDevice::Handler> handlers;
    bool answerUnknown = true;
    std::map<QString, QByteArray> blocks;

    std::vector<SimDevice::Fault> faults;
    bool garbage = false;
    double lossRate = 0.0;
    CmdCode lossCode = SimDevice::AnyCode;
    std::mt19937 lossDraw;
    int lost = 0;
    SimDevice::DelayRule delayRule;
    CmdCode delayCode = SimDevice::AnyCode;
    int delayed = 0; // packets the delay rule has seen
    bool stallReleased = false;
    int stalled = 0;

    std::deque<Queued> answers;
    QVector<SimDevice::Packet> packets;
    int inFlight = 0;
    int closedDuringIo = 0;

    std::function<void()> onRemoved; // set by the SimDevice, cleared when it goes

    bool alive(int gen) const { return attached && gen == generation; }

    // Called with the lock held; returns the callback to run once it is released.
    std::function<void()> removeLocked()
    {
        // A second removal has no effect: no new generation and no second callback.
        if (!attached)
            return {};
        attached = false;
        ++generation;
        // Unread answers go with the connection. The wake-up lets blocked reads and stalled writes
        // notice that their handle is dead and return -1.
        answers.clear();
        changed.notify_all();
        return onRemoved;
    }

    int write(int gen, const unsigned char* data, size_t length);
    int read(int gen, unsigned char* data, size_t length, int milliseconds);

private:
    std::vector<SimDevice::FaultKind> takeFaults(CmdCode code, int* delayMs);
    void answer(const unsigned char* frame, const std::vector<SimDevice::FaultKind>& kinds, int delayMs);
    quint32 givenCount = 0; // of the last CountGiven fault taken
};

namespace {

class SimTransport : public HidTransport
{
public:
    SimTransport(std::shared_ptr<SimState> state, int gen)
        : m_state(std::move(state))
        , m_gen(gen)
    {
    }
    // m_busy counts the calls on this handle alone, while inFlight covers all handles of the
    // device.
    ~SimTransport() override
    {
        std::lock_guard<std::recursive_mutex> lock(m_state->mutex);
        if (m_busy > 0)
            ++m_state->closedDuringIo;
    }

    int write(const unsigned char* data, size_t length) override
    {
        const std::shared_ptr<SimState> s = m_state; // the call may outlive this handle
        Busy busy(s, m_busy);
        return s->write(m_gen, data, length);
    }
    int readTimeout(unsigned char* data, size_t length, int milliseconds) override
    {
        const std::shared_ptr<SimState> s = m_state;
        Busy busy(s, m_busy);
        return s->read(m_gen, data, length, milliseconds);
    }
    int manufacturerString(wchar_t* buffer, size_t maxlen) override
    {
        return text(&SimState::manufacturer, buffer, maxlen);
    }
    int productString(wchar_t* buffer, size_t maxlen) override { return text(&SimState::product, buffer, maxlen); }
    int serialNumberString(wchar_t* buffer, size_t maxlen) override { return text(&SimState::serial, buffer, maxlen); }
    QString errorString() override { return QString(); }

private:
    // Holds the lock only while it changes the counts, because the read or write locks for itself
    // and may wait for long. The destructor takes the counts back on every way out of the call.
    struct Busy
    {
        Busy(const std::shared_ptr<SimState>& state, int& count)
            : s(state)
            , n(count)
        {
            std::lock_guard<std::recursive_mutex> lock(s->mutex);
            ++n;
            ++s->inFlight;
        }
        ~Busy()
        {
            std::lock_guard<std::recursive_mutex> lock(s->mutex);
            --n;
            --s->inFlight;
        }
        std::shared_ptr<SimState> s;
        int& n;
    };

    // Gives -1 for a dead handle or a buffer without room for the terminator. Longer text is cut:
    // with maxlen 4, "0001" arrives as "000".
    int text(QString SimState::*field, wchar_t* buffer, size_t maxlen)
    {
        std::lock_guard<std::recursive_mutex> lock(m_state->mutex);
        if (!m_state->alive(m_gen) || maxlen == 0)
            return -1;
        const std::wstring w = ((*m_state).*field).toStdWString();
        const size_t n = std::min(w.size(), maxlen - 1);
        std::copy(w.begin(), w.begin() + long(n), buffer);
        buffer[n] = L'\0';
        return 0;
    }

    std::shared_ptr<SimState> m_state;
    const int m_gen;
    int m_busy = 0; // guarded by the state's mutex
};

} // namespace

// Collects every fault that hits this packet and uses up their counters. With skip 2 and times 1,
// two matching packets pass, the third is hit and the entry is erased. A negative `times` is not
// counted down, so that entry stays until clearFaults().
std::vector<SimDevice::FaultKind> SimState::takeFaults(CmdCode code, int* delayMs)
{
    std::vector<SimDevice::FaultKind> kinds;
    for (auto it = faults.begin(); it != faults.end();) {
        if (it->code != SimDevice::AnyCode && it->code != code) {
            ++it;
            continue;
        }
        if (it->skip > 0) {
            --it->skip;
            ++it;
            continue;
        }
        kinds.push_back(it->kind);
        if (it->kind == SimDevice::LateAnswer)
            *delayMs = it->delayMs;
        if (it->kind == SimDevice::CountGiven)
            givenCount = it->count;
        if (it->times > 0 && --it->times == 0)
            it = faults.erase(it);
        else
            ++it;
    }
    // A kind listed twice still acts once, as write() and answer() only test for its presence; a
    // BadChecksum fault on top of this does not flip the checksum back.
    if (garbage)
        kinds.push_back(SimDevice::BadChecksum);
    // The draw stands last in the condition, so packets of other codes do not advance the
    // generator. The same seed thus loses the same ones in an equal run of matching packets.
    if (lossRate > 0 && (lossCode == SimDevice::AnyCode || lossCode == code)
        && std::uniform_real_distribution<double>(0.0, 1.0)(lossDraw) < lossRate) {
        kinds.push_back(SimDevice::LoseAnswer);
        ++lost;
    }
    // The rule's delay and that of a LateAnswer fault do not add up; the longer one counts, so 30
    // and 50 ms give 50.
    if (delayRule && (delayCode == SimDevice::AnyCode || delayCode == code)) {
        kinds.push_back(SimDevice::LateAnswer);
        *delayMs = std::max(*delayMs, delayRule(delayed++));
    }
    return kinds;
}

// Reports the full length even for a broken or lost packet, so the sender can notice the loss only
// by the missing answer. -1 means that the handle is dead.
int SimState::write(int gen, const unsigned char* data, size_t length)
{
    std::unique_lock<std::recursive_mutex> lock(mutex);
    if (!alive(gen))
        return -1;
    const unsigned char* frame = data + 1;
    // The length is tested first, so the frame's bytes are read only when a whole report is there.
    const bool framed = length == size_t(OutReport) && data[0] == 0;
    const bool valid = framed && getWord(frame + 4) == WireMagic && getWord(frame + 8) == frameSum(frame);
    SimDevice::Packet p;
    // Taken from the size of the log, so numbering starts again at 0 after clearPackets().
    p.order = packets.size();
    p.atNs = clock.nsecsElapsed();
    p.steadyUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    p.code = framed ? getWord(frame + 12) : 0;
    p.sequence = framed ? getWord(frame) : 0;
    p.payload = framed ? QByteArray(reinterpret_cast<const char*>(frame + HeadBytes), BodyBytes) : QByteArray();
    p.valid = valid;
    // Logged before the faults are applied, so a lost packet and one that removes the device
    // appear too. A broken report is logged but returns before takeFaults() and uses up no fault.
    packets.append(p);
    if (!valid)
        return int(length); // a real device drops a broken report without a word

    int delayMs = 0;
    const std::vector<SimDevice::FaultKind> kinds = takeFaults(p.code, &delayMs);
    auto has = [&kinds](SimDevice::FaultKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };

    if (has(SimDevice::LosePacket))
        return int(length);
    if (has(SimDevice::RemoveDevice)) {
        const std::function<void()> notify = removeLocked();
        lock.unlock();
        if (notify)
            notify();
        return -1;
    }
    if (has(SimDevice::StallWrite)) {
        ++stalled;
        changed.notify_all();
        // The wait frees the lock, so other threads can still query, release or remove the device.
        // After a release the packet is answered as usual; after a removal the write fails.
        changed.wait(lock, [&] { return stallReleased || !alive(gen); });
        --stalled;
        if (!alive(gen))
            return -1;
    }
    answer(frame, kinds, delayMs);
    return int(length);
}

void SimState::answer(const unsigned char* frame, const std::vector<SimDevice::FaultKind>& kinds, int delayMs)
{
    auto has = [&kinds](SimDevice::FaultKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    SimDevice::Exchange x;
    x.code = getWord(frame + 12);
    x.payload = QByteArray(reinterpret_cast<const char*>(frame + HeadBytes), BodyBytes);
    x.answerCode = x.code;
    x.answer = QByteArray(BodyBytes, 0);
    const auto h = handlers.find(x.code);
    if (h != handlers.end())
        h->second(x);
    else if (!answerUnknown)
        x.silent = true;
    // Decided after the handler has run, so a lost answer still leaves the handler's changes in
    // the blocks, whereas LosePacket returns before any handler is called.
    if (x.silent || has(SimDevice::LoseAnswer))
        return;
    // A handler may leave an answer of another size. It is padded with zeros or cut here, as the
    // copy behind the head has room for exactly 48 bytes.
    if (x.answer.size() != BodyBytes)
        x.answer = x.answer.leftJustified(BodyBytes, '\0', true);

    // These faults alter the answer before the checksum is computed, so the report stays well
    // formed and only its offset or count is wrong. Asked for 10 words, CountLarger claims 15. If
    // several count faults hit one packet, the last one below wins.
    if (has(SimDevice::WrongOffset))
        putWord(x.answer, 0, getWord(x.answer, 0) + 1);
    if (has(SimDevice::CountZero))
        putWord(x.answer, 4, 0);
    if (has(SimDevice::CountLarger))
        putWord(x.answer, 4, getWord(x.payload, 4) + 5);
    if (has(SimDevice::CountHuge))
        putWord(x.answer, 4, 0xFFFFFFF0u);
    if (has(SimDevice::CountGiven))
        putWord(x.answer, 4, givenCount);

    QByteArray out(InReport, 0);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    putWord(o, getWord(frame)); // the sequence is echoed; the program never reads it
    putWord(o + 4, WireMagic);
    putWord(o + 12, x.answerCode);
    std::copy(x.answer.constBegin(), x.answer.constEnd(), out.begin() + HeadBytes);
    putWord(o + 8, frameSum(o));
    // XOR with a non-zero constant cannot give the same word again, so the checksum is sure to be
    // wrong.
    if (has(SimDevice::BadChecksum))
        putWord(o + 8, getWord(o + 8) ^ 0x5A5A5A5Au);
    if (has(SimDevice::AllZero))
        out.fill('\0');
    if (has(SimDevice::ShortReport))
        out.truncate(ShortLength);
    // The delay runs from here, after the handler and any stall.
    answers.push_back({out, Clock::now() + std::chrono::milliseconds(delayMs), has(SimDevice::HeldAnswer)});
    changed.notify_all();
}

// Returns the number of bytes copied, 0 on timeout and -1 once the handle is dead. A negative
// timeout waits without limit.
int SimState::read(int gen, unsigned char* data, size_t length, int milliseconds)
{
    std::unique_lock<std::recursive_mutex> lock(mutex);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    for (;;) {
        if (!alive(gen))
            return -1;
        const Clock::time_point now = Clock::now();
        // Answers leave in the order of their packets; one held back lets those behind
        // it pass.
        Clock::time_point next = Clock::time_point::max();
        // Only the first answer that is not held is considered. With one due in 50 ms and the next
        // in 5 ms, the break makes the second wait for the first.
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            if (it->held)
                continue;
            if (it->due <= now) {
                // Copied before the entry is erased. A buffer shorter than the report gets its
                // beginning, and the rest is dropped.
                const QByteArray bytes = it->bytes;
                answers.erase(it);
                const size_t n = std::min(length, size_t(bytes.size()));
                std::copy(bytes.constBegin(), bytes.constBegin() + long(n), data);
                return int(n);
            }
            next = std::min(next, it->due);
            break;
        }
        // Tested after the queue, so a timeout of 0 still fetches an answer that is ready.
        if (milliseconds >= 0 && now >= deadline)
            return 0;
        // Sleeps until the deadline or the next due time, whichever is earlier. A new answer, a
        // release or a removal wakes it sooner, and the loop then checks everything afresh, so a
        // spurious wake-up does no harm.
        Clock::time_point until = milliseconds >= 0 ? deadline : Clock::time_point::max();
        until = std::min(until, next);
        if (until == Clock::time_point::max())
            changed.wait(lock);
        else
            changed.wait_until(lock, until);
    }
}

// ---------------------------------------------------------------------------

SimDevice::SimDevice(int pid, QObject* parent)
    : QObject(parent)
    , d(std::make_shared<SimState>())
{
    d->clock.start();
    d->pid = pid;
    // Queued, so removed() is emitted from the event loop of this object's thread even when a
    // write on another thread triggers the removal.
    d->onRemoved = [this] { QMetaObject::invokeMethod(this, "removed", Qt::QueuedConnection); };
    setBlock(QStringLiteral("devinfo"), defaultDevInfo(pid));
    serveRecord(0x60000300, QStringLiteral("devinfo")); // device information read
}

// Ports that are still open share the SimState, which therefore outlives this object. What points
// back here is dropped, and a stalled write is let go.
SimDevice::~SimDevice()
{
    uninstall();
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->onRemoved = nullptr;
    d->handlers.clear(); // they may capture this
    d->stallReleased = true;
    d->changed.notify_all();
}

void SimDevice::install()
{
    HidPort::setBackend(this);
    m_installed = true;
}

void SimDevice::uninstall()
{
    // Clears the backend only while it is this device, so another one installed since then stays.
    if (m_installed && HidPort::backend() == this)
        HidPort::setBackend(nullptr);
    m_installed = false;
}

// The device stays installed afterwards, even when the open fails.
std::shared_ptr<HidPort> SimDevice::openPort()
{
    install();
    auto port = std::make_shared<HidPort>();
    port->open(MakerVendorId, {productId()});
    return port->isOpen() ? port : nullptr;
}

quint32 SimDevice::wordAt(const QByteArray& bytes, int at) { return getWord(bytes, at); }

// The handle carries the current generation, which the next removal makes stale. Refused opens are
// not counted.
std::unique_ptr<HidTransport> SimDevice::open(unsigned short vid, unsigned short pid)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    if (!d->attached || vid != MakerVendorId || pid != d->pid)
        return nullptr;
    ++d->opens;
    return std::make_unique<SimTransport>(d, d->generation);
}

int SimDevice::productId() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->pid;
}

// Affects later opens only. Handles already open go on working, and the "devinfo" block keeps its
// contents.
void SimDevice::setProductId(int pid)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->pid = pid;
}

void SimDevice::attach()
{
    {
        std::lock_guard<std::recursive_mutex> lock(d->mutex);
        if (d->attached)
            return;
        d->attached = true;
    }
    // Emitted directly, unlike removed(), and after the lock is released, so a slot does not hold
    // up a thread that is reading or writing.
    emit attached();
}

void SimDevice::remove()
{
    std::function<void()> notify;
    {
        std::lock_guard<std::recursive_mutex> lock(d->mutex);
        notify = d->removeLocked();
    }
    if (notify)
        notify();
}

bool SimDevice::isAttached() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->attached;
}

int SimDevice::openCount() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->opens;
}

void SimDevice::setStrings(const QString& manufacturer, const QString& product, const QString& serial)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->manufacturer = manufacturer;
    d->product = product;
    d->serial = serial;
}

// An empty handler removes the entry, and the code falls back to the default answer.
void SimDevice::setHandler(CmdCode code, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    if (handler)
        d->handlers[code] = std::move(handler);
    else
        d->handlers.erase(code);
}

void SimDevice::answerUnknown(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->answerUnknown = on;
}

void SimDevice::setBlock(const QString& name, const QByteArray& bytes)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->blocks[name] = bytes;
}

// `edit` runs with the lock held, so no packet meets a half-changed block. A missing block is
// first created empty.
void SimDevice::editBlock(const QString& name, const std::function<void(QByteArray&)>& edit)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    edit(d->blocks[name]);
}

QByteArray SimDevice::block(const QString& name) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    const auto it = d->blocks.find(name);
    return it == d->blocks.end() ? QByteArray() : it->second;
}

void SimDevice::answerChunk(Exchange& x, const QByteArray& b)
{
    const quint32 offset = getWord(x.payload, 0);
    const quint32 asked = getWord(x.payload, 4);
    // Rounds up, so a partial last word counts as one. For a block of 45 bytes that is 12 words; a
    // request for 10 words at offset 10 gets 2, and one at offset 12 or beyond gets 0.
    const qint64 words = (qint64(b.size()) + 3) / 4;
    const qint64 count = offset >= words ? 0 : std::min<qint64>({qint64(asked), 10, words - offset});
    putWord(x.answer, 0, offset);
    putWord(x.answer, 4, quint32(count));
    const qint64 from = qint64(offset) * 4;
    // Keeps the copy inside the block. In the 45-byte case, offset 10 starts at byte 40 and 5
    // bytes are copied; the other 3 of the two words keep the answer's zeros.
    const qint64 bytes = std::min<qint64>(count * 4, b.size() - from);
    for (qint64 i = 0; i < bytes; ++i)
        x.answer[int(8 + i)] = b[int(from + i)];
}

bool SimDevice::takeChunk(Exchange& x, QByteArray& b, int maxBytes, int chunkWords)
{
    const quint32 offset = getWord(x.payload, 0);
    // `chunkWords` must not exceed 10, since the data starts at payload byte 8 and 8 + 40 bytes
    // fill the payload.
    const qint64 count = std::min<qint64>(getWord(x.payload, 4), chunkWords);
    const qint64 from = qint64(offset) * 4;
    // Cuts the last chunk at `maxBytes`. With 100 as the limit, 10 words at offset 20 cover bytes
    // 80 to 120; 20 bytes are stored, the count echoed is still 10, and the result is true.
    const qint64 end = std::min<qint64>(from + count * 4, maxBytes);
    if (end > b.size())
        b.resize(int(end));
    for (qint64 i = from; i < end; ++i)
        b[int(i)] = x.payload[int(8 + i - from)];
    putWord(x.answer, 0, offset);
    putWord(x.answer, 4, quint32(count));
    return from + count * 4 >= maxBytes;
}

void SimDevice::serveReadBlock(CmdCode code, const QString& name)
{
    // A bare pointer, because the handler is stored in this very state and a shared one would form
    // a cycle. The block is looked up by name for each packet, so a later setBlock() takes effect.
    SimState* s = d.get();
    setHandler(code, [s, name](Exchange& x) { answerChunk(x, s->blocks[name]); });
}

void SimDevice::serveWriteBlock(CmdCode code, const QString& name, int maxBytes, int chunkWords)
{
    SimState* s = d.get();
    setHandler(code,
               [s, name, maxBytes, chunkWords](Exchange& x) { takeChunk(x, s->blocks[name], maxBytes, chunkWords); });
}

void SimDevice::serveRecord(CmdCode code, const QString& name)
{
    SimState* s = d.get();
    setHandler(code, [s, name](Exchange& x) {
        const QByteArray& b = s->blocks[name];
        // A longer block is cut at 48 bytes and a shorter one leaves zeros behind it: the 28 bytes
        // of "devinfo" are followed by 20 zeros.
        for (int i = 0; i < std::min(b.size(), BodyBytes); ++i)
            x.answer[i] = b[i];
    });
}

QByteArray SimDevice::defaultDevInfo(int pid)
{
    // Every product id other than 0x0103 gets the 12-output figures.
    const bool sixteen = pid == 0x0103;
    QByteArray info(28, 0);
    info[2] = 0x00; // record version 0x0100, little-endian
    info[3] = 0x01;
    info[4] = 3; // firmware 1.2.3: patch, minor, major
    info[5] = 2;
    info[6] = 1;
    info[14] = 8;                           // compatible-device mark
    info[16] = char(sixteen ? 16 : 12);     // outputs
    info[17] = char(sixteen ? 8 : 6);       // high-level inputs
    info[18] = 2;                           // low-level inputs: AUX
    info[19] = char(0x08 | 0x20);           // SPDIF, USB
    info[23] = 6;                           // scenes
    info[24] = char(sixteen ? 0x01 : 0x09); // sub-mix; karaoke on the 12-output models
    return info;
}

void SimDevice::addFault(const Fault& fault)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    // releaseStall() leaves the gate open, so a new stall must close it or its write would pass at
    // once. A release that comes before the packet lets the write through without a wait.
    if (fault.kind == StallWrite)
        d->stallReleased = false;
    d->faults.push_back(fault);
}

// Random loss, the delay rule, answers already queued and a write already stalled remain as they
// are.
void SimDevice::clearFaults()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->faults.clear();
    d->garbage = false;
}

void SimDevice::setRandomLoss(double rate, quint32 seed, CmdCode code)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->lossRate = rate;
    d->lossCode = code;
    d->lossDraw.seed(seed);
    d->lost = 0;
}

int SimDevice::lostAnswers() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->lost;
}

void SimDevice::setAnswerDelay(const DelayRule& delayMs, CmdCode code)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->delayRule = delayMs;
    d->delayCode = code;
    d->delayed = 0;
}

void SimDevice::answerGarbage(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->garbage = on;
}

void SimDevice::releaseStall()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->stallReleased = true;
    d->changed.notify_all();
}

// Due times are kept, so a held answer that is also late still waits for its time.
void SimDevice::releaseHeldAnswers()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    for (Queued& q : d->answers)
        q.held = false;
    d->changed.notify_all();
}

int SimDevice::waitingAnswers() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return int(d->answers.size());
}

// Turns false only when the blocked write has woken up, which may be shortly after releaseStall()
// returns.
bool SimDevice::isStalled() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->stalled > 0;
}

QVector<SimDevice::Packet> SimDevice::packets() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->packets;
}

// Broken reports are left out, though packets() lists them. Packets lost to a fault count, as they
// were logged as valid.
int SimDevice::packetCount(CmdCode code) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    int n = 0;
    for (const Packet& p : d->packets)
        n += p.valid && (code == AnyCode || p.code == code);
    return n;
}

void SimDevice::clearPackets()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->packets.clear();
}

int SimDevice::ioInFlight() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->inFlight;
}

int SimDevice::closedDuringIo() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    return d->closedDuringIo;
}
