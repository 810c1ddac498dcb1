/*
 * Computes the biquad coefficients and decibel values from which EQ response curves are drawn. A
 * design function turns frequency, Q and, for a peak, gain into a normalised record; biquadDb then
 * evaluates such a record at one angular frequency. The crossover table supplies the section Qs
 * and the corner factor for a family and slope. Nothing here keeps changing state, but a record
 * only makes sense at the sample rate it was designed for.
 */
#include "pages/output/EqMath.h"

#include "device/BandNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr float PiF = 3.14159265358979323846f;
constexpr double IntLimit = 1073741824.0; // 2^30

// Three families (BandNumbers::familyForQ) x eight slopes. The values are used exactly
// as written (1.309999998, not 1.31): they were tuned on the device.
constexpr CrossoverRow SectionTable[BandNumbers::FamilyCount][EqMath::MaxSlope] = {
    {
        {{0.4, 0, 0, 0}, 0.465},
        {{0.673624308, 0, 0, 0}, 1},
        {{0.707, 0.707, 0, 0}, 0.8333},
        {{1.309999998, 0.539999967, 0, 0}, 1},
        {{1.414, 0.707, 0.56666, 0}, 0.915},
        {{0.52, 0.71, 1.93, 0}, 1},
        {{0.653333, 0.53, 2.199, 0}, 1.03},
        {{0.509999478, 0.6, 0.899999993, 2.56}, 1},
    },
    {
        {{0.526, 0, 0, 0}, 0.695},
        {{0.56666667, 0, 0, 0}, 1},
        {{0.526, 0.56666667, 0, 0}, 0.725},
        {{0.539999956800003, 0.666666667, 0, 0}, 0.945},
        {{0.666666667, 0.666666667, 0.5, 0}, 0.87},
        {{0.529999956800003, 0.666666667, 0.6666666777, 0}, 0.92},
        {{0.539999956800003, 0.6666666777, 0.71000000213, 0}, 1},
        {{0.509999998368, 0.560000001792, 0.71000000213, 0.99999}, 1},
    },
    {
        {{0.3333333333, 0, 0, 0}, 0.65},
        {{0.5, 0, 0, 0}, 1},
        {{0.5, 0.71, 0, 0}, 0.83},
        {{0.71, 0.71, 0, 0}, 1},
        {{0.56, 0.71, 1, 0}, 0.91},
        {{0.5, 1, 1, 0}, 1},
        {{0.633333, 1, 0.54, 1.34}, 0.965},
        {{0.54, 1.34, 0.54, 1.34}, 1},
    },
};

void store(BiquadCoeffs& r, double a1, double a2, double b0, double b1, double b2)
{
    r.a1 = float(a1);
    r.a2 = float(a2);
    r.b0 = float(b0);
    r.b1 = float(b1);
    r.b2 = float(b2);
}

} // namespace

// Exact comparison is enough because passThrough() sets exactly these values. A 0 dB peak is just
// as flat, but its a1 and b1 normally cancel instead of being zero, so it does not count.
bool BiquadCoeffs::isPassThrough() const { return a1 == 0.0f && a2 == 0.0f && b0 == 1.0f && b1 == 0.0f && b2 == 0.0f; }

bool BiquadCoeffs::isFinite() const
{
    return std::isfinite(a1) && std::isfinite(a2) && std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2);
}

namespace EqMath {

double peakSampleRate(double bandFreq) { return bandFreq > 1000.0 ? HighRate : LowRate; }

int roundHalfUp(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Adding 0.5 before floor sends halves up for negative values too: -2.5 gives floor(-2.0) =
    // -2, where std::round would give -3.
    return int(std::clamp(std::floor(v + 0.5), -IntLimit, IntLimit));
}

int truncToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -IntLimit, IntLimit));
}

const CrossoverRow& crossoverRow(int family, int slope)
{
    // Slopes count from 1 and array rows from 0: family 1, slope 3 reads the row with Qs 0.526 and
    // 0.56666667 and k 0.725.
    return SectionTable[std::clamp(family, 0, BandNumbers::FamilyCount - 1)][std::clamp(slope, 1, MaxSlope) - 1];
}

double biquadDb(const BiquadCoeffs& r, double w)
{
    const double s = std::sin(w);
    // biquadPower is already squared, hence 10 and not 20. Where the power is zero, as for a
    // high-pass section at w = 0, the result is minus infinity.
    return 10.0 * std::log10(biquadPower(r, std::cos(w), s * s));
}

} // namespace EqMath

void designPeak(float f, double q, double gainDb, BiquadCoeffs& record)
{
    if (!(q > 0.0) || !std::isfinite(q) || !std::isfinite(gainDb) || !std::isfinite(f)) {
        record = BiquadCoeffs::passThrough();
        return;
    }
    // The rate jumps with the frequency: 1000 Hz gives w of about 0.131 at 48 kHz, 1001 Hz about
    // 0.033 at 192 kHz. The record must be evaluated with a w formed at the same rate.
    const double w = 2.0 * Pi * double(f) / EqMath::peakSampleRate(f);
    // A is the square root of the linear gain, as numerator and denominator each contribute one
    // factor at the centre: 6 dB gives A of about 1.41 and a peak of about 2.0.
    const double A = std::pow(10.0, gainDb / 40.0);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha / A;
    // The a1 and b1 terms of a peaking filter are equal, so one value is stored in both places.
    const double b1 = -2.0 * std::cos(w) / a0;
    store(record, b1, (1.0 - alpha / A) / a0, (1.0 + alpha * A) / a0, b1, (1.0 - alpha * A) / a0);
}

void designCrossLowPass(float fc, double /*k*/, float q, BiquadCoeffs& record)
{
    if (q == 0.0f) {
        record = BiquadCoeffs::passThrough();
        return;
    }
    // A Q below 0.05 is treated as 0.05, which bounds alpha and keeps the division defined.
    const double d = double(q) < 0.05 ? 0.1 : 2.0 * double(q);
    const float w = 2.0f * PiF * fc / float(EqMath::HighRate);
    const double c = std::cos(double(w));
    const double alpha = std::sin(double(w)) / d;
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - c) / 2.0 / a0;
    // The numerator sums to the same value as the denominator at w = 0, so the section passes low
    // frequencies at unity gain.
    store(record, -2.0 * c / a0, (1.0 - alpha) / a0, b0, (1.0 - c) / a0, b0);
}

void designCrossHighPass(double fc, double /*invK*/, double q, BiquadCoeffs& record)
{
    if (q == 0.0) {
        record = BiquadCoeffs::passThrough();
        return;
    }
    const float w = 2.0f * PiF * float(fc) / float(EqMath::LowRate);
    const double c = std::cos(double(w));
    const double alpha = double(float(std::sin(double(w)) / (2.0 * q)));
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + c) / 2.0 / a0;
    // The alternating signs of the numerator cancel at w = 0, blocking DC, and give unity gain at
    // half the sample rate.
    store(record, -2.0 * c / a0, (1.0 - alpha) / a0, b0, -(1.0 + c) / a0, b0);
}

void initCrossoverTable()
{
    // The table is a constant; nothing to fill at run time.
}
