/*
 * Keeps a list of top-level windows in the order they were last shown or raised, fed by an
 * application-wide event filter. Queries walk that list from the back, so the first visible match
 * is the topmost window. Windows already open at construction enter in the order Qt lists them.
 */
#include "support/ScreenStack.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>

ScreenStack::ScreenStack()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_order.append(w);
    qApp->installEventFilter(this);
}

ScreenStack::~ScreenStack() { qApp->removeEventFilter(this); }

bool ScreenStack::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && (event->type() == QEvent::Show || w->isVisible())) {
            // Removing first keeps one entry per window, so a second show moves it to the top.
            m_order.removeAll(w);
            m_order.append(w);
        }
    }
    return false;
}

QWidget* ScreenStack::topAt(const QPoint& globalPos) const
{
    for (int i = m_order.size() - 1; i >= 0; --i) {
        QWidget* w = m_order.at(i);
        // Entries are QPointers, so a destroyed window reads as null and is skipped.
        if (w && w->isVisible() && w->frameGeometry().contains(globalPos))
            return w;
    }
    return nullptr;
}

QWidget* ScreenStack::top() const
{
    for (int i = m_order.size() - 1; i >= 0; --i)
        if (QWidget* w = m_order.at(i); w && w->isVisible())
            return w;
    return nullptr;
}

void ScreenStack::clickAsUser(QWidget* target) const
{
    if (!target)
        return;
    const QPoint global = target->mapToGlobal(target->rect().center());
    QWidget* hit = topAt(global);
    if (!hit || !hit->windowHandle())
        return;
    QTest::mouseClick(hit->windowHandle(), Qt::LeftButton, Qt::NoModifier, hit->windowHandle()->mapFromGlobal(global));
}
