#pragma once

#include <array>

// Filter designs and magnitude responses behind the EQ response curves. Plain functions
// and one constant table: nothing here touches a widget or the device.
//
// Equaliser bands are peaking biquads; each crossover filter is a cascade of up to four
// second-order sections taken from a fixed table of families and slopes. The curves
// model these at fixed sample rates that belong to the drawing, not to the device.

// One second-order section, normalised so that a0 = 1, in single precision as the device
// keeps its coefficients.
struct BiquadCoeffs
{
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;

    static constexpr BiquadCoeffs passThrough() { return {0.0f, 0.0f, 1.0f, 0.0f, 0.0f}; }
    bool isPassThrough() const;
    bool isFinite() const;
};

// Q1..Q4 (0 = pass-through section) and the corner frequency factor k of one crossover.
struct CrossoverRow
{
    std::array<double, 4> q;
    double k;
};

namespace EqMath {

constexpr int MaxSlope = 8; // slope index s means -6 s dB/oct
constexpr int SectionCount = 4;

// Sample rates of the model, Hz.
constexpr double LowRate = 48000.0;   // peaks up to 1000 Hz, every high-pass section
constexpr double HighRate = 192000.0; // peaks above 1000 Hz, every low-pass section
double peakSampleRate(double bandFreq);

// Nearest integer with halves going up; non-finite values give 0, huge ones are held
// within +-2^30 so the conversion is always defined.
int roundHalfUp(double v);
// Truncation toward zero for pixel and Hz values: non-finite gives 0, huge values are
// held within +-2^30.
int truncToInt(double v);

// Row (family, slope) of the section table; both are held within the table, so a slope
// above 8 reads row 8 and a slope below 1 reads row 1.
const CrossoverRow& crossoverRow(int family, int slope);

// |H(e^jw)|^2 from the record's coefficients, evaluated in double. `c` = cos w,
// `s2` = sin^2 w. Inline: the curves call it once per pixel column.
inline double biquadPower(const BiquadCoeffs& r, double c, double s2)
{
    // Numerator and denominator multiplied by e^jw: (b0 + b2) cos w + b1 + j (b0 - b2) sin w.
    const double nRe = (double(r.b0) + double(r.b2)) * c + double(r.b1);
    const double nIm = double(r.b0) - double(r.b2);
    const double dRe = (1.0 + double(r.a2)) * c + double(r.a1);
    const double dIm = 1.0 - double(r.a2);
    return (nRe * nRe + nIm * nIm * s2) / (dRe * dRe + dIm * dIm * s2);
}
// 20 log10 |H| at angular frequency w (rad/sample), in double.
double biquadDb(const BiquadCoeffs& r, double w);

} // namespace EqMath

// Peaking biquad of an equaliser band at f Hz with the given Q and gain. A Q that is not
// above 0 or not finite gives the pass-through record.
void designPeak(float f, double q, double gainDb, BiquadCoeffs& record);
// One low-pass section at fc Hz (modelled at 192 kHz); k is not used.
void designCrossLowPass(float fc, double k, float q, BiquadCoeffs& record);
// One high-pass section at fc Hz (modelled at 48 kHz); invK is not used.
void designCrossHighPass(double fc, double invK, double q, BiquadCoeffs& record);
// Fills the section table. Filling it again changes nothing.
void initCrossoverTable();
