#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

class QButtonGroup;
class Speaker;
class SpeakerGroup;

// The car map: a car seen from above with one numbered button per output channel, placed
// by the channel's speaker type beside a loudspeaker symbol at that type's position. The
// current channel's button is checked, and a click selects a channel, so the map is a
// channel selector kept in step with the channel strip. It follows every load, every
// speaker-type change (once control is back in the event loop) and the window ratios.
//
// Buttons exist for the outputs present when the map is built and are never rebuilt; a
// position holds at most the device's output count of them.
class SpeakerLocator final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    static constexpr int PositionCount = 18;

    explicit SpeakerLocator(QWidget* parent = nullptr);

    void syncDisplay() override { updateSpeakerState(); }
    void resizeContents() override;

    // The position of a speaker type, -1 for NOTUSED and unknown codes.
    static int positionOf(int speakerType);

    Speaker* speaker(int channelId) const { return m_speakers.value(channelId); }
    SpeakerGroup* group(int position) const { return m_groups.value(position); }
    // Buttons at a position (0 outside 0..17).
    int speakerCount(int position) const;
    // Whether a position holds fewer buttons than the device has outputs.
    bool hasRoom(int position) const;

public slots:
    void doSelectedChnChanged();
    void updateSpeakerState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* m_buttons;
    QList<Speaker*> m_speakers;    // in channel order
    QList<SpeakerGroup*> m_groups; // by position
};
