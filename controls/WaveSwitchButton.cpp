/*
 * Lets QPushButton paint itself, then lays a stripe of m_color over the right edge while checked.
 */
#include "controls/WaveSwitchButton.h"

#include "controls/WindowScale.h"

#include <QPainter>

WaveSwitchButton::WaveSwitchButton(QWidget* parent)
    : QPushButton(parent)
{
}

void WaveSwitchButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void WaveSwitchButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!isChecked())
        return;
    // At ratio 1 a button 60 wide gets columns 55 to 59, and its bottom row stays free.
    const int first = width() - int(5 * WindowScale::hRatio());
    const int rows = int(height() - WindowScale::vRatio());
    QPainter p(this);
    p.fillRect(QRect(QPoint(first, 0), QPoint(width() - 1, rows - 1)), m_color);
}
