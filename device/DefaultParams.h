#pragma once

#include "device/LiveBlock.h"

// Factory default live blocks of both families: what a device object shows before
// any device answers, and the flat equaliser of its bypass view.
namespace DefaultParams {

// Fills the whole block for its family (zeroed first).
void initFamilyDefaults(LiveBlock& block);

// A new 16,556-byte / 12,004-byte default block.
LiveBlock initI16O16Defaults();
LiveBlock initI8O12Defaults();

// Writes the 33 bands of output `ch`: bands 0..30 flat and enabled at their
// 1/3-octave frequencies with Q 5.8 (type word untouched), bands 31 and 32 enabled
// at 20 Hz / 20 kHz with Q 0.70710677 and type 0. The family builders then switch
// both crossover bands off.
void initEqBands(LiveBlock& block, int ch);

} // namespace DefaultParams
