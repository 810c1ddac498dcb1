#pragma once

#include "controls/PagePart.h"

#include <QWidget>

class DoubleSpinBox;
class FrequencyConfigBox;
class QLabel;
class QSlider;

// The microphone equaliser: five peaking bands (frequency, gain, Q; the gain both as a
// slider in tenths of a dB and as a field) and below them the high-pass and low-pass
// boxes, which edit microphone bands 5 and 6 themselves.
//
// A band's gain slider and gain field set each other at once; a gain within a tenth of
// a dB of zero is sent as exactly 0. A band change announced by the device
// (micEQChanged) refreshes the band's gain and Q but leaves its frequency field as it
// is until the next block read.
class MicEQPanel final : public QWidget, public PagePart
{
    Q_OBJECT

public:
    static constexpr int BandCount = 5;

    explicit MicEQPanel(QWidget* parent = nullptr);
    ~MicEQPanel() override;

    // Every band from the current device; sends nothing.
    void syncDisplay() override;
    void resizeContents() override;
    void retranslateUi();

    DoubleSpinBox* freqSpinBox(int band) const { return m_bands[band].freq; }
    QSlider* gainSlider(int band) const { return m_bands[band].gainSlider; }
    DoubleSpinBox* gainSpinBox(int band) const { return m_bands[band].gain; }
    DoubleSpinBox* qSpinBox(int band) const { return m_bands[band].q; }
    FrequencyConfigBox* highPassBox() const { return m_highPass; }
    FrequencyConfigBox* lowPassBox() const { return m_lowPass; }

public slots:
    // Gain and Q of a band 0..4 from the current device; other bands are the filter
    // boxes' own.
    void syncFilter(int band);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Band
    {
        DoubleSpinBox* freq;
        QSlider* gainSlider;
        DoubleSpinBox* gain;
        DoubleSpinBox* q;
    };

    void _onFreqSpinBoxChanged(int band, double hz);
    void _onGainSpinBoxChanged(int band, double dB);
    void _onGainSliderChanged(int band, int tenths);
    void _onQsSpinBoxChanged(int band, double q);
    void showGain(int band, double dB);

    Band m_bands[BandCount];
    QLabel* m_title;
    QLabel* m_freqLabel;
    QLabel* m_gainLabel;
    QLabel* m_qLabel;
    FrequencyConfigBox* m_highPass;
    FrequencyConfigBox* m_lowPass;
};
