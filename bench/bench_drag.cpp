// A fader drag over a linked EQ set: 48 steps, one per 10 ms, each changing one band of
// all 16 outputs, through the facade, the real command queue, link and the simulated
// device answering at once. Prints the lag from the last step to the device holding
// every final value, per run, and the median. Goal: 100 ms at most.
#include "Bench.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/FamilyLayout.h"
#include "device/OutputChannel.h"
#include "support/device/DeviceRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>
#include <QTimer>

namespace {

constexpr int Runs = 7;
constexpr int Steps = 48;
constexpr int StepMs = 10;
constexpr int Band = 12;
constexpr double StepDb = 0.25; // 48 steps of 0.25 dB span the -6..+6 dB of a drag

// The band gain of output `ch` as the simulated device holds it.
float deviceGain(const SimDspState& state, int ch)
{
    const FamilyLayout& l = FamilyLayout::i16o16();
    const int off = ch * l.recordSize + l.recBands + Band * FamilyLayout::BandSize + FamilyLayout::BandGain;
    const QByteArray live = state.live();
    return qFromLittleEndian<float>(live.constData() + off);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerDeviceMetaTypes();
    DevManager::createInstance();

    std::vector<double> lags;
    {
        DeviceRig rig(0x0103);
        rig.createDevices();
        if (!DeviceRig::waitFor([&] { return rig.loaded == 1; }, 20000)) {
            std::fprintf(stderr, "no load\n");
            return 1;
        }
        DSPDevice* dev = rig.device();
        DataManager facade;
        QList<OutputChannel*> all;
        for (OutputChannel* c : facade.channels())
            all << c;
        facade.setEQChannels(all);
        const int outputs = dev->layout().outputs;

        std::printf("bench_drag: %d steps of %d ms over one band of %d linked outputs, %d runs\n", Steps, StepMs,
                    outputs, Runs);
        for (int run = 0; run < Runs; ++run) {
            // Every output starts flat; the drag moves them together by the same steps.
            for (int ch = 0; ch < outputs; ++ch)
                dev->setEQParam(ch, Band, dev->eqFreq(ch, Band), -6.0, dev->eqQ(ch, Band), 1, true);
            if (!DeviceRig::drain(dev)) {
                std::fprintf(stderr, "run %d: link did not drain\n", run + 1);
                return 1;
            }
            const float final = float(-6.0 + Steps * StepDb);
            int step = 0;
            QElapsedTimer sinceLast;
            QTimer pace;
            QObject::connect(&pace, &QTimer::timeout, [&] {
                ++step;
                facade.setEQGain(Band, -6.0 + step * StepDb);
                if (step == Steps) {
                    sinceLast.start();
                    pace.stop();
                }
            });
            pace.start(StepMs);
            const bool settled = DeviceRig::waitFor(
                [&] {
                    if (step < Steps)
                        return false;
                    for (int ch = 0; ch < outputs; ++ch)
                        if (deviceGain(rig.state, ch) != final)
                            return false;
                    return true;
                },
                20000);
            const double lag = sinceLast.nsecsElapsed() / 1e6;
            if (!settled) {
                std::fprintf(stderr, "run %d: device never reached the final values\n", run + 1);
                return 1;
            }
            lags.push_back(lag);
            std::printf("  run %d: lag %7.1f ms\n", run + 1, lag);
            if (!DeviceRig::drain(dev))
                return 1;
        }
    }
    // Last, after the link's own farewell lines.
    std::printf("median lag %.0f ms\n", Bench::median(lags));
    return 0;
}
