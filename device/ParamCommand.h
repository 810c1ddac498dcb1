#pragma once

#include "device/HidTypes.h"

#include <QByteArray>

// One device command built by a parameter setter: the code and its payload, ready
// for the device object's queue. A default-constructed command means "send nothing"
// (refused argument, unchanged value, or a store-only call).
struct ParamCommand
{
    CmdCode code = 0;
    QByteArray payload;

    explicit operator bool() const { return code != 0; }
};
