/*
 * Gives a test run its own temporary and runtime folders.
 */
#include "support/SingleApplicationTest.h"

#include <QDir>
#include <QFile>

PrivateRunFolders::PrivateRunFolders()
{
    if (!m_base.isValid())
        return;
    const QDir base(m_base.path());
    if (!base.mkpath(QStringLiteral("tmp")) || !base.mkpath(QStringLiteral("runtime")))
        return;
    // The toolkit refuses a runtime folder that others may read.
    const QString runtime = base.filePath(QStringLiteral("runtime"));
    if (!QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    // The environment changes only once both folders are ready; a failure before this leaves it as
    // it was and isValid() false.
    qputenv("TMPDIR", QFile::encodeName(base.filePath(QStringLiteral("tmp"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    m_valid = true;
}
