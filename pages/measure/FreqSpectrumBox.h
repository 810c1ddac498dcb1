#pragma once

#include "pages/measure/SpectrumWidget.h"
#include "pages/measure/WaveControlBox.h"

#include <QList>
#include <QPointer>
#include <QVector>

class DataManager;
class OutputChannel;

// The analyser's bars or one channel's sweep curve on the plot. Which of the two it
// shows is its control box's mode; without a control box it shows only the grid. The
// bars are the mean of the last spectra (two per step of the control box's depth,
// unless held); the curve is the sweep of the scan channel as far as the device has
// revealed it.
class FreqSpectrumBox final : public SpectrumWidget
{
    Q_OBJECT

public:
    explicit FreqSpectrumBox(QWidget* parent = nullptr);

    // Deletes the control box held before, unless it is `box` itself.
    void setWaveControlBox(WaveControlBox* box);
    WaveControlBox* waveControlBox() const { return m_control; }
    void setMode(int mode);
    void setScanChannel(OutputChannel* channel);
    OutputChannel* scanChannel() const { return m_scanChannel; }

    const QVector<double>& averages() const { return m_averages; }
    const QVector<double>& sweepCurve() const { return m_curve; }
    int lastSweepIndex() const { return m_lastIndex; }
    int hoveredBar() const { return m_hovered; }
    // "<frequency>   <level>dB" of the bar under the mouse; empty outside or in a sweep.
    QString readoutText() const;

public slots:
    void exitFrequencyScan();
    void doMicSpectrumChanged();
    void doFreqSweepChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool inSweep() const;
    void updateReadout();
    void paintBars(QPainter& painter) const;
    void paintCurve(QPainter& painter) const;

    DataManager* m_facade;
    QPointer<WaveControlBox> m_control;
    QPointer<OutputChannel> m_scanChannel;
    QList<QVector<double>> m_history;
    QVector<double> m_averages;
    QVector<double> m_curve;
    int m_lastIndex = 0;
    int m_hovered = 0;
    bool m_mouseInside = false;
};
