#pragma once

#include <QFont>
#include <QSize>

// Design pixels to screen pixels for the dialogs: widths by the horizontal window ratio,
// heights by the vertical one, font pixel sizes by the font ratio, each truncated.
// The dialogs read the ratios once, when they are built.
namespace DesignScale {

int width(int designWidth);
int height(int designHeight);
QSize size(const QSize& designSize);
// A copy of the shared application font at the given design pixel size.
QFont font(int designPixelSize);

} // namespace DesignScale
