#pragma once

#include "RecordingNotifier.h"
#include "SimDevice.h"
#include "SimDspState.h"

#include <functional>
#include <memory>

class DSPDevice;

// A device test's world: one simulated device (with its parameter state) behind the
// port seam, the program's model registry and hot-plug watcher, both device objects
// and a recording notifier. Timing is scaled down for the whole test program.
class DeviceRig
{
public:
    static constexpr double TimeScale = 0.1;
    // Ceiling for waits on something that is bound to happen (real ms).
    static constexpr int Patience = 10000;

    // Once per test program: meta types, registry, watcher, time scale.
    static void setUpProgram();

    explicit DeviceRig(int pid);
    ~DeviceRig();
    DeviceRig(const DeviceRig&) = delete;
    DeviceRig& operator=(const DeviceRig&) = delete;

    // Builds both device objects; the one whose family serves `pid` opens the port.
    void createDevices();
    // The device object of the simulated device's family.
    DSPDevice* device() const;
    // Until the device is identified and its parameter load has run its course
    // (`loads` dspParamLoaded() signals seen since createDevices()).
    bool waitIdentified();
    bool waitLoaded(int loads = 1);
    // Runs the event loop until `done` holds (checked every millisecond) or `timeoutMs`
    // passed. Unlike QTest::qWaitFor it never sleeps between passes, so a transfer in
    // flight keeps its pace.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = Patience);
    // Waits until every queued command of `dev` went out (a synchronous fence).
    static bool drain(DSPDevice* dev);
    // Real milliseconds of `nominal`, for waits where nothing is expected to happen.
    static int scaled(int nominal);

    SimDevice sim;
    std::unique_ptr<SimDspState> state;
    std::unique_ptr<RecordingNotifier> notifier;
    int loaded = 0;        // dspParamLoaded() of device() since createDevices()
    int identified = 0;    // devInfoLoaded() of device()
};
