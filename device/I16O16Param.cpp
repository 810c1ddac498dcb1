/*
 * Ties the 16-output device to the watcher's connect and remove signals through queued connections
 * and, for its single product id, requests the whole live block in one read.
 */
#include "device/I16O16Param.h"

#include "device/CmdCodes.h"
#include "device/HidWatcher.h"
#include "device/Timing.h"

I16O16Param::I16O16Param(QObject* parent)
    : DSPDevice(FamilyLayout::i16o16(), parent)
{
    if (HidWatcher* watcher = HidWatcher::instance()) {
        connect(watcher, &HidWatcher::i16o16DevConnected, this, &DSPDevice::connectDevice, Qt::QueuedConnection);
        connect(watcher, &HidWatcher::i16o16DevRemoved, this, &DSPDevice::closeDevice, Qt::QueuedConnection);
    }
    initDevice();
}

void I16O16Param::doLoadDspConfigs()
{
    // With any other product id no load is started.
    if (portPid() == FamilyLayout::PidI16O16)
        startLoad(Cmd::CmdReadParams, layout().liveSize, Timing::LoadTimeout16);
}
