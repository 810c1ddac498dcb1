/*
 * Converts raw answers into spectrum percentages, sweep decibels and delay and polarity results. A
 * sweep grows through successive takeSweepBlock calls, each continuing at the curve's valid count,
 * so resetSweep has to come before a new one. A refused spectrum or sweep block leaves the old
 * values, whereas refused test answers wipe theirs.
 */
#include "device/MeasureResults.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr int SpectrumLevelOffset = 8;
constexpr int SweepDataOffset = 8;
constexpr quint32 UnmeasuredWord = 0xFFFFFFFF;
constexpr double SweepFloor = -100.0;
constexpr double SweepCeiling = 0.0;

float floatAt(const unsigned char* p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

// For 0.01 this gives 10 * (-2 + 1) - 10 = -20. Zero gives minus infinity and a negative x gives
// NaN, both of which takeSweepBlock refuses.
double MeasureResults::toDb(double x) { return 10.0 * (std::log10(x) + 1.0) - 10.0; }

bool MeasureResults::takeSpectrum(const unsigned char* answer, int len)
{
    if (!answer || len < SpectrumAnswerSize)
        return false;
    // A level of 51 becomes 20 percent, 255 becomes 100.
    for (int i = 0; i < SpectrumBands; ++i)
        m_spectrum[2 * i] = answer[SpectrumLevelOffset + i] / 255.0 * 100.0;
    for (int k = 1; k < SpectrumValues - 1; k += 2)
        m_spectrum[k] = (m_spectrum[k - 1] + m_spectrum[k + 1]) * 0.5;
    // The last value has no right neighbour, so it takes the mean of values 62 and 61; the loop
    // must have filled 61 first.
    m_spectrum[SpectrumValues - 1] = (m_spectrum[SpectrumValues - 2] + m_spectrum[SpectrumValues - 3]) * 0.5;
    return true;
}

void MeasureResults::resetSweep(int ch)
{
    if (isOutput(ch))
        m_sweep[size_t(ch)] = SweepCurve();
}

bool MeasureResults::takeSweepBlock(int ch, const unsigned char* answer, int len)
{
    if (!isOutput(ch) || !answer || len < SweepAnswerSize)
        return false;
    SweepCurve& curve = m_sweep[size_t(ch)];
    const int first = curve.valid;
    // Points gather here first, so a bad one late in the block leaves the curve untouched.
    double block[SweepBlockPoints];
    int n = 0;
    // On a curve that is already full no point is read and the call still succeeds.
    for (; n < SweepBlockPoints && first + n < SweepPoints; ++n) {
        const unsigned char* p = answer + SweepDataOffset + 4 * n;
        if (qFromLittleEndian<quint32>(p) == UnmeasuredWord)
            return false;
        const double dB = toDb(floatAt(p));
        if (!(dB >= SweepFloor && dB <= SweepCeiling)) // also refuses NaN
            return false;
        block[n] = dB;
    }
    for (int i = 0; i < n; ++i)
        curve.points[first + i] = block[i];
    curve.valid = qMin(first + SweepBlockPoints, SweepPoints);
    return true;
}

void MeasureResults::takeTestResults(const unsigned char* distance, int distanceLen, const unsigned char* polarity,
                                     int polarityLen)
{
    const bool measured = distance && polarity && distanceLen >= TestAnswerSize && polarityLen >= TestAnswerSize;
    for (int i = 0; i < TestOutputs; ++i) {
        TestResult& r = m_test[size_t(i)];
        // Cleared before any check, so no earlier measurement survives a failed one.
        r = TestResult();
        if (!measured)
            continue;
        const double value = floatAt(polarity + 4 * i);
        const double metres = floatAt(distance + 4 * i);
        // The negated comparison also catches a NaN polarity.
        if (!(std::fabs(value) < PolarityLimit) || !std::isfinite(metres))
            continue;
        r.distance = metres;
        // 3.4 m gives 3400 / 340 = 10 ms.
        r.delay = r.distance * 1000.0 / SpeedOfSound;
        r.polarity = value < 0 ? 0.0 : 180.0;
        r.valid = true;
    }
}
