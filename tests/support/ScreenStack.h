#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The program's windows as a user sees them: stacked as a window system without a
// manager stacks them, the window shown or raised last on top. While it lives it follows
// every top-level window that shows or is raised. A click "as a user" goes through the
// window system to whichever window is on top at that point, so a window that a modal
// box blocks drops it as it would on screen.
class ScreenStack : public QObject
{
public:
    ScreenStack();
    ~ScreenStack() override;
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    // The visible top-level window on top of all others at `globalPos`, or null.
    QWidget* topAt(const QPoint& globalPos) const;
    // The visible top-level window on top of all others.
    QWidget* top() const;
    // Clicks the middle of `target` with the left button, as a user's click on the screen
    // arrives: at the window on top there.
    void clickAsUser(QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_order; // bottom first
};
