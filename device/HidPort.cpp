/*
 * Opens, closes and uses one HID device through the installed backend, with one flag for the whole
 * program that lets a single port be open at a time. Opening and closing hold the program-wide
 * mutex, and the handle pointer has its own short lock beneath it. Reads, writes and string
 * queries copy the handle first and work on the copy, so they wait for neither an open nor a
 * close.
 */
#include "device/HidPort.h"

#include "device/HidTransport.h"
#include "device/Timing.h"

#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace {
QMutex s_portMutex;
bool s_portOpen = false; // guarded by s_portMutex
HidApiBackend s_hidapi;
HidBackend* s_backend = &s_hidapi;

constexpr size_t StringMax = 256;

// Shared by the three descriptor getters, which differ only in the member function passed; a
// closed port or a failed query gives an empty string.
QString readString(const std::shared_ptr<HidTransport>& t, int (HidTransport::*get)(wchar_t*, size_t))
{
    if (!t)
        return QString();
    std::vector<wchar_t> buf(StringMax, L'\0');
    if (((*t).*get)(buf.data(), StringMax) < 0)
        return QString();
    buf[StringMax - 1] = L'\0'; // a descriptor that filled the buffer still ends here
    return QString::fromWCharArray(buf.data(), int(wcslen(buf.data())));
}
} // namespace

HidPort::HidPort() = default;

HidPort::~HidPort() { close(); }

void HidPort::setBackend(HidBackend* backend) { s_backend = backend ? backend : &s_hidapi; }

HidBackend* HidPort::backend() { return s_backend; }

bool HidPort::anyPortOpen()
{
    QMutexLocker lock(&s_portMutex);
    return s_portOpen;
}

// The caller holds s_portMutex, so the flag cannot change between the test and the open.
bool HidPort::tryOpenLocked(int vid, const QList<int>& pids)
{
    for (int pid : pids) {
        // Covers a device held by another port: the round ends without touching the backend.
        if (s_portOpen)
            return false;
        std::unique_ptr<HidTransport> t = s_backend->open(ushort(vid), ushort(pid));
        if (t) {
            {
                // Taken inside s_portMutex; keep this order everywhere, or two threads could
                // deadlock.
                std::lock_guard<std::mutex> h(m_handleMutex);
                m_handle = std::move(t);
            }
            m_pid = pid;
            m_vid = vid;
            s_portOpen = true;
            return true;
        }
    }
    return false;
}

std::shared_ptr<HidTransport> HidPort::handle() const
{
    std::lock_guard<std::mutex> h(m_handleMutex);
    return m_handle;
}

void HidPort::open(int vid, const QList<int>& pids)
{
    // Dropping a held handle without clearing the program-wide flag would lock every
    // port of the program out until exit, so an open port is closed properly first.
    close();
    QMutexLocker lock(&s_portMutex);
    tryOpenLocked(vid, pids);
}

void HidPort::closeLocked()
{
    // Declared outside the inner block so that, if this is the last reference, the device is
    // closed after m_handleMutex is released and handle() is not held up.
    std::shared_ptr<HidTransport> released;
    {
        std::lock_guard<std::mutex> h(m_handleMutex);
        // Returning before the flag is cleared matters: with no handle here, the flag may belong
        // to another port.
        if (!m_handle)
            return;
        released.swap(m_handle);
    }
    // m_vid is kept, since reopen() reads it after this call.
    m_pid = 0;
    s_portOpen = false;
}

void HidPort::close()
{
    QMutexLocker lock(&s_portMutex);
    closeLocked();
}

bool HidPort::reopen()
{
    // Saved first because closeLocked() zeroes it. A port that is closed, or whose last reopen
    // failed, has 0 here and returns false.
    const int pid = m_pid;
    // Held across both steps so that no other port can open in between.
    QMutexLocker lock(&s_portMutex);
    closeLocked();
    return pid && tryOpenLocked(m_vid, {pid});
}

bool HidPort::isOpen() const { return handle() != nullptr; }

int HidPort::pid() const { return m_pid; }

int HidPort::vid() const { return m_vid; }

int HidPort::write(const unsigned char* data, int length)
{
    const std::shared_ptr<HidTransport> t = handle();
    if (!t || !data || length < 0)
        return -1;
    return t->write(data, size_t(length));
}

int HidPort::read(unsigned char* data, int length)
{
    const std::shared_ptr<HidTransport> t = handle();
    if (!t || !data || length < 0)
        return -1;
    return t->readTimeout(data, size_t(length), -1);
}

int HidPort::readTimeout(unsigned char* data, int length)
{
    const std::shared_ptr<HidTransport> t = handle();
    if (!t || !data || length < 0)
        return -1;
    return t->readTimeout(data, size_t(length), Timing::ReadTimeout);
}

int HidPort::readNow(unsigned char* data, int length)
{
    const std::shared_ptr<HidTransport> t = handle();
    if (!t || !data || length < 0)
        return -1;
    return t->readTimeout(data, size_t(length), 0);
}

QString HidPort::manufacturerString() { return readString(handle(), &HidTransport::manufacturerString); }

QString HidPort::productString() { return readString(handle(), &HidTransport::productString); }

QString HidPort::serialNumberString() { return readString(handle(), &HidTransport::serialNumberString); }

QString HidPort::errorString()
{
    const std::shared_ptr<HidTransport> t = handle();
    return t ? t->errorString() : QString();
}
