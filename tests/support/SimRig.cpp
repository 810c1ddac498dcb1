#include "SimRig.h"

#include "DSPDevice.h"
#include "I16O16Param.h"
#include "I8O12Param.h"

#include <QEventLoop>
#include <QTimer>

SimRig::SimRig(int pid)
    : sim(pid)
    , scenes(sim, pid == 0x0103 ? SimScenes::Sixteen : SimScenes::Twelve)
{
    sim.install();
    if (pid == 0x0103)
        dev = std::make_unique<I16O16Param>();
    else
        dev = std::make_unique<I8O12Param>();
    DSPDevice* d = dev.get();
    QObject::connect(d, &DSPDevice::dspParamLoaded, [this] { ++loads; });
    QObject::connect(&sim, &SimDevice::removed, d, &DSPDevice::closeDevice, Qt::QueuedConnection);
    QObject::connect(&sim, &SimDevice::attached, d, &DSPDevice::connectDevice, Qt::QueuedConnection);
}

SimRig::~SimRig()
{
    sim.releaseStall();
    dev.reset();
    sim.uninstall();
}

// An event loop of its own rather than QTest::qWaitFor, which sleeps 10 ms between
// its passes and so lets the GUI thread take one answer per 10 ms.
bool SimRig::waitLoads(int n) const
{
    if (loads < n) {
        QEventLoop loop;
        QTimer::singleShot(Patience, &loop, &QEventLoop::quit);
        const auto c = QObject::connect(dev.get(), &DSPDevice::dspParamLoaded, &loop, [&loop, this, n] {
            if (loads >= n)
                loop.quit();
        });
        loop.exec();
        QObject::disconnect(c);
    }
    return loads >= n;
}
