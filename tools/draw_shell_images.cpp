// Paints the main window's and title bar's pictures into resources/images/.
// Not part of the build; run it after changing a picture and commit the PNG files:
//   g++ -std=c++17 -fPIC tools/draw_shell_images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw_shell_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_shell_images resources/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor Purple(135, 4, 229);
const QColor Light(215, 215, 220);

// Renders one picture and writes it to `dir`. `paint` gets a rectangle of w by h at the origin and
// works in those units, whatever the pixel size of the file. Returns false if the file can't be
// written, for instance because `dir` doesn't exist: it is not created here.
bool save(const QString& dir, const QString& name, int w, int h, const std::function<void(QPainter&, QRectF)>& paint)
{
    // Drawn at twice the size the widgets show, so scaling up by the window ratio stays sharp.
    QImage image(w * 2, h * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so whatever `paint` leaves untouched would
    // otherwise be garbage.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        paint(p, QRectF(0, 0, w, h));
    }
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QPen lightPen(qreal width) { return QPen(Light, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void windowButtonFrame(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(110, 110, 115), 1.0));
    p.setBrush(QColor(40, 40, 44));
    // The inset of 1 keeps the whole outline inside the picture, as half of its width falls
    // outside the rectangle.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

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
    // The gradient reaches further than the 5.5 ellipse, so the rim sits at 5.5 / 7 = 0.79, about
    // halfway from the lamp colour to the darkest stop.
    QRadialGradient glow(c, 7);
    glow.setColorAt(0, lamp.lighter(160));
    glow.setColorAt(0.6, lamp);
    glow.setColorAt(1, lamp.darker(250));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 5.5, 5.5);
}

} // namespace

int main(int argc, char* argv[])
{
    // Needed before the logo's text can be drawn, since Qt's fonts depend on the application
    // object.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    // Each save() runs even after an earlier one failed, so one run reports every file that could
    // not be written.
    bool ok = true;

    ok &= save(dir, QStringLiteral("title-logo.png"), 176, 48, [](QPainter& p, QRectF r) {
        // A sound wave running into a stylised "V".
        QPainterPath wave;
        wave.moveTo(14, 24);
        // One and a half periods over 32 units, fading from 9 to a fifth of that. At x = 19 the
        // sine is about 0.995 and the fade 0.875, so y is about 16.2; the minus sign lifts the
        // crest because y grows downwards. At x = 46 the sine is back at zero, so the wave ends on
        // the centre line at 24.
        for (int x = 14; x <= 46; ++x)
            wave.lineTo(x, 24 - 9 * std::sin((x - 14) / 32.0 * 6.2832 * 1.5) * (1 - (x - 14) / 40.0));
        p.setPen(QPen(Purple.lighter(130), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(24);
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        p.setPen(Light);
        p.drawText(QRectF(52, 0, r.width() - 56, r.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VUSK"));
        p.setPen(QPen(Purple, 2));
        // Fixed end points, not measured from the text: a different font behind "Sans" changes the
        // letters' width but not this line.
        p.drawLine(QPointF(54, 37), QPointF(140, 37));
    });
    ok &= save(dir, QStringLiteral("window-minimize.png"), 23, 23, [](QPainter& p, QRectF r) {
        windowButtonFrame(p, r);
        p.setPen(lightPen(1.8));
        p.drawLine(QPointF(7, 15), QPointF(16, 15));
    });
    ok &= save(dir, QStringLiteral("window-maximize.png"), 23, 23, [](QPainter& p, QRectF r) {
        windowButtonFrame(p, r);
        p.setPen(lightPen(1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7, 7, 9, 9));
    });
    ok &= save(dir, QStringLiteral("window-normalize.png"), 23, 23, [](QPainter& p, QRectF r) {
        windowButtonFrame(p, r);
        p.setPen(lightPen(1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 6, 8, 8));
        // Filled with the button's own face colour, so that the front square hides the back one's
        // outline where they overlap, from 9 to 14 both ways. The back square must be drawn first.
        p.setBrush(QColor(40, 40, 44));
        p.drawRect(QRectF(6, 9, 8, 8));
    });
    // Draws its own frame with the geometry of windowButtonFrame(), whose colours are fixed.
    ok &= save(dir, QStringLiteral("window-close.png"), 23, 23, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(150, 40, 40), 1.0));
        p.setBrush(QColor(170, 30, 30));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 7.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 7.5), QPointF(7.5, 15.5));
    });
    ok &= save(dir, QStringLiteral("device-connected.png"), 170, 34, [](QPainter& p, QRectF r) {
        connectionPlate(p, r, QColor(9, 193, 2));
    });
    ok &= save(dir, QStringLiteral("device-disconnected.png"), 170, 34, [](QPainter& p, QRectF r) {
        connectionPlate(p, r, QColor(232, 5, 15));
    });
    // The arrow uses fixed coordinates for a 16 by 16 picture and ignores the rectangle, so a
    // change of size means new points.
    ok &= save(dir, QStringLiteral("combobox-dropdown.png"), 16, 16, [](QPainter& p, QRectF) {
        QPainterPath arrow;
        arrow.moveTo(3.5, 6);
        arrow.lineTo(12.5, 6);
        arrow.lineTo(8, 11);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Light);
        p.drawPath(arrow);
    });
    ok &= save(dir, QStringLiteral("file-button-bg.png"), 70, 48, [](QPainter& p, QRectF r) {
        // Runs from bottom to top, so stop 0 is the bottom edge: stop 0.61 lies at y = 48 - 29.3,
        // about 18.7.
        QLinearGradient bg(r.bottomLeft(), r.topLeft());
        bg.setColorAt(0, QColor(0, 0, 0));
        bg.setColorAt(0.61, QColor(50, 50, 50));
        bg.setColorAt(0.72, QColor(62, 62, 62));
        bg.setColorAt(1, QColor(90, 90, 90));
        p.fillRect(r, bg);
        // A purple underline marks the menu button apart from the page buttons.
        p.fillRect(QRectF(10, r.height() - 4, r.width() - 20, 2), Purple);
        p.setPen(QPen(QColor(0, 0, 0, 140), 1));
        // Half a unit in from the edge, so the line of width 1 exactly covers the last column, 69
        // to 70.
        p.drawLine(QPointF(r.right() - 0.5, 4), QPointF(r.right() - 0.5, r.height() - 4));
    });
    return ok ? 0 : 1;
}
