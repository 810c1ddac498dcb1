#pragma once

#include <QFrame>
#include <QList>

#include <array>

class OutputConfigBox;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QScrollArea;

// The strip of output channel buttons above the pages. A click on a box selects its
// channel and recalls the channel's link group as the EQ channel set; a click on a box's
// link icon adds it to, or takes it out of, the selected channel's group. Groups live
// only while the program runs. The boxes come a few at a time, as pieces of a staged
// build (StagedBuild).
class OutputConfigPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int BoxCount = 16;

    explicit OutputConfigPanel(QWidget* parent = nullptr);

    OutputConfigBox* box(int channelId) const;
    void resizeContents();

public slots:
    // Position of the home page's scroll bar in percent (0..100).
    void doHorizontalScrollBarChanged(int value);
    void doBoxClicked(QAbstractButton* btn);
    void doLinkStateChanged();
    void syncDisplay();
    void doDspDevChanged();

private:
    static constexpr int BoxesPerPiece = 4;

    void addBoxes(int first, int end);
    void connectBoxes();

    QScrollArea* m_scrollArea;
    QHBoxLayout* m_row;
    QButtonGroup* m_group;
    QList<OutputConfigBox*> m_boxes;
    // Link-group key of each channel. Every group's key is its lowest channel id, so two
    // groups never share a key.
    std::array<int, BoxCount> m_groupKeys;
};
