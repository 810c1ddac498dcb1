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

bool paintOne(const QDir& out, const PictureSpec& spec)
{
    const int scale = std::max(1, spec.supersample);
    QImage image(spec.width * scale, spec.height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        spec.paint(p, QRectF(0, 0, spec.width, spec.height));
    }
    const QString file = out.filePath(spec.path);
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
    QSaveFile file(out.filePath(QStringLiteral("pictures.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream s(&file);
    s << "<RCC>\n    <qresource prefix=\"/\">\n";
    for (const QString& path : paths)
        s << "        <file alias=\"" << path << "\">" << out.filePath(path) << "</file>\n";
    s << "    </qresource>\n</RCC>\n";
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
    for (const PictureSpec& spec : PictureList::all()) {
        if (seen.contains(spec.path)) {
            std::fprintf(stderr, "paint_pictures: %s is registered twice\n", qPrintable(spec.path));
            ok = false;
            continue;
        }
        seen.insert(spec.path);
        paths << spec.path;
        ok &= paintOne(out, spec);
    }
    paths.sort();
    ok &= writeResourceList(out, paths);
    return ok ? 0 : 1;
}
