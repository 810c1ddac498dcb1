#pragma once

#include "controls/PagePart.h"
#include "pages/output/GainPairRules.h"

#include <QFrame>

#include <array>

class DoubleSpinBox;
class LinkSwitcher;
class OutputChannel;
class QPushButton;
class Slider;

// One pair of output channels (2k, 2k + 1): a number field and a fader per channel, a mute
// or a phase button per channel and a link switch that makes a change to one channel move
// the other by the same amount. Display mode 1 edits volume (dB) and mute, mode 2 delay
// (ms) and phase, mode 0 shows everything. In mode 2 the link is the pair's delay link in
// the page settings, shared with the delay page; otherwise it lives in the switch alone.
//
// The mute button's checked state is the channel's on flag: checked = the output sounds.
class GainConfigBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    enum Mode { AllMode = 0, VolumeMode = 1, DelayMode = 2, NoMode = 3 };

    explicit GainConfigBox(QWidget* parent = nullptr);

    void setChannels(OutputChannel* left, OutputChannel* right);
    void setDisplayMode(int mode);
    int displayMode() const { return m_mode; }
    void resizeContents() override;
    void retranslateUi();
    // Show both values, then send each side whose value changed after clamping.
    void applyVolumes(double left, double right); // dB
    void applyDelays(double left, double right);  // ms

public slots:
    // Reads both channels; sends nothing.
    void syncDisplay() override;
    void onLinkBtnStateChanged();
    void onLinkStateChanged();
    void doBtnClicked();
    void doEditValueChanged(double val);
    void doSliderValueChanged(double val);
    void doDelayChanged(int nChnId);
    void doPhaseChanged(int nChnId);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One channel of the pair and the controls of its column (1 for the left channel,
    // 3 for the right one).
    struct Column
    {
        OutputChannel* channel = nullptr;
        DoubleSpinBox* volumeBox = nullptr;
        DoubleSpinBox* delayBox = nullptr;
        Slider* slider = nullptr;
        QPushButton* muteButton = nullptr;
        QPushButton* phaseButton = nullptr;
        double value = 0.0; // dB in modes 0 and 1, ms in mode 2, as last shown or sent
    };

    bool isLinked() const;
    GainPairRules::Pair stored() const { return {m_columns[0].value, m_columns[1].value}; }
    Column& column(GainPairRules::Side side) { return m_columns[size_t(side)]; }
    const Column& column(GainPairRules::Side side) const { return m_columns[size_t(side)]; }
    // Which column holds `widget`, and whether one does.
    bool sideOf(const QObject* widget, GainPairRules::Side* side) const;
    // Shows both values, then sends each side whose value changed after clamping.
    void applyPair(const GainPairRules::Pair& values, bool delay);
    void sendVolume(GainPairRules::Side side);
    void clickMute(GainPairRules::Side side);
    void clickPhase(GainPairRules::Side side);
    void sendPhase(GainPairRules::Side side);

    LinkSwitcher* m_linkSwitcher;
    std::array<Column, 2> m_columns; // GainPairRules::Left, GainPairRules::Right
    int m_mode = NoMode;
};
