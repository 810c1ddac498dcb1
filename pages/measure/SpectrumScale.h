#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The geometry of the analyser's plot: a logarithmic frequency axis against a decibel
// axis, the 64 analyser bars and the 400 sweep positions over it. Pure arithmetic on the
// widget's size and its design distances (already scaled to pixels), so that the views
// paint what these functions say and the tests check the functions.
class SpectrumScale
{
public:
    static constexpr double MinDb = -100.0;
    static constexpr double MaxDb = 0.0;
    static constexpr double TopFrequency = 20000.0;
    static constexpr int Bars = 64;
    static constexpr int SweepPositions = 400;

    // Distances in pixels: the plot's margins inside the widget and the frequency offset
    // by which the axis is shifted left (the part below 20 Hz lies outside the plot).
    struct Margins
    {
        int left = 50;
        int right = 10;
        int top = 5;
        int bottom = 20;
        int offset = 300;
    };

    SpectrumScale() = default;
    SpectrumScale(const QSize& widget, const Margins& margins);

    int left() const { return m_left; }
    int right() const { return m_right; }
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }
    // The plot's span in pixels from top to bottom.
    int plotHeight() const { return m_bottom - m_top; }

    // Frequency (Hz) <-> x, decibels <-> y. f(x) and dB(y) undo x(f) and y(dB).
    double x(double frequency) const;
    double frequency(double x) const;
    double y(double dB) const;
    double dB(double y) const;

    // The width of one bar: (right - left + 1) / 64, truncated; 0 on a plot narrower
    // than the bars.
    int barWidth() const;
    // Bar i spans from left + w i, w - 1 wide, from top to bottom.
    QRect bar(int i) const;
    // The x at the middle of bar i.
    double barCentre(int i) const;
    // The bar under x: the margins count as the nearest bar, so always 0..63.
    int barAt(int x) const;
    // Sweep point i (0..399) at left + W i + W / 2 with W = (right - left + 1) / 400,
    // truncated.
    int sweepX(int i) const;

    // Axis text of a frequency: below 1000 Hz the number and "HZ", else kHz and "KHZ",
    // with `decimals` decimals: 20 -> "20HZ", 1000 -> "1KHZ", 20000 -> "20KHZ".
    static QString frequencyText(double frequency, int decimals = 0);
    // Decibel axis text: at most six significant digits and "dB".
    static QString decibelText(double dB);

private:
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_offset = 0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
};
