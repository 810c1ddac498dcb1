// The custom controls' pictures: slider grooves, pages and handles (with the focused
// handles), the knob cap, the band switch lamps, the link switch and the curve buttons.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

const QColor Purple(142, 36, 234);
const QColor DeepPurple(94, 36, 139);
const QColor Track(48, 44, 62);

// A rounded bar filling the picture, shaded across its thickness.
void bar(QPainter& p, const QRectF& r, const QColor& colour, bool vertical)
{
    QLinearGradient shade =
        vertical ? QLinearGradient(r.topLeft(), r.topRight()) : QLinearGradient(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, colour.darker(140));
    shade.setColorAt(0.45, colour.lighter(125));
    shade.setColorAt(1, colour.darker(160));
    const qreal radius = (vertical ? r.width() : r.height()) / 2 - 0.5;
    p.setPen(QPen(colour.darker(220), 0.6));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.3, 0.3, -0.3, -0.3), radius, radius);
}

// A metal cap with a grip line across the groove; the focused form glows purple.
void handle(QPainter& p, const QRectF& r, bool vertical, bool focused)
{
    QLinearGradient metal =
        vertical ? QLinearGradient(r.topLeft(), r.bottomLeft()) : QLinearGradient(r.topLeft(), r.topRight());
    metal.setColorAt(0, QColor(236, 236, 240));
    metal.setColorAt(0.5, QColor(170, 170, 178));
    metal.setColorAt(1, QColor(110, 110, 118));
    const QRectF body = r.adjusted(0.6, 0.6, -0.6, -0.6);
    p.setPen(QPen(focused ? QColor(255, 255, 255) : QColor(60, 60, 66), focused ? 1.2 : 0.8));
    p.setBrush(metal);
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(QPen(focused ? Purple : QColor(40, 40, 44), vertical ? 1.6 : 1.4, Qt::SolidLine, Qt::RoundCap));
    if (vertical)
        p.drawLine(QPointF(body.left() + 2.5, r.center().y()), QPointF(body.right() - 2.5, r.center().y()));
    else
        p.drawLine(QPointF(r.center().x(), body.top() + 2), QPointF(r.center().x(), body.bottom() - 2));
}

// The pointer cap drawn over the knob's arcs: transparent outside 0.78 of the radius so
// that the track and value arcs on the full radius stay visible. At no rotation the
// pointer shows the minimum, lower left (225 degrees).
void knob(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    const qreal radius = r.width() / 2 * 0.78;
    QRadialGradient cap(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    cap.setColorAt(0, QColor(96, 96, 104));
    cap.setColorAt(0.6, QColor(44, 44, 50));
    cap.setColorAt(1, QColor(16, 16, 20));
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(cap);
    p.drawEllipse(c, radius, radius);
    const qreal a = 225.0 / 180.0 * M_PI;
    const QPointF dir(std::cos(a), -std::sin(a));
    p.setPen(QPen(QColor(240, 240, 245), r.width() * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + dir * radius * 0.35, c + dir * radius * 0.85);
}

void lamp(QPainter& p, const QRectF& r, const QColor& colour)
{
    const QPointF c = r.center();
    const qreal radius = r.width() / 2 - 1;
    QRadialGradient glow(c - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    glow.setColorAt(0, colour.lighter(160));
    glow.setColorAt(0.55, colour);
    glow.setColorAt(1, colour.darker(190));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(glow);
    p.drawEllipse(c, radius, radius);
}

// Two chain links in the middle of the switch; apart while unlinked.
void chain(QPainter& p, const QPointF& c, qreal size, bool linked, const QColor& colour)
{
    const qreal w = size * 0.55;
    const qreal h = size * 0.32;
    const qreal gap = linked ? -w * 0.28 : w * 0.18;
    p.setPen(QPen(colour, size * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.x() - w - gap / 2, c.y() - h / 2, w, h), h / 2, h / 2);
    p.drawRoundedRect(QRectF(c.x() + gap / 2, c.y() - h / 2, w, h), h / 2, h / 2);
}

void linkSwitcher(QPainter& p, const QRectF& r, bool linked)
{
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    if (linked) {
        bg.setColorAt(0, QColor(126, 56, 182));
        bg.setColorAt(1, QColor(74, 24, 112));
    } else {
        bg.setColorAt(0, QColor(72, 70, 82));
        bg.setColorAt(1, QColor(34, 32, 40));
    }
    p.setPen(QPen(linked ? QColor(190, 140, 240) : QColor(100, 100, 110), 1));
    p.setBrush(bg);
    const qreal radius = r.height() / 2 - 0.5;
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    chain(p, r.center(), r.height(), linked, linked ? QColor(255, 255, 255) : QColor(150, 150, 160));
}

// The curve button's face; the checked one is lit.
void curveButton(QPainter& p, const QRectF& r, bool on)
{
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    if (on) {
        bg.setColorAt(0, QColor(92, 92, 100));
        bg.setColorAt(1, QColor(36, 36, 42));
    } else {
        bg.setColorAt(0, QColor(232, 232, 236));
        bg.setColorAt(1, QColor(170, 170, 176));
    }
    p.fillRect(r, bg);
}

// The face of an EQ copy button: a dark plate with two overlapping sheets, the front one
// lit. The button's own text, if any, is drawn over it.
void copyButton(QPainter& p, const QRectF& r)
{
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(88, 84, 110));
    bg.setColorAt(1, QColor(40, 36, 58));
    p.setPen(QPen(QColor(130, 124, 160), 1));
    p.setBrush(bg);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const qreal side = r.height() * 0.42;
    const QRectF back(r.left() + 6, r.top() + (r.height() - side) / 2 - 2, side, side);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 166, 190), 1.2));
    p.drawRoundedRect(back, 1.5, 1.5);
    p.setBrush(QColor(40, 36, 58));
    p.setPen(QPen(QColor(235, 235, 245), 1.2));
    p.drawRoundedRect(back.translated(3, 4), 1.5, 1.5);
}

} // namespace

static const PictureList controlsPictures{
    // Vertical slider: the groove shows the filled part, the first page covers it from
    // the top down to the handle.
    {QStringLiteral("images/slider-groove.png"), 9, 120, [](QPainter& p, const QRectF& r) { bar(p, r, Purple, true); }},
    {QStringLiteral("images/slider-addpage.png"), 9, 120, [](QPainter& p, const QRectF& r) { bar(p, r, Track, true); }},
    {QStringLiteral("images/slider-subpage.png"), 9, 120,
     [](QPainter& p, const QRectF& r) { bar(p, r, DeepPurple, true); }},
    {QStringLiteral("images/slider-handle.png"), 20, 14,
     [](QPainter& p, const QRectF& r) { handle(p, r, true, false); }},
    {QStringLiteral("images/slider-handleIn.png"), 20, 14,
     [](QPainter& p, const QRectF& r) { handle(p, r, true, true); }},
    // Horizontal slider: the groove is the empty track, the first page fills it from the
    // left up to the handle.
    {QStringLiteral("images/h-slider-groove.png"), 120, 8,
     [](QPainter& p, const QRectF& r) { bar(p, r, Track, false); }},
    {QStringLiteral("images/h-slider-subpage.png"), 120, 8,
     [](QPainter& p, const QRectF& r) { bar(p, r, Purple, false); }},
    {QStringLiteral("images/h-slider-handle.png"), 13, 10,
     [](QPainter& p, const QRectF& r) { handle(p, r, false, false); }},
    {QStringLiteral("images/h-slider-handleIn.png"), 13, 10,
     [](QPainter& p, const QRectF& r) { handle(p, r, false, true); }},
    {QStringLiteral("images/knob.png"), 64, 64, knob},
    {QStringLiteral("images/white_circle.png"), 16, 16,
     [](QPainter& p, const QRectF& r) { lamp(p, r, QColor(235, 235, 235)); }},
    {QStringLiteral("images/green_circle.png"), 16, 16,
     [](QPainter& p, const QRectF& r) { lamp(p, r, QColor(40, 200, 60)); }},
    {QStringLiteral("images/red_circle.png"), 16, 16,
     [](QPainter& p, const QRectF& r) { lamp(p, r, QColor(220, 30, 40)); }},
    {QStringLiteral("images/linkoff-switcher-off.png"), 66, 22,
     [](QPainter& p, const QRectF& r) { linkSwitcher(p, r, false); }},
    {QStringLiteral("images/linkon-switcher-on.png"), 66, 22,
     [](QPainter& p, const QRectF& r) { linkSwitcher(p, r, true); }},
    {QStringLiteral("images/eq-switch-bg-off.png"), 80, 24,
     [](QPainter& p, const QRectF& r) { curveButton(p, r, false); }},
    {QStringLiteral("images/eq-switch-bg-on.png"), 80, 24,
     [](QPainter& p, const QRectF& r) { curveButton(p, r, true); }},
    {QStringLiteral("images/eq-copy-bg.png"), 80, 24, copyButton},
};
