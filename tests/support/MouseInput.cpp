/*
 * Builds mouse and wheel events by hand and sends them synchronously, so the widget's handler has
 * run when a call returns. Mouse events go through sendMouse(), and the longer gestures are put
 * together from the single steps.
 */
#include "support/MouseInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    const QPointF local(pos);
    // Going through global coordinates gives the right window position for a nested child as well.
    const QPointF window(widget->window()->mapFromGlobal(widget->mapToGlobal(pos)));
    const QPointF screen(widget->mapToGlobal(pos));
    QMouseEvent event(type, local, window, screen, button, buttons, modifiers, Qt::MouseEventNotSynthesized);
    QApplication::sendEvent(widget, &event);
}

} // namespace

namespace MouseInput {

void press(QWidget* widget, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

void move(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Qt reports no causing button for a move; the held ones are in `buttons` only.
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

void release(QWidget* widget, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The released button is no longer among the held ones, hence NoButton for the state.
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

void doubleClick(QWidget* widget, const QPoint& pos, Qt::MouseButton button)
{
    press(widget, pos, button);
    release(widget, pos, button);
    // The double-click event takes the place of the second press; the release after it is still
    // needed.
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, button, button, Qt::NoModifier);
    release(widget, pos, button);
}

void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps, Qt::MouseButton button)
{
    press(widget, from, button);
    // At least one step, which avoids dividing by zero and makes sure a move reaches `to`.
    steps = qMax(1, steps);
    // Multiplying before dividing keeps rounding errors from adding up: 0 to 10 in 4 steps visits
    // 3, 5, 8 and 10.
    for (int i = 1; i <= steps; ++i)
        move(widget, from + (to - from) * i / steps, button);
    release(widget, to, button);
}

bool wheel(QWidget* widget, const QPoint& pos, int angleDelta, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers, Qt::Orientation orientation)
{
    const QPoint delta = orientation == Qt::Vertical ? QPoint(0, angleDelta) : QPoint(angleDelta, 0);
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), delta, buttons, modifiers,
                      Qt::NoScrollPhase, false);
    // Qt events start out accepted, so the flag is cleared to make a true result come from a
    // handler.
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace MouseInput
