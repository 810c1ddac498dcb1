/*
 * Converts between frequency, dB and pixels for the EQ plot and caches per-column trigonometric
 * terms. resize() sets the scale and marks the table stale; columns() refills it on the next call.
 */
#include "pages/output/EqAxis.h"

#include "pages/output/EqMath.h"

#include <algorithm>
#include <cmath>

EqAxis* EqAxis::instance()
{
    static EqAxis* axis = new EqAxis;
    return axis;
}

void EqAxis::resize(int width, int height)
{
    const float w = float(width);
    const float h = float(height);
    // The plot takes 80% of the height in seven divisions of 5 dB, with zero three divisions down:
    // +15 dB at the top, -20 dB at the bottom.
    m_p = 0.8f * h;
    m_zeroY = (h - m_p) * 0.5f + 0.42857143f * m_p;
    m_originX = 0.04000002f * w;
    m_x1 = w - 2.0f * m_originX;
    m_k = m_p / 7.0f;
    m_columnsValid = false;
}

float EqAxis::freqToX(float f) const
{
    // Written in single precision so that 20 Hz lands exactly on x0.
    const float clamped = std::clamp(f, 2.0f, 24000.0f);
    // A decade spans 9/28 of the width: 200 Hz lies that far right of m_x0, 2 Hz as far left.
    return m_x0 + (m_x1 - m_x0) * (std::log10(clamped) - 1.0f - 0.30103004f) * 9.0f / 28.0f;
}

float EqAxis::xToFreq(float x) const
{
    // Inverse of freqToX but unclamped: x = m_x1 gives about 25.8 kHz, above freqToX's limit.
    return std::pow(10.0f, (x - m_x0) * 28.0f / 9.0f / (m_x1 - m_x0) + 0.30103004f + 1.0f);
}

float EqAxis::yToDb(float y) const { return 5.0f * y / m_k; }

QPoint EqAxis::toAxisPoint(float px, float py) const
{
    return QPoint(EqMath::truncToInt(px - m_originX), EqMath::truncToInt(m_zeroY - py));
}

int EqAxis::columnCount() const { return std::max(0, EqMath::truncToInt(m_x1)); }

const EqAxis::ColumnTable& EqAxis::columns() const
{
    // The returned reference stays the same, but its contents change after a resize.
    if (m_columnsValid)
        return m_columns;
    const size_t n = size_t(columnCount());
    ColumnTable& t = m_columns;
    for (std::vector<double>* v : {&t.cosLow, &t.sin2Low, &t.cosHigh, &t.sin2High})
        v->resize(n);
    t.freq.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float f = xToFreq(float(i));
        const double wLow = 2.0 * M_PI * double(f) / EqMath::LowRate;
        const double wHigh = 2.0 * M_PI * double(f) / EqMath::HighRate;
        t.freq[i] = f;
        t.cosLow[i] = std::cos(wLow);
        t.sin2Low[i] = std::sin(wLow) * std::sin(wLow);
        t.cosHigh[i] = std::cos(wHigh);
        t.sin2High[i] = std::sin(wHigh) * std::sin(wHigh);
    }
    m_columnsValid = true;
    return m_columns;
}
