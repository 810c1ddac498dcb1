// Paints every registered picture into a folder and writes the resource list for them:
//   paint_pictures <output folder>
// writes <output folder>/<resource path> for each picture and <output folder>/pictures.qrc.
#include "PictureList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Makes one picture at its design size times the supersample factor and saves it at that larger
// size. The painter is scaled by the same factor, so a paint function works in design units: 78 x
// 52 at factor 2 gives 156 x 104 pixels. A factor below 1 counts as 1.
bool paintOne(const QDir& out, const PictureEntry& picture)
{
    const int scale = std::max(1, picture.supersample);
    QImage image(picture.width * scale, picture.height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished with the image before
        // the image is replaced or saved.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        picture.paint(p, QRectF(0, 0, picture.width, picture.height));
    }
    const QString file = out.filePath(picture.path);
    QDir().mkpath(QFileInfo(file).path());
    if (file.endsWith(QLatin1String(".jpg"))) {
        // No transparency in a JPEG: flatten on black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::black);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    if (!image.save(file)) {
        std::fprintf(stderr, "paint_pictures: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

bool writeResourceList(const QDir& out, const QStringList& paths)
{
    // The text goes to a temporary file that replaces pictures.qrc only at commit(), so a failed
    // run leaves the previous list whole.
    QSaveFile file(out.filePath(QStringLiteral("pictures.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream s(&file);
    s << "<RCC>\n    <qresource prefix=\"/\">\n";
    for (const QString& path : paths)
        s << "        <file alias=\"" << path << "\">" << out.filePath(path) << "</file>\n";
    s << "    </qresource>\n</RCC>\n";
    // Without the flush, text still in the stream's buffer would miss the commit.
    s.flush();
    return file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: paint_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QStringList paths;
    QSet<QString> seen;
    bool ok = true;
    for (const PictureEntry& picture : PictureList::all()) {
        // The first entry for a path wins; a second would overwrite its file, so it is skipped and
        // the run ends with 1.
        if (seen.contains(picture.path)) {
            std::fprintf(stderr, "paint_pictures: %s is registered twice\n", qPrintable(picture.path));
            ok = false;
            continue;
        }
        seen.insert(picture.path);
        paths << picture.path;
        // &= does not short-circuit, so one failed picture does not stop the rest.
        ok &= paintOne(out, picture);
    }
    // Sorting keeps the list independent of the order in which pictures were registered.
    paths.sort();
    ok &= writeResourceList(out, paths);
    return ok ? 0 : 1;
}
