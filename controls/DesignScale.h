#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Design pixels to screen pixels for the main window's widgets and the dialogs: widths by
// the horizontal window ratio, heights by the vertical one, font pixel sizes by the font
// ratio, each truncated toward zero.
// Callers read the ratios when they lay out; a widget that follows the window listens to
// WindowScale::ratioChanged() and lays out again.
namespace DesignScale {

int width(int designWidth);
int height(int designHeight);
QSize size(const QSize& designSize);
QRect rect(const QRect& designRect); // x and width horizontally, y and height vertically
// A copy of the shared application font at the given design pixel size.
QFont font(int designPixelSize);

} // namespace DesignScale
