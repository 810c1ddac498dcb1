#include "device/DSPDevice.h"
#include "device/HidPort.h"
#include "device/UserNotifier.h"
#include "support/device/DeviceRig.h"
#include "support/device/FakeHidBackend.h"
#include "support/device/ScopedHidBackend.h"

#include <QtTest>

// What the device tests' own scoped helpers leave behind when they go: nothing that a
// later test would run into.
class TestDeviceRig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DeviceRig::setUpProgram(); }

    // An action that waited for a busy queue in vain (its test failed first) goes with
    // its rig: the next rig's traffic does not run it.
    void waitingActionGoesWithItsRig()
    {
        int ran = 0;
        {
            DeviceRig first(0x0103);
            first.createDevices();
            QVERIFY(first.waitLoaded());
            QVERIFY(DeviceRig::drain(first.device()));
            first.whenInFlight([&ran] { ++ran; });
        }
        DeviceRig second(0x0103);
        second.createDevices();
        QVERIFY(second.waitLoaded());
        second.device()->setChnDelay(1, 1.0);
        QVERIFY(DeviceRig::drain(second.device()));
        QCOMPARE(ran, 0);
    }

    // A backend put in front of another gives the port seam back to it, and a rig's
    // simulated device gives it back to hidapi.
    void backendsGiveTheSeamBack()
    {
        HidBackend* const hidapi = HidPort::backend();
        {
            DeviceRig rig(0x0103);
            QCOMPARE(HidPort::backend(), &rig.sim);
            {
                FakeHidBackend fake;
                QCOMPARE(HidPort::backend(), &fake);
                {
                    SimDevice other(0x0101);
                    const ScopedHidBackend inFront(other);
                    QCOMPARE(HidPort::backend(), &other);
                }
                QCOMPARE(HidPort::backend(), &fake);
            }
            QCOMPARE(HidPort::backend(), &rig.sim);
        }
        QCOMPARE(HidPort::backend(), hidapi);
    }

    // A scripted user gives the notices back to the one it stood in for.
    void scriptedUserGivesTheNoticesBack()
    {
        UserNotifier* const before = UserNotifier::current();
        {
            DeviceRig rig(0x0103);
            QCOMPARE(UserNotifier::current(), &rig.user);
            {
                ScriptedUser inner;
                QCOMPARE(UserNotifier::current(), &inner);
            }
            QCOMPARE(UserNotifier::current(), &rig.user);
        }
        QCOMPARE(UserNotifier::current(), before);
    }
};

QTEST_MAIN(TestDeviceRig)
#include "tst_devicerig.moc"
