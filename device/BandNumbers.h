#pragma once

// Band numbers of one output channel's 33 bands, the EQ bands' centre frequencies and the
// codes a band record carries. Bands 0..30 are the EQ bands, 31 the crossover high-pass
// and 32 its low-pass (their enable value is the slope index 0..8).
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

// Filter type codes of the band record's type word. An EQ band of any code but the two
// all-pass ones is a peaking filter; the crossover bands carry codes of their own (the
// microphone equaliser's high- and low-pass bands too).
constexpr int PeakType = 0;
constexpr int HighPassType = 3;
constexpr int LowPassType = 4;
constexpr int AllPass1Type = 9; // "APF1"
constexpr int AllPass2Type = 8; // "APF2"
constexpr bool isAllPassType(int code) { return code == AllPass1Type || code == AllPass2Type; }

// Crossover filter family (0 Butterworth, 1 Bessel, 2 Linkwitz), carried in the Q of
// bands 31 and 32 as 0.70710677 + 0.013 x family.
constexpr double FamilyQBase = 0.70710677;
constexpr double FamilyQStep = 0.013;
constexpr int FamilyCount = 3;
double qForFamily(int family);
// The family a Q stands for, read alike by the crossover box and the curves: the nearest
// code (halves upwards, the constants as single-precision values), held within 0..2.
// A Q that is not a finite number reads as family 0.
int familyForQ(double q);

} // namespace BandNumbers
