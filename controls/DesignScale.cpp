/*
 * Multiplies design sizes by the ratios WindowScale gives at the moment of the call and stores
 * nothing itself.
 */
#include "controls/DesignScale.h"

#include "controls/WindowScale.h"

namespace DesignScale {

int width(int designWidth) { return int(designWidth * WindowScale::hRatio()); }

int height(int designHeight) { return int(designHeight * WindowScale::vRatio()); }

QSize size(const QSize& designSize) { return QSize(width(designSize.width()), height(designSize.height())); }

QRect rect(const QRect& r) { return QRect(width(r.x()), height(r.y()), width(r.width()), height(r.height())); }

QFont font(int designPixelSize)
{
    QFont f = WindowScale::appFont();
    // QFont accepts only pixel sizes above zero: 12 at a ratio of 0.05 truncates to 0 and is
    // raised to 1.
    f.setPixelSize(qMax(1, int(designPixelSize * WindowScale::fontRatio())));
    return f;
}

} // namespace DesignScale
