#pragma once

#include "ScriptedUser.h"
#include "SimDevice.h"
#include "SimScenes.h"

#include <memory>

class DSPDevice;

// One device object of the family that serves `pid`, built on a simulated device with
// its scene side, hot-plug of the simulated device wired to the object as the watcher
// would, and a scripted user. Waits until the first parameter load is in.
class SimRig
{
public:
    // Real milliseconds for things bound to happen.
    static constexpr int Patience = 10000;

    explicit SimRig(int pid);
    ~SimRig();
    SimRig(const SimRig&) = delete;
    SimRig& operator=(const SimRig&) = delete;

    bool waitLoads(int n) const;

    SimDevice sim;
    SimScenes scenes;
    ScriptedUser user;
    std::unique_ptr<DSPDevice> dev;
    int loads = 0; // dspParamLoaded()
};
