#pragma once

#include "device/FamilyLayout.h"

// How the device addresses the two sides of a stereo input source (2 BT, 3 SPDIF,
// 4 DSD/USB, 5 OTG): source s owns the input rows 2s - 4 (left) and 2s - 3 (right), so the
// four pairs take rows 0..7 in source order, and an output's input-enable mask carries
// them at bits 2s and 2s + 1. Sources 0 and 1 have one row and one bit per input instead.
namespace StereoInputs {

enum Side { Left = 0, Right = 1 };

constexpr int FirstSource = 2;
constexpr int Pairs = FamilyLayout::Sources - FirstSource;

constexpr bool isStereo(int source) { return source >= FirstSource && source < FamilyLayout::Sources; }

// The input row of one side of a stereo source.
constexpr int row(int source, Side side) { return 2 * source - 4 + side; }
// The enable-mask bit of one side of a stereo source.
constexpr int maskBit(int source, Side side) { return 2 * source + side; }
// The side a row stands for: even rows are left, odd rows right.
constexpr Side sideOf(int inputRow) { return (inputRow & 1) ? Right : Left; }
// The stereo source whose pair holds `inputRow`; -1 for rows beyond the four pairs.
constexpr int sourceOfRow(int inputRow)
{
    return inputRow >= 0 && inputRow < 2 * Pairs ? inputRow / 2 + FirstSource : -1;
}
constexpr bool ownsRow(int source, int inputRow) { return isStereo(source) && sourceOfRow(inputRow) == source; }

} // namespace StereoInputs
