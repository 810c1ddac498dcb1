#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QAbstractSpinBox;
class QPushButton;
class QWidget;

// Small steps that tests take on real widgets.
namespace WidgetActions {

// The first push button below `root` showing exactly `text`, or null.
QPushButton* buttonWithText(QWidget* root, const QString& text);
// Replaces the text of a number field by typing `text` key by key, then presses Return
// (the field takes keys as a user's keyboard gives them: rejected keys change nothing).
void typeAndReturn(QAbstractSpinBox* box, const QString& text);
// Runs `act` on the next popup menu or modal dialog once it is open, from inside the
// nested event loop that runs it.
void whenPopupOpens(std::function<void(QWidget*)> act);

} // namespace WidgetActions
