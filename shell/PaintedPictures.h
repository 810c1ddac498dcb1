#pragma once

#include <QPixmap>
#include <QString>

// The start panel's and the about box's pictures. They are named by their resource paths
// (":/src/Qrcs/selDevImg/TQX110.png", "://images/about-logo.png", ...); a compiled-in
// resource under that path wins, otherwise the picture is drawn here, once per run.
namespace PaintedPictures {

// A null pixmap for a name that is neither a resource nor one of the drawn pictures.
QPixmap pixmap(const QString& resourcePath);

} // namespace PaintedPictures
