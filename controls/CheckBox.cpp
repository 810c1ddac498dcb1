/*
 * Widens the clickable area and adds a focus frame after the stock painting.
 */
#include "controls/CheckBox.h"

#include <QPainter>

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
{
}

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

bool CheckBox::hitButton(const QPoint& pos) const { return contentsRect().contains(pos); }

void CheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    // The outline extends one pixel beyond the given size, so without the -1 its right and bottom
    // lines would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
