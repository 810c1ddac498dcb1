/*
 * Checks how HidWatcher turns device events into connect and remove signals for two groups of
 * products. A name of the form HID#VID_xxxx&PID_xxxx is derived from a HID_ID value or from a
 * device path, matched against the patterns of both groups, and combined with the action to give
 * an event. The static helpers for these steps are tested one by one, then handleDeviceEvent()
 * runs them together and adds a memory of the nodes seen, which removals rely on. The watcher is a
 * single instance for the process, so it is deleted after each test.
 */
#include "device/HidWatcher.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The patterns of the two groups, written out by hand so that match() and eventsFor() are tested
// independently of patterns().
const QStringList I8o12 = {QStringLiteral("VID_2018&PID_0101"), QStringLiteral("VID_2018&PID_0102")};
const QStringList I16o16 = {QStringLiteral("VID_2018&PID_0103")};
// A hidraw node whose sysfs path carries no ids, as under a virtual bus.
const QString PlainNode = QStringLiteral("/sys/devices/virtual/misc/hidraw/hidraw5");
// Builds the path of a USB node. The hid folder put in has the form bus:vendor:product.instance,
// such as 0003:2018:0103.0007, and is the only part of the path that carries the ids.
QString usbNode(const char* hidFolder)
{
    return QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/%1/hidraw/hidraw3")
        .arg(QLatin1String(hidFolder));
}
} // namespace

class TestHidWatcher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void patternsUseLowerCaseHex_data();
    void patternsUseLowerCaseHex();
    void match_data();
    void match();
    void eventsFor_data();
    void eventsFor();
    void nameFromHidId_data();
    void nameFromHidId();
    void nameFromDevPath_data();
    void nameFromDevPath();
    void handleDeviceEvent_data();
    void handleDeviceEvent();
    void oneInstance();
};

// Runs after every test and data row. Deleting the watcher also drops the nodes it remembers,
// which could otherwise name a device in a later row. If there is no instance, deleting null does
// nothing.
void TestHidWatcher::cleanup() { delete HidWatcher::instance(); }

void TestHidWatcher::patternsUseLowerCaseHex_data()
{
    QTest::addColumn<int>("vid");
    QTest::addColumn<QList<int>>("pids");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("12-output") << 0x2018 << QList<int>{0x0101, 0x0102} << I8o12;
    QTest::newRow("16-output") << 0x2018 << QList<int>{0x0103} << I16o16;
    // Ids are padded to four digits and written in lower case, while VID_ and PID_ stay in
    // capitals: 0x00EF becomes PID_00ef.
    QTest::newRow("letters") << 0xABCD << QList<int>{0x00EF} << QStringList{"VID_abcd&PID_00ef"};
}

void TestHidWatcher::patternsUseLowerCaseHex()
{
    QFETCH(int, vid);
    QFETCH(QList<int>, pids);
    QFETCH(QStringList, expected);
    QCOMPARE(HidWatcher::patterns(vid, pids), expected);
}

void TestHidWatcher::match_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("is8o12");
    QTest::addColumn<bool>("is16o16");

    // The tail of a Windows interface path. With it the ids stand in the middle of the name, so a
    // match has to look for the pattern inside the text, not compare the whole.
    const QString iface = QStringLiteral("#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    QTest::newRow("0x0101") << "\\\\?\\HID#VID_2018&PID_0101" + iface << true << false;
    QTest::newRow("0x0102") << "\\\\?\\HID#VID_2018&PID_0102" + iface << true << false;
    QTest::newRow("0x0103") << "\\\\?\\HID#VID_2018&PID_0103" + iface << false << true;
    // Matching is case-sensitive, so the same ids after a lower-case vid_ do not count.
    QTest::newRow("lower-case path") << "\\\\?\\hid#vid_2018&pid_0103" + iface << false << false;
    QTest::newRow("lower-case 0x0101") << "HID#vid_2018&pid_0101" << false << false;
    QTest::newRow("other vendor, same pid") << "HID#VID_1234&PID_0103" << false << false;
    QTest::newRow("vendor off by one") << "HID#VID_2019&PID_0101" << false << false;
    QTest::newRow("other product") << "HID#VID_2018&PID_0104" << false << false;
    QTest::newRow("ids swapped") << "HID#VID_0103&PID_2018" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestHidWatcher::match()
{
    QFETCH(QString, name);
    QFETCH(bool, is8o12);
    QFETCH(bool, is16o16);
    // Each name is tried against both groups, which also shows that a product of one group is not
    // taken for the other.
    QCOMPARE(HidWatcher::match(name, I8o12), is8o12);
    QCOMPARE(HidWatcher::match(name, I16o16), is16o16);
}

void TestHidWatcher::eventsFor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");

    QTest::newRow("add 0x0101") << "add"
                                << "HID#VID_2018&PID_0101" << int(HidWatcher::I8o12Connected);
    QTest::newRow("add 0x0102") << "add"
                                << "HID#VID_2018&PID_0102" << int(HidWatcher::I8o12Connected);
    QTest::newRow("add 0x0103") << "add"
                                << "HID#VID_2018&PID_0103" << int(HidWatcher::I16o16Connected);
    QTest::newRow("remove 0x0102") << "remove"
                                   << "HID#VID_2018&PID_0102" << int(HidWatcher::I8o12Removed);
    QTest::newRow("remove 0x0103") << "remove"
                                   << "HID#VID_2018&PID_0103" << int(HidWatcher::I16o16Removed);
    QTest::newRow("add other vendor") << "add"
                                      << "HID#VID_046d&PID_0103" << int(HidWatcher::NoEvent);
    QTest::newRow("remove other vendor") << "remove"
                                         << "HID#VID_046d&PID_0101" << int(HidWatcher::NoEvent);
    // Only "add" and "remove" count. Other actions are reported for a device that stays in place,
    // so they must give no event even when the ids match.
    QTest::newRow("change") << "change"
                            << "HID#VID_2018&PID_0103" << int(HidWatcher::NoEvent);
    QTest::newRow("bind") << "bind"
                          << "HID#VID_2018&PID_0101" << int(HidWatcher::NoEvent);
    QTest::newRow("add, no name") << "add"
                                  << "" << int(HidWatcher::NoEvent);
}

void TestHidWatcher::eventsFor()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(int(HidWatcher::eventsFor(action, name, I8o12, I16o16)), expected);
}

void TestHidWatcher::nameFromHidId_data()
{
    QTest::addColumn<QString>("hidId");
    QTest::addColumn<QString>("expected");

    // The value has the fields bus, vendor and product. The ids come with eight digits and are cut
    // to four, so 00002018 becomes 2018.
    QTest::newRow("16-output") << "0003:00002018:00000103"
                               << "HID#VID_2018&PID_0103";
    QTest::newRow("12-output") << "0003:00002018:00000101"
                               << "HID#VID_2018&PID_0101";
    QTest::newRow("trailing newline") << "0003:00002018:00000102\n"
                                      << "HID#VID_2018&PID_0102";
    // The hex digits are turned to lower case to agree with patterns(); otherwise the
    // case-sensitive match would miss ids with letters.
    QTest::newRow("letters in lower case") << "0005:0000ABCD:000000EF"
                                           << "HID#VID_abcd&PID_00ef";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two fields") << "0003:00002018"
                                << "";
    QTest::newRow("not hex") << "0003:0000zz18:00000103"
                             << "";
    // 0x12018 does not fit in 16 bits. Cutting it to four digits would give 2018, a different
    // vendor, so the result is empty instead.
    QTest::newRow("vendor too wide") << "0003:00012018:00000103"
                                     << "";
    QTest::newRow("no bus") << ":00002018:00000103"
                            << "";
}

void TestHidWatcher::nameFromHidId()
{
    QFETCH(QString, hidId);
    QFETCH(QString, expected);
    QCOMPARE(HidWatcher::nameFromHidId(hidId), expected);
}

void TestHidWatcher::nameFromDevPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("usb") << usbNode("0003:2018:0103.0007") << "HID#VID_2018&PID_0103";
    // A kernel device path without the leading /sys must work as well. The instance number, here
    // 000A, is not part of the name.
    QTest::newRow("usb, devpath only")
        << "/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/0003:2018:0102.000A/hidraw/hidraw0"
        << "HID#VID_2018&PID_0102";
    QTest::newRow("uhid, letters") << "/sys/devices/virtual/misc/uhid/0005:046D:B01A.0003/hidraw/hidraw3"
                                   << "HID#VID_046d&PID_b01a";
    QTest::newRow("no hid folder") << PlainNode << "";
    // A PCI address also has colons and a dot, but 0000:00:14.0 must not be read as bus, vendor
    // and product. The USB paths above contain the same address in front of the real hid folder.
    QTest::newRow("pci address only") << "/sys/devices/pci0000:00/0000:00:14.0"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestHidWatcher::nameFromDevPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(HidWatcher::nameFromDevPath(path), expected);
}

void TestHidWatcher::handleDeviceEvent_data()
{
    QTest::addColumn<QString>("addedHidId"); // HID_ID of an earlier "add" of the node; empty: none
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sysPath");
    QTest::addColumn<QString>("hidId");
    QTest::addColumn<int>("expected");

    QTest::newRow("add by HID_ID") << ""
                                   << "add" << PlainNode << "0003:00002018:00000101" << int(HidWatcher::I8o12Connected);
    // Without a HID_ID value the ids come from the path.
    QTest::newRow("add by path") << ""
                                 << "add" << usbNode("0003:2018:0103.0001") << "" << int(HidWatcher::I16o16Connected);
    // The node and its hid parent are gone: only what was seen at its arrival names it.
    QTest::newRow("remove, remembered") << "0003:00002018:00000103"
                                        << "remove" << PlainNode << "" << int(HidWatcher::I16o16Removed);
    QTest::newRow("remove, ids in path") << ""
                                         << "remove" << usbNode("0003:2018:0102.0002") << ""
                                         << int(HidWatcher::I8o12Removed);
    QTest::newRow("remove, unknown node") << ""
                                          << "remove" << PlainNode << "" << int(HidWatcher::NoEvent);
    // The node is remembered here too, but its name belongs to neither group, so the removal must
    // stay silent.
    QTest::newRow("remove other vendor") << "0003:0000046D:0000C52B"
                                         << "remove" << PlainNode << "" << int(HidWatcher::NoEvent);
    QTest::newRow("add other vendor") << ""
                                      << "add" << PlainNode << "0003:0000046D:00000103" << int(HidWatcher::NoEvent);
    QTest::newRow("change") << ""
                            << "change" << usbNode("0003:2018:0103.0001") << "0003:00002018:00000103"
                            << int(HidWatcher::NoEvent);
}

void TestHidWatcher::handleDeviceEvent()
{
    QFETCH(QString, addedHidId);
    QFETCH(QString, action);
    QFETCH(QString, sysPath);
    QFETCH(QString, hidId);
    QFETCH(int, expected);

    // Only the vendor is passed in; the product ids of both groups are the watcher's own.
    HidWatcher* watcher = HidWatcher::createInstance(0x2018);
    // The earlier arrival is played before the spies exist, so its signal is not counted. It uses
    // the same path as the event under test, since the path is what links a removal to its
    // arrival.
    if (!addedHidId.isEmpty())
        watcher->handleDeviceEvent("add", sysPath, addedHidId);

    QSignalSpy connected8(watcher, &HidWatcher::i8o12DevConnected);
    QSignalSpy connected16(watcher, &HidWatcher::i16o16DevConnected);
    QSignalSpy removed8(watcher, &HidWatcher::i8o12DevRemoved);
    QSignalSpy removed16(watcher, &HidWatcher::i16o16DevRemoved);
    watcher->handleDeviceEvent(action, sysPath, hidId);

    // The expected value is read as a set of bits, one for each signal, so every row also checks
    // that the other signals stay silent.
    QCOMPARE(connected8.count(), expected & HidWatcher::I8o12Connected ? 1 : 0);
    QCOMPARE(connected16.count(), expected & HidWatcher::I16o16Connected ? 1 : 0);
    QCOMPARE(removed8.count(), expected & HidWatcher::I8o12Removed ? 1 : 0);
    QCOMPARE(removed16.count(), expected & HidWatcher::I16o16Removed ? 1 : 0);

    // A removal is reported once; the node's remembered name goes with it.
    if (action == "remove" && !addedHidId.isEmpty()) {
        // These rows use a path without ids, so a second removal could only be named from memory.
        // The total must stay as it was: 1 for a known product, 0 for the other vendor. The test
        // takes NoEvent to be 0.
        watcher->handleDeviceEvent("remove", sysPath, QString());
        QCOMPARE(removed8.count() + removed16.count(), expected ? 1 : 0);
    }
}

void TestHidWatcher::oneInstance()
{
    QCOMPARE(HidWatcher::instance(), nullptr);
    HidWatcher* watcher = HidWatcher::createInstance(0x2018);
    QVERIFY(watcher);
    // A second call returns the existing watcher even when it asks for another vendor.
    QCOMPARE(HidWatcher::createInstance(0x1234), watcher);
    QCOMPARE(HidWatcher::instance(), watcher);
    // With or without a udev monitor in this environment, the watcher tears down cleanly.
    QCoreApplication::processEvents();
    // Deleting the watcher must clear the static pointer. cleanup() deletes whatever instance()
    // returns, so a stale pointer would be deleted twice.
    delete watcher;
    QCOMPARE(HidWatcher::instance(), nullptr);
}

// The watcher needs an application object for its events, but no display.
QTEST_GUILESS_MAIN(TestHidWatcher)
#include "tst_hidwatcher.moc"
