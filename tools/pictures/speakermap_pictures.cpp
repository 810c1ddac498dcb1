// Pictures of the car map: the car seen from above, front at the top, and the loudspeaker
// symbol beside which a position's channel buttons line up, in its three directions.
// The map's positions sit on the car's doors (two corners a side), on the bonnet and in
// the boot; the symbols straddle the body's edges, so the body runs between them.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Purple(168, 76, 250);
const QColor Outline(140, 137, 168);

QLinearGradient across(qreal left, qreal right, const QColor& edge, const QColor& middle)
{
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, edge);
    g.setColorAt(0.5, middle);
    g.setColorAt(1, edge);
    return g;
}

void wheel(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(14, 14, 18));
    p.drawRoundedRect(r, 3, 3);
    // Tread.
    p.setPen(QPen(QColor(48, 48, 56), 1));
    for (int row = 1; r.top() + 4 * row < r.bottom() - 2; ++row) {
        const qreal y = r.top() + 4 * row;
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
    }
}

// A pane of glass, from its front edge (width `front`, centred) to its rear edge.
void glass(QPainter& p, qreal cx, qreal frontY, qreal front, qreal rearY, qreal rear, qreal bulge)
{
    QPainterPath pane;
    pane.moveTo(cx - front / 2, frontY);
    pane.quadTo(cx, frontY - bulge, cx + front / 2, frontY);
    pane.lineTo(cx + rear / 2, rearY);
    pane.quadTo(cx, rearY - bulge / 2, cx - rear / 2, rearY);
    pane.closeSubpath();
    QLinearGradient shade(0, frontY, 0, rearY);
    shade.setColorAt(0, QColor(36, 46, 70));
    shade.setColorAt(1, QColor(76, 92, 128));
    p.setPen(QPen(QColor(58, 58, 80), 0.8));
    p.setBrush(shade);
    p.drawPath(pane);
}

// 218 x 266: the whole map. The buttons draw only their black numbers, on the picture:
// a light panel with a silver car, so that the numbers read beside the symbols and on
// the body alike.
void paintCar(QPainter& p, const QRectF& r)
{
    const qreal left = 57;
    const qreal right = 161;
    const qreal cx = (left + right) / 2;

    QLinearGradient panel(0, r.top(), 0, r.bottom());
    panel.setColorAt(0, QColor(232, 231, 240));
    panel.setColorAt(1, QColor(194, 192, 208));
    p.setPen(QPen(Outline, 1));
    p.setBrush(panel);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    for (qreal y : {28.0, 198.0}) {
        wheel(p, QRectF(left - 6, y, 10, 30));
        wheel(p, QRectF(right - 4, y, 10, 30));
    }

    // The body: a round nose, a slight waist between the doors, a squarer tail.
    QPainterPath body;
    body.moveTo(cx, 6);
    body.cubicTo(right - 8, 6, right, 14, right, 40);
    body.cubicTo(right - 2, 110, right - 2, 150, right, 220);
    body.cubicTo(right, 250, right - 10, 258, cx, 258);
    body.cubicTo(left + 10, 258, left, 250, left, 220);
    body.cubicTo(left + 2, 150, left + 2, 110, left, 40);
    body.cubicTo(left, 14, left + 8, 6, cx, 6);
    p.setPen(QPen(QColor(74, 72, 96), 1.4));
    p.setBrush(across(left, right, QColor(142, 140, 160), QColor(244, 244, 248)));
    p.drawPath(body);

    // Bonnet creases and the boot lid's edge.
    p.setPen(QPen(QColor(150, 148, 168), 0.8));
    p.drawLine(QPointF(cx - 22, 16), QPointF(cx - 28, 58));
    p.drawLine(QPointF(cx + 22, 16), QPointF(cx + 28, 58));
    p.drawLine(QPointF(left + 8, 214), QPointF(right - 8, 214));

    // Windscreen, roof with its side windows, rear window.
    glass(p, cx, 64, 76, 98, 66, 10);
    p.setPen(QPen(QColor(58, 58, 80), 0.8));
    p.setBrush(QColor(44, 54, 80));
    p.drawRoundedRect(QRectF(left + 9, 100, 8, 78), 3, 3);
    p.drawRoundedRect(QRectF(right - 17, 100, 8, 78), 3, 3);
    p.setPen(QPen(QColor(110, 108, 130), 1));
    p.setBrush(across(left + 18, right - 18, QColor(180, 178, 196), QColor(236, 236, 242)));
    p.drawRoundedRect(QRectF(left + 19, 100, right - left - 38, 78), 8, 8);
    glass(p, cx, 182, 64, 206, 72, -6);

    // Door seams.
    p.setPen(QPen(QColor(106, 104, 126), 1));
    for (qreal y : {100.0, 140.0, 180.0}) {
        p.drawLine(QPointF(left + 1, y), QPointF(left + 8, y));
        p.drawLine(QPointF(right - 8, y), QPointF(right - 1, y));
    }

    // Headlamps and tail lamps.
    p.setPen(QPen(QColor(120, 110, 80), 0.6));
    p.setBrush(QColor(255, 244, 180));
    p.drawEllipse(QRectF(left + 10, 12, 16, 7));
    p.drawEllipse(QRectF(right - 26, 12, 16, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 40));
    p.drawRoundedRect(QRectF(left + 6, 249, 18, 5), 2, 2);
    p.drawRoundedRect(QRectF(right - 24, 249, 18, 5), 2, 2);

    // The program's mark, a thin purple line along the roof.
    p.setPen(QPen(Purple, 1.2));
    p.drawLine(QPointF(cx, 106), QPointF(cx, 172));
}

// 12 x 12: a loudspeaker whose cone opens towards `angle` (0 right, 90 down, 180 left),
// the side where the position's buttons line up.
void paintSymbol(QPainter& p, const QRectF& r, qreal angle)
{
    p.translate(r.center());
    p.rotate(angle);
    QPainterPath speaker;
    speaker.addRect(QRectF(-5, -2, 3, 4)); // the magnet, away from the buttons
    QPainterPath cone;
    cone.moveTo(-2, -2);
    cone.lineTo(3.5, -5);
    cone.lineTo(3.5, 5);
    cone.lineTo(-2, 2);
    cone.closeSubpath();
    speaker = speaker.united(cone);
    p.setPen(QPen(QColor(20, 14, 34), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(speaker);
    p.setPen(QPen(Purple, 0.8));
    p.setBrush(QColor(228, 220, 255));
    p.drawPath(speaker);
    // The dust cap.
    p.setPen(Qt::NoPen);
    p.setBrush(Purple);
    p.drawEllipse(QPointF(1.2, 0), 1.1, 1.6);
}

const PictureList pictures{
    {"images/car-speaker.png", 218, 266, paintCar},
    {"images/speaker-left.png", 12, 12, [](QPainter& p, const QRectF& r) { paintSymbol(p, r, 180); }, 4},
    {"images/speaker-right.png", 12, 12, [](QPainter& p, const QRectF& r) { paintSymbol(p, r, 0); }, 4},
    {"images/speaker-down.png", 12, 12, [](QPainter& p, const QRectF& r) { paintSymbol(p, r, 90); }, 4},
};

} // namespace
