#include "HidTypes.h"

void registerHidMetaTypes()
{
    qRegisterMetaType<UCharBuffer>("UCharBuffer");
    qRegisterMetaType<CmdCode>("CmdCode");
}
