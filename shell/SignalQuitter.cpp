/*
 * Carries a signal from its handler to the event loop over one process-wide socket pair: the
 * constructor opens it and installs the handlers, a notifier wakes the reader, and the destructor
 * undoes both.
 */
#include "shell/SignalQuitter.h"

#include "device/ProgramEnd.h"
#include "shell/ShellLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// [0] written by the signal handler, [1] read in the event loop.
int s_fds[2] = {-1, -1};
} // namespace

SignalQuitter::SignalQuitter(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_fds) != 0) {
        qCWarning(lcShell) << "no signal socket pair; SIGINT and SIGTERM end the program at once";
        return;
    }
    // The notifier exists before the handlers do, so an early signal already has its reader.
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalQuitter::readSignal);

    struct sigaction action = {};
    action.sa_handler = &SignalQuitter::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

SignalQuitter::~SignalQuitter()
{
    // Null means the pair failed and no handler was installed.
    if (!m_notifier)
        return;
    // Default actions come back before the descriptors close, so a later signal does not write to
    // a closed one.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(s_fds[0]);
    ::close(s_fds[1]);
    s_fds[0] = s_fds[1] = -1;
}

void SignalQuitter::handleSignal(int signal)
{
    // SIGINT is 2 and SIGTERM 15, so one char holds either.
    const char byte = char(signal);
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = ::write(s_fds[0], &byte, 1);
}

void SignalQuitter::readSignal()
{
    char byte = 0;
    if (::read(s_fds[1], &byte, 1) == 1)
        qCInfo(lcShell) << "signal" << int(byte) << "- quitting";
    ProgramEnd::quit();
}
