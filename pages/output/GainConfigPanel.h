#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

class GainConfigBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// A row of eight channel-pair boxes (channels 1-2 .. 15-16) under a header column, in
// one display mode for all: volume and mute (1) or delay and phase (2). Shows as many
// pairs as the device has outputs; the home page scrolls it with its one scroll bar.
// The boxes come two at a time, as pieces of a staged build (StagedBuild); each takes
// the panel's mode as it comes.
class GainConfigPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { doDspDevChanged(); }
    explicit GainConfigPanel(QWidget* parent = nullptr);

    void setDisplayMode(int mode);
    void resizeContents() override;
    const QList<GainConfigBox*>& boxes() const { return m_boxes; }

public slots:
    // value: scroll position in percent, 0..100.
    void doHorizontalScrollBarChanged(int value);
    void doDspDevChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int BoxCount = 8;
    static constexpr int BoxesPerPiece = 2;

    void addBoxes(int first, int end);
    void retranslateUi();

    QScrollArea* m_scrollArea;
    QWidget* m_content;
    QHBoxLayout* m_row;
    QVBoxLayout* m_headColumn;
    QLabel* m_phaseLabel;
    QLabel* m_muteLabel;
    QList<GainConfigBox*> m_boxes;
    int m_mode;
};
