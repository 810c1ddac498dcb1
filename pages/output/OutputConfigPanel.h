#pragma once

#include "FamilyLayout.h"

#include <QFrame>
#include <QList>

#include <array>

class OutputConfigBox;
class QAbstractButton;
class QButtonGroup;
class QScrollArea;

// The strip of output channel buttons above the pages. A click on a box selects its
// channel and recalls the channel's link group as the EQ channel set; a click on a box's
// link icon adds it to, or takes it out of, the selected channel's group. Groups live
// only while the program runs.
class OutputConfigPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int BoxCount = FamilyLayout::MaxOutputs; // one per channel handle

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
    QScrollArea* m_scrollArea;
    QButtonGroup* m_group;
    QList<OutputConfigBox*> m_boxes;
    // Link-group key of each channel. Every group's key is its lowest channel id, so two
    // groups never share a key.
    std::array<int, BoxCount> m_groupKeys;
};
