#include "support/ReviewPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

bool showsSomething(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

void saveChecked(QWidget* widget, const QString& name)
{
    QVERIFY(widget);
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    QCoreApplication::processEvents();
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../review"));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(name);
    QVERIFY2(widget->grab().toImage().save(path), qPrintable(path));
    QVERIFY2(showsSomething(QImage(path)), qPrintable(path + QStringLiteral(" is blank")));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
}

} // namespace

void ReviewPicture::save(QWidget* widget, const QString& name)
{
    saveChecked(widget, name);
}
