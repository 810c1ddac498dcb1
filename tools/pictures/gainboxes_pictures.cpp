// Pictures of the channel-pair boxes and the master level strips.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The level strip's backdrop, 158 x 53 design px: the panel's dark gradient everywhere
// except a rising wedge over the level bar (columns 29..151), left see-through so that
// the box's white level and its dark fill show in it.
void paintMainVolumeBg(QPainter& p, const QRectF& r)
{
    QLinearGradient shade(0, 0, 0, r.height());
    shade.setColorAt(0, QColor(0x56, 0x50, 0x6c));
    shade.setColorAt(0.5, QColor(0x16, 0x12, 0x27));
    shade.setColorAt(1, QColor(0x56, 0x50, 0x6c));
    p.fillRect(r, shade);

    QPolygonF wedge;
    wedge << QPointF(29, 49) << QPointF(151, 49) << QPointF(151, 19);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(wedge);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 210, 220), 0.8));
    p.drawPolygon(wedge);
    // Quarter marks under the wedge: 0, 25, 50, 75 and 100 %.
    p.setPen(QPen(QColor(170, 170, 185), 0.8));
    for (int i = 0; i <= 4; ++i) {
        const qreal x = 29 + i * 30.5;
        p.drawLine(QPointF(x, 50), QPointF(x, 52));
    }
}

// A loudspeaker in a square of side s: the box and cone on the left half.
void paintSpeaker(QPainter& p, qreal s, const QColor& colour)
{
    QPainterPath body;
    body.moveTo(s * 0.12, s * 0.38);
    body.lineTo(s * 0.30, s * 0.38);
    body.lineTo(s * 0.52, s * 0.18);
    body.lineTo(s * 0.52, s * 0.82);
    body.lineTo(s * 0.30, s * 0.62);
    body.lineTo(s * 0.12, s * 0.62);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(body);
}

// Two sound waves right of the speaker.
void paintWaves(QPainter& p, qreal s, const QColor& colour)
{
    p.setPen(QPen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(s * 0.40, s * 0.32, s * 0.28, s * 0.36), -50 * 16, 100 * 16);
    p.drawArc(QRectF(s * 0.36, s * 0.20, s * 0.48, s * 0.60), -50 * 16, 100 * 16);
}

// A cross right of the speaker: no sound.
void paintCross(QPainter& p, qreal s, const QColor& colour)
{
    p.setPen(QPen(colour, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.62, s * 0.36), QPointF(s * 0.88, s * 0.64));
    p.drawLine(QPointF(s * 0.88, s * 0.36), QPointF(s * 0.62, s * 0.64));
}

void paintKey(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient shade(0, 0, 0, r.height());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// Master volume switch, 16 x 16: drawn straight on the strip's dark backdrop.
void paintVolumeOn(QPainter& p, const QRectF& r)
{
    paintSpeaker(p, r.width(), QColor(240, 240, 245));
    paintWaves(p, r.width(), QColor(240, 240, 245));
}

void paintVolumeMute(QPainter& p, const QRectF& r)
{
    paintSpeaker(p, r.width(), QColor(150, 150, 160));
    paintCross(p, r.width(), QColor(230, 60, 60));
}

// Channel on/off key, 18 x 18: lit green while the channel sounds.
void paintGainVolumeOn(QPainter& p, const QRectF& r)
{
    paintKey(p, r, QColor(120, 220, 120), QColor(40, 150, 60));
    paintSpeaker(p, r.width(), Qt::white);
    paintWaves(p, r.width(), Qt::white);
}

void paintGainVolumeOff(QPainter& p, const QRectF& r)
{
    paintKey(p, r, QColor(190, 190, 195), QColor(120, 120, 128));
    paintSpeaker(p, r.width(), QColor(70, 70, 75));
    paintCross(p, r.width(), QColor(200, 40, 40));
}

const PictureList pictures{
    {"images/main-volume-bg.png", 158, 53, paintMainVolumeBg},
    {"images/volume-on.png", 16, 16, paintVolumeOn},
    {"images/volume-mute.png", 16, 16, paintVolumeMute},
    {"images/gain-volume-on.png", 18, 18, paintGainVolumeOn},
    {"images/gain-volume-off.png", 18, 18, paintGainVolumeOff},
};

} // namespace
