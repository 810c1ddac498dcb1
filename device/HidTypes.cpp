/*
 * Registers the typedef names, which Qt's queued connections look up by text.
 */
#include "device/HidTypes.h"

void registerDeviceMetaTypes()
{
    qRegisterMetaType<UCharBuffer>("UCharBuffer");
    qRegisterMetaType<CmdCode>("CmdCode");
}
