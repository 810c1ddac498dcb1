#pragma once

#include "pages/output/EqAxis.h"
#include "pages/output/EqMath.h"

#include <QVector>

#include <array>

class DataManager;
class OutputChannel;
class QPainter;

// The curve of one band of one output channel: its coefficients, its response as one
// value per plot pixel column (plot pixels above the 0 dB line) and its handle position.
// Everything here is derived from the channel's band values, read through the channel
// handle; edits go through the facade.
class EqBandCurve
{
public:
    EqBandCurve();

    // Binds the curve to (band, channel) once. The crossover bands also get their fixed
    // -3 dB and their type, in the channel's local values only: binding sends nothing.
    void bind(int band, OutputChannel* channel);

    // Coefficients from the channel's current band values.
    void design();
    // Response in dB at f Hz from the coefficients as last designed.
    float magnitudeDb(float f) const;
    // design(), then every per-pixel value.
    void update();
    // update() in two steps, so that many bands can be evaluated on several cores:
    // prepare() reads the channel and designs (GUI thread only); evaluate() computes the
    // per-pixel values from the design alone and touches nothing but this curve.
    void prepare();
    void evaluate(const EqAxis::ColumnTable& columns);
    // Whether the channel's values of the band differ from those the per-pixel values
    // were computed from (true before the first computation).
    bool valuesChanged() const;
    void updateHandle();
    void refresh();
    void resizePoints(int n);
    // The curve gets n per-pixel values, computed by the next update(). Memory for them
    // is taken then, so that curves never drawn hold none.
    void setPointCount(int n);
    void drawPoints(QPainter* painter) const;

    // The channel's current values of the band (frequency in whole Hz).
    double enable() const;
    int frequency() const;
    double q() const;
    double gain() const;
    int type() const;

    // A drag: clamps to the facade's limits (truncated to whole numbers) and hands the
    // values to the facade, which sends them when `send` is true. The per-pixel values
    // become stale; the owner recomputes them.
    void setParams(int freq, double gain, double q, int enable, bool send);
    // A wheel step: Q by `step` on an equaliser band, the slope by one on a crossover.
    void wheel(double step);

    int band() const { return m_band; }
    OutputChannel* channel() const { return m_channel; }
    const QVector<float>& points() const { return m_points; }
    float handleX() const { return m_handleX; }
    float handleY() const { return m_handleY; }
    const BiquadCoeffs& peakRecord() const { return m_peak; }
    const BiquadCoeffs& sectionRecord(int i) const { return m_sections[size_t(i)]; }

    // How many times any band curve computed its per-pixel values since the start.
    static long long updateCount();

private:
    bool isCrossover() const;
    // Whether the band as it stands draws nothing (zero gain, switched off, no usable
    // design).
    bool isSilent() const;
    // Whether the band's response is modelled at 48 kHz (else 192 kHz).
    bool atLowRate() const;

    QVector<float> m_points;
    float m_handleX = 0.0f;
    float m_handleY = 0.0f;
    EqAxis* m_axis;
    OutputChannel* m_channel = nullptr;
    int m_band = 0;
    BiquadCoeffs m_peak;
    std::array<BiquadCoeffs, EqMath::SectionCount> m_sections;
    DataManager* m_facade;

    double m_peakRate = EqMath::LowRate; // the rate the peak was designed at
    bool m_designUsable = false;         // the last design gave finite coefficients
    bool m_slopeOff = true;              // crossover: the slope rounded below 1
    bool m_silent = true;                // as of the last prepare()
    int m_count = 0;                     // per-pixel values wanted

    // The band values the last prepare() read.
    struct Values
    {
        int freq = 0;
        double gain = 0.0;
        double q = 0.0;
        double enable = 0.0;
        int type = 0; // an all-pass type leaves the band out of the sum
    };
    Values currentValues() const;
    Values m_preparedFrom;
    bool m_prepared = false;
};
