/*
 * Checks how HidPort opens, closes, reads descriptors and writes, with FakeHidBackend in place of
 * real devices. Each test attaches vendor and product ids to the backend, opens ports, and
 * compares the state of the port with what the backend recorded: open attempts, open transports
 * and writes. The rule behind many of the tests is that one port at most may be open in the whole
 * program, which anyPortOpen() reports. Because that flag, the backend and the time scale are
 * shared by the process, init() sets up the last two for each test and cleanup() restores them and
 * checks that the flag is clear.
 */
#include "device/HidPort.h"
#include "device/Timing.h"
#include "support/device/FakeHidBackend.h"
#include "support/device/TestTiming.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace {
constexpr int Vendor = 0x2018;
}

class TestHidPort : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFirstAnsweringProductId_data();
    void opensFirstAnsweringProductId();
    void secondOpenFailsWithoutTryingDevices();
    void closeLetsAnotherPortOpen();
    void closingAClosedPortKeepsAnotherOpen();
    void openingAnOpenPortAgainKeepsOneHandle();
    void destroyingAnOpenPortClosesIt();
    void stringDescriptorTrimmedAtZero_data();
    void stringDescriptorTrimmedAtZero();
    void stringDescriptorsEachFromTheirOwn();
    void stringDescriptorFailureGivesEmptyText();
    void closedPortRefusesIo();
    void writeHandsOverTheWholeBuffer();

private:
    std::optional<TimingScope> m_timing;
    std::unique_ptr<FakeHidBackend> m_backend;
};

// Qt Test calls this before every test function and again for every data row, so attached devices,
// attempts and writes never carry over from one row to the next.
void TestHidPort::init()
{
    m_timing.emplace(0.01, Timing::limitScale()); // 200 ms retry delay -> 2 ms
    m_backend = std::make_unique<FakeHidBackend>();
}

void TestHidPort::cleanup()
{
    // Torn down before the check, so that a failed check leaves the next test the
    // program's backend and intervals.
    const bool portLeftOpen = HidPort::anyPortOpen();
    m_backend.reset();
    m_timing.reset();
    QVERIFY2(!portLeftOpen, "a test left a port open");
}

void TestHidPort::opensFirstAnsweringProductId_data()
{
    QTest::addColumn<int>("attachedVid");
    QTest::addColumn<QList<int>>("attached");
    QTest::addColumn<QList<int>>("pids");
    // An expected product id of 0 means that no device may be opened; pid() of a closed port is 0
    // as well, so one column serves both checks.
    QTest::addColumn<int>("expectedPid");
    QTest::addColumn<QList<int>>("expectedAttempts"); // product ids asked for, in order

    QTest::newRow("12-out list, only 0x0102 attached")
        << Vendor << QList<int>{0x0102} << QList<int>{0x0101, 0x0102} << 0x0102 << QList<int>{0x0101, 0x0102};
    // With both devices attached the search stops at the first that answers, so 0x0102 must not
    // even be asked for.
    QTest::newRow("12-out list, both attached: first wins")
        << Vendor << QList<int>{0x0101, 0x0102} << QList<int>{0x0101, 0x0102} << 0x0101 << QList<int>{0x0101};
    QTest::newRow("16-out list") << Vendor << QList<int>{0x0101, 0x0103} << QList<int>{0x0103} << 0x0103
                                 << QList<int>{0x0103};
    // One round over the whole list, without waiting; the caller retries.
    QTest::newRow("nothing attached: one round")
        << Vendor << QList<int>{} << QList<int>{0x0101, 0x0102} << 0 << QList<int>{0x0101, 0x0102};
    // The device has the right product id under another vendor, so the id is asked for once and
    // the open fails.
    QTest::newRow("same ids, other vendor")
        << 0x1234 << QList<int>{0x0103} << QList<int>{0x0103} << 0 << QList<int>{0x0103};
}

void TestHidPort::opensFirstAnsweringProductId()
{
    QFETCH(int, attachedVid);
    QFETCH(QList<int>, attached);
    QFETCH(QList<int>, pids);
    QFETCH(int, expectedPid);
    QFETCH(QList<int>, expectedAttempts);

    for (int pid : attached)
        m_backend->attach(attachedVid, pid);

    HidPort port;
    port.open(Vendor, pids);

    QCOMPARE(port.isOpen(), expectedPid != 0);
    QCOMPARE(port.pid(), expectedPid);
    QCOMPARE(HidPort::anyPortOpen(), expectedPid != 0);
    QCOMPARE(m_backend->openTransports(), expectedPid != 0 ? 1 : 0);
    if (expectedPid)
        QCOMPARE(port.vid(), Vendor);

    QList<int> asked;
    // Attempts are pairs of vendor and product id. The vendor is checked for each, and the product
    // ids are kept in order, since the order of the list is the order of preference.
    for (const auto& ids : m_backend->attempts()) {
        QCOMPARE(ids.first, Vendor);
        asked << ids.second;
    }
    QCOMPARE(asked, expectedAttempts);
    port.close();
}

void TestHidPort::secondOpenFailsWithoutTryingDevices()
{
    m_backend->attach(Vendor, 0x0101);
    // The second device is attached and free, so only the port that is already open can make the
    // second open fail.
    m_backend->attach(Vendor, 0x0103);
    HidPort first;
    first.open(Vendor, {0x0101});
    QVERIFY(first.isOpen());
    // Forgets the attempt made by the first port, so that the count below covers the second one
    // alone.
    m_backend->clearAttempts();

    // While any port is open every open fails after its three rounds, and never
    // reaches a device.
    HidPort second;
    second.open(Vendor, {0x0103});
    QVERIFY(!second.isOpen());
    QCOMPARE(second.pid(), 0);
    QCOMPARE(m_backend->attemptCount(), 0);

    // The failed open must not have disturbed the open port.
    QVERIFY(first.isOpen());
    QCOMPARE(first.pid(), 0x0101);
    QVERIFY(HidPort::anyPortOpen());
    QCOMPARE(m_backend->openTransports(), 1);
    first.close();
}

void TestHidPort::closeLetsAnotherPortOpen()
{
    m_backend->attach(Vendor, 0x0101);
    m_backend->attach(Vendor, 0x0103);
    HidPort first;
    first.open(Vendor, {0x0101});
    QVERIFY(first.isOpen());

    // Closing has to undo everything that open() set: the product id, the program-wide flag and
    // the backend's transport. Any one left behind would show here or in the second open.
    first.close();
    QVERIFY(!first.isOpen());
    QCOMPARE(first.pid(), 0);
    QVERIFY(!HidPort::anyPortOpen());
    QCOMPARE(m_backend->openTransports(), 0);

    HidPort second;
    second.open(Vendor, {0x0103});
    QVERIFY(second.isOpen());
    QCOMPARE(second.pid(), 0x0103);
    second.close();
}

void TestHidPort::closingAClosedPortKeepsAnotherOpen()
{
    m_backend->attach(Vendor, 0x0103);
    HidPort open;
    open.open(Vendor, {0x0103});
    QVERIFY(open.isOpen());

    HidPort neverOpened;
    // Neither closing a port that was never opened nor destroying it may touch the flag, which
    // belongs to the port named open.
    neverOpened.close();
    {
        HidPort destroyedClosed;
    }

    // Only the port holding the handle may clear the program-wide flag.
    QVERIFY(HidPort::anyPortOpen());
    m_backend->attach(Vendor, 0x0101);
    // Tries the flag in practice: the device for this port is attached, so a flag cleared by
    // mistake would let it open.
    HidPort third;
    third.open(Vendor, {0x0101});
    QVERIFY(!third.isOpen());
    open.close();
}

void TestHidPort::openingAnOpenPortAgainKeepsOneHandle()
{
    m_backend->attach(Vendor, 0x0101);
    m_backend->attach(Vendor, 0x0103);
    HidPort port;
    port.open(Vendor, {0x0101});
    QVERIFY(port.isOpen());

    // A port is not blocked by its own hold on the flag. It gives up the old handle and takes the
    // new device, so the transport count stays at 1 and a single close() is enough afterwards.
    port.open(Vendor, {0x0103});
    QVERIFY(port.isOpen());
    QCOMPARE(port.pid(), 0x0103);
    QCOMPARE(m_backend->openTransports(), 1);

    port.close();
    QVERIFY(!HidPort::anyPortOpen());
}

void TestHidPort::destroyingAnOpenPortClosesIt()
{
    m_backend->attach(Vendor, 0x0102);
    {
        // The inner scope holds the only reference, so the port is destroyed at its closing brace
        // without a call to close().
        auto port = std::make_shared<HidPort>();
        port->open(Vendor, {0x0101, 0x0102});
        QVERIFY(port->isOpen());
        QCOMPARE(m_backend->openTransports(), 1);
    }
    QVERIFY(!HidPort::anyPortOpen());
    QCOMPARE(m_backend->openTransports(), 0);
}

void TestHidPort::stringDescriptorTrimmedAtZero_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QString>("expected");

    QTest::newRow("5 chars") << "ABCDE"
                             << "ABCDE";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("non-Latin") << QString::fromUtf8("音频处理器") << QString::fromUtf8("音频处理器");
    // The buffer holds 256 wide characters, the last one being the terminator.
    QTest::newRow("255 chars") << QString(255, 'x') << QString(255, 'x');
    // 300 characters are cut to 255, which leaves the last of the 256 places for the terminating
    // zero.
    QTest::newRow("longer than the buffer") << QString(300, 'y') << QString(255, 'y');
}

void TestHidPort::stringDescriptorTrimmedAtZero()
{
    QFETCH(QString, descriptor);
    QFETCH(QString, expected);

    m_backend->attach(Vendor, 0x0103);
    // The arguments are manufacturer, product and serial number; only the product text varies
    // here.
    m_backend->setStrings(QString(), descriptor, QString());
    HidPort port;
    port.open(Vendor, {0x0103});
    QVERIFY(port.isOpen());
    QCOMPARE(port.productString(), expected);
    port.close();
}

void TestHidPort::stringDescriptorsEachFromTheirOwn()
{
    m_backend->attach(Vendor, 0x0101);
    // Three different texts, so that a getter reading the wrong descriptor is noticed.
    m_backend->setStrings("Maker", "DSP 8x12", "SN0042");
    HidPort port;
    port.open(Vendor, {0x0101});
    QCOMPARE(port.manufacturerString(), QString("Maker"));
    QCOMPARE(port.productString(), QString("DSP 8x12"));
    QCOMPARE(port.serialNumberString(), QString("SN0042"));
    port.close();
    // After closing, the getters must return empty texts, not those read while the port was open.
    QCOMPARE(port.manufacturerString(), QString());
    QCOMPARE(port.productString(), QString());
    QCOMPARE(port.serialNumberString(), QString());
}

void TestHidPort::stringDescriptorFailureGivesEmptyText()
{
    m_backend->attach(Vendor, 0x0101);
    m_backend->setStrings("Maker", "DSP", "1");
    // Set before the open: unreadable descriptors must not keep the port from opening, they only
    // leave the texts empty.
    m_backend->setStringsFail(true);
    HidPort port;
    port.open(Vendor, {0x0101});
    QVERIFY(port.isOpen());
    QCOMPARE(port.manufacturerString(), QString());
    QCOMPARE(port.productString(), QString());
    QCOMPARE(port.serialNumberString(), QString());
    port.close();
}

void TestHidPort::closedPortRefusesIo()
{
    unsigned char buf[64] = {};
    HidPort never;
    // A port that was never opened and one that was closed again must behave alike: -1 from each
    // call, and nothing passed on to the backend.
    QCOMPARE(never.write(buf, 64), -1);
    QCOMPARE(never.read(buf, 64), -1);
    QCOMPARE(never.readTimeout(buf, 64), -1);
    QCOMPARE(never.errorString(), QString());

    m_backend->attach(Vendor, 0x0101);
    HidPort closed;
    closed.open(Vendor, {0x0101});
    QVERIFY(closed.isOpen());
    closed.close();
    QCOMPARE(closed.write(buf, 64), -1);
    QCOMPARE(closed.read(buf, 64), -1);
    QCOMPARE(closed.readTimeout(buf, 64), -1);
    QVERIFY(m_backend->writes().isEmpty());
}

void TestHidPort::writeHandsOverTheWholeBuffer()
{
    m_backend->attach(Vendor, 0x0101);
    HidPort port;
    port.open(Vendor, {0x0101});
    // Each byte holds its own index, so a lost or shifted byte would show. Byte 0 is 0 and must be
    // handed over like the others.
    unsigned char report[65];
    for (int i = 0; i < 65; ++i)
        report[i] = uchar(i);
    QCOMPARE(port.write(report, 65), 65);
    QCOMPARE(m_backend->writes().size(), 1);
    QCOMPARE(m_backend->writes().first(), QByteArray(reinterpret_cast<const char*>(report), 65));
    // A negative length is refused before the backend is reached, so its record still holds the
    // one write.
    QCOMPARE(port.write(report, -1), -1);
    QCOMPARE(m_backend->writes().size(), 1);
    port.close();
}

QTEST_GUILESS_MAIN(TestHidPort)
#include "tst_hidport.moc"
