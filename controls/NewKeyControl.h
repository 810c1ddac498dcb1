#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Moves the keyboard focus among controls of one kind in the order they stand on the
// screen: Left, Right and Tab along the rows, Up, Down, PageUp and PageDown down the
// columns, never wrapping. An application-wide event filter: a key it cannot use for a
// move goes on to the focused widget, so a slider or number field still steps on Up and
// Down.
//
// The controls are those of exactly the listed classes (as the meta-object names them)
// that exist when the filter is built; a subclass with a name of its own, and every
// widget built later, is left to Qt's own key handling.
class NewKeyControl : public QObject
{
    Q_OBJECT

public:
    explicit NewKeyControl(QObject* parent = nullptr);
    ~NewKeyControl() override;

    // Builds the program's filter unless one is alive.
    static NewKeyControl* instance(QObject* parent);

    // Screen orders by the widgets' top-left corners.
    static bool lessByRow(const QWidget* a, const QWidget* b);
    static bool lessByColumn(const QWidget* a, const QWidget* b);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using WidgetList = QList<QPointer<QWidget>>;

    // Widgets listed here may be destroyed while the filter lives; a destroyed one
    // reads as null and is passed over.
    QHash<QString, WidgetList> m_rowLists;
    QHash<QString, WidgetList> m_columnLists;
};
