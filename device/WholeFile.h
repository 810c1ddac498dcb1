#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for the files that carry device settings.
namespace WholeFile {

// Replaces the file at `path` with `bytes`, or leaves whatever was there untouched: the
// bytes go to a temporary file beside it, which takes the name only when every byte was
// written. False on any failure (no folder to write in, a directory in the way, a full
// disk, a short write).
bool replace(const QString& path, const QByteArray& bytes);

// Reads at most `limit` bytes from the start of the file; `opened` tells whether the
// file could be opened at all. Only a regular file opens: a named pipe, a device node or
// a directory counts as a file that cannot be opened, and nothing waits for a writer. A file longer than `limit` is never read further, so its
// length drives nothing.
QByteArray readHead(const QString& path, int limit, bool* opened = nullptr);

} // namespace WholeFile
