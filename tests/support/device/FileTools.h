#pragma once

#include <QByteArray>
#include <QString>

#include <QTemporaryDir>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>

// Small file helpers for tests of the file formats.
namespace FileTools {

// The whole file written; false when it could not be.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file; "<unreadable>" when it cannot be opened.
QByteArray readFile(const QString& path);

// While it lives the process may write files of at most `bytes` bytes: a write beyond
// that stops short and then fails (EFBIG) instead of raising SIGXFSZ, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// A named pipe at `path` whose writer comes late: unless stop() comes first, after
// `afterMs` it opens the write end as soon as a reader holds the pipe, writes `bytes` and
// closes it. A reader stuck in open() waiting for a writer is set free by it, so a test
// of a reader that must not wait ends either way, and wrote() tells which.
class LateFifoWriter
{
public:
    LateFifoWriter(const QString& path, const QByteArray& bytes, int afterMs);
    ~LateFifoWriter(); // stops and joins
    LateFifoWriter(const LateFifoWriter&) = delete;
    LateFifoWriter& operator=(const LateFifoWriter&) = delete;

    bool isMade() const { return m_made; }
    void stop();
    bool wrote();

private:
    void run(int afterMs);

    QByteArray m_path;
    QByteArray m_bytes;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_wrote = false;
    std::thread m_thread;
};

// A file that is no regular file, for readers that must refuse it without waiting:
// "fifo" makes a named pipe whose LateFifoWriter writes `pipeBytes` after `afterMs`,
// "directory" a directory, and any other kind is taken as an existing path
// ("/dev/zero"). The pipe and the directory are named `name` in a folder of their own.
class SpecialFile
{
public:
    SpecialFile(const QString& kind, const QString& name, const QByteArray& pipeBytes, int afterMs);
    bool isMade() const { return m_made; }
    QString path() const { return m_path; }
    // Call right after the read: stops a writer not yet come, and tells whether the
    // reader waited for it.
    bool readerWaited();

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_made = true;
    std::unique_ptr<LateFifoWriter> m_writer;
};

} // namespace FileTools
