/*
 * Creates file situations that readers and writers seldom meet: a size limit that makes writes
 * fail, a pipe whose writer comes late, a directory in place of a file. FileSizeLimit changes the
 * whole process and restores it when it goes. LateFifoWriter works in a thread of its own and
 * shares its stop and wrote flags with the test under one mutex; SpecialFile builds on it to tell
 * whether a reader waited.
 */
#include "support/device/FileTools.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileTools {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // Ignored before the limit drops, and restored only after the limit is back, because the
    // signal's default action ends the process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = m_old;
    // Only the soft limit changes; an unprivileged process could not raise a lowered hard limit
    // again.
    r.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &r) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

LateFifoWriter::LateFifoWriter(const QString& path, const QByteArray& bytes, int afterMs)
    : m_path(QFile::encodeName(path))
    , m_bytes(bytes)
{
    m_made = ::mkfifo(m_path.constData(), 0600) == 0;
    if (m_made)
        m_thread = std::thread([this, afterMs] { run(afterMs); });
}

LateFifoWriter::~LateFifoWriter()
{
    // Wakes the thread from its wait, so that join() need not sit out the rest of `afterMs`.
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LateFifoWriter::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
}

bool LateFifoWriter::wrote()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_wrote;
}

void LateFifoWriter::run(int afterMs)
{
    // A reader that leaves before the bytes are written must not end the test process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Blocks the signal for this thread alone; a write without a reader then returns an error and
    // wrote() stays false.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return m_stop; }))
        return;
    // Without a reader the open fails at once (ENXIO): look again now and then.
    constexpr auto Retry = std::chrono::milliseconds(10);
    for (;;) {
        // The write does not block either, so if the pipe cannot take all the bytes at once,
        // wrote() stays false.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            const bool all = ::write(fd, m_bytes.constData(), size_t(m_bytes.size())) == m_bytes.size();
            ::close(fd);
            m_wrote = all;
            return;
        }
        if (m_wake.wait_for(lock, Retry, [this] { return m_stop; }))
            return;
    }
}

// For a kind other than "fifo" and "directory" the path is `kind` itself and isMade() stays true,
// without a check that the path exists.
SpecialFile::SpecialFile(const QString& kind, const QString& name, const QByteArray& pipeBytes, int afterMs)
    : m_path(kind)
{
    if (kind == QLatin1String("fifo")) {
        m_path = m_folder.filePath(name);
        m_writer = std::make_unique<LateFifoWriter>(m_path, pipeBytes, afterMs);
        m_made = m_writer->isMade();
    } else if (kind == QLatin1String("directory")) {
        m_path = m_folder.filePath(name);
        m_made = QDir(m_folder.path()).mkdir(name);
    }
}

bool SpecialFile::readerWaited()
{
    if (!m_writer)
        return false;
    // The answer is final once stop() returns: the thread holds the mutex from its open until
    // `m_wrote` is set, and looks at `m_stop` after each wait, so no write can begin later.
    m_writer->stop();
    return m_writer->wrote();
}

} // namespace FileTools
