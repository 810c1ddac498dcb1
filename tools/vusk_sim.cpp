// The whole program against a simulated signal processor, for a person to watch on a
// machine without the hardware. Developer tool; not installed.
//
//   vusk-sim [--pid 0x0101|0x0102|0x0103] [--model 0x6800A104] [--delay MS]
//            [--detached] [--compatible] [--seed N]
//
// --delay holds back every answer of the device by MS milliseconds; --detached starts
// with the device unplugged. While running, SIGUSR1 plugs the device in and SIGUSR2
// pulls it out.
#include "shell/QSingleApplication.h"
#include "shell/SignalQuitter.h"
#include "shell/SysManager.h"
#include "support/SimulatedRun.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_plugPipe[2] = {-1, -1};

void onPlugSignal(int signal)
{
    const char c = signal == SIGUSR1 ? '+' : '-';
    [[maybe_unused]] const ssize_t n = ::write(s_plugPipe[1], &c, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    int exitCode = 0;
    {
        QSingleApplication app(argc, argv);
        SimulatedRun::Options options;
        QString error;
        if (!SimulatedRun::parseArguments(app.arguments(), options, error)) {
            std::fprintf(stderr, "vusk-sim: %s\n", qPrintable(error));
            return 2;
        }
        if (app.isRunning()) {
            std::fprintf(stderr, "vusk-sim: the program is already running\n");
            return 1;
        }
        SignalQuitter signalQuitter;
        SimulatedRun run(options);

        // Hot-plug by signal, handed to the event loop through a socket pair.
        QSocketNotifier* plugNotifier = nullptr;
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_plugPipe) == 0) {
            plugNotifier = new QSocketNotifier(s_plugPipe[0], QSocketNotifier::Read, &app);
            QObject::connect(plugNotifier, &QSocketNotifier::activated, [&run] {
                char c = 0;
                if (::read(s_plugPipe[0], &c, 1) != 1)
                    return;
                if (c == '+')
                    run.attach();
                else
                    run.remove();
            });
            std::signal(SIGUSR1, onPlugSignal);
            std::signal(SIGUSR2, onPlugSignal);
        }

        run.startProgram(app);
        exitCode = app.exec();
        // The links stop while the simulated device still exists.
        if (SysManager* sys = SysManager::instance())
            sys->shutdown();
    }
    return exitCode;
}
