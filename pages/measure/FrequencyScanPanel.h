#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

#include <memory>

class FreqSpectrumBox;
class FrequencyScanBox;
class WaveControlBox;
namespace Ui {
class FrequencyScanPanel_Style20;
}

// The sweep panel: a "Start" row for each of the first twelve outputs, the analyser's
// buttons and its plot. A row's "Start" switches the plot to that channel's sweep and
// runs it on the device; "EXIT" goes back to the analyser.
class FrequencyScanPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    static constexpr int Rows = 12;

    explicit FrequencyScanPanel(QWidget* parent = nullptr);
    ~FrequencyScanPanel() override;

    FrequencyScanBox* scanBox(int row) const { return m_rows.value(row); }
    WaveControlBox* waveControlBox() const;
    FreqSpectrumBox* spectrumBox() const;

    // Rows 0..outputs-1 (at most twelve) get their output channel, the others none.
    void deviceChanged() override;
    void resizeContents() override;

public slots:
    void startScan();

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::unique_ptr<Ui::FrequencyScanPanel_Style20> ui;
    QList<FrequencyScanBox*> m_rows;
};
