// Pictures of the delay page: a channel's cell in a group row and a pair's cell in the
// "STEREO LINK" row, each off and on. The page is black; a cell is a dark key inset by a
// pixel, so that neighbouring cells read as separate keys.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor Purple(168, 76, 250);

void paintCell(QPainter& p, const QRectF& r, bool lit)
{
    QLinearGradient shade(0, r.top(), 0, r.bottom());
    shade.setColorAt(0, lit ? QColor(0x4a, 0x2a, 0x6e) : QColor(0x3a, 0x37, 0x4c));
    shade.setColorAt(0.5, lit ? QColor(0x24, 0x12, 0x3a) : QColor(0x1b, 0x18, 0x28));
    shade.setColorAt(1, lit ? QColor(0x4a, 0x2a, 0x6e) : QColor(0x3a, 0x37, 0x4c));
    p.setPen(QPen(lit ? Purple : QColor(0x60, 0x5c, 0x78), 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

// 78 x 52: a round lamp in the middle, dark while the channel is out of the group.
void paintGroupCell(QPainter& p, const QRectF& r, bool selected)
{
    paintCell(p, r, selected);
    const QPointF c = r.center();
    const qreal radius = 9;
    if (selected) {
        QRadialGradient glow(c, radius * 2.2);
        glow.setColorAt(0, QColor(200, 140, 255, 160));
        glow.setColorAt(1, QColor(168, 76, 250, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, radius * 2.2, radius * 2.2);
        QRadialGradient lamp(c - QPointF(2.5, 2.5), radius * 1.4);
        lamp.setColorAt(0, QColor(245, 225, 255));
        lamp.setColorAt(0.6, Purple);
        lamp.setColorAt(1, QColor(96, 30, 160));
        p.setBrush(lamp);
    } else {
        p.setPen(QPen(QColor(0x80, 0x7c, 0x96), 1.2));
        p.setBrush(QColor(0x14, 0x12, 0x1e));
    }
    p.drawEllipse(c, radius, radius);
}

// One chain link: a rounded slot drawn as a thick outline with a dark rim.
void chainLink(QPainter& p, const QRectF& slot, const QColor& colour)
{
    const qreal radius = slot.height() / 2;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 8, 20, 220), 4.5));
    p.drawRoundedRect(slot, radius, radius);
    p.setPen(QPen(colour, 2.6));
    p.drawRoundedRect(slot, radius, radius);
}

// 156 x 52, over a pair's two channel columns: two chain links, apart and grey while the
// pair is not linked, interlocked and lit when it is.
void paintLinkCell(QPainter& p, const QRectF& r, bool linked)
{
    paintCell(p, r, linked);
    p.translate(r.center());
    if (linked) {
        chainLink(p, QRectF(-24, -7, 28, 14), Purple);
        chainLink(p, QRectF(-4, -7, 28, 14), Purple);
        // The first link's right end passes over the second, as interlocked links do.
        p.setPen(QPen(Purple, 2.6));
        p.drawArc(QRectF(-10, -7, 14, 14), -90 * 16, 180 * 16);
    } else {
        const QColor grey(150, 148, 165);
        chainLink(p, QRectF(-34, -7, 26, 14), grey);
        chainLink(p, QRectF(8, -7, 26, 14), grey);
    }
}

const PictureList pictures{
    {"images/group-notselect.png", 78, 52, [](QPainter& p, const QRectF& r) { paintGroupCell(p, r, false); }},
    {"images/group-select.png", 78, 52, [](QPainter& p, const QRectF& r) { paintGroupCell(p, r, true); }},
    {"images/group-notLink.png", 156, 52, [](QPainter& p, const QRectF& r) { paintLinkCell(p, r, false); }},
    {"images/group-link.png", 156, 52, [](QPainter& p, const QRectF& r) { paintLinkCell(p, r, true); }},
};

} // namespace
