#include "device/WholeFile.h"

#include <QFile>
#include <QSaveFile>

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

QByteArray readHead(const QString& path, int limit, bool* opened)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (opened)
        *opened = ok;
    if (!ok || limit <= 0)
        return QByteArray();
    return file.read(limit);
}

} // namespace WholeFile
