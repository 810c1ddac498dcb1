#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>

class QAbstractSpinBox;
class QPushButton;
class QTimer;

// Small steps that tests take on real widgets.
namespace WidgetActions {

// The first push button below `root` showing exactly `text`, or null.
QPushButton* buttonWithText(QWidget* root, const QString& text);
// Replaces the text of a number field by typing `text` key by key, then presses Return
// (the field takes keys as a user's keyboard gives them: rejected keys change nothing,
// step keys step).
void typeAndReturn(QAbstractSpinBox* box, const QString& text);
// Replaces the digits after a number field's minus sign with `digits` (no sign typed) and
// presses Return; the cursor goes behind the sign as a click there puts it.
void typeDigitsAfterSign(QAbstractSpinBox* box, const QString& digits);
// The wait of whenPopupOpens() while it lives: when it goes before a popup came (a
// failed check returned first), `act` never runs, so it cannot reach the locals of an
// ended test from a popup of a later one.
class PopupWait
{
public:
    explicit PopupWait(QTimer* poll);
    ~PopupWait();
    PopupWait(const PopupWait&) = delete;
    PopupWait& operator=(const PopupWait&) = delete;

private:
    QPointer<QTimer> m_poll;
};

// Runs `act` on the next popup menu or modal dialog once it is open, from inside the
// nested event loop that runs it, for as long as the returned wait lives.
[[nodiscard]] PopupWait whenPopupOpens(std::function<void(QWidget*)> act);

// The widgets of type T below `root` (named `name`, when given) that show whenever `root`
// shows, left to right.
template <typename T>
QList<T*> shownLeftToRight(QWidget* root, const QString& name = QString())
{
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root))
            out << w;
    std::sort(out.begin(), out.end(),
              [root](T* a, T* b) { return a->mapTo(root, QPoint()).x() < b->mapTo(root, QPoint()).x(); });
    return out;
}

} // namespace WidgetActions
