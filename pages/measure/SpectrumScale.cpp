/*
 * Turns a widget size and margins into linear factors for both axes once, in the constructor; the
 * other geometry functions only apply them. Frequencies go through a base 2 logarithm, and bars
 * and sweep points divide the same pixel span independently of that axis.
 */
#include "pages/measure/SpectrumScale.h"

#include <QtGlobal>

#include <cmath>

SpectrumScale::SpectrumScale(const QSize& widget, const Margins& margins)
    : m_left(margins.left)
    , m_right(widget.width() - margins.right)
    , m_top(margins.top)
    , m_bottom(widget.height() - margins.bottom)
    , m_offset(margins.offset)
{
    // Adding the offset makes TopFrequency land on the right edge: log2(20000) times the scale is
    // the span, and x() then adds left - offset, which leaves right.
    const double span = double(m_right + m_offset - m_left);
    // A degenerate plot keeps a unit scale: the mappings stay finite and invertible.
    m_xScale = span > 0 ? span / std::log2(TopFrequency) : 1.0;
    // Both ends count, in pixels and in decibels: -100 to 0 are 101 values. With top 5 and bottom
    // 307 there are 303 rows and 3 pixels per dB, so 0 dB lies at y = 7, slightly below the top.
    const double rows = double(m_bottom - m_top + 1);
    m_yScale = rows > 0 ? rows / (MaxDb - MinDb + 1) : 1.0;
}

double SpectrumScale::x(double frequency) const { return std::log2(frequency) * m_xScale + m_left - m_offset; }

double SpectrumScale::frequency(double x) const { return std::exp2((x - m_left + m_offset) / m_xScale); }

double SpectrumScale::y(double dB) const { return m_bottom - (dB - MinDb) * m_yScale; }

double SpectrumScale::dB(double y) const { return (m_bottom - y) / m_yScale + MinDb; }

int SpectrumScale::barWidth() const { return qMax(0, (m_right - m_left + 1) / Bars); }

QRect SpectrumScale::bar(int i) const
{
    const int w = barWidth();
    // The bar is one pixel narrower than its step, which leaves a gap to the next one.
    return QRect(m_left + w * i, m_top, qMax(0, w - 1), m_bottom - m_top + 1);
}

double SpectrumScale::barCentre(int i) const { return m_left + barWidth() * (i + 0.5); }

int SpectrumScale::barAt(int x) const
{
    const int w = barWidth();
    // Without this test a division by zero, or a negative index for an x left of the plot, would
    // follow.
    if (w <= 0 || x < m_left)
        return 0;
    // The truncated bar width can leave spare pixels at the right, which count as the last bar.
    // With left 50 and right 690 the width is 641 / 64 = 10, so x = 690 gives 64 and is cut to 63.
    return qMin(Bars - 1, (x - m_left) / w);
}

int SpectrumScale::sweepX(int i) const
{
    // The step stays fractional so that the points reach across the whole plot: 641 pixels give
    // 1.6025, which puts point 0 at 50 and point 399 at 690. A whole step of 1 would end far to
    // the left.
    const double w = double(m_right - m_left + 1) / SweepPositions;
    return int(m_left + w * i + w / 2);
}

QString SpectrumScale::frequencyText(double frequency, int decimals)
{
    if (frequency < 1000)
        return QString::number(frequency, 'f', decimals) + QStringLiteral("HZ");
    return QString::number(frequency / 1000, 'f', decimals) + QStringLiteral("KHZ");
}

QString SpectrumScale::decibelText(double dB) { return QString::number(dB, 'g', 6) + QStringLiteral("dB"); }
