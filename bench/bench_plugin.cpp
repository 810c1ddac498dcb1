// How long a device takes from plug-in to its values on screen, and how long the GUI
// thread stands still meanwhile. The whole program runs offscreen with its main window
// already built; the simulated device answers at once and is plugged in. Each run is a
// fresh process (the main window's first show happens once per process); five runs per
// product id, medians printed.
//
// The bound is what the program has to wait anyway: 2000 ms from the port's opening to
// the identification, 500 ms from there to the load, the 50 ms pause before each part of
// a load read in parts, and one 2 ms poll of the link per round trip (packets the device
// received from plug-in to the values). Last line: `plug-in to values X ms, bound Y ms,
// ratio R, longest pause P ms` over all product ids (the worst of their medians); goals
// R <= 1.1 and P <= 50 ms. `bench_plugin` runs the children itself.
#include "Bench.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/QSingleApplication.h"
#include "shell/SysManager.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/SimulatedRun.h"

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

constexpr int Runs = 5;
constexpr int ChunkParts = 6;   // a scene read in parts
constexpr int PartPauseMs = 50; // before each part's read
constexpr int PollMs = 2;       // the link's poll per round trip
constexpr int SettleMs = 500;   // after the main window is built, before the plug-in
constexpr int ChildLimitMs = 30000;

// One run in the child: waits for the built main window, plugs the device in, then
// watches every pass of the event loop until the first paint of the main window after
// the load's values arrived.
class PlugInRun : public QObject
{
public:
    PlugInRun(SimulatedRun& run, DSPDevice* device)
        : m_run(run)
        , m_device(device)
    {
        connect(device, &DSPDevice::dspParamLoaded, this, [this] {
            if (m_loadedAt < 0)
                m_loadedAt = m_clock.elapsed();
        });
        connect(&m_ticker, &QTimer::timeout, this, &PlugInRun::tick);
        m_ticker.start(0);
        m_clock.start();
        QTimer::singleShot(ChildLimitMs, [] {
            std::fprintf(stderr, "no values within %d ms\n", ChildLimitMs);
            QCoreApplication::exit(1);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_loadedAt >= 0 && m_paintedAt < 0 && watched->isWidgetType()) {
            const QWidget* window = MainPanel::mainWindow();
            if (window && static_cast<QWidget*>(watched)->window() == window)
                m_paintedAt = m_clock.elapsed();
        }
        return false;
    }

private:
    void tick()
    {
        if (m_plugAt < 0) {
            const SysManager* sys = SysManager::instance();
            if (!sys || !sys->mainWindow()) {
                m_builtAt = -1;
                return;
            }
            if (m_builtAt < 0)
                m_builtAt = m_clock.elapsed();
            if (m_clock.elapsed() - m_builtAt < SettleMs)
                return;
            qApp->installEventFilter(this);
            m_run.sim().clearPackets();
            m_plugAt = m_clock.elapsed();
            m_lastTick = m_plugAt;
            m_run.attach();
            return;
        }
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_lastTick);
        m_lastTick = now;
        if (m_paintedAt < 0)
            return;
        // The pass that painted has ended: the values are on screen.
        m_ticker.stop();
        qApp->removeEventFilter(this);
        std::printf("%lld %lld %d\n", now - m_plugAt, m_longest, m_run.sim().packetCount(SimDevice::AnyCode));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    SimulatedRun& m_run;
    DSPDevice* m_device;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_builtAt = -1;
    qint64 m_plugAt = -1;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
    qint64 m_loadedAt = -1;
    qint64 m_paintedAt = -1;
};

int runChild(int argc, char** argv, int pid)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning()) {
        std::fprintf(stderr, "another copy answers under the guard's name\n");
        return 1;
    }
    SimulatedRun::Options options;
    options.productId = pid;
    options.attached = false;
    options.seed = 7;
    SimulatedRun run(options);
    // A device loaded in parts plays its default scene.
    if (pid == 0x0102)
        run.state().setScene(run.state().defaultScene(), run.state().image());
    run.startProgram(app);
    PlugInRun watch(run, DSPDevice::deviceAt(pid == 0x0103 ? 1 : 0));
    const int code = app.exec();
    SysManager::instance()->shutdown();
    return code;
}

struct Figures
{
    std::vector<double> values;
    std::vector<double> pause;
    std::vector<double> packets;
};

bool runOnce(int pid, const QProcessEnvironment& env, Figures* out)
{
    const QList<QByteArray> words =
        Bench::childWords({QStringLiteral("--child"), QString::number(pid)}, env, ChildLimitMs + 10000, 3);
    if (words.isEmpty())
        return false;
    out->values.push_back(words[0].toDouble());
    out->pause.push_back(words[1].toDouble());
    out->packets.push_back(words[2].toDouble());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QByteArray(argv[2]).toInt());

    QCoreApplication app(argc, argv);
    // The children's settings, single-instance guard and temporary files stay here.
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"config", "runtime", "tmp", "cache"}) {
        const QString path = dir.path() + '/' + sub;
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    env.insert("XDG_CACHE_HOME", dir.path() + "/cache");
    env.insert("TMPDIR", dir.path() + "/tmp");
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    std::printf("plug-in to values painted on %s, median of %d fresh processes per product id:\n",
                qPrintable(env.value("QT_QPA_PLATFORM")), Runs);
    double worstValues = 0, worstBound = 0, worstRatio = 0, worstPause = 0;
    for (int pid : {0x0103, 0x0101, 0x0102}) {
        Figures f;
        for (int i = 0; i < Runs; ++i)
            if (!runOnce(pid, env, &f))
                return 1;
        const double values = Bench::median(f.values);
        const double packets = Bench::median(f.packets);
        const double waits = Timing::IdentifyDelay + Timing::LoadDelay + (pid == 0x0102 ? ChunkParts * PartPauseMs : 0);
        const double bound = waits + PollMs * packets;
        const double ratio = bound > 0 ? values / bound : 0.0;
        const double pause = Bench::median(f.pause);
        std::printf("  %#06x: values %5.0f ms, bound %5.0f ms (waits %4.0f + %3.0f round trips x %d ms), ratio %.2f,"
                    " longest pause %3.0f ms (largest run %.0f ms)\n",
                    pid, values, bound, waits, packets, PollMs, ratio, pause,
                    *std::max_element(f.pause.begin(), f.pause.end()));
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worstValues = values;
            worstBound = bound;
        }
        worstPause = std::max(worstPause, pause);
    }
    std::printf("plug-in to values %.0f ms, bound %.0f ms, ratio %.2f, longest pause %.0f ms\n", worstValues,
                worstBound, worstRatio, worstPause);
    return 0;
}
