#pragma once

#include <QSize>

class QWidget;

// Fixes the widget's size to size (or keeps its own size when size has a width or height
// of 0 or less) and centres it on its parent, or on the desktop when it has none; a
// position that would come out negative is raised to 0, so a widget larger than the
// reference keeps its top-left corner on screen.
void centerWidget(QWidget* widget, const QSize& size);
