/*
 * Ties a simulated device to real device objects and lets a test wait on the event loop for what
 * they do. The rig installs the simulator when it is constructed, before createDevices() or
 * createDevice() builds the objects that talk to it. Signals of the device under test raise the
 * `loaded` and `identified` counters, which the waits then check.
 */
#include "support/device/DeviceRig.h"

#include "device/DataTransfer.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/HidWatcher.h"
#include "device/I16O16Param.h"
#include "device/I8O12Param.h"
#include "device/Timing.h"
#include "support/device/TestTiming.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

void DeviceRig::setUpProgram()
{
    registerDeviceMetaTypes();
    Timing::setScale(TimeScale);
    DevManager::createInstance();
    HidWatcher::createInstance(MakerVendorId);
}

DeviceRig::DeviceRig(int pid)
    : sim(pid)
    , state(sim, pid == 0x0103 ? SimDspState::Sixteen : SimDspState::Twelve)
    , m_waiting(std::make_unique<QObject>())
{
    sim.install();
}

DeviceRig::~DeviceRig()
{
    // The order matters: the waiting polls go first, so no action runs during the teardown; the
    // stall is released before the device objects are destroyed; the simulator is uninstalled
    // last, after its users are gone.
    m_waiting.reset();
    sim.releaseStall();
    if (m_own)
        m_own.reset();
    else
        DSPDevice::destroyDevices();
    sim.uninstall();
}

void DeviceRig::createDevices()
{
    DSPDevice::createDevices();
    count(device());
}

void DeviceRig::createDevice()
{
    if (sim.productId() == 0x0103)
        m_own = std::make_unique<I16O16Param>();
    else
        m_own = std::make_unique<I8O12Param>();
    DSPDevice* dev = m_own.get();
    // Queued, so the device object reacts from an event loop and not inside the simulator's emit.
    QObject::connect(&sim, &SimDevice::removed, dev, &DSPDevice::closeDevice, Qt::QueuedConnection);
    QObject::connect(&sim, &SimDevice::attached, dev, &DSPDevice::connectDevice, Qt::QueuedConnection);
    count(dev);
}

void DeviceRig::count(DSPDevice* dev)
{
    // The lambdas write to the rig's own counters, so `dev` must not signal once the rig is gone.
    QObject::connect(dev, &DSPDevice::dspParamLoaded, [this] { ++loaded; });
    QObject::connect(dev, &DSPDevice::devInfoLoaded, [this] { ++identified; });
}

DSPDevice* DeviceRig::device() const
{
    if (m_own)
        return m_own.get();
    return DSPDevice::deviceAt(sim.productId() == 0x0103 ? 1 : 0);
}

bool DeviceRig::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    // Asked again after the loop, so a condition that came true just as the time ran out still
    // counts. `done` is called many times and must bear that.
    return done();
}

bool DeviceRig::waitIdentified()
{
    return waitFor([this] { return identified > 0; });
}

bool DeviceRig::waitLoaded(int loads)
{
    return waitFor([this, loads] { return loaded >= loads; });
}

bool DeviceRig::drain(DSPDevice* dev) { return dev->sendCmd56() && dev->queuedCount() == 0; }

bool DeviceRig::idleAfter(DSPDevice* dev, int nominal)
{
    passTimers(nominal);
    return (!dev->transfer() || dev->transfer()->pendingCount() == 0) && dev->queuedCount() == 0
        && !DSPDevice::isQueueBusy();
}

void DeviceRig::whenInFlight(std::function<void()> action)
{
    auto* poll = new QTimer(m_waiting.get());
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        if (!DSPDevice::isQueueBusy())
            return;
        // Stopped before the action, which may run a nested loop where another tick would start it
        // a second time.
        poll->stop();
        poll->deleteLater();
        action();
    });
    // An interval of 0 fires on each pass of the event loop, the runner's nested one included.
    poll->start(0);
}
