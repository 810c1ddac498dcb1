#pragma once

class QString;
class QWidget;

// Pictures for people to review, written into the build tree's review/ folder. Each
// fails the running test when the file cannot be written or the picture is blank: a
// window that painted nothing, or one flat colour, is of no use for review.
namespace ReviewPicture {

// Grabs `widget` (shown and exposed) into review/<name>.
void save(QWidget* widget, const QString& name);

// Grabs `window` with `over` (a popup or a frame of its own) painted where it stands
// on screen.
void saveWith(QWidget* window, QWidget* over, const QString& name);

} // namespace ReviewPicture
