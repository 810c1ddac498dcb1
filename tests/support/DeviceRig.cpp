/*
 * Runs device tests against a simulated device instead of hardware. The constructor installs the
 * device with its parameter state, createDevices() then builds the device objects and counts their
 * signals, and the waits spin an event loop until those counts are reached.
 */
#include "DeviceRig.h"

#include "CmdCodes.h"
#include "DSPDevice.h"
#include "DevManager.h"
#include "HidWatcher.h"
#include "Timing.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

void DeviceRig::setUpProgram()
{
    registerDeviceMetaTypes();
    Timing::setScale(TimeScale);
    DevManager::createInstance();
    HidWatcher::createInstance(SimDevice::VendorId);
}

DeviceRig::DeviceRig(int pid) : sim(pid)
{
    sim.install();
    // Product id 0x0103 gets the Sixteen state, and every other id gets Twelve. device() picks
    // index 1 or 0 by the same test, so the two must change together.
    state = std::make_unique<SimDspState>(sim, pid == 0x0103 ? SimDspState::Sixteen : SimDspState::Twelve);
    notifier = std::make_unique<RecordingNotifier>();
}

DeviceRig::~DeviceRig()
{
    sim.releaseStall();
    // The device objects go while the notifier, the state and the simulated device still exist;
    // the simulated device is uninstalled last.
    DSPDevice::destroyDevices();
    notifier.reset();
    state.reset();
    sim.uninstall();
}

void DeviceRig::createDevices()
{
    DSPDevice::createDevices();
    DSPDevice* dev = device();
    QObject::connect(dev, &DSPDevice::dspParamLoaded, [this] { ++loaded; });
    QObject::connect(dev, &DSPDevice::devInfoLoaded, [this] { ++identified; });
}

DSPDevice* DeviceRig::device() const { return DSPDevice::deviceAt(sim.productId() == 0x0103 ? 1 : 0); }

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
    // Asked again after the loop, so a timeout still returns true if the condition has just come
    // to hold. `done` is called repeatedly and must not have side effects that matter.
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

bool DeviceRig::drain(DSPDevice* dev)
{
    return dev->sendCmd56() && dev->queuedCount() == 0;
}

int DeviceRig::scaled(int nominal) { return Timing::ms(nominal); }
