#pragma once

class QString;
class QWidget;

// Pictures for people to review, written into the build tree's review/ folder.
namespace ReviewPicture {

// Grabs `widget` (shown and exposed) into review/<name>. Fails the running test when the
// file cannot be written or the picture is blank: a window that painted nothing, or one
// flat colour, is of no use for review.
void save(QWidget* widget, const QString& name);

} // namespace ReviewPicture
