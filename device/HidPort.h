#pragma once

#include <QList>
#include <QString>

#include <atomic>

#include <memory>
#include <mutex>

class HidBackend;
class HidTransport;

// One opened HID device of the maker. Opening and closing are serialised by one
// program-wide mutex, and only one port in the whole program may be open at a time.
// Reads and writes run in the link's worker thread; each takes its own strong reference
// to the open handle for the length of the call, so a close from the GUI thread while a
// read or write is blocked only detaches the handle, and the handle itself is released
// when that call returns.
class HidPort
{
public:
    HidPort();
    ~HidPort(); // closes
    HidPort(const HidPort&) = delete;
    HidPort& operator=(const HidPort&) = delete;

    // Opens the first product id of `pids` that answers, in one round over the list,
    // without waiting; the caller tests isOpen() afterwards and schedules any retry
    // (a device object retries on a timer).
    void open(int vid, const QList<int>& pids);
    void close();
    bool reopen();
    bool isOpen() const;

    int pid() const;
    int vid() const;

    int write(const unsigned char* data, int length);
    int read(unsigned char* data, int length);        // plain, blocking read
    int readTimeout(unsigned char* data, int length); // waits at most 1 ms
    int readNow(unsigned char* data, int length);     // never waits

    QString manufacturerString();
    QString productString();
    QString serialNumberString();
    QString errorString();

    // The backend every port opens through; hidapi unless a test installs another.
    // The backend is not owned.
    static void setBackend(HidBackend* backend);
    static HidBackend* backend();
    // Whether some port of the program holds an open device.
    static bool anyPortOpen();

private:
    bool tryOpenLocked(int vid, const QList<int>& pids);
    void closeLocked();

    std::shared_ptr<HidTransport> handle() const;

    mutable std::mutex m_handleMutex; // guards m_handle only, never held across I/O
    std::shared_ptr<HidTransport> m_handle;
    std::atomic<int> m_pid{0}; // read by the worker thread with each report
    std::atomic<int> m_vid{0};
};
