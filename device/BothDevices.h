#pragma once

#include "device/DSPDevice.h"

// Connects one signal of both device objects (device 0 and device 1) to the same slot,
// signal or functor of `receiver`. A page connects to both, not to the current one: the
// current device changes when another family identifies itself, and a connection made
// to the old one would go quiet. Devices not created yet are skipped.
template <typename Signal, typename Receiver, typename Slot>
void connectBothDevices(Signal signal, const Receiver* receiver, Slot&& slot,
                        Qt::ConnectionType type = Qt::AutoConnection)
{
    for (DSPDevice* device : {DSPDevice::deviceAt(0), DSPDevice::deviceAt(1)}) {
        if (device)
            QObject::connect(device, signal, receiver, slot, type);
    }
}
