/*
 * Keeps one button per output at the map position that its channel's speaker type selects. A
 * selection change only checks the buttons anew, while a type change regroups them through
 * updateSpeakerState(). On a resize the symbols get their rectangles first, because the rows of
 * buttons are laid out relative to them.
 */
#include "pages/output/SpeakerLocator.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "device/SpeakerTypes.h"
#include "pages/output/Speaker.h"
#include "pages/output/SpeakerGroup.h"

#include <QButtonGroup>

SpeakerLocator::SpeakerLocator(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    m_buttons = new QButtonGroup(this);
    if (DataManager* facade = DataManager::instance()) {
        const int outputs = DevManager::currentOutputCount();
        for (int i = 0; i < outputs; ++i) {
            OutputChannel* channel = facade->channel(i);
            // Stopping at a missing channel, rather than skipping it, keeps list index and channel
            // id equal, which speaker() relies on.
            if (!channel)
                break;
            auto* button = new Speaker(channel, this);
            m_buttons->addButton(button, i);
            m_speakers << button;
        }
    }
    m_buttons->setExclusive(true);
    for (int i = 0; i < PositionCount; ++i)
        m_groups << new SpeakerGroup(i, this);

    // Sizing reaches into both lists, through updateSpeakerState() and resizeEvent(), so buttons
    // and positions must exist by now.
    resizeContents();
    doSelectedChnChanged();
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::selectedChannelChanged, this, &SpeakerLocator::doSelectedChnChanged);
        // Queued: a type change is laid out once the setter's caller (a click on the
        // strip, with the selection it makes) has finished.
        connect(facade, &DataManager::speakerTypeChanged, this, &SpeakerLocator::updateSpeakerState,
                Qt::QueuedConnection);
    }
}

// Types can share a position, as SpeakerFlFull and SpeakerFlMr do at 1, so a row can grow even
// when the channels all have different types.
int SpeakerLocator::positionOf(int speakerType)
{
    switch (speakerType) {
    case SpeakerFlTw: return 0;
    case SpeakerFlFull:
    case SpeakerFlMr: return 1;
    case SpeakerFlWf: return 2;
    case SpeakerFrTw: return 3;
    case SpeakerFrFull:
    case SpeakerFrMr: return 4;
    case SpeakerFrWf: return 5;
    case SpeakerRlTw: return 6;
    case SpeakerRlMr:
    case SpeakerRlFull: return 7;
    case SpeakerRlWf: return 8;
    case SpeakerRrTw: return 9;
    case SpeakerRrMr:
    case SpeakerRrFull: return 10;
    case SpeakerRrWf: return 11;
    case SpeakerSub1: return 12;
    case SpeakerSub2: return 14;
    case SpeakerCenter2: return 16;
    case SpeakerCenter1: return 17;
    default: return -1; // positions 13 and 15 take no type
    }
}

int SpeakerLocator::speakerCount(int position) const
{
    const SpeakerGroup* g = group(position);
    return g ? g->speakers().size() : 0;
}

bool SpeakerLocator::hasRoom(int position) const { return speakerCount(position) < DevManager::currentOutputCount(); }

void SpeakerLocator::resizeContents()
{
    setFixedSize(DesignScale::width(218), DesignScale::height(266));
    const QFont font = DesignScale::font(9);
    for (Speaker* button : qAsConst(m_speakers))
        button->setFont(font);
    updateSpeakerState();
}

void SpeakerLocator::doSelectedChnChanged()
{
    // An exclusive group ignores unchecking its checked button; the old one is released when the
    // loop checks the new channel's button.
    for (Speaker* button : qAsConst(m_speakers))
        button->updateChecked();
}

void SpeakerLocator::updateSpeakerState()
{
    for (Speaker* button : qAsConst(m_speakers)) {
        const OutputChannel* channel = button->channel();
        // A type without a position gives -1, for which group() returns null, and the button
        // leaves the map. A button whose group is unchanged keeps its place in the row.
        button->setGroup(group(channel ? positionOf(channel->speakerType()) : -1));
    }
    // A second pass, since the rows have their final lengths only after all buttons have moved. It
    // also lays the rows out.
    for (SpeakerGroup* g : qAsConst(m_groups))
        g->trimToOutputs();
}

void SpeakerLocator::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Each position is a square symbol; the three of a corner stand one above the other,
    // tweeter, full/mid, woofer; the centre types at the front, the subwoofers at the rear.
    const int s = DesignScale::height(12);
    struct Column
    {
        int positions[3];
        int x;
        int y;
    };
    // Positions run from top to bottom, with x and y in design units. At ratios of 1, position 4
    // is second in the column at (158, 50), so its 12-pixel square starts at y 62.
    static const Column columns[] = {
        {{15, 17, 16}, 105, 0}, {{0, 1, 2}, 50, 50},     {{3, 4, 5}, 158, 50},
        {{6, 7, 8}, 50, 150},   {{9, 10, 11}, 158, 150},
    };
    for (const Column& c : columns)
        for (int k = 0; k < 3; ++k)
            m_groups.at(c.positions[k])
                ->setGroupGeometry(DesignScale::width(c.x), DesignScale::height(c.y) + k * s, s, s);
    const int rearY = DesignScale::height(230);
    m_groups.at(12)->setGroupGeometry(DesignScale::width(65), rearY, s, s);
    m_groups.at(13)->setGroupGeometry(DesignScale::width(65) + DesignScale::width(40), rearY, s, s);
    m_groups.at(14)->setGroupGeometry(DesignScale::width(143), rearY, s, s);
    updateSpeakerState();
}
