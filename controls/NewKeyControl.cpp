/*
 * Moves the focus along lists that the constructor fills and sorts once, one per class and
 * direction. The event filter looks up the watched widget's class, finds the widget in that list
 * and walks to the nearest entry that can take the focus. The lists are not sorted again, so the
 * order is that of the moment of building, and instance() has to be called first when the controls
 * exist and stand in their places.
 */
#include "controls/NewKeyControl.h"

#include "controls/DoubleSpinBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPair>
#include <QVector>

#include <algorithm>

namespace {

// Reads as null once the filter is destroyed, for instance with its parent, so that instance() can
// build a new one.
QPointer<NewKeyControl> s_instance;

const char* const RowClasses[] = {"QPushButton", "Slider", "DoubleSpinBox", "ComboBox", "QToolButton"};
// Slider and DoubleSpinBox are absent here, so Up, Down and the page keys find no list for them
// and reach the control.
const char* const ColumnClasses[] = {"QPushButton", "ComboBox", "QToolButton"};

QPoint corner(const QWidget* w) { return w->mapToGlobal(QPoint(0, 0)); }

// Rows are compared by exact pixel: (50, 10) comes before (0, 11), since a widget one pixel lower
// already counts as the next row.
bool before(const QPoint& p, const QPoint& q, bool byRow)
{
    return byRow ? (p.y() < q.y() || (p.y() == q.y() && p.x() < q.x()))
                 : (p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()));
}

} // namespace

NewKeyControl::NewKeyControl(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);

    // The empty lists come first because their keys decide which widgets are collected below and
    // which classes the filter answers for.
    for (const char* name : RowClasses)
        m_rowLists.insert(QLatin1String(name), {});
    for (const char* name : ColumnClasses)
        m_columnLists.insert(QLatin1String(name), {});

    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        const QString name = QLatin1String(w->metaObject()->className());
        auto row = m_rowLists.find(name);
        if (row != m_rowLists.end())
            row->append(w);
        auto column = m_columnLists.find(name);
        if (column != m_columnLists.end())
            column->append(w);
    }

    // Positions are read once per widget, not at every comparison.
    const auto sortBy = [](WidgetList& list, bool byRow) {
        QVector<QPair<QPoint, QWidget*>> keyed;
        keyed.reserve(list.size());
        for (const QPointer<QWidget>& w : list)
            keyed.append({corner(w), w});
        // A stable sort leaves widgets with the same corner in the order in which allWidgets()
        // gave them.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [byRow](const auto& a, const auto& b) { return before(a.first, b.first, byRow); });
        list.clear();
        for (const auto& entry : keyed)
            list.append(entry.second);
    };
    for (WidgetList& list : m_rowLists)
        sortBy(list, true);
    for (WidgetList& list : m_columnLists)
        sortBy(list, false);
}

NewKeyControl::~NewKeyControl()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

NewKeyControl* NewKeyControl::instance(QObject* parent)
{
    if (!s_instance)
        s_instance = new NewKeyControl(parent);
    return s_instance;
}

bool NewKeyControl::lessByRow(const QWidget* a, const QWidget* b) { return before(corner(a), corner(b), true); }

bool NewKeyControl::lessByColumn(const QWidget* a, const QWidget* b) { return before(corner(a), corner(b), false); }

bool NewKeyControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;

    int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
    // Shift+Tab arrives as Key_Backtab, which has no case here and so stays with Qt.
    case Qt::Key_Tab: key = Qt::Key_Right; break;
    case Qt::Key_PageUp: key = Qt::Key_Up; break;
    case Qt::Key_PageDown: key = Qt::Key_Down; break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: break;
    default: return false;
    }

    const bool alongRow = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const QHash<QString, WidgetList>& lists = alongRow ? m_rowLists : m_columnLists;
    const auto found = lists.constFind(QLatin1String(watched->metaObject()->className()));
    if (found == lists.constEnd())
        return false;
    const WidgetList& list = *found;

    auto* current = static_cast<QWidget*>(watched);
    int i = -1;
    for (int k = 0; k < list.size(); ++k)
        if (list.at(k) == current) {
            i = k;
            break;
        }
    if (i < 0)
        return false;

    // The step is repeated in the loop header so that `continue` moves on as well. With A, B
    // hidden and C, Right on A reaches C; Right on C runs off the end and the key is passed on.
    for (i += forward ? 1 : -1; i >= 0 && i < list.size(); i += forward ? 1 : -1) {
        QWidget* next = list.at(i);
        if (!next || !next->isVisible() || !next->isEnabled())
            continue;
        next->setFocus(Qt::OtherFocusReason);
        // Both are number fields: the lists hold one class each.
        if (qobject_cast<DoubleSpinBox*>(current))
            if (auto* box = qobject_cast<DoubleSpinBox*>(next))
                box->moveCursorToEnd();
        // Swallows the key; otherwise the control just left would act on it too, as a slider would
        // by stepping on Right.
        return true;
    }
    return false;
}
