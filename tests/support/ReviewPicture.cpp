/*
 * Saves pictures of widgets in a review folder next to the test program's own, once their window
 * is on screen. The file is read back and a blank one fails the test.
 */
#include "support/ReviewPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

bool showsSomething(const QImage& image)
{
    if (image.isNull())
        return false;
    // Compares every third pixel of every third row with the corner; a 3 by 3 patch of another
    // colour is sure to be hit.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// A failed QVERIFY returns from this helper only, so callers must check currentTestFailed() before
// going on.
void exposed(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    QCoreApplication::processEvents();
}

void write(const QImage& image, const QString& name)
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../review"));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY2(showsSomething(QImage(path)), qPrintable(path + QStringLiteral(" is blank")));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
}

} // namespace

void ReviewPicture::save(QWidget* widget, const QString& name)
{
    exposed(widget);
    if (!QTest::currentTestFailed())
        write(widget->grab().toImage(), name);
}

void ReviewPicture::saveWith(QWidget* window, QWidget* over, const QString& name)
{
    exposed(window);
    if (QTest::currentTestFailed())
        return;
    QImage image = window->grab().toImage();
    {
        // The scope ends the painter before the image is saved.
        QPainter p(&image);
        // With the window at (100, 100) and `over` at (130, 150) on screen, it is drawn at (30,
        // 50).
        p.drawPixmap(over->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), over->grab());
    }
    write(image, name);
}
