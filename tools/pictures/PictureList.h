#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QPainter;

// One picture the build paints into the program's resources.
struct PictureEntry
{
    // Resource path under ":/", e.g. "images/slider-handle.png". The suffix picks the
    // file format.
    QString path;
    // Size in design pixels; the paint function works in these units.
    int width;
    int height;
    std::function<void(QPainter&, const QRectF&)> paint;
    // Pixels per design pixel in the file: pictures drawn larger stay sharp when the
    // widgets scale them up by the window ratio.
    int supersample = 2;
};

// Every area of the program keeps its pictures in its own source file in this folder,
// registered at namespace scope:
//     static const PictureList pictures{ {"images/x.png", 20, 14, paintX}, ... };
// The build compiles every source here into one painter program, runs it and compiles
// what it writes into the resources; nothing it writes is committed.
class PictureList
{
public:
    PictureList(std::initializer_list<PictureEntry> pictures);

    static const std::vector<PictureEntry>& all();
};
