#pragma once

// Small painting pieces that several areas' pictures share, so that the same part of the
// look is drawn the same way everywhere.
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

// A title bar's shade: grey at the top to black at the bottom, with the main title bar's
// stops.
inline void fillTitleShade(QPainter& p, const QRectF& r)
{
    QLinearGradient shade(r.bottomLeft(), r.topLeft());
    shade.setColorAt(0, QColor(0, 0, 0));
    shade.setColorAt(0.621469, QColor(33, 33, 33));
    shade.setColorAt(0.672316, QColor(43, 42, 42));
    shade.setColorAt(1, QColor(69, 69, 69));
    p.fillRect(r, shade);
}

// A vertical groove's filled part: a rounded bar in the given colour, lit across its middle.
inline void paintLevelBar(QPainter& p, const QRectF& r, const QColor& colour)
{
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0, colour.darker(150));
    shade.setColorAt(0.45, colour.lighter(130));
    shade.setColorAt(1, colour.darker(170));
    const qreal radius = r.width() / 2 - 0.5;
    p.setPen(QPen(colour.darker(230), 0.6));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.3, 0.3, -0.3, -0.3), radius, radius);
}
