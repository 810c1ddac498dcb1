/*
 * Defines the shell's logging category, with warnings and above on by default.
 */
#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "vusk.shell", QtWarningMsg)
