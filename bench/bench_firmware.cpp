// Sends a 256 KiB firmware image (65,536 words in 8,192 chunks of 8 words) to the
// simulated loader through the real worker thread and request engine, and prints the
// throughput in words per second against the bound of one 8-word chunk per 2 ms poll
// (4,000 words/s), and whether the loader holds exactly the image.
#include "Bench.h"
#include "device/CmdCodes.h"
#include "device/Timing.h"
#include "support/device/SimFirmware.h"
#include "support/device/SimWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int ImageBytes = 256 * 1024;
constexpr int Runs = 3;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerDeviceMetaTypes();

    SimDevice sim(0x0103);
    SimFirmware loader(sim, false);
    const QByteArray image = SimWords::random(ImageBytes, 1);

    DataTransfer engine;
    const std::shared_ptr<HidPort> port = Bench::link(sim, engine);
    if (!port)
        return 1;

    const int words = ImageBytes / 4;
    const double boundWordsPerSecond = 8 * 1000.0 / Timing::PollInterval;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        const bool ok =
            engine.writeSync(Cmd::CmdUpgradeData, image.constData(), image.size(), true, Timing::UpgradeDataTimeout);
        const double seconds = t.nsecsElapsed() / 1e9;
        const double rate = words / seconds;
        std::printf("run %d: %s, %.2f s, %.0f words/s, ratio to one chunk per 2 ms poll %.2f, image %s\n", run + 1,
                    ok ? "sent" : "FAILED", seconds, rate, rate / boundWordsPerSecond,
                    loader.received().left(ImageBytes) == image ? "identical" : "DIFFERENT");
    }
    return 0;
}
