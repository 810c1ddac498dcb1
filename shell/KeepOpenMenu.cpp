/*
 * Both event handlers first try triggerKeptOpen() and pass the event to QMenu, which closes on a
 * choice, only when that declines.
 */
#include "shell/KeepOpenMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>

KeepOpenMenu::KeepOpenMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

bool KeepOpenMenu::triggerKeptOpen()
{
    QAction* action = activeAction();
    // An action without the property yields an invalid QVariant, which reads as false. Returning
    // false tells the handler that QMenu must still see the event.
    if (!action || !action->isEnabled() || !action->property("KeepOpen").toBool())
        return false;
    action->trigger();
    return true;
}

void KeepOpenMenu::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && triggerKeptOpen()) {
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

void KeepOpenMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // A release away from the highlighted entry (a press that wandered off) is no choice.
    if (actionAt(event->pos()) == activeAction() && triggerKeptOpen()) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
