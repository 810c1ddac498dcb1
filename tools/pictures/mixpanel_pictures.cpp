// Pictures of the input mix panel: the part of a level slider's groove below the handle.
#include "PictureList.h"
#include "PictureLook.h"

namespace {

// 9 x 120, the vertical groove's size: the mixed-in level, a purple bar lit across its
// middle. Above the handle the slider's own groove shows through.
void paintLevel(QPainter& p, const QRectF& r) { paintLevelBar(p, r, QColor(126, 56, 182)); }

const PictureList pictures{
    {"images/eqslider-subpage.png", 9, 120, paintLevel},
};

} // namespace
