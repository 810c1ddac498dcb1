/*
 * Turns udev events for hidraw nodes into connect and remove signals for two device families. The
 * constructor starts the monitor and then records the nodes already present; from there a socket
 * notifier calls readMonitor() from the event loop, which passes each event to
 * handleDeviceEvent(). That gives the device a name, matches it against both families' patterns
 * and emits the signals. The map from sysfs path to name links the steps: additions and the first
 * listing fill it, and removals consume it.
 */
#include "device/HidWatcher.h"

#include "device/FamilyLayout.h"

#include <QRegularExpression>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

HidWatcher* s_instance = nullptr;

const QString ActionAdd = QStringLiteral("add");
const QString ActionRemove = QStringLiteral("remove");

// Must format the ids exactly as patterns() does, with four lower-case digits, because match() is
// case-sensitive: ids 0x2018 and 0x010A give HID#VID_2018&PID_010a.
QString deviceName(uint vid, uint pid)
{
    return QStringLiteral("HID#") + QString::asprintf("VID_%04x&PID_%04x", vid, pid);
}

// Parses a hexadecimal USB id; false for anything that is not one.
bool parseId(const QString& text, uint* id)
{
    bool ok = false;
    // Leading zeros are fine, so 00002018 gives 0x2018; a value above 0xFFFF is refused, as it
    // would print with more than four digits.
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return false;
    *id = value;
    return true;
}

// The HID_ID property of a hidraw node's hid parent. Empty when the parent is no longer
// in sysfs, which is usual for a removal.
QString hidIdOf(struct udev_device* dev)
{
    // The node's own property is tried first, then that of its hid parent.
    if (const char* own = udev_device_get_property_value(dev, "HID_ID"))
        return QString::fromLatin1(own);
    // The parent belongs to `dev`; it is not unreferenced here.
    struct udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
    if (!hid)
        return QString();
    const char* id = udev_device_get_property_value(hid, "HID_ID");
    return id ? QString::fromLatin1(id) : QString();
}

// A device's name from its HID_ID property, else from the ids in its sysfs path.
QString nameOf(const QString& hidId, const QString& sysPath)
{
    const QString name = HidWatcher::nameFromHidId(hidId);
    return name.isEmpty() ? HidWatcher::nameFromDevPath(sysPath) : name;
}

} // namespace

// The vendor id counts only for the call that creates the watcher; a later call with another id
// still gets the existing one.
HidWatcher* HidWatcher::createInstance(int vid)
{
    if (!s_instance)
        s_instance = new HidWatcher(vid);
    return s_instance;
}

HidWatcher* HidWatcher::instance() { return s_instance; }

HidWatcher::HidWatcher(int vid)
    : m_i8o12Patterns(patterns(vid, FamilyLayout::i8o12().productIdList()))
    , m_i16o16Patterns(patterns(vid, FamilyLayout::i16o16().productIdList()))
{
    startMonitor();
}

HidWatcher::~HidWatcher()
{
    // Goes first because it watches the monitor's descriptor, which the unref below may close; the
    // udev context is released last.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
    // Cleared so that instance() does not return a dangling pointer and createInstance() can make
    // a new watcher.
    if (s_instance == this)
        s_instance = nullptr;
}

bool HidWatcher::isMonitoring() const { return m_notifier != nullptr; }

QStringList HidWatcher::patterns(int vid, const QList<int>& pids)
{
    QStringList list;
    for (int pid : pids)
        list << QString::asprintf("VID_%04x&PID_%04x", uint(vid), uint(pid));
    return list;
}

bool HidWatcher::match(const QString& name, const QStringList& patterns)
{
    for (const QString& pattern : patterns) {
        if (name.contains(pattern, Qt::CaseSensitive))
            return true;
    }
    return false;
}

HidWatcher::Events HidWatcher::eventsFor(const QString& action, const QString& name, const QStringList& i8o12,
                                         const QStringList& i16o16)
{
    const bool added = action == ActionAdd;
    if (name.isEmpty() || (!added && action != ActionRemove))
        return NoEvent;
    // The families are tested separately, so a name found in both lists sets both flags.
    Events events;
    if (match(name, i8o12))
        events |= added ? I8o12Connected : I8o12Removed;
    if (match(name, i16o16))
        events |= added ? I16o16Connected : I16o16Removed;
    return events;
}

QString HidWatcher::nameFromHidId(const QString& hidId)
{
    const QStringList parts = hidId.trimmed().split(QLatin1Char(':'));
    uint vid = 0;
    uint pid = 0;
    // The first part, the bus, only has to be non-empty; its value is not checked. Any count of
    // parts other than three is refused.
    if (parts.size() != 3 || parts.at(0).isEmpty() || !parseId(parts.at(1), &vid) || !parseId(parts.at(2), &pid))
        return QString();
    return deviceName(vid, pid);
}

QString HidWatcher::nameFromDevPath(const QString& devPath)
{
    // Bus, vendor and product in upper-case hex, then the kernel's instance number.
    static const QRegularExpression hidFolder(
        QStringLiteral("^[0-9A-Fa-f]{4}:([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})\\.[0-9A-Fa-f]+$"));
    const QStringList parts = devPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Searched from the end, so that the folder nearest the hidraw node wins if several parts of
    // the path have this form.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QRegularExpressionMatch m = hidFolder.match(*it);
        uint vid = 0;
        uint pid = 0;
        if (m.hasMatch() && parseId(m.captured(1), &vid) && parseId(m.captured(2), &pid))
            return deviceName(vid, pid);
    }
    return QString();
}

void HidWatcher::handleDeviceEvent(const QString& action, const QString& sysPath, const QString& hidId)
{
    QString name;
    if (action == ActionAdd) {
        name = nameOf(hidId, sysPath);
        // An unnamed device is not stored; its removal then tries the ids and path again.
        if (!name.isEmpty() && !sysPath.isEmpty())
            m_names.insert(sysPath, name);
    } else if (action == ActionRemove) {
        // take() also drops the entry, so the map does not grow with each replug and a later
        // device at the same path cannot inherit the old name.
        name = m_names.take(sysPath);
        if (name.isEmpty())
            name = nameOf(hidId, sysPath);
    } else {
        return;
    }

    // An empty name gives no events, so a device that could not be identified emits nothing.
    const Events events = eventsFor(action, name, m_i8o12Patterns, m_i16o16Patterns);
    if (events & I8o12Connected)
        emit i8o12DevConnected();
    if (events & I8o12Removed)
        emit i8o12DevRemoved();
    if (events & I16o16Connected)
        emit i16o16DevConnected();
    if (events & I16o16Removed)
        emit i16o16DevRemoved();
}

void HidWatcher::startMonitor()
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    // "udev" rather than "kernel" events: they come after the rules ran, so the node's
    // permissions are in place when a device object opens it in reaction.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        // Reset so that the destructor does not unref it twice; m_udev stays and is released
        // there.
        m_monitor = nullptr;
        return;
    }
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return;
    // Set only once everything before it has succeeded, which is why isMonitoring() can test this
    // pointer alone.
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HidWatcher::readMonitor);
    // After receiving is on, so that no device falls between the listing and the monitor.
    rememberPresentDevices();
}

// Fills the map without emitting signals: devices attached before start-up are not announced here,
// but their later removal is recognised.
void HidWatcher::rememberPresentDevices()
{
    struct udev_enumerate* e = udev_enumerate_new(m_udev);
    if (!e)
        return;
    if (udev_enumerate_add_match_subsystem(e, "hidraw") >= 0 && udev_enumerate_scan_devices(e) >= 0) {
        struct udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
        {
            const char* path = udev_list_entry_get_name(entry);
            struct udev_device* dev = path ? udev_device_new_from_syspath(m_udev, path) : nullptr;
            // The node may have vanished since the scan; it is skipped.
            if (!dev)
                continue;
            const QString sysPath = QString::fromLocal8Bit(path);
            const QString name = nameOf(hidIdOf(dev), sysPath);
            // A device that arrives during the listing may also come as an add event; that insert
            // just overwrites the same key.
            if (!name.isEmpty())
                m_names.insert(sysPath, name);
            udev_device_unref(dev);
        }
    }
    // Comes after the loop, as the list entries and their path strings belong to the enumeration.
    udev_enumerate_unref(e);
}

void HidWatcher::readMonitor()
{
    // The monitor socket does not block: drain every queued event.
    while (struct udev_device* dev = udev_monitor_receive_device(m_monitor)) {
        const char* action = udev_device_get_action(dev);
        const char* path = udev_device_get_syspath(dev);
        // Strings are copied into QString here, before the unref below frees the device that owns
        // them.
        if (action && path)
            handleDeviceEvent(QString::fromLatin1(action), QString::fromLocal8Bit(path), hidIdOf(dev));
        udev_device_unref(dev);
    }
}
