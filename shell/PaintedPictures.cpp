/*
 * Turns a picture's resource path into a pixmap: the pixmap cache is asked first, then a file
 * under that path, and last a table that maps bare file names to drawing functions. Those
 * functions paint on fixed pixel coordinates, so the shapes inside one depend on each other and on
 * its canvas size. The device pictures share one function and differ only in the look passed to
 * it. Since pixmaps are involved, the application object must exist before the first request.
 */
#include "PaintedPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace {

// Look of one drawn device: body colour, accent, number of input jack pairs, heat-sink fins.
struct DeviceLook
{
    QColor body;
    QColor accent;
    int jackPairs;
    bool fins;
};

QPixmap canvas(int w, int h)
{
    QPixmap pixmap(w, h);
    // A new QPixmap has undefined pixels, so without this the areas no shape covers would show
    // garbage instead of what lies behind the picture.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Drawn at twice the tile size, so that scaling into a tile or the larger device area
// stays smooth.
QPixmap drawDevice(const DeviceLook& look)
{
    QPixmap pixmap = canvas(376, 276);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Painted before the body, whose front face ends at y 220 and hides the shadow's upper edge;
    // what stays visible is the part down to y 258.
    QRadialGradient shadow(QPointF(188, 236), 170);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(18, 214, 340, 44));

    // Top face, seen slightly from above.
    QPolygonF top;
    // The corners run round the outline. Swapping the last two would cross the sides and give a
    // bow tie.
    top << QPointF(22, 84) << QPointF(354, 84) << QPointF(326, 40) << QPointF(50, 40);
    QLinearGradient topShade(0, 40, 0, 84);
    topShade.setColorAt(0, look.body.lighter(170));
    topShade.setColorAt(1, look.body.lighter(125));
    p.setBrush(topShade);
    p.drawPolygon(top);
    if (look.fins) {
        p.setPen(QPen(look.body.darker(140), 2));
        for (int i = 1; i < 14; ++i) {
            // Each fin joins the same fraction of the back edge (276 wide from x 50) and the front
            // edge (332 wide from x 22), which gives the perspective. For i = 7, t is 0.5 and both
            // ends are at x 188, an upright line; fins on either side lean outwards towards the
            // viewer.
            const qreal t = i / 14.0;
            p.drawLine(QPointF(50 + 276 * t, 42), QPointF(22 + 332 * t, 82));
        }
    }

    // Front face.
    QLinearGradient front(0, 84, 0, 220);
    front.setColorAt(0, look.body.lighter(115));
    front.setColorAt(0.5, look.body);
    front.setColorAt(1, look.body.darker(160));
    p.setPen(QPen(look.body.darker(200), 1.5));
    p.setBrush(front);
    p.drawRoundedRect(QRectF(22, 84, 332, 136), 8, 8);

    // Accent strip with a status light.
    p.setPen(Qt::NoPen);
    p.setBrush(look.accent);
    p.drawRect(QRectF(22, 104, 332, 5));
    p.setBrush(QColor(60, 230, 90));
    p.drawEllipse(QPointF(330, 130), 5, 5);

    // Input jacks, red over white, one column per stereo pair.
    const qreal spacing = 260.0 / (look.jackPairs + 1);
    for (int i = 0; i < look.jackPairs; ++i) {
        // The columns split 260 pixels evenly, starting from x 40. Four pairs give a spacing of 52
        // and centres at 92, 144, 196 and 248, clear of the status light at x 330. At nine pairs
        // the spacing is down to 26, the width of one jack, and neighbours touch.
        const qreal x = 40 + spacing * (i + 1);
        for (int row = 0; row < 2; ++row) {
            const QPointF c(x, 150 + row * 40);
            // Ring, coloured insert and hole are painted from the largest to the smallest, as each
            // covers the middle of the one before.
            p.setBrush(QColor(200, 200, 205));
            p.drawEllipse(c, 13, 13);
            p.setBrush(row == 0 ? QColor(200, 30, 40) : QColor(235, 235, 235));
            p.drawEllipse(c, 9, 9);
            p.setBrush(QColor(30, 30, 30));
            p.drawEllipse(c, 4, 4);
        }
    }
    return pixmap;
}

QPixmap drawBackground()
{
    // No transparent canvas is needed here, because the gradient below fills the whole pixmap with
    // opaque colour.
    QPixmap pixmap(1024, 768);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 768);
    sky.setColorAt(0, QColor(8, 6, 18));
    sky.setColorAt(0.55, QColor(22, 18, 48));
    sky.setColorAt(1, QColor(6, 5, 12));
    p.fillRect(pixmap.rect(), sky);

    // A speaker cone behind the information text.
    const QPointF centre(290, 420);
    for (int i = 0; i < 9; ++i) {
        // The rings fade outwards, from alpha 110 at radius 40 to alpha 30 at radius 264. The last
        // one reaches x 554, so the cone stays left of the panel that starts at x 612. More than
        // twelve rings would make the alpha negative, which is not a valid colour.
        p.setPen(QPen(QColor(135, 4, 229, 110 - i * 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 40 + i * 28, 40 + i * 28);
    }
    QRadialGradient dome(centre, 60);
    dome.setColorAt(0, QColor(126, 56, 182, 160));
    // Fully transparent at the rim, so the dome blends into the rings without a visible edge.
    dome.setColorAt(1, QColor(22, 18, 48, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(dome);
    p.drawEllipse(centre, 60, 60);

    // The panel behind the tiles.
    QLinearGradient panel(612, 0, 1012, 0);
    panel.setColorAt(0, QColor(22, 17, 18));
    panel.setColorAt(0.5, QColor(51, 48, 102));
    panel.setColorAt(1, QColor(22, 17, 18));
    p.setPen(QPen(QColor(135, 4, 229), 2));
    p.setBrush(panel);
    p.drawRoundedRect(QRectF(612, 52, 400, 700), 10, 10);
    return pixmap;
}

QPixmap drawPageButton(bool next)
{
    QPixmap pixmap = canvas(188, 30);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, 30);
    shade.setColorAt(0, QColor(90, 90, 90));
    shade.setColorAt(0.6, QColor(50, 50, 50));
    shade.setColorAt(1, QColor(20, 20, 20));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(shade);
    // The half-pixel inset centres the one-pixel outline on whole pixels; on integer coordinates
    // antialiasing would smear it over two.
    p.drawRoundedRect(QRectF(0.5, 0.5, 187, 29), 6, 6);
    QPolygonF arrow;
    // Both arrows fill the same box, x 84 to 104, centred in the 188 pixel width; only the side of
    // the tip changes.
    if (next)
        arrow << QPointF(84, 7) << QPointF(104, 15) << QPointF(84, 23);
    else
        arrow << QPointF(104, 7) << QPointF(84, 15) << QPointF(104, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(arrow);
    return pixmap;
}

QPixmap drawLogo(const QColor& ring, const QColor& wave)
{
    QPixmap pixmap = canvas(200, 240);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(100, 110);
    QRadialGradient disc(centre, 90);
    disc.setColorAt(0, ring.lighter(150));
    disc.setColorAt(1, ring.darker(200));
    p.setPen(QPen(ring.lighter(180), 4));
    p.setBrush(disc);
    p.drawEllipse(centre, 86, 86);

    // A sound wave across the disc.
    QPainterPath path;
    path.moveTo(30, 110);
    for (int x = 30; x <= 170; x += 2) {
        const qreal t = (x - 30) / 140.0;
        // A parabola that is 0 at both ends and 1 in the middle (t = 0.5, x = 100), so the three
        // sine periods start and finish on the centre line and swing at most 50 pixels from it.
        const qreal envelope = 4 * t * (1 - t);
        path.lineTo(x, 110 - 50 * envelope * std::sin(t * 6 * 3.14159265));
    }
    p.setPen(QPen(wave, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return pixmap;
}

QPixmap drawClose()
{
    QPixmap pixmap = canvas(25, 25);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(235, 235, 235), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(18, 18));
    p.drawLine(QPointF(18, 7), QPointF(7, 18));
    return pixmap;
}

using Painter = std::function<QPixmap()>;

const QHash<QString, Painter>& painters()
{
    // Built on the first call and kept. It holds functions, not pixmaps, so a picture costs
    // nothing until it is asked for.
    static const QHash<QString, Painter> table = {
        {QStringLiteral("chooseBg2.jpg"), drawBackground},
        {QStringLiteral("comboBoxBg1.png"), [] { return drawPageButton(false); }},
        {QStringLiteral("comboBoxBg.png"), [] { return drawPageButton(true); }},
        {QStringLiteral("TQX110.png"), [] { return drawDevice({QColor(150, 152, 160), QColor(135, 4, 229), 2, false}); }},
        {QStringLiteral("TQX120.png"), [] { return drawDevice({QColor(45, 45, 52), QColor(135, 4, 229), 3, false}); }},
        {QStringLiteral("TQX_140S.png"), [] { return drawDevice({QColor(30, 40, 90), QColor(200, 200, 220), 4, true}); }},
        {QStringLiteral("TQX_160.png"), [] { return drawDevice({QColor(60, 62, 66), QColor(230, 120, 20), 4, true}); }},
        {QStringLiteral("TQX_170_S2.png"), [] { return drawDevice({QColor(35, 30, 32), QColor(210, 30, 40), 3, true}); }},
        {QStringLiteral("TQZ310.png"), [] { return drawDevice({QColor(70, 60, 40), QColor(220, 180, 60), 2, false}); }},
        {QStringLiteral("about-logo.png"), [] { return drawLogo(QColor(94, 36, 139), QColor(255, 255, 255)); }},
        {QStringLiteral("about-logo-special.png"), [] { return drawLogo(QColor(150, 110, 20), QColor(255, 240, 200)); }},
        {QStringLiteral("window-close.png"), drawClose},
    };
    return table;
}

} // namespace

namespace PaintedPictures {

QPixmap pixmap(const QString& resourcePath)
{
    // QPixmapCache is shared by the whole process; the prefix keeps these entries apart from
    // others stored under the plain path.
    const QString key = QStringLiteral("vusk-picture:") + resourcePath;
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    if (QFile::exists(resourcePath)) {
        // An existing file decides the result even when it cannot be loaded: the pixmap is then
        // null and no drawing replaces it.
        result.load(resourcePath);
    } else {
        // Only the file name counts here, so the same name under two folders gives the same
        // drawing, cached once for each path.
        const auto painter = painters().constFind(QFileInfo(resourcePath).fileName());
        if (painter != painters().constEnd())
            result = (*painter)();
    }
    // Null results are not cached, so an unknown name is looked up again on each request. The
    // cache may also drop entries when it is full, and the picture is then loaded or drawn anew.
    if (!result.isNull())
        QPixmapCache::insert(key, result);
    return result;
}

} // namespace PaintedPictures
