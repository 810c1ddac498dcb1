#pragma once

#include <QLoggingCategory>

// Start-up and shutdown diagnostics. Silent unless enabled, e.g.
// QT_LOGGING_RULES="vusk.shell.info=true"; the process tests read these lines.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
