/*
 * Keeps the settings that outlive a run in a QSettings store and the run-time flags in plain
 * members, and runs the karaoke import and export flows. Setters of stored values use write() or
 * their own setValue() and sync() pair; getters use readInt() or readBool(), which build the key
 * with keyName() and fall back to the key table's default. The language has its own reading,
 * without the range step. One object is shared: instance() creates it and hands it to
 * PageSettings, so pages can work through the base class.
 */
#include "shell/ConfigManger.h"

#include "device/DataManager.h"
#include "device/FirmwareUpgrader.h"
#include "device/KtvFile.h"
#include "device/UserNotifier.h"

namespace {

ConfigManger* s_instance = nullptr;

const QString KtvFilter = QStringLiteral("KTV Config Files (*.ktvcfg)");
const QString KtvStartDir = QStringLiteral("./");

} // namespace

ConfigManger* ConfigManger::instance(QObject* parent)
{
    // parent counts only in the call that creates the object. Once the destructor has cleared
    // s_instance, the next call builds a new one.
    if (!s_instance) {
        s_instance = new ConfigManger(parent);
        PageSettings::provide(s_instance);
    }
    return s_instance;
}

ConfigManger::ConfigManger(QObject* parent)
    : PageSettings(parent)
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zelmo"), QStringLiteral("vusk"))
{
    // With the hidden mode on, a firmware file of a foreign name is offered with a
    // question instead of being refused.
    FirmwareUpgrader::setHiddenModeSource([this] { return m_hiddenMode; });
}

ConfigManger::~ConfigManger()
{
    // The function installed by the constructor captures this, so it has to be withdrawn before
    // the object is gone.
    FirmwareUpgrader::setHiddenModeSource(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
}

void ConfigManger::write(Setting setting, int ch, const QVariant& value)
{
    m_settings.setValue(keyName(setting, ch), value);
    m_settings.sync();
}

int ConfigManger::readInt(Setting setting, int ch)
{
    bool ok = false;
    const Key& row = key(setting);
    // Text that is no number, such as "abc", leaves ok false and gives the default; only a
    // converted number reaches bounded().
    const int value = m_settings.value(keyName(setting, ch), row.defaultValue).toInt(&ok);
    return ok ? bounded(setting, value) : row.defaultValue;
}

bool ConfigManger::readBool(Setting setting, int ch)
{
    const bool fallback = key(setting).defaultValue != 0;
    const QVariant value = m_settings.value(keyName(setting, ch), fallback);
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    // The store hands text back after a restart; QVariant would take any text but "0"
    // and "false" for true.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    // Any other text, for instance "yes", is taken for neither state and reads as the key's
    // default.
    return fallback;
}

unsigned ConfigManger::language()
{
    // Every value is kept (see the key table); a negative number reads as its unsigned
    // image, as it does before the store is written back.
    const QVariant value = m_settings.value(keyName(Language), key(Language).defaultValue);
    bool ok = false;
    // The text "-1" fails here, is then read as the int -1 and returned as 4294967295; text that
    // neither conversion accepts gives the default.
    const unsigned asUnsigned = value.toUInt(&ok);
    if (ok)
        return asUnsigned;
    const int asInt = value.toInt(&ok);
    return unsigned(ok ? asInt : key(Language).defaultValue);
}

void ConfigManger::setLanguage(int language) { write(Language, 0, language); }

unsigned ConfigManger::eqType()
{
    const int type = readInt(EQType);
    handEQType(type);
    return unsigned(type);
}

void ConfigManger::setEQType(int type)
{
    // The mode is handed on between setValue() and sync(), so a receiver that reads the setting
    // back already finds the new type.
    m_settings.setValue(keyName(EQType), type);
    handEQType(type);
    m_settings.sync();
}

int ConfigManger::delayGroup(int ch) { return readInt(DelayGroup, ch); }

void ConfigManger::setDelayGroup(int ch, int group) { write(DelayGroup, ch, group); }

bool ConfigManger::xLinkOn(int ch) { return readBool(XLinkOn, ch); }

void ConfigManger::setXLinkOn(int ch, bool on) { write(XLinkOn, ch, on); }

int ConfigManger::xLinkGroup(int ch) { return readInt(XLinkGroup, ch); }

void ConfigManger::setXLinkGroup(int ch, int group) { write(XLinkGroup, ch, group); }

bool ConfigManger::eqLinkOn(int ch) { return readBool(EQLinkOn, ch); }

void ConfigManger::setEQLinkOn(int ch, bool on) { write(EQLinkOn, ch, on); }

int ConfigManger::eqLinkGroup(int ch) { return readInt(EQLinkGroup, ch); }

void ConfigManger::setEQLinkGroup(int ch, int group) { write(EQLinkGroup, ch, group); }

QList<bool> ConfigManger::curveVisible()
{
    QList<bool> visible;
    for (int i = 0; i < CurveCount; ++i)
        visible << readBool(CurveVisible, i);
    return visible;
}

void ConfigManger::setCurveVisible(const QList<bool>& visible)
{
    // One sync() covers the whole list. A list shorter than CurveCount leaves the remaining keys
    // as they were.
    for (int i = 0; i < visible.size(); ++i)
        m_settings.setValue(keyName(CurveVisible, i), visible.at(i));
    m_settings.sync();
}

void ConfigManger::setHiddenMode(bool on)
{
    m_hiddenMode = on;
    emit hiddenModeChanged();
}

void ConfigManger::setDelayLink(int pair, bool linked)
{
    // The test must come before the cast: size_t(-1) would index far outside the array. A pair out
    // of range changes nothing and signals nothing.
    if (pair < 0 || pair >= DelayLinkPairs)
        return;
    m_delayLinks[size_t(pair)] = linked;
    emit delayLinkChanged();
}

bool ConfigManger::isDelayLinked(int pair) const
{
    return pair >= 0 && pair < DelayLinkPairs && m_delayLinks[size_t(pair)];
}

// Both flows need a device object, which the program builds before any menu shows.
void ConfigManger::exportKTV()
{
    DataManager* dm = DataManager::instance();
    if (!dm || dm->ktvBlock().isEmpty())
        return;
    UserNotifier* user = UserNotifier::current();
    const QString chosen = user->chooseSaveFile(tr("Save File"), KtvFilter, KtvStartDir);
    if (chosen.isEmpty())
        return;
    // The block is fetched again, so the file gets the values held once the dialog has closed, not
    // those tested above.
    if (KtvFile::write(KtvFile::withSuffix(chosen), dm->ktvBlock()))
        user->showNotice(tr("Export KTV param finished!"));
    else
        user->showNotice(tr("The file cannot be opened for writing"));
}

void ConfigManger::importKTV()
{
    DataManager* dm = DataManager::instance();
    if (!dm || dm->ktvBlock().isEmpty())
        return;
    UserNotifier* user = UserNotifier::current();
    const QString path = user->chooseFile(tr("Open File"), KtvFilter, KtvStartDir);
    if (path.isEmpty())
        return;
    const KtvFile::Contents file = KtvFile::read(path);
    // Each fault returns from this switch, so the device is reached only with a file that read
    // without one.
    switch (file.fault) {
    case KtvFile::CannotOpen: user->showNotice(tr("The file cannot be opened for reading")); return;
    case KtvFile::BadMagic:
    case KtvFile::NotFinite:
        user->showNotice(tr("File verification failed: It may not be a valid structure file or the file is damaged"));
        return;
    case KtvFile::Short: user->showNotice(tr("The data reading failed. The file may be damaged")); return;
    case KtvFile::NoFault: break;
    }
    // The dialog runs the event loop: the device may have gone meanwhile.
    if (!dm->isConnected() || !dm->applyKtvBlock(file.block)) {
        user->showNotice(tr("Import KTV param failed!"));
        return;
    }
    user->showNotice(tr("Import KTV param finished!"));
}
