#pragma once

#include "controls/PagePart.h"

#include <QFrame>

class QButtonGroup;
class QLabel;
class QPushButton;

// The analyser's buttons beside its plot: "HOLD" freezes the bars, "S1".."S6" choose how
// many spectra they average, "EXIT" leaves a sweep; the read-out below them names the
// bar under the mouse. Its mode tells the plot what to show: 0 the analyser, 1 a sweep.
class WaveControlBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    enum Mode { Analyser = 0, Sweep = 1 };

    explicit WaveControlBox(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    // "EXIT" shows only in a sweep, "HOLD" and "S1".."S6" only in the analyser. Going
    // back to the analyser emits exitScan().
    void setMode(int mode);
    // The checked S button, 0..5.
    int averageDepth() const;
    bool isHeld() const;
    void setReadout(const QString& text);

    QPushButton* holdButton() const { return m_hold; }
    QPushButton* depthButton(int id) const;
    QPushButton* exitButton() const { return m_exit; }
    QLabel* readout() const { return m_readout; }

    void resizeContents() override;

signals:
    void exitScan();

public slots:
    void doExitBtnClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QPushButton* m_hold;
    QButtonGroup* m_depths;
    QPushButton* m_exit;
    QLabel* m_readout;
    int m_mode = Analyser;
};
