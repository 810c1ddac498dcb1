#pragma once

#include <QMetaType>
#include <cstdint>
#include <vector>

// 32-bit command code of the device protocol.
typedef quint32 CmdCode;

// One HID report (65 bytes out, 64 in) or one whole transferred block.
typedef std::vector<unsigned char> UCharBuffer;

Q_DECLARE_METATYPE(UCharBuffer)

// Makes the device types usable in queued signals between the link threads and the
// GUI thread. Call once before any link starts; later calls do nothing.
void registerDeviceMetaTypes();
