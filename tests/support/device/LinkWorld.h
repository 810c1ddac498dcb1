#pragma once

#include "device/HidTypes.h"

#include <QList>
#include <QString>

#include <memory>

class DeviceRig;
class SimDevice;

// What the tests of a lossy or slow link share: a rig whose device holds a parameter set
// that a load must bring over whole, and what the device saw of the load's chunks.
namespace LinkWorld {

// Builds the rig for `pid` with the parameter set of `seed`; on 0x0102 the device
// reports a model of its own and keeps its parameters in default scene 4, which
// differs from its live block, so a load that fetched the wrong block shows.
std::unique_ptr<DeviceRig> prepare(int pid, quint32 seed);
// "" when the device object holds the device's parameters (on 0x0102 its default scene,
// but for the trailing word no part carries), else where they differ.
QString difference(const DeviceRig& rig, int pid);
// The code whose chunks carry the bulk of a load, and how many chunk packets the load
// sends without a resend (0x0102: six parts of 50).
CmdCode chunkCode(int pid);
int chunkPackets(int pid);
// Offsets (payload word 0) of the packets of `code` the device received, in order.
QList<quint32> chunkOffsets(const SimDevice& sim, CmdCode code);

} // namespace LinkWorld
