#pragma once

#include <QMenu>

// A menu that stays open when an action carrying the dynamic property "KeepOpen" (true)
// is triggered by Return, Enter or a mouse release, so a check mark it moves is seen
// at once. Every other action closes it as usual.
class KeepOpenMenu : public QMenu
{
    Q_OBJECT

public:
    explicit KeepOpenMenu(const QString& title, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool triggerKeptOpen();
};
