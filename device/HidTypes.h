#pragma once

#include <cstdint>
#include <QMetaType>
#include <vector>

// USB vendor id of the maker's signal processors (all families).
constexpr int MakerVendorId = 0x2018;

// 32-bit command code of the device protocol.
typedef quint32 CmdCode;

// How a request of the link ended, for a caller that must know why it failed.
enum class RequestOutcome {
    Completed, // answered in full
    GivenUp,   // its resends ran out (time-outs or damaged answers)
    CutOff,    // ended from outside: a flow ended every pending request, or the program is ending
    NotSent,   // never went out: a packet that cannot be built, a request of its code already
               // pending, no port or engine, or the program's end had begun
};

// One HID report (65 bytes out, 64 in) or one whole transferred block.
typedef std::vector<unsigned char> UCharBuffer;

Q_DECLARE_METATYPE(UCharBuffer)

// Registers UCharBuffer and CmdCode for queued signals across threads. Called once at
// start-up before any link exists; tests call it in their initTestCase. Repeated calls
// are harmless.
void registerDeviceMetaTypes();
