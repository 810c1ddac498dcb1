#pragma once

#include <QFrame>

class BgCComboBox;
class DoubleSpinBox;
class OutputChannel;
class Slider;
class threeSwitchBtn;

// One vertical strip of the equaliser: on/off switch, filter type, gain (field and fader),
// frequency and Q of band 0..30. Edits leave as signals (gain, frequency, Q) or go straight
// to the parameter facade (switch, type); the display setters block the touched controls'
// signals, so showing a value never sends it back.
class EQSlider : public QFrame
{
    Q_OBJECT

public:
    EQSlider(int band, QWidget* parent = nullptr);

    int band() const { return m_band; }

    void setFrequency(int hz);
    void setQ(double q);
    void setGain(double dB); // field and fader
    // 0 "PEAK", 9 "APF1", 8 "APF2"; any other code leaves the box as it is. The box is
    // highlighted exactly while it shows an all-pass type.
    void setType(int code);
    // The switch's picture follows the gain field as it reads now: set the gain first.
    void setEnabledState(bool on);
    // 0 parametric; any other mode fixes frequency and Q.
    void setGraphicMode(int mode);
    void setStripFont(const QFont& font);
    void layoutChildren();

    // The controls, for the panel's layout checks and for tests.
    threeSwitchBtn* enableSwitch() const { return m_switch; }
    BgCComboBox* typeBox() const { return m_typeBox; }
    DoubleSpinBox* gainBox() const { return m_gainBox; }
    DoubleSpinBox* frequencyBox() const { return m_freqBox; }
    DoubleSpinBox* qBox() const { return m_qBox; }
    Slider* gainSlider() const { return m_slider; }

signals:
    void frequencyChanged(int v);
    void gainValueChanged(double v);
    void qValueChanged(double v);

public slots:
    void doEnableBtnClicked();
    void doSliderValueChanged(double v);
    void doEditVlaueChanged();
    void doCurrIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The current channel's value of this band, read by `read`.
    template <typename T>
    double heldValue(T (OutputChannel::*read)(int) const, const DoubleSpinBox* box) const;
    void retranslateUi();

    const int m_band;
    threeSwitchBtn* m_switch;
    BgCComboBox* m_typeBox;
    DoubleSpinBox* m_gainBox;
    DoubleSpinBox* m_freqBox;
    DoubleSpinBox* m_qBox;
    Slider* m_slider;
};
