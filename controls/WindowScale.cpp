/*
 * Holds the ratios and the shared font as process-wide statics, next to a single object that emits
 * ratioChanged(). setRatios() stores all three ratios before it signals, so a slot reads a
 * matching set.
 */
#include "controls/WindowScale.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// Empty until setAppFont(), so no QFont is built during static initialisation.
std::unique_ptr<QFont> s_appFont;

} // namespace

double WindowScale::s_hRatio = 1.0;
double WindowScale::s_vRatio = 1.0;
double WindowScale::s_fontRatio = 1.0;

WindowScale* WindowScale::instance()
{
    // Owned by the application object where there is one, so it goes before Qt does.
    static WindowScale* s_instance = nullptr;
    if (!s_instance) {
        s_instance = new WindowScale(QCoreApplication::instance());
        // Clears the pointer when the application deletes the object, so a later call makes a new
        // one instead of returning a dangling pointer.
        QObject::connect(s_instance, &QObject::destroyed, [] { s_instance = nullptr; });
    }
    return s_instance;
}

void WindowScale::setRatios(double h, double v, double font)
{
    if (h == s_hRatio && v == s_vRatio && font == s_fontRatio)
        return;
    s_hRatio = h;
    s_vRatio = v;
    s_fontRatio = font;
    emit instance()->ratioChanged();
}

QFont WindowScale::appFont() { return s_appFont ? *s_appFont : QFont(); }

void WindowScale::setAppFont(const QFont& font) { s_appFont = std::make_unique<QFont>(font); }

void WindowScale::clearAppFont() { s_appFont.reset(); }

QString WindowScale::readStyleSheets(const QStringList& files)
{
    QString sheet;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = file.readAll();
        const int end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        sheet += QString::fromUtf8(text);
    }
    return sheet;
}
