// Pictures of the speaker test views: the GAIN slider on the light grey pad (its recessed
// groove, the filled part below the handle, the handle) and the pad's Start button.
#include "PictureList.h"
#include "PictureLook.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor Purple(147, 21, 246);

// The groove sunk into the pad, 9 x 120: dark across its middle, lighter at its edges.
void paintGroove(QPainter& p, const QRectF& r)
{
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0, QColor(70, 70, 74));
    shade.setColorAt(0.5, QColor(28, 28, 30));
    shade.setColorAt(1, QColor(96, 96, 100));
    const qreal radius = r.width() / 2 - 0.5;
    p.setPen(QPen(QColor(250, 250, 250), 0.6));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.3, 0.3, -0.3, -0.3), radius, radius);
}

// The groove below the handle: the test signal's level in the markers' purple.
void paintFilled(QPainter& p, const QRectF& r) { paintLevelBar(p, r, Purple); }

// 32 x 22: a dark cap with three grip lines, drawn over the groove.
void paintHandle(QPainter& p, const QRectF& r)
{
    const QRectF body = r.adjusted(1, 2, -1, -2);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, QColor(110, 110, 116));
    shade.setColorAt(0.5, QColor(46, 46, 50));
    shade.setColorAt(1, QColor(18, 18, 20));
    p.setPen(QPen(QColor(10, 10, 12), 0.8));
    p.setBrush(shade);
    p.drawRoundedRect(body, 3.5, 3.5);
    p.setPen(QPen(QColor(210, 210, 215), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int k = -1; k <= 1; ++k) {
        const qreal y = body.center().y() + 3.5 * k;
        p.drawLine(QPointF(body.left() + 7, y), QPointF(body.right() - 7, y));
    }
    p.setPen(QPen(Purple.lighter(140), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(body.left() + 3, body.center().y()), QPointF(body.left() + 5, body.center().y()));
    p.drawLine(QPointF(body.right() - 5, body.center().y()), QPointF(body.right() - 3, body.center().y()));
}

// 60 x 22, stretched over the Start button: a purple key with a light upper edge.
void paintStartButton(QPainter& p, const QRectF& r)
{
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, Purple.lighter(135));
    shade.setColorAt(0.5, Purple);
    shade.setColorAt(1, Purple.darker(190));
    p.setPen(QPen(QColor(40, 4, 70), 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
    p.drawLine(QPointF(r.left() + 4, r.top() + 1.5), QPointF(r.right() - 4, r.top() + 1.5));
}

} // namespace

static const PictureList speakerTestPictures{
    {QStringLiteral("images/gain-slider-backgrund.png"), 9, 120, paintGroove},
    {QStringLiteral("images/gain-slider-subpage.png"), 9, 120, paintFilled},
    {QStringLiteral("images/gain-slider-handle.png"), 32, 22, paintHandle},
    {QStringLiteral("images/start-button-bg.png"), 60, 22, paintStartButton},
};
