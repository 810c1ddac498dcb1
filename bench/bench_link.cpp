// Reads a 16,556-byte block (414 round trips) from the simulated device, answering at
// once, through the real worker thread and request engine, and prints the elapsed time
// against the bound of one round trip per 2 ms poll, and the GUI thread's CPU time.
#include "Bench.h"
#include "device/CmdCodes.h"
#include "device/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>

namespace {

constexpr int BlockBytes = 16556;
constexpr int Runs = 7;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerDeviceMetaTypes();

    SimDevice sim(0x0103);
    QByteArray image(BlockBytes, 0);
    for (int i = 0; i < BlockBytes; ++i)
        image[i] = char(i * 13 + 5);
    sim.setBlock("live", image);
    sim.serveReadBlock(Cmd::CmdReadParams, "live");

    DataTransfer engine;
    const std::shared_ptr<HidPort> port = Bench::link(sim, engine);
    if (!port)
        return 1;

    const int roundTrips = (BlockBytes / 4 + 9) / 10;
    const double boundMs = roundTrips * double(Timing::PollInterval);
    QByteArray got(BlockBytes, 0);
    engine.read(Cmd::CmdReadParams, 40, got.data(), true, Timing::LoadTimeout16); // warm-up

    std::vector<double> elapsed, cpu;
    std::printf("bench_link: %d-byte read, %d round trips, bound %.0f ms (%d x %d ms)\n", BlockBytes, roundTrips,
                boundMs, roundTrips, Timing::PollInterval);
    for (int run = 0; run < Runs; ++run) {
        got.fill(0);
        QElapsedTimer wall;
        const double cpu0 = threadCpuMs();
        wall.start();
        const bool ok = engine.read(Cmd::CmdReadParams, BlockBytes, got.data(), true, Timing::LoadTimeout16);
        const double ms = wall.nsecsElapsed() / 1e6;
        const double cpuMs = threadCpuMs() - cpu0;
        if (!ok || got != image) {
            std::fprintf(stderr, "run %d: read failed or data differ\n", run + 1);
            return 1;
        }
        elapsed.push_back(ms);
        cpu.push_back(cpuMs);
        std::printf("  run %d: %8.1f ms  ratio %.3f  GUI thread CPU %6.1f ms\n", run + 1, ms, ms / boundMs, cpuMs);
    }
    const double med = Bench::median(elapsed);
    std::printf("median: %.1f ms  ratio %.3f (goal <= 1.10)  GUI thread CPU %.1f ms\n", med, med / boundMs,
                Bench::median(cpu));
    return 0;
}
