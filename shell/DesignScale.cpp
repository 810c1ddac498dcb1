/*
 * Turns design measures into screen ones with SysManager's ratios; int() drops the fraction, so
 * 101 at ratio 1.5 gives 151.
 */
#include "DesignScale.h"

#include "SysManager.h"

namespace DesignScale {

int width(int designWidth) { return int(designWidth * SysManager::hRatio); }

int height(int designHeight) { return int(designHeight * SysManager::vRatio); }

QSize size(const QSize& designSize) { return QSize(width(designSize.width()), height(designSize.height())); }

QRect rect(const QRect& r)
{
    return QRect(width(r.x()), height(r.y()), width(r.width()), height(r.height()));
}

QFont font(int designPixelSize)
{
    QFont f = SysManager::appFont();
    // QFont rejects a pixel size of 0 or less, hence the floor of 1.
    f.setPixelSize(qMax(1, int(designPixelSize * SysManager::fontRatio)));
    return f;
}

} // namespace DesignScale
