#pragma once

#include "device/FamilyLayout.h"

#include <QByteArray>
#include <QVector>

#include <array>

// What the device's measurements produced, and the pure rules that turn its answers
// into it: the 64-value analyser spectrum, one 400-point sweep curve per output and one
// delay/polarity result per output. Answers are outside input: short answers, words
// marked unmeasured and values out of range are refused here, never stored.
class MeasureResults
{
public:
    static constexpr int SpectrumValues = 64;
    static constexpr int SpectrumBands = 32;
    static constexpr int SpectrumAnswerSize = 40; // levels at bytes 8..39
    static constexpr int SweepPoints = 400;
    static constexpr int SweepBlockPoints = 10; // f32 magnitudes at bytes 8..47
    static constexpr int SweepAnswerSize = 48;
    static constexpr double SweepUnmeasured = 50.0; // dB, above any measurable point
    static constexpr int TestOutputs = 12;          // f32 per output at bytes 0..47
    static constexpr int TestAnswerSize = 48;
    static constexpr double SpeedOfSound = 340.0; // m/s
    // A polarity value at least this far from zero is no measurement at all.
    static constexpr double PolarityLimit = 0.02;

    struct SweepCurve
    {
        QVector<double> points = QVector<double>(SweepPoints, SweepUnmeasured); // dB
        int shown = 0;                                                          // points revealed to the views
        int valid = 0;                                                          // points measured, from point 0 on
    };

    struct TestResult
    {
        double delay = 0.0;    // ms
        double polarity = 0.0; // 0 or 180 degrees
        double distance = 0.0; // m
        bool valid = false;    // a measurement stands behind the three values
    };

    // 10 log10 x.
    static double toDb(double x);

    // Answer of the analyser read: 32 levels 0..255 become every even value in percent,
    // the odd values in between their neighbours' mean. False (nothing changed) for an
    // answer too short.
    bool takeSpectrum(const unsigned char* answer, int len);

    void resetSweep(int ch);
    // One block of the sweep of `ch`, asked for at point curve.valid: true when every
    // point up to the curve's end is a measured value within -100..0 dB; then the points
    // are stored and valid moves on by the block. A bad block changes nothing.
    bool takeSweepBlock(int ch, const unsigned char* answer, int len);

    // The two test answers (null or short: that read failed). Outputs 0..11 get their
    // results; an output whose polarity is not a measurement, or whose reads failed, is
    // zeroed and marked not valid. Outputs 12..15 keep theirs.
    void takeTestResults(const unsigned char* distance, int distanceLen, const unsigned char* polarity,
                         int polarityLen);

    const QVector<double>& spectrum() const { return m_spectrum; }
    const SweepCurve& sweep(int ch) const { return m_sweep[size_t(ch)]; }
    SweepCurve& sweep(int ch) { return m_sweep[size_t(ch)]; }
    const TestResult& test(int ch) const { return m_test[size_t(ch)]; }

    static bool isOutput(int ch) { return ch >= 0 && ch < FamilyLayout::MaxOutputs; }

private:
    QVector<double> m_spectrum = QVector<double>(SpectrumValues, 0.0);
    std::array<SweepCurve, FamilyLayout::MaxOutputs> m_sweep;
    std::array<TestResult, FamilyLayout::MaxOutputs> m_test;
};
