/*
 * Turns a direction key into a focus move: the key becomes a unit step on the screen, the visible
 * widgets of the listed classes that lie on that side of the start point are measured, and the
 * closest takes the focus. The filter sits on the application, so it sees a key before the widget
 * does; it swallows the key only after a move and lets it through otherwise.
 */
#include "controls/KeyControler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>

#include <limits>

KeyControler::KeyControler(QWidget* origin, QObject* parent)
    : QObject(parent)
    , m_origin(origin)
{
    qApp->installEventFilter(this);
}

KeyControler::~KeyControler()
{
    // The application object may already be gone at shutdown, and then there is no filter left to
    // remove.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyControler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    QPoint step;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_PageUp: step = QPoint(0, -1); break;
    case Qt::Key_Minus:
    case Qt::Key_PageDown: step = QPoint(0, 1); break;
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    default: return false;
    }

    static const QSet<QString> classes = {QStringLiteral("QPushButton"),     QStringLiteral("DoubleSpinBox"),
                                          QStringLiteral("Slider"),          QStringLiteral("ComboBox"),
                                          QStringLiteral("OutputConfigBox"), QStringLiteral("QSlider"),
                                          QStringLiteral("CheckBox"),        QStringLiteral("QToolButton")};
    const auto centre = [](const QWidget* w) { return w->mapToGlobal(w->rect().center()); };

    QWidget* focused = QApplication::focusWidget();
    QPoint from;
    if (focused)
        from = centre(focused);
    else if (m_origin)
        from = m_origin->mapToGlobal(QPoint(0, 0));
    else
        return false;

    QWidget* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (w == focused || !w->isVisible() || !classes.contains(QLatin1String(w->metaObject()->className())))
            continue;
        const QPoint d = centre(w) - from;
        // Only the sign of the dot product counts. For Right, an offset of (-30, 5) gives -30 and
        // is passed over, while (10, 400) gives 10 and stays a candidate although it lies far
        // below.
        if (d.x() * step.x() + d.y() * step.y() <= 0) // not in the key's direction
            continue;
        // Squares order the same way as distances, so no root is needed; 64 bits keep the products
        // from overflowing.
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (distance < best) {
            best = distance;
            nearest = w;
        }
    }
    if (!nearest)
        return false;
    nearest->setFocus(Qt::OtherFocusReason);
    return true;
}
