// The response view's two costs: recomputing every curve (16 visible channels, every
// band pending with its own tuned values, crossovers at slope 8) and one drag frame (one
// mouse event on the selected channel, its band and sum recomputed, the view repainted),
// each the median of several runs. For comparison it also runs a plain loop over the same
// curves: per column and band, the frequency, sin/cos and a logarithm per section.
#include "Bench.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/eqwin.h"
#include "support/device/DeviceRig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

constexpr int Runs = 15;
constexpr int ViewWidth = 1000; // 919 plot columns
constexpr int ViewHeight = 350;

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DeviceRig::setUpProgram();
    WindowScale::setRatios(1.0, 1.0, 1.0);
    DeviceRig rig(0x0103);
    rig.sim.remove(); // the local image: edits send nothing
    rig.createDevices();
    DSPDevice* dev = DSPDevice::currentDevice();
    DataManager facade;
    UiClock::setManual(0);

    // Every band of every channel on, tuned to values of its own.
    const QList<int>& iso = DataManager::isoBandFrequencies();
    for (int ch = 0; ch < DataManager::ChannelCount; ++ch) {
        dev->setChnVolume(ch, 0.0, true);
        for (int b = 0; b < BandNumbers::EqCount; ++b)
            dev->setEQParam(ch, b, iso[b] + ch, ((b + ch) % 23) - 11.5, 0.8 + 0.25 * ((b * 7 + ch) % 30), 1, false);
        dev->setEQParam(ch, BandNumbers::HighPass, 30 + 5 * ch, -3.0, 0.70710677 + 0.013 * (ch % 3), 8, false);
        dev->setEQParam(ch, BandNumbers::LowPass, 8000 + 500 * ch, -3.0, 0.70710677 + 0.013 * (ch % 3), 8, false);
    }

    eqwin view;
    view.resize(ViewWidth, ViewHeight);
    QList<bool> all;
    for (int i = 0; i < DataManager::ChannelCount; ++i)
        all << true;
    view.applyCurveVisibility(all);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::fprintf(stderr, "view not shown\n");
        return 1;
    }
    view.repaint();
    const int columns = EqAxis::instance()->columnCount();
    std::printf("bench_eqview: %d curves x %d bands x %d columns\n", view.curveCount(), EqChannelCurve::BandCount,
                columns);

    std::vector<double> full;
    for (int run = 0; run < Runs; ++run) {
        view.allCurveInit(); // every band of every curve pending
        QElapsedTimer t;
        t.start();
        view.computeVisibleCurves(); // as a paint starts
        full.push_back(msSince(t));
    }

    // A drag on band 14 of the selected channel, one move per frame.
    const EqChannelCurve* selected = view.selectedCurve();
    const QPoint c = selected->handleRect(14).center();
    const EqAxis* axis = EqAxis::instance();
    QPoint at(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    if (view.heldBand() != 14) {
        std::fprintf(stderr, "no handle under the mouse\n");
        return 1;
    }
    // A press only selects: the drag starts once the pointer has gone a drag distance.
    at += QPoint(QApplication::startDragDistance(), 0);
    QMouseEvent start(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &start);
    std::vector<double> frame;
    for (int run = 0; run < Runs * 4; ++run) {
        UiClock::advance(16);
        at += QPoint(run % 2 ? 1 : -1, run % 3 - 1);
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(&view, &move);
        view.repaint();
        frame.push_back(msSince(t));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);

    std::vector<double> plain;
    volatile double sink = 0.0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < view.curveCount(); ++i) {
            const EqChannelCurve* curve = view.curve(i);
            std::vector<float> sum(size_t(columns), 0.0f);
            for (int b = 0; b < EqChannelCurve::BandCount; ++b) {
                const EqBandCurve& band = curve->bandCurve(b);
                for (int x = 0; x < columns; ++x)
                    sum[size_t(x)] += axis->dbToY(band.magnitudeDb(axis->xToFreq(float(x))));
            }
            sink = sink + double(sum[0]);
        }
        plain.push_back(msSince(t));
    }

    const double fullMs = Bench::median(full);
    const double frameMs = Bench::median(frame);
    const double plainMs = Bench::median(plain);
    std::printf("full recompute: median %.2f ms (goal 5 ms), plain loop / full = %.1f\n", fullMs, plainMs / fullMs);
    std::printf("drag frame: median %.2f ms (goal 2 ms)\n", frameMs);
    std::printf("full %.2f ms, frame %.2f ms, plain %.2f ms\n", fullMs, frameMs, plainMs);
    return 0;
}
