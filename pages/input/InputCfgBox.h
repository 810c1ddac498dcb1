#pragma once

#include "ui_InputCfgBox.h"

#include <QFrame>

// One cell of the input page: whether input row `input()` of the current source is mixed
// into output `output()`, and at what level (-40..0 dB).
//
// Switching a cell off sends -40 dB and remembers the level it had; switching it on again
// sends the remembered level. The remembered levels are shared by every cell, kept per
// input source for the run and never saved; a level of -40 dB is never remembered. With
// nothing remembered a cell comes back at 0 dB for HIGH-IN and LOW-IN and at -15 dB for
// the stereo sources.
class InputCfgBox : public QFrame, public Ui::InputCfgBox
{
    Q_OBJECT

public:
    static constexpr double MinDb = -40.0;
    static constexpr double MaxDb = 0.0;
    static constexpr float UnsetLowDb = 0.0f;
    static constexpr float UnsetStereoDb = -15.0f;

    explicit InputCfgBox(QWidget* parent = nullptr);

    void setCell(int input, int output);
    int input() const { return m_input; }
    int output() const { return m_output; }

    // Show a state without a signal.
    void setVolume(double dB);
    void setSwitch(bool on);
    void setControlsEnabled(bool enabled);
    bool isSwitchedOn() const;

    void resizeContents();

    // The remembered level of a cell under the current input source; NaN outside the
    // table. `input` is the row for HIGH-IN and LOW-IN and the side (0 left, 1 right) for
    // a stereo source.
    static void storeMutedVolume(int output, int input, float dB);
    static float mutedVolume(int output, int input);
    // Forgets every remembered level. For tests: the program keeps them for the run.
    static void resetMutedVolumes();

signals:
    // The user switched the cell; volumeChanged() with the level it now has follows.
    void muteStateChanged();
    void volumeChanged(double v);

public slots:
    void doMuteStateChanged();
    void doEditValueChanged(double val);
    void doSliderValueChanged(double val);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The cell's index into the remembered levels under the current source.
    int tableInput() const;
    void remember(double dB);

    int m_input = -1;
    int m_output = -1;
};
