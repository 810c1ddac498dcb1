/*
 * Turns a value between m_minimum and m_maximum into a pixel along m_grooveSpan and paints the
 * control from pictures around that point. A resize runs layoutGeometry(), which sets the sizes
 * and the positions across the groove and ends in placeHandle(), which sets the handle and both
 * pages along it. Range, value, key and drag changes go through placeHandle() as well and then
 * request a repaint, so painting works from stored rectangles. Until a first layout succeeds
 * m_laidOut is false: values are still stored, but scaling, placing and picture drawing wait for
 * it.
 */
#include "controls/Slider.h"

#include "controls/WindowScale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace {

// QRect built from two points includes both corners, so a span from a to a - 1 has width or height
// 0 and is not valid. The layout uses that for empty rectangles.
QRect inclusive(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }

QRect inset(const QRect& r, const QMargins& m)
{
    return inclusive(r.left() + m.left(), r.top() + m.top(), r.right() - m.right(), r.bottom() - m.bottom());
}

const double MaxMajorTicks = 100000;

// Every slider starts from the same few pictures. QPixmap::load looks each file up again
// to key its cache; a page of a few hundred sliders spends most of its build on that.
QPixmap picture(const QString& path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace

Slider::Slider(QWidget* parent)
    : QFrame(parent)
{
    // Key steps need the focus; StrongFocus takes it by Tab as well as by click.
    setFocusPolicy(Qt::StrongFocus);
    // m_orientation already starts at 2; the call is made for the default pictures it loads.
    setOrientation(2);
}

void Slider::setRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    if (min == m_minimum && max == m_maximum)
        return;
    m_minimum = min;
    m_maximum = max;
    // The scale has to match the new bounds before placeHandle() divides by it.
    computeScale();
    if (m_value > m_maximum)
        m_value = m_maximum;
    else if (m_value < m_minimum)
        m_value = m_minimum;
    // Re-placed even when the value stayed: the same value sits elsewhere on a new scale.
    placeHandle();
    update();
}

void Slider::setValue(double v)
{
    // Compared before clamping: at 100 in a range 0..100, setValue(150) gets through and
    // valueChanged(100) is emitted again.
    if (v != m_value)
        applyValue(v);
}

void Slider::applyValue(double v)
{
    // NaN fails both comparisons below and would be stored unclamped. An infinite value needs no
    // such test, as it is held at the nearer end.
    if (std::isnan(v))
        return;
    if (v > m_maximum)
        v = m_maximum;
    else if (v < m_minimum)
        v = m_minimum;
    m_value = v;
    // A directly connected slot runs before the handle has moved. If it sets another value,
    // placeHandle() below still reads m_value as it then stands.
    emit valueChanged(m_value);
    placeHandle();
    update();
}

void Slider::setSingleStep(double step) { m_singleStep = step; }

void Slider::setTickInterval(double interval)
{
    if (interval == m_tickInterval)
        return;
    m_tickInterval = interval;
    update();
}

void Slider::setMinorTickCount(int count)
{
    if (count == m_minorTickCount)
        return;
    m_minorTickCount = count;
    update();
}

void Slider::setTicksVisible(bool visible)
{
    if (visible == m_ticksVisible)
        return;
    m_ticksVisible = visible;
    update();
}

void Slider::setShadeWhenDisabled(bool shade) { m_shadeWhenDisabled = shade; }

void Slider::setOrientation(int orientation)
{
    // Stored first, because horizontal() reads it to pick the pictures. Pictures set earlier are
    // replaced here, so custom ones have to be set after the orientation.
    m_orientation = orientation;
    if (horizontal()) {
        m_groovePixmap = picture(QStringLiteral("://images/h-slider-groove.png"));
        m_firstPagePixmap = picture(QStringLiteral("://images/h-slider-subpage.png"));
        m_handlePixmap = picture(QStringLiteral("://images/h-slider-handle.png"));
    } else {
        m_groovePixmap = picture(QStringLiteral("://images/slider-groove.png"));
        m_firstPagePixmap = picture(QStringLiteral("://images/slider-addpage.png"));
        m_handlePixmap = picture(QStringLiteral("://images/slider-handle.png"));
    }
    // Neither orientation has a default second page; paintEvent() skips the null picture until
    // setPagePixmaps() supplies one.
    m_secondPagePixmap = QPixmap();
}

void Slider::setGroovePixmap(const QPixmap& pixmap)
{
    m_groovePixmap = pixmap;
    update();
}

void Slider::setHandlePixmap(const QPixmap& pixmap)
{
    m_handlePixmap = pixmap;
    update();
}

void Slider::setPagePixmaps(const QPixmap& first, const QPixmap& second)
{
    m_firstPagePixmap = first;
    m_secondPagePixmap = second;
    update();
}

void Slider::setGrooveMargins(int left, int top, int right, int bottom)
{
    m_grooveMargins = QMargins(left, top, right, bottom);
}

void Slider::setHandleMargins(int left, int top, int right, int bottom)
{
    m_handleMargins = QMargins(left, top, right, bottom);
    update();
}

void Slider::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutGeometry();
}

// Sizes follow the window ratios, positions follow contentsRect(). With rx 1, ticks shown,
// orientation 2 and contents 40 wide from x 0, the ruler takes columns 9 to 14, the handle 16 to
// 35 and the groove 21 to 29.
void Slider::layoutGeometry()
{
    const double rx = WindowScale::hRatio();
    const double ry = WindowScale::vRatio();
    const QRect cr = contentsRect();

    if (!horizontal()) {
        const int g = int(14 * rx);
        const int q = g / 4;
        const int top = cr.top() + q;
        const int bottom = cr.bottom() - q;
        if (bottom < top)
            return; // too small: keep the earlier layout
        m_grooveSpan = inclusive(cr.left(), top, cr.right(), bottom);
        // Set before computeScale(), which returns at once while it is false.
        m_laidOut = true;
        computeScale();

        const int ruler = int(6 * rx);
        const int gap = int(2 * rx);
        if (m_ticksVisible) {
            const int tx = cr.left() + (cr.width() - ruler - gap - g) / 2;
            m_tickRect = inclusive(tx, top, tx + ruler - 1, bottom);
        } else {
            // Width 0 makes the rectangle invalid, and paintRuler() draws nothing for such a one.
            m_tickRect = inclusive(0, top, -1, bottom);
        }

        int handleWidth = g;
        int handleHeight = int(1.3 * g);
        // Vertical sliders have two handle shapes: wider than high for orientation 2, higher than
        // wide for other values.
        if (m_orientation == 2) {
            handleWidth = int(20 * rx);
            handleHeight = int(0.7 * handleWidth);
        }
        const int hx = m_ticksVisible ? m_tickRect.right() + gap : (width() - handleWidth) / 2;
        // The old top is only carried over; placeHandle() sets it at the end from the value and
        // the new height.
        m_handleRect = QRect(hx, m_handleRect.top(), handleWidth, handleHeight);

        const int grooveWidth = int(9 * rx);
        // The groove is centred on the handle, not on the widget, so it moves aside with the
        // handle when the ruler takes room.
        const int gx = (m_handleRect.left() + m_handleRect.right()) / 2 - grooveWidth / 2;
        m_grooveRect = inclusive(gx, top, gx + grooveWidth - 1, bottom);
    } else {
        const int g = int(10 * rx);
        const int q = g / 4;
        const int left = cr.left() + q;
        const int right = cr.right() - q;
        if (right < left)
            return;
        m_grooveSpan = inclusive(left, cr.top(), right, cr.bottom());
        m_laidOut = true;
        computeScale();

        const int handleWidth = int(1.3 * g);
        const int handleHeight = g;
        m_handleRect = QRect(m_handleRect.left(), cr.top() + int(ry), handleWidth, handleHeight);

        const int grooveHeight = int(8 * rx);
        const int gy = (m_handleRect.top() + m_handleRect.bottom()) / 2 - grooveHeight / 2;
        m_grooveRect = inclusive(left, gy, right, gy + grooveHeight - 1);

        // With ticks hidden the ruler gets no rows and is invalid, as in the vertical case.
        const int rulerRows = m_ticksVisible ? int(6 * ry) : 0;
        m_tickRect = QRect(left, m_handleRect.bottom(), right - left + 1, rulerRows);
    }
    // Comes last because it needs the new scale, the handle's size and the groove's extent across
    // the travel.
    placeHandle();
}

// Value units per pixel: 0..100 over 200 pixels gives 0.5. The division is by at least 1, since
// layoutGeometry() sets m_laidOut only after refusing a span without pixels.
void Slider::computeScale()
{
    if (!m_laidOut)
        return;
    const int n = horizontal() ? m_grooveSpan.width() : m_grooveSpan.height();
    m_pixelScale = (m_maximum - m_minimum) / n;
}

// Counts pixels from the minimum end: rightwards from the left edge, or upwards from the bottom,
// since y grows downwards. With 0..100 on rows 3 to 202 the scale is 0.5, so 25 is 50 pixels up
// and gives 202 - 50 + 1 = 153.
int Slider::valueToPixel(double v) const
{
    // An empty range (scale 0) puts every value at the minimum end.
    const double t = m_pixelScale != 0.0 ? (v - m_minimum) / m_pixelScale : 0.0;
    if (horizontal())
        return int(m_grooveSpan.left() + t + 1);
    return int(m_grooveSpan.bottom() - t + 1);
}

// Centres the handle on the value's pixel and splits the groove at the handle's middle. The first
// page lies left of or above the split, the second right of or below it. Size and position across
// the groove are left as layoutGeometry() set them.
void Slider::placeHandle()
{
    if (!m_laidOut)
        return;
    const int p = valueToPixel(m_value);
    if (horizontal()) {
        m_handleRect.moveLeft(p - m_handleRect.width() / 2);
        const int c =
            qBound(m_grooveSpan.left(), (m_handleRect.left() + m_handleRect.right()) / 2, m_grooveSpan.right());
        m_firstPageRect = inclusive(m_grooveSpan.left(), m_grooveRect.top(), c - 1, m_grooveRect.bottom());
        m_secondPageRect = inclusive(c, m_grooveRect.top(), m_grooveSpan.right() - 1, m_grooveRect.bottom());
    } else {
        m_handleRect.moveTop(p - m_handleRect.height() / 2);
        // Half the handle may hang over the end of the groove, so the split is held inside the
        // span. At the maximum on rows 3 to 202 a handle 14 high has top -4 and middle 2; the
        // split becomes 3 and the first page, rows 3 to 2, is empty.
        const int c =
            qBound(m_grooveSpan.top(), (m_handleRect.top() + m_handleRect.bottom()) / 2, m_grooveSpan.bottom());
        m_firstPageRect = inclusive(m_grooveRect.left(), m_grooveSpan.top(), m_grooveRect.right(), c - 1);
        m_secondPageRect = inclusive(m_grooveRect.left(), c, m_grooveRect.right(), m_grooveSpan.bottom() - 1);
    }
}

// Later drawing covers earlier: ruler, groove, second page, first page, then the handle on top.
// Each picture is stretched to its rectangle, whatever its own size.
void Slider::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_laidOut) {
        if (m_ticksVisible)
            paintRuler(p);
        if (!m_groovePixmap.isNull())
            p.drawPixmap(inset(m_grooveRect, m_grooveMargins), m_groovePixmap);
        // A page shrinks to nothing when the handle reaches its end, hence the validity test.
        if (!m_secondPagePixmap.isNull() && m_secondPageRect.isValid())
            p.drawPixmap(m_secondPageRect, m_secondPagePixmap);
        if (!m_firstPagePixmap.isNull() && m_firstPageRect.isValid())
            p.drawPixmap(m_firstPageRect, m_firstPagePixmap);
        if (!m_handlePixmap.isNull())
            p.drawPixmap(inset(m_handleRect, m_handleMargins), m_handlePixmap);
    }
    // Laid over everything drawn so far, and also done before the first layout.
    if (!isEnabled() && m_shadeWhenDisabled)
        p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void Slider::paintRuler(QPainter& p)
{
    // An interval of 0 or less (or NaN) would never reach the maximum.
    if (!(m_tickInterval > 0) || !m_tickRect.isValid() || !std::isfinite(m_maximum - m_minimum))
        return;
    // A vanishing interval would loop for as good as ever.
    if ((m_maximum - m_minimum) / m_tickInterval > MaxMajorTicks)
        return;

    p.save();
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect& r = m_tickRect;
    // The minor lines split an interval into one part more than their number: interval 5 with 4
    // lines puts them 1 apart.
    const double minor = m_tickInterval / (m_minorTickCount + 1);
    // Minor lines must be more than two pixels apart. For 0..100 and a spacing of 1, a groove of
    // 200 pixels (scale 0.5) hides them and one of 300 (scale 0.33) shows them.
    const bool minorVisible = m_minorTickCount > 0 && minor > 2 * m_pixelScale;
    auto major = [&](double v) {
        const int px = valueToPixel(v);
        if (horizontal())
            p.drawLine(px, r.top(), px, r.bottom());
        else
            p.drawLine(r.left(), px, r.right(), px);
    };
    // Minor lines cover about half the ruler, on the side facing the handle: the top of a
    // horizontal ruler, the right of a vertical one.
    auto half = [&](double v) {
        const int px = valueToPixel(v);
        if (horizontal())
            p.drawLine(px, r.top(), px, r.top() + r.height() / 2);
        else
            p.drawLine(r.right() - r.width() / 2, px, r.right(), px);
    };
    for (int k = 0;; ++k) {
        // Multiplied out from the minimum rather than summed, so rounding errors do not build up
        // along the ruler.
        const double v = m_minimum + k * m_tickInterval;
        if (v > m_maximum)
            break;
        major(v);
        if (!minorVisible)
            continue;
        for (int i = 1; i <= m_minorTickCount; ++i) {
            const double w = v + i * minor;
            // The last interval may be cut short: 0..12 with interval 5 has its last major line at
            // 10 and, with 4 minor lines, two more at 11 and 12.
            if (w > m_maximum)
                break;
            half(w);
        }
    }
    p.restore();
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (m_laidOut && m_handleRect.contains(pos)) {
        m_dragging = true;
        // Remembers where on the handle it was gripped, so the first move does not pull its centre
        // to the pointer.
        m_pressOffset = pos - m_handleRect.center();
    }
    // A press beside the handle is accepted too and does not go on to the parent.
    event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint centre = event->pos() - m_pressOffset;
    // Distance from the minimum end, measured the same way round as in valueToPixel(). With the
    // bottom at 202 and a scale of 0.5, a centre at 152 is 50 pixels up and adds 25 to the
    // minimum.
    const int d = horizontal() ? centre.x() - m_grooveSpan.left() : m_grooveSpan.bottom() - centre.y();
    const double v = qBound(m_minimum, m_minimum + m_pixelScale * d, m_maximum);
    // Dragging on past an end keeps giving the bound, which is signalled once and not for each
    // move.
    if (v == m_value)
        return;
    // Unlike applyValue(), this moves the handle before the signal, so slots find it in its new
    // place.
    m_value = v;
    placeHandle();
    update();
    emit valueChanged(m_value);
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    m_pressOffset = QPoint();
    event->accept();
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    // Accepted before the switch, so keys without a step, such as Left and Right, end here as
    // well.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Up:
    case Qt::Key_PageUp: stepByKey(+1); break;
    case Qt::Key_Minus:
    case Qt::Key_Down:
    case Qt::Key_PageDown: stepByKey(-1); break;
    default: break;
    }
}

void Slider::stepByKey(int direction)
{
    // A step the gate refuses is dropped, not made up for later.
    if (!m_keyGate.take())
        return;
    const double next = m_value + direction * m_singleStep;
    // The test is against the unclamped value: at maximum 100 a step of 1 asks for 101, and
    // applyValue() stores and signals 100 again. A step of 0 stops here.
    if (next != m_value)
        applyValue(next);
}
