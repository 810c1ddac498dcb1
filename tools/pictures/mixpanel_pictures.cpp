// Pictures of the input mix panel: the lit part of its level faders.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The fader's level below the handle: a lit violet bar, brighter at its core, so that the
// level stands out from the groove above the handle.
void levelPage(QPainter& p, const QRectF& r)
{
    QLinearGradient across(r.topLeft(), r.topRight());
    across.setColorAt(0, QColor(96, 30, 150));
    across.setColorAt(0.45, QColor(206, 150, 255));
    across.setColorAt(1, QColor(80, 20, 130));
    const qreal radius = r.width() / 2 - 0.5;
    p.setPen(QPen(QColor(50, 10, 80), 0.6));
    p.setBrush(across);
    p.drawRoundedRect(r.adjusted(0.3, 0.3, -0.3, -0.3), radius, radius);
}

} // namespace

static const PictureList mixPanelPictures{
    {QStringLiteral("images/eqslider-subpage.png"), 9, 120, levelPage},
};
