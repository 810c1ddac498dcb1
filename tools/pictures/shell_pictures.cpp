// The shell's pictures: title bar, window buttons, connection plate, start panel (and the
// older start window's backdrop) and about box.
#include "PictureList.h"
#include "PictureLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The rings, frames and device accents below write the same 135, 4, 229 out in full, so a change
// here does not reach them.
const QColor Purple(135, 4, 229);
const QColor Light(215, 215, 220);

QPen lightPen(qreal width) { return QPen(Light, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Leaves its own pen and dark brush set on the painter, so a caller sets its own before it draws
// the symbol.
void windowButtonFrame(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(110, 110, 115), 1.0));
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

// Both connection states share this plate and differ only in the lamp's colour, so nothing else
// shifts when one picture replaces the other.
void connectionPlate(QPainter& p, const QRectF& r, const QColor& lamp)
{
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(58, 58, 62));
    bg.setColorAt(1, QColor(18, 18, 20));
    p.setPen(QPen(QColor(95, 95, 100), 1.0));
    p.setBrush(bg);
    p.drawRoundedRect(r.adjusted(1, 3, -1, -3), 6, 6);
    // Status lamp at the left end, clear of the centred text.
    const QPointF c(r.left() + 13, r.center().y());
    // The glow's radius of 7 is larger than the disc's 5.5, so the rim is cut at 5.5 / 7 = 0.79 of
    // the gradient, about halfway from the lamp's colour to its dark shade.
    QRadialGradient glow(c, 7);
    glow.setColorAt(0, lamp.lighter(160));
    glow.setColorAt(0.6, lamp);
    glow.setColorAt(1, lamp.darker(250));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 5.5, 5.5);
}

// Look of one drawn device: body colour, accent, number of input jack pairs, heat-sink fins.
struct DeviceLook
{
    QColor body;
    QColor accent;
    // Any count from 0 up works, and 0 draws no jacks. From 9 pairs on, the spacing is 26 or less
    // and neighbouring jacks touch or overlap.
    int jackPairs;
    bool fins;
};

// Drawn at twice the tile size, so that scaling into a tile or the larger device area
// stays smooth.
void drawDevice(QPainter& p, const DeviceLook& look)
{

    // All coordinates here are fixed for a 376 x 276 picture. The shadow's gradient radius equals
    // the ellipse's half-width, 170, so it fades to nothing at the left and right ends, x = 18 and
    // 358. It is painted first, so that the body covers its upper part.
    QRadialGradient shadow(QPointF(188, 236), 170);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(18, 214, 340, 44));

    // Top face, seen slightly from above.
    QPolygonF top;
    // The near edge, 22 to 354, is the front face's top edge; the far edge is 28 shorter at each
    // side, which gives the perspective. The two faces have to be moved together.
    top << QPointF(22, 84) << QPointF(354, 84) << QPointF(326, 40) << QPointF(50, 40);
    QLinearGradient topShade(0, 40, 0, 84);
    topShade.setColorAt(0, look.body.lighter(170));
    topShade.setColorAt(1, look.body.lighter(125));
    p.setBrush(topShade);
    p.drawPolygon(top);
    if (look.fins) {
        p.setPen(QPen(look.body.darker(140), 2));
        // Thirteen fins split the face into 14 strips; the outer edges get none. Each runs from
        // the far edge to the same fraction of the near edge, so it leans with the perspective: i
        // = 7 gives x = 188 at both ends, an upright line, while i = 1 goes from about 69.7 to
        // 45.7.
        for (int i = 1; i < 14; ++i) {
            const qreal t = i / 14.0;
            p.drawLine(QPointF(50 + 276 * t, 42), QPointF(22 + 332 * t, 82));
        }
    }

    // Front face.
    QLinearGradient front(0, 84, 0, 220);
    front.setColorAt(0, look.body.lighter(115));
    front.setColorAt(0.5, look.body);
    front.setColorAt(1, look.body.darker(160));
    // Sets the pen anew in either case: it is off after a plain top face and is the fin pen after
    // a finned one.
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
        const qreal x = 40 + spacing * (i + 1);
        for (int row = 0; row < 2; ++row) {
            const QPointF c(x, 150 + row * 40);
            // Three discs, largest first, since each one covers the middle of the one before:
            // metal ring, coloured insert, dark hole.
            p.setBrush(QColor(200, 200, 205));
            p.drawEllipse(c, 13, 13);
            p.setBrush(row == 0 ? QColor(200, 30, 40) : QColor(235, 235, 235));
            p.drawEllipse(c, 9, 9);
            p.setBrush(QColor(30, 30, 30));
            p.drawEllipse(c, 4, 4);
        }
    }
}

// Only the sky's fill follows the rectangle. Everything else is placed in fixed coordinates for
// 1024 x 768, so a new size in the table means new numbers here.
void drawBackground(QPainter& p, const QRectF& r)
{

    QLinearGradient sky(0, 0, 0, 768);
    sky.setColorAt(0, QColor(8, 6, 18));
    sky.setColorAt(0.55, QColor(22, 18, 48));
    sky.setColorAt(1, QColor(6, 5, 12));
    p.fillRect(r, sky);

    // A speaker cone behind the information text.
    const QPointF centre(290, 420);
    // Radii grow from 40 to 264 while the opacity falls from 110 to 30. The widest ring ends at x
    // = 554, short of the tile panel at 612. With more than 12 rings the alpha would turn
    // negative.
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(QColor(135, 4, 229, 110 - i * 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 40 + i * 28, 40 + i * 28);
    }
    // The dome's colour reaches full transparency at radius 60, the radius of its ellipse, so no
    // edge shows.
    QRadialGradient dome(centre, 60);
    dome.setColorAt(0, QColor(126, 56, 182, 160));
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
}

// The older start window's backdrop, 1012 x 760: a title band, then four boxes in two rows
// for its four choice areas, on the start panel's night sky. No text: that window puts
// none on it either.
void drawOlderBackground(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(8, 6, 18));
    sky.setColorAt(0.55, QColor(22, 18, 48));
    sky.setColorAt(1, QColor(6, 5, 12));
    p.fillRect(r, sky);

    // Unlike drawBackground, the layout is worked out from the rectangle, so the boxes follow a
    // change of size.
    const QRectF band(r.left(), r.top(), r.width(), 44);
    fillTitleShade(p, band);
    // Painted after the shade, over the band's own last 3 pixels, so the space below the band is
    // not reduced.
    p.fillRect(QRectF(r.left(), band.bottom() - 3, r.width(), 3), Purple);

    const qreal gap = 36;
    // Three gaps each way: one at each side and one between the boxes. At 1012 x 760 a box is
    // (1012 - 108) / 2 = 452 wide and (760 - 44 - 108) / 2 = 304 high; the columns start at x = 36
    // and 524, the rows at y = 80 and 420.
    const qreal w = (r.width() - 3 * gap) / 2;
    const qreal h = (r.height() - band.height() - 3 * gap) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const QRectF box(r.left() + gap + col * (w + gap), band.bottom() + gap + row * (h + gap), w, h);
            QLinearGradient fill(box.topLeft(), box.bottomLeft());
            fill.setColorAt(0, QColor(104, 101, 130));
            fill.setColorAt(0.5, QColor(27, 24, 53));
            fill.setColorAt(1, QColor(104, 101, 130));
            p.setPen(QPen(QColor(135, 4, 229, 200), 2));
            p.setBrush(fill);
            p.drawRoundedRect(box, 10, 10);
            // A faint speaker cone in each box.
            p.setBrush(Qt::NoBrush);
            // The brush has to be off here, or each larger ring would be filled and hide the
            // smaller ones. Radii run from 30 to 102, within the box's half-height of 152.
            for (int i = 0; i < 4; ++i) {
                p.setPen(QPen(QColor(200, 190, 240, 70 - i * 15), 2));
                p.drawEllipse(box.center(), 30 + i * 24, 30 + i * 24);
            }
        }
    }
}

// Drawn in fixed coordinates for 188 x 30. The two arrows mirror each other about x = 94, the
// button's middle, so both pictures look equally centred.
void drawPageButton(QPainter& p, bool next)
{
    QLinearGradient shade(0, 0, 0, 30);
    shade.setColorAt(0, QColor(90, 90, 90));
    shade.setColorAt(0.6, QColor(50, 50, 50));
    shade.setColorAt(1, QColor(20, 20, 20));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(shade);
    // The half-pixel inset puts the 1 pixel outline on whole pixels, which keeps it sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 187, 29), 6, 6);
    QPolygonF arrow;
    if (next)
        arrow << QPointF(84, 7) << QPointF(104, 15) << QPointF(84, 23);
    else
        arrow << QPointF(104, 7) << QPointF(84, 15) << QPointF(104, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(arrow);
}

// The normal and the special logo share this shape and differ only in the two colours passed in.
// Coordinates are fixed for a 200 x 240 picture.
void drawLogo(QPainter& p, const QColor& ring, const QColor& wave)
{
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
        // t runs from 0 to 1 across the wave. The envelope is 0 at both ends and 1 in the middle,
        // so the three full sine periods swell and die away on the centre line. At x = 65, t is
        // 0.25, the envelope 0.75 and the sine -1, which puts the point at y = 147.5.
        const qreal t = (x - 30) / 140.0;
        const qreal envelope = 4 * t * (1 - t);
        path.lineTo(x, 110 - 50 * envelope * std::sin(t * 6 * 3.14159265));
    }
    p.setPen(QPen(wave, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

// Each entry gives the path, the design size and the paint function; a trailing 1 turns
// supersampling off, so the file has exactly the size given. A path must not occur again in
// another table: paint_pictures skips the second and reports failure.
static const PictureList shellPictures{
    {QStringLiteral("images/title-logo.png"), 176, 48,
     [](QPainter& p, const QRectF& r) {
         // A sound wave running into a stylised "V".
         QPainterPath wave;
         // One and a half periods, damped from full height to a fifth. The sine is back at zero at
         // x = 46, so the wave ends on the centre line, y = 24, just before the text.
         wave.moveTo(14, 24);
         for (int x = 14; x <= 46; ++x)
             wave.lineTo(x, 24 - 9 * std::sin((x - 14) / 32.0 * 6.2832 * 1.5) * (1 - (x - 14) / 40.0));
         p.setPen(QPen(Purple.lighter(130), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         p.drawPath(wave);
         QFont f(QStringLiteral("Sans"));
         // A size in pixels keeps the text independent of the screen's resolution; the letter
         // shapes still depend on the font the system supplies for this name.
         f.setPixelSize(24);
         f.setBold(true);
         f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
         p.setFont(f);
         p.setPen(Light);
         p.drawText(QRectF(52, 0, r.width() - 56, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("VUSK"));
         p.setPen(QPen(Purple, 2));
         p.drawLine(QPointF(54, 37), QPointF(140, 37));
     }},
    {QStringLiteral("images/window-minimize.png"), 23, 23,
     [](QPainter& p, const QRectF& r) {
         windowButtonFrame(p, r);
         p.setPen(lightPen(1.8));
         p.drawLine(QPointF(7, 15), QPointF(16, 15));
     }},
    {QStringLiteral("images/window-maximize.png"), 23, 23,
     [](QPainter& p, const QRectF& r) {
         windowButtonFrame(p, r);
         p.setPen(lightPen(1.5));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(7, 7, 9, 9));
     }},
    {QStringLiteral("images/window-normalize.png"), 23, 23,
     [](QPainter& p, const QRectF& r) {
         windowButtonFrame(p, r);
         p.setPen(lightPen(1.3));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(9, 6, 8, 8));
         // The front window is filled with the frame's own colour and drawn last, so that it hides
         // the corner of the window behind it.
         p.setBrush(QColor(40, 40, 44));
         p.drawRect(QRectF(6, 9, 8, 8));
     }},
    {QStringLiteral("images/window-close.png"), 23, 23,
     [](QPainter& p, const QRectF& r) {
         // Draws its own red frame with the same inset and corner radius as windowButtonFrame, so
         // that the window buttons line up; change both together.
         p.setPen(QPen(QColor(150, 40, 40), 1.0));
         p.setBrush(QColor(170, 30, 30));
         p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
         p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(7.5, 7.5), QPointF(15.5, 15.5));
         p.drawLine(QPointF(15.5, 7.5), QPointF(7.5, 15.5));
     }},
    {QStringLiteral("images/device-connected.png"), 170, 34,
     [](QPainter& p, const QRectF& r) { connectionPlate(p, r, QColor(9, 193, 2)); }},
    {QStringLiteral("images/device-disconnected.png"), 170, 34,
     [](QPainter& p, const QRectF& r) { connectionPlate(p, r, QColor(232, 5, 15)); }},
    {QStringLiteral("images/combobox-dropdown.png"), 16, 16,
     [](QPainter& p, const QRectF&) {
         QPainterPath arrow;
         arrow.moveTo(3.5, 6);
         arrow.lineTo(12.5, 6);
         arrow.lineTo(8, 11);
         arrow.closeSubpath();
         p.setPen(Qt::NoPen);
         p.setBrush(Light);
         p.drawPath(arrow);
     }},
    {QStringLiteral("images/file-button-bg.png"), 70, 48,
     [](QPainter& p, const QRectF& r) {
         // The gradient runs upwards: stop 0 is the bottom edge and 1 the top, so black lies at
         // the bottom.
         QLinearGradient bg(r.bottomLeft(), r.topLeft());
         bg.setColorAt(0, QColor(0, 0, 0));
         bg.setColorAt(0.61, QColor(50, 50, 50));
         bg.setColorAt(0.72, QColor(62, 62, 62));
         bg.setColorAt(1, QColor(90, 90, 90));
         p.fillRect(r, bg);
         // A purple underline marks the menu button apart from the page buttons.
         p.fillRect(QRectF(10, r.height() - 4, r.width() - 20, 2), Purple);
         p.setPen(QPen(QColor(0, 0, 0, 140), 1));
         // A thin dark line down the right edge, half a pixel in, so that it fills the last pixel
         // column.
         p.drawLine(QPointF(r.right() - 0.5, 4), QPointF(r.right() - 0.5, r.height() - 4));
     }},
    // Start panel; the device pictures are drawn at twice their tile size already.
    {QStringLiteral("src/Qrcs/selDevImg/chooseBg2.jpg"), 1024, 768, drawBackground, 1},
    {QStringLiteral("src/Qrcs/selDevImg/chooseBg.jpg"), 1012, 760, drawOlderBackground, 1},
    {QStringLiteral("src/Qrcs/selDevImg/comboBoxBg1.png"), 188, 30,
     [](QPainter& p, const QRectF&) { drawPageButton(p, false); }, 1},
    {QStringLiteral("src/Qrcs/selDevImg/comboBoxBg.png"), 188, 30,
     [](QPainter& p, const QRectF&) { drawPageButton(p, true); }, 1},
    {QStringLiteral("src/Qrcs/selDevImg/TQX110.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         // The values go by position into DeviceLook: body, accent, jack pairs, fins. A change in
         // the order of its fields has to be made in each of these entries too.
         drawDevice(p, {QColor(150, 152, 160), QColor(135, 4, 229), 2, false});
     },
     1},
    {QStringLiteral("src/Qrcs/selDevImg/TQX120.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         drawDevice(p, {QColor(45, 45, 52), QColor(135, 4, 229), 3, false});
     },
     1},
    {QStringLiteral("src/Qrcs/selDevImg/TQX_140S.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         // Four pairs give a spacing of 52, with the jacks at x = 92, 144, 196 and 248.
         drawDevice(p, {QColor(30, 40, 90), QColor(200, 200, 220), 4, true});
     },
     1},
    {QStringLiteral("src/Qrcs/selDevImg/TQX_160.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         drawDevice(p, {QColor(60, 62, 66), QColor(230, 120, 20), 4, true});
     },
     1},
    {QStringLiteral("src/Qrcs/selDevImg/TQX_170_S2.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         drawDevice(p, {QColor(35, 30, 32), QColor(210, 30, 40), 3, true});
     },
     1},
    {QStringLiteral("src/Qrcs/selDevImg/TQZ310.png"), 376, 276,
     [](QPainter& p, const QRectF&) {
         drawDevice(p, {QColor(70, 60, 40), QColor(220, 180, 60), 2, false});
     },
     1},
    // About box.
    {QStringLiteral("images/about-logo.png"), 200, 240,
     [](QPainter& p, const QRectF&) { drawLogo(p, QColor(94, 36, 139), QColor(255, 255, 255)); }, 1},
    {QStringLiteral("images/about-logo-special.png"), 200, 240,
     [](QPainter& p, const QRectF&) { drawLogo(p, QColor(150, 110, 20), QColor(255, 240, 200)); }, 1},
};
