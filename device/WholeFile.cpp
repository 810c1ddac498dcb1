#include "device/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace WholeFile {

bool replace(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that write() reports what reached the file: a buffered write counts
    // every byte as written, and the flush in commit() lets a short write pass.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Not committed, the temporary file is dropped when `file` goes and the old one stays.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

namespace {

// Opens `file` for reading when `path` names a regular file. The open does not wait:
// a named pipe would hold a blocking open() until somebody writes into it, and a
// device node or a directory holds no settings file either.
bool openRegular(QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

} // namespace

QByteArray readHead(const QString& path, int limit, bool* opened)
{
    QFile file;
    const bool ok = openRegular(file, path);
    if (opened)
        *opened = ok;
    if (!ok || limit <= 0)
        return QByteArray();
    // In pieces: a read of `limit` bytes at once would first allocate all of them (2 GiB
    // for a whole file), whatever the file holds.
    QByteArray bytes;
    bytes.reserve(int(std::min<qint64>(limit, std::max<qint64>(file.size(), 0))));
    char piece[64 * 1024];
    while (bytes.size() < limit) {
        const qint64 n = file.read(piece, std::min<qint64>(sizeof piece, limit - bytes.size()));
        if (n <= 0)
            break;
        bytes.append(piece, int(n));
    }
    return bytes;
}

} // namespace WholeFile
