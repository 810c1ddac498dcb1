#pragma once

#include "device/HidTypes.h"

#include <QByteArray>

#include <array>

// What a setter's command sets on the device, for the command queue: a queued record
// gives way to a newer one with the same code and target (CommandQueue::append). Only a
// command that carries the whole state of what it sets is replaceable. `channel` is the
// output the command is for, -1 for none; `part` tells apart what one code sets within
// it (a band; an input and a source), -1 where unused.
struct CommandTarget
{
    bool replaceable = false;
    int channel = -1;
    std::array<int, 2> part{{-1, -1}};

    // State of the device as a whole (a volume pair, the input source, a microphone
    // band): `part` tells apart what the code sets, if it sets more than one.
    static CommandTarget whole(int part = -1) { return {true, -1, {{part, -1}}}; }
    // State of one output.
    static CommandTarget ofChannel(int channel, int part0 = -1, int part1 = -1)
    {
        return {true, channel, {{part0, part1}}};
    }

    bool operator==(const CommandTarget& o) const
    {
        return replaceable == o.replaceable && channel == o.channel && part == o.part;
    }
};

// One device command built by a setter: the code, its payload and what it sets, ready
// for the device object's queue. A default-constructed command means "send nothing"
// (refused argument, unchanged value, or a store-only call).
struct ParamCommand
{
    CmdCode code = 0;
    QByteArray payload;
    CommandTarget target;

    explicit operator bool() const { return code != 0; }
};
