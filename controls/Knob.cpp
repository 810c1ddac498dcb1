/*
 * Turns a pointer point into a value and draws the result: angleOf() gives an angle,
 * positionOfAngle() a place on the arc, valueOfPosition() a value, and applyValue() bounds, stores
 * and reports it. A press goes straight to its place, while moves and the release pass through
 * followPointer(), which compares the new place with m_pointerAngle. That angle therefore has to
 * be refreshed whenever the value or the range changes.
 */
#include "controls/Knob.h"

#include "controls/WindowScale.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const double DegreesPerRadian = 57.29577950560105;
// A pointer step of this many degrees or more can only be a jump across the dead zone.
const double MaxPointerJump = 75.0;

} // namespace

Knob::Knob(QWidget* parent)
    : QFrame(parent)
    , m_pointerPixmap(QStringLiteral("://images/knob.png"))
{
}

// Ends that are not finite leave the range as it was. Reversed ends collapse it onto `min`:
// setRange(5, 2) gives the range 5..5 and the value 5, and reports it even if the value was 5
// before.
void Knob::setRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    m_minimum = min;
    if (max < min) {
        m_maximum = min;
        m_value = min;
        updatePointerAngle();
        emit valueChanged(m_value, true);
        update();
        return;
    }
    m_maximum = max;
    bool clamped = false;
    if (m_value < m_minimum) {
        m_value = m_minimum;
        clamped = true;
    } else if (m_value > m_maximum) {
        m_value = m_maximum;
        clamped = true;
    }
    updatePointerAngle();
    if (clamped) {
        emit valueChanged(m_value, true);
        update();
    }
}

void Knob::setSingleStep(double step) { m_singleStep = step; }

void Knob::setValue(double v)
{
    if (v != m_value)
        applyValue(v);
}

// Unlike setValue(), this repaints and emits even when the bounded value equals the present one.
void Knob::applyValue(double v)
{
    if (!std::isfinite(v))
        return;
    if (m_minimum > m_maximum)
        m_maximum = m_minimum;
    m_value = qBound(m_minimum, v, m_maximum);
    updatePointerAngle();
    update();
    // mouseMoveEvent() raises the count after this runs, and for moves that change nothing too, so
    // moves 0, 4 and 8 of a drag are the ones that can carry true.
    emit valueChanged(m_value, m_moveCount % m_sendDivisor == 0);
}

void Knob::sendValSignal() {}

void Knob::updatePointerAngle()
{
    const double span = m_maximum - m_minimum;
    m_pointerAngle = span > 0 ? 270.0 * (m_value - m_minimum) / span : 0.0;
}

bool Knob::angleOf(const QPoint& pos, double* angle) const
{
    const double dx = pos.x() - m_centre.x();
    const double dy = pos.y() - m_centre.y();
    const double a = -dy; // screen y grows downward
    const double r = std::sqrt(dx * dx + a * a);
    if (r == 0)
        return false;
    // The arcsine covers only -90..90, so the left half is mirrored and the lower right quarter
    // shifted by a full turn. A point 10 right and 10 below the centre gives -45 and so 315; 10
    // left and 10 below gives 225.
    const double e = std::asin(a / r) * DegreesPerRadian;
    if (dx <= 0)
        *angle = 180 - e;
    else if (dy > 0)
        *angle = e + 360;
    else
        *angle = e;
    return true;
}

double Knob::positionOfAngle(double angle)
{
    if (angle > 225 && angle <= 270)
        return 0;
    if (angle > 270 && angle < 315)
        return 270;
    // The scale runs clockwise from 225 degrees: 180 gives 45 and the top, 90, gives 135. Past the
    // 3 o'clock direction the difference turns negative: 315 gives -90, wrapped to 270.
    double k = 225 - angle;
    if (k < 0)
        k += 360;
    return k;
}

double Knob::valueOfPosition(double position) const
{
    const double v = m_minimum + position * (m_maximum - m_minimum) / 270;
    if (!(m_singleStep > 0))
        return v;
    // With a step of 0.5, 1.3 becomes 1.5. The multiple can fall outside the range: in 1..10 with
    // a step of 4, position 0 gives 0, which applyValue() bounds to 1.
    return m_singleStep * std::round(v / m_singleStep);
}

void Knob::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_centre = QPoint((w - 2) / 2, (h - 2) / 2);
    m_outerRadius = qMin(w - 1, h - 1) / 2;
    m_innerRadius = int(m_outerRadius - 5 * WindowScale::vRatio());
}

void Knob::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.translate(m_centre);

    const int r = m_innerRadius;
    const QColor disc(185, 186, 190);
    p.setPen(QPen(disc, 1));
    p.setBrush(disc);
    // QRect includes both corner points, so the disc reaches 5 pixels beyond the arc's rectangle
    // on each side.
    p.drawEllipse(QRect(QPoint(-r - 5, -r - 5), QPoint(r + 4, r + 4)));

    const double span = m_maximum - m_minimum;
    // An empty range has no position to show and would divide by zero below, so the bare disc is
    // all that is drawn.
    if (!(span > 0))
        return;

    const double ry = WindowScale::vRatio();
    const QRect circle(-r, -r, 2 * r, 2 * r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(133, 133, 133), 4 * ry));
    p.drawArc(circle, -45 * 16, 270 * 16);

    // Sixteenths of a degree: the arc ends at 225 degrees (the minimum) and grows
    // clockwise with the value.
    const int s = int((m_value - m_minimum) * 4320 / span);
    p.setPen(QPen(QColor(142, 36, 234), 4 * ry));
    // Halfway through the range s is 2160, and the arc runs from 1440 (90 degrees, the top) to
    // 3600.
    p.drawArc(circle, 3600 - s, s);

    if (!m_pointerPixmap.isNull()) {
        p.rotate(270 * (m_value - m_minimum) / span);
        p.drawPixmap(circle, m_pointerPixmap);
    }
}

void Knob::mousePressEvent(QMouseEvent* event)
{
    double angle = 0;
    if (angleOf(event->pos(), &angle)) {
        // No jump test here: a press may move the value to any place on the arc.
        const double v = valueOfPosition(positionOfAngle(angle));
        if (v != m_value)
            applyValue(v);
    }
    m_moveCount = 0;
    event->accept();
}

void Knob::mouseMoveEvent(QMouseEvent* event)
{
    followPointer(event->pos());
    ++m_moveCount;
}

void Knob::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before followPointer(), so a value changed by the release itself goes out with
    // isSend = true.
    m_moveCount = 0;
    // The same jump test as a move: a release just past the dead zone's far side would
    // otherwise swap one end of the range for the other.
    followPointer(event->pos());
    event->accept();
}

void Knob::followPointer(const QPoint& pos)
{
    double angle = 0;
    if (!angleOf(pos, &angle))
        return;
    const double k = positionOfAngle(angle);
    // From position 270, a pointer that crosses to 0 is refused. So is a quick move from 100 to
    // 180; the value then waits until the pointer comes back within 75 degrees of it.
    if (std::abs(m_pointerAngle - k) >= MaxPointerJump)
        return;
    const double v = valueOfPosition(k);
    if (v != m_value)
        applyValue(v);
}
