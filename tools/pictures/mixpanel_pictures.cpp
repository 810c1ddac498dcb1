// Pictures of the input mix panel: the part of a level slider's groove below the handle.
#include "PictureList.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// 9 x 120, the vertical groove's size: the mixed-in level, a purple bar lit across its
// middle. Above the handle the slider's own groove shows through.
void paintLevel(QPainter& p, const QRectF& r)
{
    const QColor purple(126, 56, 182);
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0, purple.darker(150));
    shade.setColorAt(0.45, purple.lighter(135));
    shade.setColorAt(1, purple.darker(170));
    const qreal radius = r.width() / 2 - 0.5;
    p.setPen(QPen(purple.darker(230), 0.6));
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(0.3, 0.3, -0.3, -0.3), radius, radius);
}

const PictureList pictures {
    {"images/eqslider-subpage.png", 9, 120, paintLevel},
};

} // namespace
