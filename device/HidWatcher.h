#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
struct udev;
struct udev_monitor;

// Hot-plug watch for the maker's devices: one signal per family and event. The bus is
// watched through a udev monitor on the hidraw subsystem; each event's device is given a
// name of the form "HID#VID_2018&PID_0103" and matched against the family patterns
// "VID_%04x&PID_%04x", so the matching rules stay those of a Windows interface path
// (case-sensitive, hexadecimal digits in lower case). Without udev (a container, a
// sandbox without netlink) the watcher simply stays silent.
class HidWatcher : public QObject
{
    Q_OBJECT

public:
    enum Event {
        NoEvent = 0,
        I8o12Connected = 0x1,
        I16o16Connected = 0x2,
        I8o12Removed = 0x4,
        I16o16Removed = 0x8,
    };
    Q_DECLARE_FLAGS(Events, Event)

    // The one watcher of the program, created at start-up; later calls return it unchanged.
    static HidWatcher* createInstance(int vid);
    static HidWatcher* instance();
    ~HidWatcher() override;

    // Whether a udev monitor is delivering events.
    bool isMonitoring() const;

    // "VID_%04x&PID_%04x" for the vendor and each product id, in order.
    static QStringList patterns(int vid, const QList<int>& pids);
    // Whether `name` contains one of `patterns` (case-sensitive).
    static bool match(const QString& name, const QStringList& patterns);
    // The signals an "add" or "remove" of the device `name` gives; any other action none.
    static Events eventsFor(const QString& action, const QString& name, const QStringList& i8o12,
                            const QStringList& i16o16);
    // Device name from a hid device's HID_ID property ("0003:00002018:00000103"), or
    // empty when the text is not one.
    static QString nameFromHidId(const QString& hidId);
    // Device name from a hidraw node's sysfs path, whose hid device folder is named
    // bus:vendor:product.instance ("0003:2018:0103.0004"); empty when there is none.
    static QString nameFromDevPath(const QString& devPath);

    // One udev event, without udev: names the device from `hidId` or its path, remembers
    // the name of an added node so that its removal is recognised after the node and its
    // properties are gone, and emits the matching signals.
    void handleDeviceEvent(const QString& action, const QString& sysPath, const QString& hidId);

signals:
    void i8o12DevConnected();
    void i16o16DevConnected();
    void i8o12DevRemoved();
    void i16o16DevRemoved();

private:
    explicit HidWatcher(int vid);
    void startMonitor();
    void rememberPresentDevices();
    void readMonitor();

    QStringList m_i8o12Patterns;
    QStringList m_i16o16Patterns;
    QHash<QString, QString> m_names; // sysfs path of a hidraw node -> device name
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(HidWatcher::Events)
