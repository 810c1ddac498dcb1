#include "device/DataReader.h"

#include "device/HidChangeEvent.h"
#include "device/HidPacket.h"
#include "device/HidPort.h"
#include "device/Timing.h"

#include <QCoreApplication>
#include <QtDebug>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
constexpr size_t MaxStamps = 4096;
// More reports than a HID port's input queue holds.
constexpr int MaxStaleReports = 256;

// An answer is due before a read's time-out would end: the port is looked at without
// blocking, with short sleeps between, until a report comes or the answer is overdue.
// Reports queue in the port meanwhile, so none is missed. This runs in the link's
// worker thread only, which a blocking read would hold just as long (the sleeps stop at
// the due time, less than one read's time-out away): a read's time-out and a timer
// both count whole milliseconds, and the sleep is what tells a shorter silence. The
// thread sleeps rather than spins, so a wait costs a few wake-ups, not a core.
int readUntil(const std::shared_ptr<HidPort>& port, UCharBuffer& buffer, qint64 dueUs)
{
    for (;;) {
        const int n = port->readNow(buffer.data(), int(buffer.size()));
        const qint64 left = dueUs - DataReader::monotonicUs();
        if (n != 0 || left <= 0)
            return n;
        // The link's worker thread, never the GUI thread (readOnce asserts it): at most
        // 100 us, and never past the answer's due time.
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<qint64>(left, 100)));
    }
}
} // namespace

DataReader::DataReader(bool readWithTimeout)
    : m_readWithTimeout(readWithTimeout)
{
}

qint64 DataReader::monotonicMs() { return monotonicUs() / 1000; }

qint64 DataReader::monotonicUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

DataReader::IdleRead DataReader::lastIdleRead() const
{
    QMutexLocker lock(&m_portMutex);
    return m_lastIdle;
}

qint64 DataReader::takeReadStamp()
{
    QMutexLocker lock(&m_portMutex);
    if (m_readStamps.empty())
        return -1;
    const qint64 at = m_readStamps.front();
    m_readStamps.pop_front();
    return at;
}

quint32 DataReader::portPid() const
{
    QMutexLocker lock(&m_portMutex);
    const std::shared_ptr<HidPort> port = m_port.lock();
    return port && port->isOpen() ? quint32(port->pid()) : 0;
}

// Creates the read timer; nothing is read until a report has been written. The timer
// has no interval: each read blocks for at most Timing::ReadTimeout by itself, and
// the worker's posted events are handled between two reads.
void DataReader::startRead()
{
    if (m_pollTimer)
        return;
    m_pollTimer = new QTimer(this);
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    m_pollTimer->setInterval(0);
    connect(m_pollTimer, &QTimer::timeout, this, &DataReader::_onTimeout);
}

void DataReader::watchForAnswers()
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_sinceWrite.start();
    if (m_retired)
        return;
    if (!m_pollTimer)
        startRead();
    m_watching = true;
    m_pollTimer->start(0); // the answer to what was just written: read at once
}

int DataReader::dropStale(const std::shared_ptr<HidPort>& port)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_watching || !port)
        return 0;
    // Bounded by what a port can hold, so a device that never stops sending cannot
    // keep the write back.
    UCharBuffer buffer(HidPacket::PacketSize, 0);
    int dropped = 0;
    while (dropped < MaxStaleReports && port->readNow(buffer.data(), int(buffer.size())) > 0)
        ++dropped;
    if (dropped > 0)
        qInfo("%d report(s) that came while the reader rested dropped", dropped);
    return dropped;
}

void DataReader::stopWatching()
{
    m_watching = false;
    if (m_pollTimer)
        m_pollTimer->stop();
}

void DataReader::_onTimeout()
{
    if (m_retired || !m_sinceWrite.isValid()
        || (!m_awaiting && m_sinceWrite.elapsed() > Timing::limit(Timing::AnswerWatch))) {
        stopWatching();
        return;
    }
    std::shared_ptr<HidPort> port;
    {
        QMutexLocker lock(&m_portMutex);
        port = m_port.lock();
    }
    if (!port) {
        stopWatching();
        return;
    }
    readOnce(port);
}

void DataReader::readOnce(const std::shared_ptr<HidPort>& port)
{
    // Reads block (and readUntil sleeps): only ever in the link's worker thread.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread());
    UCharBuffer buffer(HidPacket::PacketSize, 0);
    const quint64 reportsBefore = m_reports;
    const qint64 answerDue = m_idleDue.load();
    const bool dueWithinRead = answerDue >= 0 && answerDue - monotonicUs() < 1000 * Timing::ms(Timing::ReadTimeout);
    int n = 0;
    if (!m_readWithTimeout)
        n = port->read(buffer.data(), int(buffer.size()));
    else if (dueWithinRead)
        n = readUntil(port, buffer, answerDue);
    else
        n = port->readTimeout(buffer.data(), int(buffer.size()));
    if (n > 0) {
        {
            QMutexLocker lock(&m_portMutex);
            // Nobody takes them when no engine listens (a test of the reader alone).
            if (m_readStamps.size() >= MaxStamps)
                m_readStamps.pop_front();
            m_readStamps.push_back(monotonicMs());
        }
        const bool error = !HidPacket::isSound(buffer.data(), n);
        emit dataRecieved(buffer, error, quint32(port->pid()));
        // An answer usually brings the next report to write: the thread waits for it
        // in its event loop (the write restarts the reads at once) rather than in a
        // read that would hold the write back until it times out.
        m_pollTimer->start(Timing::ms(Timing::ReadTimeout));
    } else if (n < 0) {
        // A port that fails reads (a device pulled out) would fail every read at once:
        // the next report written tries again.
        stopWatching();
        emit readError();
    } else {
        const qint64 end = monotonicUs();
        {
            QMutexLocker lock(&m_portMutex);
            m_lastIdle = {end, reportsBefore};
        }
        qint64 due = m_idleDue.load();
        if (due >= 0 && end >= due && m_idleDue.compare_exchange_strong(due, -1)) {
            // The engine waits for this read to resend a packet whose answer is lost:
            // like after an answer, the resend must not wait for another read to end.
            emit idleRead(end, reportsBefore);
            m_pollTimer->start(Timing::ms(Timing::ReadTimeout));
        } else if (m_pollTimer->interval() != 0) {
            m_pollTimer->start(0);
        }
    }
}

void DataReader::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(CustomEvent::HidChange))
        return;
    QMutexLocker lock(&m_portMutex);
    m_port = static_cast<HidChangeEvent*>(event)->port();
    if (m_port.expired())
        stopWatching();
}
