// Pictures of the row-per-channel delay panel: its own title strip (logo, minimise,
// maximise and close), a row's backdrop, the delay field's light key, the phase read-out's
// dark key with its up and down buttons, and the group buttons on their own backdrop. The panel is dark navy; the row's backdrop is a lighter slate, so
// that the white "DELAY" title and the ruler's near-black ticks both read on it.
#include "PictureList.h"
#include "PictureLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace {

const QColor Purple(105, 51, 157);

void key(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& rim, qreal radius)
{
    QLinearGradient shade(0, r.top(), 0, r.bottom());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// A row's backdrop behind the tag, the slider, the field and the phase, 430 x 62 (the
// row's size at the design ratios). Under the slider's ruler lies a light band, so that
// both the lit ticks (blue) and the others (near black) read on it.
void paintRowBg(QPainter& p, const QRectF& r)
{
    key(p, r.adjusted(0, 2, 0, -2), QColor(108, 104, 146), QColor(70, 66, 104), QColor(40, 36, 66), 6);
    p.setPen(QPen(QColor(150, 146, 186), 1.0));
    p.drawLine(QPointF(r.left() + 6, r.top() + 3.5), QPointF(r.right() - 6, r.top() + 3.5));
    key(p, QRectF(40, 22, 244, 17), QColor(206, 204, 226), QColor(176, 172, 204), QColor(52, 48, 84), 3);
}

// The delay field with its unit below, 59 x 42: a light key, dark text on it.
void paintFieldBg(QPainter& p, const QRectF& r)
{
    key(p, r.adjusted(3, 3, -3, -3), QColor(238, 238, 242), QColor(206, 206, 214), QColor(51, 51, 51), 4);
}

// The phase read-out, 59 x 42: a dark key; the buttons sit on its right.
void paintPhaseBg(QPainter& p, const QRectF& r)
{
    key(p, r.adjusted(2, 3, -2, -3), QColor(40, 36, 70), QColor(20, 17, 40), QColor(96, 92, 130), 4);
}

// Up or down, 15 x 15: a small key with a chevron.
void paintStep(QPainter& p, const QRectF& r, bool up)
{
    key(p, r.adjusted(0.5, 0.5, -0.5, -0.5), QColor(86, 82, 118), QColor(54, 50, 84), QColor(22, 18, 48), 3);
    const QPointF c = r.center();
    const qreal w = 3.5;
    const qreal h = up ? -2.0 : 2.0;
    QPolygonF chevron;
    chevron << QPointF(c.x() - w, c.y() - h) << QPointF(c.x(), c.y() + h) << QPointF(c.x() + w, c.y() - h);
    p.setPen(QPen(QColor(230, 230, 240), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chevron);
}

// The four group buttons' backdrop, 110 x 50.
void paintGroupsBg(QPainter& p, const QRectF& r)
{
    key(p, r.adjusted(1, 1, -1, -1), QColor(46, 42, 78), QColor(28, 24, 54), QColor(80, 76, 112), 6);
}

// One group button, 47 x 20: a dark key, purple while the channel is in that group.
void paintGroupBtn(QPainter& p, const QRectF& r, bool checked)
{
    if (checked)
        key(p, r.adjusted(1, 1, -1, -1), QColor(150, 96, 210), Purple.darker(130), QColor(196, 150, 255), 4);
    else
        key(p, r.adjusted(1, 1, -1, -1), QColor(70, 66, 98), QColor(44, 40, 70), QColor(100, 96, 130), 4);
}

// The panel's title strip, 430 x 32 (a row's width): grey at the top to black at the
// bottom like the main title bar, closed by a purple line.
void paintTitleBg(QPainter& p, const QRectF& r)
{
    fillTitleShade(p, r);
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), Purple);
}

// The panel's mark, 32 x 32: a stopwatch whose hand has moved on, no text.
void paintLogo(QPainter& p, const QRectF& r)
{
    const QPointF c(r.center().x(), r.center().y() + 2);
    const qreal radius = 11.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 196, 224));
    p.drawRoundedRect(QRectF(c.x() - 3, c.y() - radius - 5, 6, 4), 1, 1);
    QLinearGradient face(0, c.y() - radius, 0, c.y() + radius);
    face.setColorAt(0, QColor(150, 96, 210));
    face.setColorAt(1, Purple.darker(160));
    p.setPen(QPen(QColor(200, 196, 224), 2));
    p.setBrush(face);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(240, 240, 248), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, QPointF(c.x(), c.y() - radius + 3.5));
    p.drawLine(c, QPointF(c.x() + 6, c.y() + 3));
    // The part of the sweep the delay stands for.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 90 * 16, -60 * 16);
}

// A title strip button, 23 x 23: a navy key with a light symbol; close is red.
void titleButton(QPainter& p, const QRectF& r, bool close)
{
    if (close)
        key(p, r.adjusted(1, 1, -1, -1), QColor(196, 44, 44), QColor(140, 20, 24), QColor(90, 14, 18), 4);
    else
        key(p, r.adjusted(1, 1, -1, -1), QColor(78, 74, 110), QColor(34, 30, 62), QColor(110, 106, 140), 4);
    p.setPen(QPen(QColor(235, 235, 242), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void paintMin(QPainter& p, const QRectF& r)
{
    titleButton(p, r, false);
    p.drawLine(QPointF(7, 15), QPointF(16, 15));
}

void paintMax(QPainter& p, const QRectF& r)
{
    titleButton(p, r, false);
    p.drawRect(QRectF(7, 7, 9, 9));
}

void paintClose(QPainter& p, const QRectF& r)
{
    titleButton(p, r, true);
    p.drawLine(QPointF(7.5, 7.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 7.5), QPointF(7.5, 15.5));
}

const PictureList pictures{
    {"images/delay-TitleBg.png", 430, 32, paintTitleBg},
    {"images/delay_logo.png", 32, 32, paintLogo},
    {"images/delay-min.png", 23, 23, paintMin},
    {"images/delay-max.png", 23, 23, paintMax},
    {"images/delay-close.png", 23, 23, paintClose},
    {"images/delay-chn-bg.png", 430, 62, paintRowBg},
    {"images/delay-ms-bg.png", 59, 42, paintFieldBg},
    {"images/delay-phase-bg.png", 59, 42, paintPhaseBg},
    {"images/delay-up.png", 15, 15, [](QPainter& p, const QRectF& r) { paintStep(p, r, true); }},
    {"images/delay-down.png", 15, 15, [](QPainter& p, const QRectF& r) { paintStep(p, r, false); }},
    {"images/delay-ms-group-bg.png", 110, 50, paintGroupsBg},
    {"images/delay-group-noChecked.png", 47, 20, [](QPainter& p, const QRectF& r) { paintGroupBtn(p, r, false); }},
    {"images/delay-group-checked.png", 47, 20, [](QPainter& p, const QRectF& r) { paintGroupBtn(p, r, true); }},
};

} // namespace
