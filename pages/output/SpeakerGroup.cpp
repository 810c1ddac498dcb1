#include "pages/output/SpeakerGroup.h"

#include "controls/DesignScale.h"
#include "device/DevManager.h"
#include "pages/output/Speaker.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The left-hand positions of the map (and the first subwoofer's) run their rows to the
// left, the position between the subwoofers downwards, the rest to the right.
SpeakerGroup::Direction directionOf(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 12: return SpeakerGroup::Left;
    case 13: return SpeakerGroup::Down;
    default: return SpeakerGroup::Right;
    }
}

} // namespace

SpeakerGroup::SpeakerGroup(int index, QWidget* parent)
    : QWidget(parent)
    , m_direction(directionOf(index))
    , m_index(index)
{
    hide();
}

void SpeakerGroup::addSpeaker(Speaker* speaker)
{
    if (speaker && !m_speakers.contains(speaker))
        m_speakers << speaker;
    setVisible(!m_speakers.isEmpty());
}

void SpeakerGroup::removeSpeaker(Speaker* speaker)
{
    m_speakers.removeAll(speaker);
    setVisible(!m_speakers.isEmpty());
}

void SpeakerGroup::layoutSpeakers()
{
    const int w = DesignScale::width(10);
    const int h = DesignScale::height(12);
    const int gap = DesignScale::width(5);
    const QRect r = geometry();
    const int n = m_speakers.size();
    m_direction = directionOf(m_index);
    for (int k = 0; k < n; ++k) {
        QPoint at;
        switch (m_direction) {
        case Right: at = QPoint(r.right() + gap + k * w, r.top()); break;
        case Left: at = QPoint(r.left() - w - gap - k * w, r.top()); break;
        default:
            at = QPoint(r.left() + (r.right() - r.left()) / 2 - (w * n) / 2 + k * w,
                        r.top() + h + DesignScale::height(3));
            break;
        }
        m_speakers.at(k)->setGeometry(at.x(), at.y(), w, h);
    }
    setVisible(n > 0);
}

void SpeakerGroup::setGroupGeometry(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    layoutSpeakers();
}

void SpeakerGroup::trimToOutputs()
{
    // Leaving the group takes the button out of this list: one at a time, never while
    // walking it.
    if (DevManager::currentOutputCount() < m_speakers.size())
        m_speakers.first()->setGroup(nullptr);
    layoutSpeakers();
}

void SpeakerGroup::paintEvent(QPaintEvent*)
{
    static const char* const symbols[] = {":/images/speaker-left.png", ":/images/speaker-right.png",
                                          ":/images/speaker-down.png"};
    // Braces: with parentheses a standard-conforming parser reads the line as a function
    // declaration.
    const QPixmap symbol{QLatin1String(symbols[qBound(0, m_direction, 2)])};
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), symbol);
}
