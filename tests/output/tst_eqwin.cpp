#include "CmdCodes.h"
#include "DSPDevice.h"
#include "DataManager.h"
#include "DeviceRig.h"
#include "EqAxis.h"
#include "EqChannelCurve.h"
#include "OutputChannel.h"
#include "SysManager.h"
#include "UiClock.h"
#include "eqwin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

constexpr int ViewWidth = 1000; // 919 plot columns
constexpr int ViewHeight = 350; // 0 dB line 155 px from the top, 40 px per 5 dB

// Payload of a band command: i32 channel, i32 band, 8 reserved, f32 enable, frequency,
// gain, Q, type.
constexpr int PayloadBand = 4;
constexpr int PayloadFreq = 20;
constexpr int PayloadGain = 24;

} // namespace

// The response view on the 16-output family's simulated device.
class TestEqWin : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;
    DataManager* facade = nullptr;
    std::unique_ptr<eqwin> view;

    DSPDevice* dev() const { return rig->device(); }

    // The widget pixel that maps onto the centre of a band's handle.
    QPoint handleCentre(int band) const
    {
        const QPoint c = view->selectedCurve()->handleRect(band).center();
        const EqAxis* axis = EqAxis::instance();
        return QPoint(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
    }

    QList<SimDevice::Packet> bandPackets(CmdCode code = Cmd::CmdSetEqBand) const
    {
        QList<SimDevice::Packet> out;
        for (const SimDevice::Packet& p : rig->sim.packets())
            if (p.valid && p.code == code)
                out << p;
        return out;
    }

    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    void press(const QPoint& at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void move(const QPoint& at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void release(const QPoint& at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

private slots:
    void initTestCase()
    {
        DeviceRig::setUpProgram();
        SysManager::hRatio = SysManager::vRatio = SysManager::fontRatio = 1.0;
        rig = std::make_unique<DeviceRig>(0x0103);
        rig->createDevices();
        facade = new DataManager;
        QVERIFY(rig->waitLoaded());
        UiClock::setManual(100000);
    }

    void init()
    {
        view = std::make_unique<eqwin>();
        view->resize(ViewWidth, ViewHeight);
        view->applyCurveVisibility(QList<bool>{true});
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(DeviceRig::drain(dev()));
        rig->sim.clearPackets();
    }

    void cleanup() { view.reset(); }

    void cleanupTestCase()
    {
        delete facade;
        rig.reset();
    }

    // With the mouse grabbed the pointer can leave the view far to the right: the band
    // goes to 20000 Hz, not to a wrapped-around integer.
    void dragFarRightSends20000()
    {
        dev()->setEQParam(0, 12, 400, 0.0, 2.0, 1, false);
        view->syncDisplay();
        view->repaint();
        const QPoint at = handleCentre(12);
        press(at);
        QCOMPARE(view->heldBand(), 12);
        UiClock::advance(1000);
        move(QPoint(1 << 24, at.y()));
        release(QPoint(1 << 24, at.y()));
        QVERIFY(DeviceRig::drain(dev()));

        const QList<SimDevice::Packet> sent = bandPackets();
        QCOMPARE(sent.size(), 2); // the first move of the burst and the release
        for (const SimDevice::Packet& p : sent) {
            QCOMPARE(SimDevice::wordAt(p.payload, PayloadBand), 12u);
            QCOMPARE(p.payload.mid(PayloadFreq, 4), QByteArray::fromHex("00409c46"));
        }
        QCOMPARE(dev()->eqFreq(0, 12), 20000);
    }
};

QTEST_MAIN(TestEqWin)
#include "tst_eqwin.moc"
