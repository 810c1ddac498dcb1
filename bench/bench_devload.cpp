// The full parameter load of each product id through a device object, its real link
// and the simulated device answering at once: elapsed time against the bound of one
// round trip per 2 ms poll (414, 301 and 309 round trips), median of several runs.
// Product id 0x0102 also pauses 50 ms after selecting each of its six scene parts;
// its figure is given with and without those pauses.
//
// Then the same load with one answer in twenty lost at random, once per seed, against
// the median loss-free load of the same run: the median and the worst seed (goals: at
// most 3 and 6 times as long).
#include "Bench.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr int Runs = 5;
constexpr double Loss = 0.05;
constexpr quint32 LossSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

struct Case
{
    int pid;
    int roundTrips;
    int pausesMs; // pauses the load makes on purpose (after each part selection)
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerDeviceMetaTypes();
    DevManager::createInstance();

    // 16556 / 40, 12004 / 40, and 96 / 40 + 6 x (1 selection + 1996 / 40) bytes per round trip
    const Case cases[] = {{0x0103, 414, 0}, {0x0101, 301, 0}, {0x0102, 309, 6 * Timing::ScenePartReadPause}};
    for (const Case& c : cases) {
        DeviceRig rig(c.pid);
        SimDspState& state = rig.state;
        state.fillRandom(7);
        if (c.pid == 0x0102) {
            state.setStatusWord("modelId", 0x6800BB31);
            state.setScene(int(state.statusWord("defaultScene")), state.live().left(state.imageSize()));
        }
        rig.createDevices();
        DSPDevice* dev = rig.device();
        const int& loads = rig.loaded;
        if (!DeviceRig::waitFor([&] { return loads == 1; }, 20000)) { // identification and first load
            std::fprintf(stderr, "pid %#06x: no load\n", c.pid);
            return 1;
        }
        const double boundMs = c.roundTrips * double(Timing::PollInterval);
        std::printf("bench_devload pid %#06x: %d round trips, bound %.0f ms\n", c.pid, c.roundTrips, boundMs);
        std::vector<double> elapsed;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer wall;
            wall.start();
            dev->loadDspConfigs();
            if (!DeviceRig::waitFor([&] { return loads == run + 2; }, 20000)) {
                std::fprintf(stderr, "pid %#06x run %d: load did not finish\n", c.pid, run + 1);
                return 1;
            }
            const double ms = wall.nsecsElapsed() / 1e6;
            elapsed.push_back(ms);
            std::printf("  run %d: %8.1f ms  ratio %.3f\n", run + 1, ms, ms / boundMs);
        }
        const double med = Bench::median(elapsed);
        std::printf("  median: %.1f ms  ratio %.3f (goal <= 1.10)", med, med / boundMs);
        if (c.pausesMs)
            std::printf("  without the %d ms of pauses: ratio %.3f", c.pausesMs, (med - c.pausesMs) / boundMs);
        std::printf("\n");

        std::vector<double> lossy;
        int done = loads;
        for (quint32 seed : LossSeeds) {
            rig.sim.setRandomLoss(Loss, seed);
            QElapsedTimer wall;
            wall.start();
            const int failedBefore = rig.user.texts().count(QStringLiteral("Read data failed !"));
            auto failed = [&] { return rig.user.texts().count(QStringLiteral("Read data failed !")) > failedBefore; };
            dev->loadDspConfigs();
            if (!DeviceRig::waitFor([&] { return loads == done + 1 || failed(); }, 600000)) {
                std::fprintf(stderr, "pid %#06x seed %u: lossy load did not finish\n", c.pid, seed);
                return 1;
            }
            const double ms = wall.nsecsElapsed() / 1e6;
            const bool ok = loads == done + 1;
            done = loads;
            lossy.push_back(ms);
            std::printf("  seed %u: %d answers lost, %8.1f ms%s\n", seed, rig.sim.lostAnswers(), ms,
                        ok ? "" : ", load failed");
            std::fflush(stdout);
            rig.sim.setRandomLoss(0, 0);
        }
        const double lossyMed = Bench::median(lossy);
        const double worst = *std::max_element(lossy.begin(), lossy.end());
        std::printf(
            "bench_devload pid %#06x loss %d %%: median %.0f ms, worst %.0f ms vs %.0f ms loss-free, ratio %.2f, "
            "worst ratio %.2f (goals <= 3, <= 6)\n",
            c.pid, int(Loss * 100), lossyMed, worst, med, lossyMed / med, worst / med);
    }
    return 0;
}
