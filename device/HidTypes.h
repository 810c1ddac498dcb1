#pragma once

#include <cstdint>
#include <QMetaType>
#include <vector>

// USB vendor id of the maker's signal processors (all families).
constexpr int MakerVendorId = 0x2018;

// 32-bit command code of the device protocol.
typedef quint32 CmdCode;

// One HID report (65 bytes out, 64 in) or one whole transferred block.
typedef std::vector<unsigned char> UCharBuffer;

Q_DECLARE_METATYPE(UCharBuffer)

// Registers UCharBuffer and CmdCode for queued signals across threads. Called once at
// start-up before any link exists; tests call it in their initTestCase. Repeated calls
// are harmless.
void registerDeviceMetaTypes();
