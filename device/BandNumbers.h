#pragma once

// Band numbers of one output channel's 33 bands, and the EQ bands' centre frequencies.
// Bands 0..30 are the EQ bands, 31 the crossover high-pass and 32 its low-pass (their
// enable value is the slope index 0..8).
namespace BandNumbers {

constexpr int Count = 33;
constexpr int EqCount = 31;
constexpr int HighPass = 31;
constexpr int LowPass = 32;

constexpr bool isEqBand(int band) { return band >= 0 && band < EqCount; }
constexpr bool isCrossover(int band) { return band == HighPass || band == LowPass; }

// ISO one-third-octave centre frequency of EQ band 0..30 in Hz (31 for band 2, not
// 31.5); 0 for any other band.
int isoFrequency(int band);

} // namespace BandNumbers
