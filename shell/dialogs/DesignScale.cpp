#include "DesignScale.h"

namespace DesignScale {

// The one place where the main window's ratios reach the dialogs. Until the window
// publishes its ratios the dialogs keep their design size.
static double hRatio() { return 1.0; }
static double vRatio() { return 1.0; }
static double fontRatio() { return 1.0; }

int width(int designWidth) { return int(designWidth * hRatio()); }

int height(int designHeight) { return int(designHeight * vRatio()); }

QSize size(const QSize& designSize) { return QSize(width(designSize.width()), height(designSize.height())); }

QFont font(int designPixelSize)
{
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(qMax(1, int(designPixelSize * fontRatio())));
    return f;
}

} // namespace DesignScale
