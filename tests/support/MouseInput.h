#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Mouse and wheel events with the buttons stated, delivered straight to a widget.
// Offscreen, QTest::mouseMove does not carry the pressed button, so a drag written with
// QTest never reaches a handler that checks event->buttons(). Positions are the widget's
// own coordinates.
namespace MouseInput {

void press(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// `buttons` are the ones held during the move.
void move(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
// Press at `from`, `steps` moves in equal parts ending at `to` with the button held,
// release at `to`.
void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4,
          Qt::MouseButton button = Qt::LeftButton);
// One wheel turn of `angleDelta` eighths of a degree (120 is one notch; positive turns
// away from the user, up). Returns whether the widget accepted it.
bool wheel(QWidget* widget, const QPoint& pos, int angleDelta, Qt::MouseButtons buttons = Qt::NoButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::Orientation orientation = Qt::Vertical);

} // namespace MouseInput
