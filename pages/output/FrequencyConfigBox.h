#pragma once

#include "controls/PagePart.h"

#include <QFrame>

#include <memory>

class QButtonGroup;
namespace Ui {
class FrequencyConfigBox_Style20;
}

// One side of a crossover: corner frequency (log2 knob and number field) and slope
// ("6".."48" dB/oct). In high-pass mode it edits band 31 of the EQ channel set, in
// low-pass mode band 32; in microphone mode bands 5 and 6 of the current device's
// microphone equaliser instead. Inert until setMode() gives it a mode.
class FrequencyConfigBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    static constexpr int LowPass = 0;
    static constexpr int HighPass = 1;
    static constexpr int NoMode = 2;

    explicit FrequencyConfigBox(QWidget* parent = nullptr);
    ~FrequencyConfigBox() override;

    void setMode(int mode, bool micMode);
    int mode() const { return m_mode; }
    bool isMicMode() const { return m_micMode; }
    void resizeContents() override;

    Ui::FrequencyConfigBox_Style20* form() const { return ui.get(); }
    QButtonGroup* slopeGroup() const { return m_slopeGroup; }

public slots:
    void syncDisplay() override;
    void doSpeakerTypeChanged();
    void doEditValueChanged();
    void doKnobValueChanged(double v, bool isSend);
    void doBtnClicked();
    void _onRecvMicEQ(int band);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int channelBand() const;
    int micBand() const;
    double heldFrequency() const;
    void sendFrequency(int hz, bool send);
    void updateTitle();
    void resetFreqRange();
    void showSlope(double slopeIndex);
    void showFrequency(double hz);

    const std::unique_ptr<Ui::FrequencyConfigBox_Style20> ui;
    QButtonGroup* m_slopeGroup;
    int m_mode = NoMode;
    bool m_micMode = false;
};
