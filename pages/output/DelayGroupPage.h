#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>
#include <QPushButton>

class QLabel;
class QScrollArea;

// One channel's button in one delay group.
class GroupBtn : public QPushButton
{
    Q_OBJECT

public:
    GroupBtn(int group, int channel, QWidget* parent = nullptr);

    int group() const { return m_group; }
    int channel() const { return m_channel; }

private:
    const int m_group;   // 0..3
    const int m_channel; // output channel index
};

// The DELAY page, laid over the home page: a "STEREO LINK" row with one button per channel
// pair, and four groups (GROUP 1..4) with one button per channel. A channel's delay change
// moves the other members of its group by the same amount. A channel is either grouped or
// in a linked pair, never both: joining a group clears its pair's link, linking a pair takes
// both channels out of their groups. Groups are kept by the page settings across runs; the
// links are the run-time delay links that the home page's delay boxes show as well.
class DelayGroupPage final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit DelayGroupPage(QWidget* parent = nullptr);

    void deviceChanged() override { _onDspDevChanged(); }
    void resizeContents() override;
    // Shows the buttons of the device's channels with the stored groups; sends nothing.
    void updateGroups();

    const QList<GroupBtn*>& groupButtons() const { return m_groupBtns; }
    const QList<QPushButton*>& linkButtons() const { return m_linkBtns; }

public slots:
    void _onDspDevChanged();
    void _onGroupBtnClicked();
    // Moves the rest of nChnId's group by delta ms (the change just applied to nChnId).
    void _onChnDelayDeltaChanged(int nChnId, double delta);
    // value: scroll position in percent, 0..100.
    void doHorizontalScrollBarChanged(int value);
    void onLinkStateChanged();
    void _onGroupLinkBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void showLinks();
    void leaveGroup(int channel);

    QScrollArea* m_gridArea;
    QScrollArea* m_labelArea;
    QList<QLabel*> m_groupLabels;
    QList<GroupBtn*> m_groupBtns; // group by group, each in channel order
    QLabel* m_linkLabel;
    QList<QPushButton*> m_linkBtns; // button i: channels 2i and 2i + 1
};
