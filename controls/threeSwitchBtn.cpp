/*
 * Draws one of three circle pictures, picked by m_state and stretched over the whole button.
 */
#include "controls/threeSwitchBtn.h"

#include <QPainter>
#include <QPixmap>

threeSwitchBtn::threeSwitchBtn(QWidget* parent)
    : QToolButton(parent)
{
}

void threeSwitchBtn::setState(int state)
{
    // Every strip is told its state on each EQ change, mostly unchanged.
    if (state == m_state)
        return;
    m_state = state;
    update();
}

// The base class does not paint here, so no tool button frame, icon or text appears under the
// circle.
void threeSwitchBtn::paintEvent(QPaintEvent*)
{
    const char* name = m_state == 0 ? ":/images/white_circle.png"
                     : m_state == 1 ? ":/images/green_circle.png"
                                    : ":/images/red_circle.png";
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), QPixmap(QString::fromLatin1(name)));
}
