// Pictures of the output channel selector: the link icon in the corner of each channel box.
#include "PictureList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One chain link: a rounded slot, drawn as a thick outline so that the box shows through.
// It is drawn on the dark box and on the light selected one, hence the dark rim.
void chainLink(QPainter& p, const QRectF& slot, const QColor& colour)
{
    const qreal radius = slot.height() / 2;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 18, 30, 200), 2.6));
    p.drawRoundedRect(slot, radius, radius);
    p.setPen(QPen(colour, 1.5));
    p.drawRoundedRect(slot, radius, radius);
}

// 20 x 20 design px. Unlinked: two grey links pulled apart along the diagonal.
void paintLinkerOff(QPainter& p, const QRectF& r)
{
    p.translate(r.center());
    p.rotate(-45);
    const QColor grey(175, 175, 185);
    chainLink(p, QRectF(-9.5, -2.75, 8, 5.5), grey);
    chainLink(p, QRectF(1.5, -2.75, 8, 5.5), grey);
}

// Linked: the two links overlap, lit in the program's purple.
void paintLinkerOn(QPainter& p, const QRectF& r)
{
    p.translate(r.center());
    p.rotate(-45);
    const QColor purple(168, 76, 250);
    chainLink(p, QRectF(-9, -2.75, 11.5, 5.5), purple);
    chainLink(p, QRectF(-2.5, -2.75, 11.5, 5.5), purple);
    // The first link's right end passes over the second, as interlocked links do.
    p.setPen(QPen(purple, 1.5));
    p.drawArc(QRectF(-3.5, -2.75, 5.5, 5.5), -90 * 16, 180 * 16);
}

const PictureList pictures{
    {"images/switch-linker.png", 20, 20, paintLinkerOff},
    {"images/switch-linker-on.png", 20, 20, paintLinkerOn},
};

} // namespace
