// How long the start panel takes to appear without a device, against an empty window
// of the same size, and how long the window stands still in the second after: the main
// window is built there in pieces, one per pass of the event loop, and the ports are tried.
//
// Each figure comes from a fresh process (the program's start-up includes building the
// application object), run several times in turn; the median is printed. The last line
// gives both against the empty window's start: `start ratio X, pause ratio Y` (goals:
// under 2 and under 4). Without arguments this runs the children itself: `bench_startup`.
#include "Bench.h"
#include "shell/QSingleApplication.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Runs = 7;
// The port attempts run 0, 200 and 400 ms after start-up; the window is watched this
// long after the panel first painted.
constexpr int WatchMs = 1000;

QElapsedTimer s_sinceStart;

// Reports when the first paint of `target` has finished and, from then on, the longest
// pause between two passes of the event loop; quits after WatchMs.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* target)
        : m_target(target)
    {
        qApp->installEventFilter(this);
        connect(&m_ticker, &QTimer::timeout, this, [this] {
            if (!m_painted)
                return;
            if (m_shownAt < 0) { // the first paint has finished
                m_shownAt = s_sinceStart.elapsed();
                m_gap.start();
                return;
            }
            m_longestGap = std::max(m_longestGap, m_gap.restart());
            if (s_sinceStart.elapsed() - m_shownAt > WatchMs) {
                std::printf("%lld %lld\n", m_shownAt, m_longestGap);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }
        });
        m_ticker.start(0);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_target;
    QTimer m_ticker;
    QElapsedTimer m_gap;
    bool m_painted = false;
    qint64 m_shownAt = -1; // the first pass of the event loop after the first paint
    qint64 m_longestGap = 0;
};

int runBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(StartPanel::PanelWidth, StartPanel::PanelHeight);
    FirstPaint watch(&window);
    window.show();
    return app.exec();
}

int runProgram(int argc, char** argv)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning()) {
        std::fprintf(stderr, "another copy answers under the guard's name\n");
        return 1;
    }
    app.setQuitOnLastWindowClosed(false);
    new SysManager(&app);
    FirstPaint watch(StartPanel::instance());
    return app.exec();
}

struct Figures
{
    std::vector<double> shown;
    std::vector<double> gap;
};

bool runChild(const QString& mode, const QProcessEnvironment& env, Figures* out)
{
    const QList<QByteArray> words = Bench::childWords({QStringLiteral("--child"), mode}, env, 30000, 2);
    if (words.isEmpty())
        return false;
    out->shown.push_back(words[0].toDouble());
    out->gap.push_back(words[1].toDouble());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    s_sinceStart.start();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return std::strcmp(argv[2], "bare") == 0 ? runBare(argc, argv) : runProgram(argc, argv);

    QCoreApplication app(argc, argv);
    // The children's settings, single-instance guard and temporary files stay here.
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"config", "runtime", "tmp"}) {
        const QString path = dir.path() + '/' + sub;
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    env.insert("TMPDIR", dir.path() + "/tmp");
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    Figures bare, program;
    for (int i = 0; i < Runs; ++i) {
        if (!runChild("bare", env, &bare) || !runChild("program", env, &program))
            return 1;
    }
    const double bareMs = Bench::median(bare.shown);
    const double programMs = Bench::median(program.shown);
    std::printf("start-up on %s, median of %d fresh processes, ms from entry to the end of the first paint:\n",
                qPrintable(env.value("QT_QPA_PLATFORM")), Runs);
    std::printf("  empty %d x %d window  %7.0f ms\n", StartPanel::PanelWidth, StartPanel::PanelHeight, bareMs);
    std::printf("  start panel, no device %5.0f ms  (goal at most twice the empty window)\n", programMs);
    std::printf("longest pause of the event loop in the %d ms after it (median; largest run):\n", WatchMs);
    std::printf("  empty window           %5.0f ms; %.0f ms\n", Bench::median(bare.gap),
                *std::max_element(bare.gap.begin(), bare.gap.end()));
    std::printf("  start panel, no device %5.0f ms; %.0f ms  (the main window's pieces and the port attempts at 200"
                " and 400 ms run here; goal under four times the empty window's start)\n",
                Bench::median(program.gap), *std::max_element(program.gap.begin(), program.gap.end()));
    const double startRatio = bareMs > 0 ? programMs / bareMs : 0.0;
    const double pauseRatio = bareMs > 0 ? Bench::median(program.gap) / bareMs : 0.0;
    std::printf("start ratio %.2f, pause ratio %.2f\n", startRatio, pauseRatio);
    return 0;
}
