// The whole program offscreen, left alone: first 10 s without a device (after the
// start-up has settled), then 10 s with the simulated 16-output device plugged in and
// loaded, nothing touched. Counts the wake-ups of all the program's threads over each
// stretch: the voluntary and involuntary context switches that
// /proc/self/task/*/status reports, summed over the threads (a thread that ends in
// between takes its count with it; one that starts counts from zero). Prints them per
// thread name, and on its last line `idle wake-ups: no device X/s, device Y/s`.
// Goals: X at most 10 and Y at most 50.
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int StretchMs = 10000;

struct Task
{
    QString name;
    qint64 switches = 0;
};

// Context switches of every thread of this process, by thread id.
QMap<QString, Task> tasks()
{
    QMap<QString, Task> out;
    const QDir dir(QStringLiteral("/proc/self/task"));
    for (const QString& tid : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(dir.filePath(tid + QStringLiteral("/status")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        Task t;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                t.name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                t.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        out.insert(tid, t);
    }
    return out;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Wake-ups per second of the whole process over `ms` of the event loop running, and
// each thread's share on stdout.
double measure(const char* label, int ms)
{
    const QMap<QString, Task> before = tasks();
    QElapsedTimer wall;
    wall.start();
    runFor(ms);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const QMap<QString, Task> after = tasks();
    qint64 total = 0;
    QMap<QString, qint64> byName;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const qint64 n = it->switches - before.value(it.key()).switches;
        total += n;
        byName[it->name] += n;
    }
    std::printf("  %s, %.1f s:", label, seconds);
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it)
        std::printf(" %s %.1f/s;", qPrintable(it.key()), double(it.value()) / seconds);
    std::printf(" all %.1f/s\n", double(total) / seconds);
    return double(total) / seconds;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStandardPaths::setTestModeEnabled(true); // the settings of a test, not the user's
    DialogAnswerer answerer;
    SimulatedRun::Options options;
    options.attached = false;
    SimulatedRun run(options);
    run.startProgram(app);

    // The start-up: the window built in pieces, the ports tried a few times.
    passTimers(Timing::PortOpenRetryDelay * Timing::PortOpenAttempts);
    passTimers(Timing::IdentifyDelay);
    std::printf("bench_idle: %d s without a device, then %d s with the simulated device loaded\n", StretchMs / 1000,
                StretchMs / 1000);
    const double none = measure("no device", StretchMs);

    run.attach();
    if (!SimulatedRun::waitLoadedAndShown()) {
        std::fprintf(stderr, "the device did not load or the main window did not show\n");
        return 1;
    }
    // What follows a load by itself: the sub-mix block and product model reads, the
    // notice closing, the reader's watch after the last answer.
    passTimers(Timing::ProductModelDelay);
    DeviceRig::drain(DSPDevice::currentDevice());
    passTimers(Timing::LoadNoticeClose);
    passTimers(Timing::AnswerWatch);
    const double device = measure("device loaded", StretchMs);

    SysManager::instance()->shutdown();
    std::printf("idle wake-ups: no device %.1f/s, device %.1f/s (goals <= 10, <= 50)\n", none, device);
    return 0;
}
