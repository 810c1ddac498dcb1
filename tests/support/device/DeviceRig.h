#pragma once

#include "support/device/ScriptedUser.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"

#include <functional>
#include <memory>

class DSPDevice;
class QObject;

// A device test's world: one simulated device with its parameter state behind the port
// seam, a scripted user, and the device object(s) under test: either the program's two
// (registry, model list and hot-plug watcher set up by setUpProgram(); the test gives
// the watcher's events) or one of the family alone, to which the simulated device's
// arrival and removal go straight.
class DeviceRig
{
public:
    static constexpr double TimeScale = 0.1;
    // Time-outs and watchdogs (Timing::limit) in tests that set it: a command time-out
    // of 250 ms and a watchdog of 1 s are far above a round trip of a sanitizer build on
    // a loaded machine, so only a lost answer or a stalled worker runs them out.
    static constexpr double LimitScale = 0.25;
    // Ceiling for waits on something that is bound to happen (real ms).
    static constexpr int Patience = 10000;

    // Once per test program using createDevices(): meta types, registry, watcher, time scale.
    static void setUpProgram();

    explicit DeviceRig(int pid);
    ~DeviceRig();
    DeviceRig(const DeviceRig&) = delete;
    DeviceRig& operator=(const DeviceRig&) = delete;

    // Builds the program's two device objects; the one whose family serves `pid` opens
    // the port.
    void createDevices();
    // Builds one device object of the family that serves `pid`, owned by the rig.
    void createDevice();
    // The device object of the simulated device's family.
    DSPDevice* device() const;
    // Until the device is identified and its parameter load has run its course
    // (`loads` dspParamLoaded() signals seen since the device object was built).
    bool waitIdentified();
    bool waitLoaded(int loads = 1);
    // Runs the event loop until `done` holds (checked every millisecond) or `timeoutMs`
    // passed. Unlike QTest::qWaitFor it never sleeps between passes, so a transfer in
    // flight keeps its pace.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = Patience);
    // Waits until every queued command of `dev` went out (a synchronous fence).
    static bool drain(DSPDevice* dev);
    // "Nothing more starts on `dev`": runs the event loop past every timer of at most
    // `nominal` ms that was running (passTimers), then true when nothing is under way on
    // its link: no request pending, no record queued, none on the link.
    static bool idleAfter(DSPDevice* dev, int nominal);
    // Runs `action` from the event loop as soon as the queue runner has a command on the
    // link, so that it acts inside the runner's nested wait. The rig's end drops an
    // action still waiting: a test that failed before its queue got busy leaves none to
    // run in a later test, on the earlier test's dead locals.
    void whenInFlight(std::function<void()> action);

    SimDevice sim;
    SimDspState state;
    ScriptedUser user;
    int loaded = 0;     // dspParamLoaded() of device()
    int identified = 0; // devInfoLoaded() of device()

private:
    void count(DSPDevice* dev);

    std::unique_ptr<DSPDevice> m_own;
    std::unique_ptr<QObject> m_waiting; // parent of the polls of whenInFlight()
};
