#pragma once

#include <QPoint>

#include <vector>

// The frequency/dB mapping shared by every curve of the response view. Plot coordinates
// start at the plot origin with y growing upwards from the 0 dB line; the plot spans
// +15 dB at its top to -20 dB at its bottom and 20 Hz..about 25.8 kHz from x = 9 to the
// plot width, each decade taking 9/28 of it.
class EqAxis
{
public:
    // Per pixel column i of the plot: the frequency at x = i and cos w, sin^2 w at the
    // two model sample rates, so that a band's curve needs no trigonometry. One array per
    // quantity, so that a loop over the columns runs on packed doubles.
    struct ColumnTable
    {
        std::vector<float> freq;
        std::vector<double> cosLow, sin2Low;   // 48 kHz
        std::vector<double> cosHigh, sin2High; // 192 kHz
        int size() const { return int(freq.size()); }
    };

    EqAxis() = default;
    // The view's axis: created on first use, never destroyed.
    static EqAxis* instance();

    // Geometry from the view's size in whole pixels.
    void resize(int width, int height);
    // False until a resize gave a plot height: before that no position maps to a gain.
    bool isSized() const { return m_k > 0.0f; }

    float freqToX(float f) const;
    float xToFreq(float x) const;
    float dbToY(float dB) const { return dB * m_k / 5.0f; }
    float yToDb(float y) const;
    // A widget pixel to a plot point (truncated).
    QPoint toAxisPoint(float px, float py) const;

    float zeroLineY() const { return m_zeroY; }
    float plotWidth() const { return m_x1; }
    float plotHeight() const { return m_p; }
    float originX() const { return m_originX; }
    float logStartX() const { return m_x0; }
    float dbUnit() const { return m_k; } // plot pixels per 5 dB
    // Whole pixel columns of the plot width.
    int columnCount() const;
    // One entry per column, rebuilt (in the calling thread) when the geometry changed:
    // call it from the GUI thread before handing the table to other threads.
    const ColumnTable& columns() const;

private:
    float m_zeroY = 0.0f;
    float m_x1 = 0.0f;
    float m_p = 0.0f;
    float m_originX = 0.0f;
    float m_x0 = 9.0f;
    float m_k = 0.0f;

    mutable ColumnTable m_columns;
    mutable bool m_columnsValid = false;
};
