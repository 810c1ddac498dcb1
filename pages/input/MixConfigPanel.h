#pragma once

#include "controls/PagePart.h"
#include "ui_MixConfigPanel.h"

#include <QFrame>
#include <QList>

class DoubleSpinBox;
class QPushButton;
class Slider;

// The input mix of the selected output channel, one column per input: its level (number
// field and fader) and whether it is mixed in, and a relay switch ("HI"/"LOW") under each
// main input. Only the current source's columns are enabled: the main inputs the device
// has for HIGH-IN and LOW-IN, the pair of a stereo source otherwise (none for OTG, which
// has no column). Columns past the device's input count are hidden.
//
// The panel keeps its columns as rows 0..13: main inputs 1..8, then the BT, SPDIF and DSD
// pairs (rows 2s + 4 and 2s + 5 for stereo source s). A pair's row is passed to the device
// as that source's input row and mask bits, as the input page addresses it.
class MixConfigPanel final : public QFrame, public PagePart, public Ui::MixConfigPanel
{
    Q_OBJECT

public:
    static constexpr int Rows = 14;
    static constexpr int MainRows = 8;
    static constexpr int RelayRows = 8;
    static constexpr double MinDb = -40.0;
    static constexpr double MaxDb = 0.0;

    explicit MixConfigPanel(QWidget* parent = nullptr);

    const QList<DoubleSpinBox*>& edits() const { return m_edits; }
    const QList<Slider*>& sliders() const { return m_sliders; }
    const QList<QPushButton*>& enableButtons() const { return m_enableBtns; }
    const QList<QPushButton*>& relayButtons() const { return m_relayBtns; }

    // Shows the columns of the new device's inputs and enables the current source's.
    void deviceChanged() override;
    void resizeContents() override;

public slots:
    // Shows the selected output's mix; sends nothing.
    void syncDisplay() override;
    void doBtnClicked();
    void doRelayBtnClicked();
    void doEditValueChanged(double val);
    void doSliderValueChanged(double val);
    void doSourceChanged();
    void doDspDevChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The input row the device takes for row `row` under the current source.
    int deviceInput(int row) const;
    // The enable mask of the checked rows, as the device takes it for the current source.
    int enableMask() const;
    // A level the user set on row `row` (nothing for -1): both controls show it, the
    // device takes it.
    void setLevel(int row, double dB);
    void showRow(int row, double dB);
    void updateRelayTexts();

    QList<DoubleSpinBox*> m_edits;
    QList<Slider*> m_sliders;
    QList<QPushButton*> m_enableBtns;
    QList<QPushButton*> m_relayBtns;
};
