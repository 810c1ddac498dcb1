#pragma once

#include "controls/PagePart.h"
#include "device/FamilyLayout.h"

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
// only while the program runs; a group's channels beyond the device's outputs stay in it
// for a device that has them but never join the set. A device change that leaves the
// selection or a member of the set beyond the outputs selects the first channel again.
// The boxes come a few at a time, as pieces of a staged build (StagedBuild).
class OutputConfigPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { doDspDevChanged(); }
    static constexpr int BoxCount = FamilyLayout::MaxOutputs; // one per channel handle

    explicit OutputConfigPanel(QWidget* parent = nullptr);

    OutputConfigBox* box(int channelId) const;
    void resizeContents() override;

public slots:
    // Position of the home page's scroll bar in percent (0..100).
    void doHorizontalScrollBarChanged(int value);
    void doBoxClicked(QAbstractButton* btn);
    void doLinkStateChanged();
    void syncDisplay() override;
    void doDspDevChanged();

private:
    // Whether the current device has the output (the first channel always counts).
    static bool isOnDevice(int channelId);
    // Selects the channel and makes its link group, within the device's outputs, the EQ
    // channel set.
    void selectWithGroup(int channelId);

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
