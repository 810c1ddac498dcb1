// A drag on the response view in the whole main window: the program against the
// simulated 16-output device (answering at once), every output linked to CH01, one EQ
// band of CH01 dragged up and down in runs of 48 steps, one step per 16 ms as a 60 Hz
// pointer gives them. Each step is timed from its mouse event until the event loop is
// idle again, every widget that the step touched repainted; device answers and timers
// that fall inside that time count too. Prints each run's median and 95th percentile,
// and on its last line the figures over all steps. Goal: p95 at most 16 ms.
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/eqwin.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/MouseInput.h"
#include "support/SimulatedRun.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int Steps = 48;
constexpr int StepMs = 16;
constexpr int StepPixels = 2; // 48 steps of 2 px: about 10 dB on the view's scale
constexpr int Band = 12;

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* target) { target->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs `act`, then the event loop until it is about to wait for new events with nothing
// posted left to deliver: the repaints that `act` asked for are posted, so they are done
// by then. Returns the milliseconds from the start of `act`.
double untilIdle(const std::function<void()>& act)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QEventLoop loop;
    QElapsedTimer t;
    double ms = -1.0;
    const QMetaObject::Connection c = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (ms < 0 && !dispatcher->hasPendingEvents()) {
            ms = double(t.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    t.start();
    act();
    loop.exec();
    QObject::disconnect(c);
    return ms;
}

// Runs the event loop for `ms` milliseconds (a step's remaining share of its frame).
void runFor(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - 1);
    return v[i];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The glib dispatcher announces a wait before every pass of the loop; the plain one
    // only when nothing posted is left, which is what a step's end is.
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // the lines in order with the program's own on stderr
    QStandardPaths::setTestModeEnabled(true); // the settings of a test, not the user's
    DialogAnswerer answerer;
    SimulatedRun::Options options;
    SimulatedRun run(options);
    run.startProgram(app);
    SysManager::instance()->setLanguage(0);

    QSignalSpy loaded(DSPDevice::deviceAt(1), &DSPDevice::dspParamLoaded);
    if (!DeviceRig::waitFor([&] { return loaded.count() > 0 && MainPanel::mainWindow()->isVisible(); }, 30000)) {
        std::fprintf(stderr, "the device did not load or the main window did not show\n");
        return 1;
    }
    DSPDevice* device = DSPDevice::currentDevice();
    MainWindow* window = MainPanel::mainWindow();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "main window not exposed\n");
        return 1;
    }
    // After the load the device object reads the sub-mix block and the product model;
    // the drags start once those are done.
    passTimers(Timing::ProductModelDelay);
    DeviceRig::drain(device);

    // CH02..CH16 join CH01's group through their link icons.
    OutputConfigPanel* strip = MainPanel::instance()->outputSelector();
    for (int ch = 1; ch < OutputConfigPanel::BoxCount; ++ch) {
        OutputConfigBox* box = strip->box(ch);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->linkArea().center());
    }
    const int linked = int(DataManager::instance()->eqChannels().size());
    if (linked != DataManager::ChannelCount) {
        std::fprintf(stderr, "%d channels linked, not %d\n", linked, DataManager::ChannelCount);
        return 1;
    }

    auto* view = MainPanel::instance()->findChild<eqwin*>(QStringLiteral("m_pEQDispPanel"));
    if (!view) {
        std::fprintf(stderr, "no response view\n");
        return 1;
    }
    PaintCounter viewPaints(view);
    untilIdle([] {});
    if (!DeviceRig::drain(device))
        return 1;

    std::printf("bench_windowdrag: main window %d x %d, %d linked outputs, %d runs of %d steps of %d ms on band %d\n",
                window->width(), window->height(), linked, Runs, Steps, StepMs, Band + 1);
    std::vector<double> all;
    for (int r = 0; r < Runs; ++r) {
        view->repaint(); // the handles are placed as the curve is drawn
        const EqAxis* axis = EqAxis::instance();
        const QPoint c = view->selectedCurve()->handleRect(Band).center();
        QPoint at(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
        MouseInput::press(view, at);
        if (view->heldBand() != Band) {
            std::fprintf(stderr, "run %d: band %d not under the mouse (held %d)\n", r + 1, Band + 1, view->heldBand());
            return 1;
        }
        // Up, then down on the next run, so that the band stays in range.
        const int dy = (r % 2 == 0 ? -StepPixels : StepPixels);
        std::vector<double> steps;
        for (int s = 0; s < Steps; ++s) {
            at += QPoint(s % 2, dy);
            const int paintsBefore = viewPaints.paints;
            QElapsedTimer frame;
            frame.start();
            steps.push_back(untilIdle([&] { MouseInput::move(view, at); }));
            if (viewPaints.paints == paintsBefore) {
                std::fprintf(stderr, "run %d step %d: the view did not repaint\n", r + 1, s + 1);
                return 1;
            }
            runFor(StepMs - int(frame.elapsed()));
        }
        MouseInput::release(view, at);
        if (!DeviceRig::drain(device))
            return 1;
        untilIdle([] {});
        std::printf("  run %d: median %6.2f ms, p95 %6.2f ms, longest %6.2f ms\n", r + 1, percentile(steps, 0.5),
                    percentile(steps, 0.95), percentile(steps, 1.0));
        all.insert(all.end(), steps.begin(), steps.end());
    }
    SysManager::instance()->shutdown();
    std::printf("window drag step median %.2f ms, p95 %.2f ms\n", percentile(all, 0.5), percentile(all, 0.95));
    return 0;
}
