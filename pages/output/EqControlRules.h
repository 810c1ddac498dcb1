#pragma once

#include <QtGlobal>

#include <optional>

// Value mappings of the EQ band strips, the EQ view controls and the crossover boxes,
// kept apart from the widgets so that they can be checked by tables.
namespace EqControlRules {

// Band type box: item 0 "PEAK" is filter type 0, item 1 "APF1" type 9, item 2 "APF2"
// type 8 (the codes of BandNumbers). -1 when there is no such item or no item for the code.
int typeCodeForItem(int item);
int itemForTypeCode(int code);

// Band switch picture: 2 for a band that is off; for a band that is on, 0 while the gain
// field shows a gain strictly between -0.1 and 0.1 dB, else 1. The shown gain is what the
// field holds after rounding to its one decimal, so the picture agrees with the number.
int bandSwitchState(bool on, double shownGain);

// Crossover slope index 0..8 (0 off, s = -6 s dB/oct) and the eight slope buttons
// "6".."48" (positions 0..7). A slope index is a float from the device or a file: below 1
// (or not a number) checks no button, and anything from 8 up checks "48", as the filter
// design clamps the slope to 8.
int slopeButtonForIndex(double slopeIndex);
inline int slopeIndexForButton(int button) { return button + 1; }

// Frequency knob: log2 of the frequency in Hz.
double knobForFrequency(double hz);
// 2^v to the nearest whole Hz, halves upwards.
int frequencyForKnob(double v);

// The crossover box's four buttons.
enum class CrossoverMode { HighPass, LowPass, Off, BandPass };
// BandPass when both slopes are non-zero, else HighPass when the high-pass slope is,
// else LowPass when the low-pass slope is, else Off.
CrossoverMode crossoverModeFor(double highPassSlope, double lowPassSlope);

// What a mode button writes: the slope index of each side.
struct CrossoverSlopes
{
    double highPass;
    double lowPass;
};
// DeviceModels::SteepCrossoverModel switches a side on at -12 dB/oct (slope 2), every
// other model at -6 (slope 1).
CrossoverSlopes crossoverSlopesFor(CrossoverMode mode, quint32 modelId);

// The "Bypass" master over the device's outputs: checked when every output is
// bypassed, unchecked when none is, left as it is (nullopt) when only some are.
std::optional<bool> masterBypassFor(int bypassedOutputs, int outputCount);

} // namespace EqControlRules
