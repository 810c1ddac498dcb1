#include "controls/ScenePosButton.h"

#include <QPainter>

ScenePosButton::ScenePosButton(QWidget* parent)
    : QPushButton(parent)
{
}

void ScenePosButton::setDefaultMark(bool marked)
{
    if (m_default == marked)
        return;
    m_default = marked;
    update();
}

void ScenePosButton::setLoadedMark(bool marked)
{
    if (m_loaded == marked)
        return;
    m_loaded = marked;
    update();
}

void ScenePosButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_default && !m_loaded)
        return;
    QPainter painter(this);
    painter.setPen(QPen(m_default ? QColor(255, 0, 0) : QColor(0, 255, 0), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline of QRect(x, y, w, h) covers x..x+w: the rectangle one pixel
    // smaller is the one whose outline lies on the last column and row.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}
