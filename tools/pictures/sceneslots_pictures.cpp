// Pictures of the home page's scene slot box.
#include "PictureList.h"

#include <QPainter>

namespace {

// The delete key, 22 x 22: a disc with a cross. The disabled one is filled with a grey
// found nowhere else in the program (0x6e6a78), so that a look at a pixel between the
// cross's arms tells which picture a button shows.
void paintDeleteKey(QPainter& p, const QRectF& r, const QColor& fill, const QColor& ring, const QColor& cross)
{
    const QPointF c = r.center();
    p.setPen(QPen(ring, 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, r.width() / 2 - 1, r.height() / 2 - 1);
    p.setPen(QPen(cross, 2.2, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = r.width() * 0.17;
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
}

const PictureList pictures{
    {QStringLiteral("images/delete.png"), 22, 22,
     [](QPainter& p, const QRectF& r) { paintDeleteKey(p, r, QColor(196, 44, 56), Qt::white, Qt::white); }},
    {QStringLiteral("images/delete-disable.png"), 22, 22,
     [](QPainter& p, const QRectF& r) {
         paintDeleteKey(p, r, QColor(0x6e, 0x6a, 0x78), QColor(150, 150, 150), QColor(170, 170, 170));
     }},
};

} // namespace
