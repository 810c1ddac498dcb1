/*
 * Sizes a widget and places it in the middle of its parent or the desktop.
 */
#include "shell/CenterWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centerWidget(QWidget* widget, const QSize& size)
{
    if (!widget)
        return;
    QSize s = size;
    if (s.width() <= 0 || s.height() <= 0)
        s = widget->geometry().size();
    widget->setFixedSize(s);
    QRect reference;
    if (QWidget* parent = widget->parentWidget())
        reference = QRect(QPoint(0, 0), parent->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        reference = screen->virtualGeometry();
    // A 400-wide widget on a 1000-wide parent gets (1000 - 400) / 2 = 300; with neither parent nor
    // screen, reference is empty and both coordinates become 0.
    const int x = qMax(0, reference.left() + (reference.width() - s.width()) / 2);
    const int y = qMax(0, reference.top() + (reference.height() - s.height()) / 2);
    widget->setGeometry(x, y, s.width(), s.height());
}
