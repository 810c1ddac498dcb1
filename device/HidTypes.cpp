#include "HidTypes.h"

void registerDeviceMetaTypes()
{
    qRegisterMetaType<UCharBuffer>("UCharBuffer");
}
