#include "ConfigManger.h"

namespace {
ConfigManger* s_instance = nullptr;
const QString LanguageKey = QStringLiteral("Start/Language");
} // namespace

ConfigManger* ConfigManger::instance(QObject* parent)
{
    if (!s_instance)
        s_instance = new ConfigManger(parent);
    return s_instance;
}

ConfigManger::ConfigManger(QObject* parent)
    : QObject(parent)
    , m_settings(QSettings::NativeFormat, QSettings::UserScope,
                 QStringLiteral("zelmo"), QStringLiteral("vusk"))
{
}

ConfigManger::~ConfigManger()
{
    if (s_instance == this)
        s_instance = nullptr;
}

unsigned ConfigManger::language()
{
    return m_settings.value(LanguageKey, 0).toUInt();
}

void ConfigManger::setLanguage(int language)
{
    m_settings.setValue(LanguageKey, language);
    m_settings.sync();
}

void ConfigManger::setHiddenMode(bool on)
{
    m_hiddenMode = on;
    emit hiddenModeChanged();
}
