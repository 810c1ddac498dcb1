#pragma once

#include <QByteArray>
#include <QString>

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
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace FileTools
