#include "controls/Knob.h"
#include "controls/WindowScale.h"
#include "support/MouseInput.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// 101 x 101: centre (49, 49), outer radius 50, inner radius 45.
struct Shown
{
    Knob knob;
    Shown(double min, double max, double step)
    {
        knob.setRange(min, max);
        knob.setSingleStep(step);
        knob.resize(101, 101);
        knob.show();
    }
    // A point at `degrees` counter-clockwise from 3 o'clock, 40 pixels out.
    QPoint at(double degrees) const
    {
        const double r = degrees / 57.29577950560105;
        return knob.centre() + QPoint(qRound(40 * std::cos(r)), -qRound(40 * std::sin(r)));
    }
};

} // namespace

class TestKnob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowScale::setRatios(1.0, 1.0, 1.0); }

    void layout();
    void pressTakesValueOfAngle_data();
    void pressTakesValueOfAngle();
    void dragMarksEveryFourthMoveForSending();
    void crossingDeadZoneIsIgnored_data();
    void crossingDeadZoneIsIgnored();
    void entersDeadZoneFromTheMinimumSide();
    void pressOnCentreKeepsValue();
    void emptyRangeHasNoAngleAndPaintsOnlyTheDisc();
    void nonFiniteValuesAreIgnored();
    void setRangeClampsAndReports();
};

void TestKnob::layout()
{
    Shown s(0, 270, 1);
    QCOMPARE(s.knob.centre(), QPoint(49, 49));
    QCOMPARE(s.knob.outerRadius(), 50);
    QCOMPARE(s.knob.innerRadius(), 45);
}

// Pixel offsets from the centre (right, down) and the value a press there gives.
// Positions: angle x gives 225 - x (+ 360 when negative); (225, 270] gives 0 and
// (270, 315) gives 270.
void TestKnob::pressTakesValueOfAngle_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("expected");

    QTest::newRow("0 deg") << 0.0 << 270.0 << 1.0 << QPoint(40, 0) << 225.0;
    QTest::newRow("45 deg") << 0.0 << 270.0 << 1.0 << QPoint(40, -40) << 180.0;
    QTest::newRow("90 deg") << 0.0 << 270.0 << 1.0 << QPoint(0, -40) << 135.0;
    QTest::newRow("180 deg") << 0.0 << 270.0 << 1.0 << QPoint(-40, 0) << 45.0;
    QTest::newRow("225.7 deg snaps to minimum") << 0.0 << 270.0 << 1.0 << QPoint(-40, 41) << 0.0;
    QTest::newRow("268.6 deg snaps to minimum") << 0.0 << 270.0 << 1.0 << QPoint(-1, 40) << 0.0;
    QTest::newRow("271.4 deg snaps to maximum") << 0.0 << 270.0 << 1.0 << QPoint(1, 40) << 270.0;
    QTest::newRow("314.3 deg snaps to maximum") << 0.0 << 270.0 << 1.0 << QPoint(40, 41) << 270.0;
    QTest::newRow("315 deg") << 0.0 << 270.0 << 1.0 << QPoint(40, 40) << 270.0;
    // 10 + 135 x 90 / 270 = 55, 55 / 7 = 7.86 -> 8 steps: 56.
    QTest::newRow("whole steps") << 10.0 << 100.0 << 7.0 << QPoint(0, -40) << 56.0;
    // 3 + 45 = 48 -> 5 steps of 10 counted from 0, not from the minimum: 50.
    QTest::newRow("steps counted from 0") << 3.0 << 93.0 << 10.0 << QPoint(0, -40) << 50.0;
    // 95 / 10 = 9.5 rounds away from zero to 100, clamped to the maximum.
    QTest::newRow("step clamped") << 0.0 << 95.0 << 10.0 << QPoint(1, 40) << 95.0;
    QTest::newRow("step of 0 takes the raw value") << 0.0 << 540.0 << 0.0 << QPoint(40, 0) << 450.0;
}

void TestKnob::pressTakesValueOfAngle()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(QPoint, offset);
    QFETCH(double, expected);

    Shown s(min, max, step);
    MouseInput::press(&s.knob, s.knob.centre() + offset);
    QCOMPARE(s.knob.value(), expected);
    MouseInput::release(&s.knob, s.knob.centre() + offset);
    QCOMPARE(s.knob.value(), expected);
    QCOMPARE(s.knob.pointerAngle(), 270 * (expected - min) / (max - min));
}

void TestKnob::dragMarksEveryFourthMoveForSending()
{
    Shown s(0, 270, 1);
    MouseInput::press(&s.knob, s.at(90));
    QCOMPARE(s.knob.value(), 135.0);
    QSignalSpy spy(&s.knob, &Knob::valueChanged);
    for (double a : {85, 80, 75, 70, 65})
        MouseInput::move(&s.knob, s.at(a));
    QCOMPARE(spy.count(), 5);
    QList<bool> sends;
    for (const auto& args : spy)
        sends << args.at(1).toBool();
    QCOMPARE(sends, (QList<bool>{true, false, false, false, true}));
    QVERIFY(spy.last().at(0).toDouble() > 150);
    // The release carries isSend again, for whatever the pointer ends on.
    MouseInput::release(&s.knob, s.at(60));
    QCOMPARE(spy.count(), 6);
    QCOMPARE(spy.last().at(1).toBool(), true);
}

// A drag up to the maximum that overshoots into the dead zone's left half: neither the
// move there nor the release there may swap the maximum for the minimum.
void TestKnob::crossingDeadZoneIsIgnored_data()
{
    QTest::addColumn<bool>("releaseInZone");
    QTest::newRow("released in the zone") << true;
    QTest::newRow("released after moving back") << false;
}

void TestKnob::crossingDeadZoneIsIgnored()
{
    QFETCH(bool, releaseInZone);
    Shown s(20, 20000, 1);
    MouseInput::press(&s.knob, s.at(0));
    for (double a : {340, 320, 300}) // 300 lies in the zone's right half: the maximum
        MouseInput::move(&s.knob, s.at(a));
    QCOMPARE(s.knob.value(), 20000.0);
    QSignalSpy spy(&s.knob, &Knob::valueChanged);
    MouseInput::move(&s.knob, s.at(260)); // the left half: the minimum end
    QCOMPARE(s.knob.value(), 20000.0);
    if (releaseInZone) {
        MouseInput::release(&s.knob, s.at(260));
    } else {
        MouseInput::move(&s.knob, s.at(300));
        MouseInput::release(&s.knob, s.at(300));
    }
    QCOMPARE(s.knob.value(), 20000.0);
    QCOMPARE(spy.count(), 0);
}

void TestKnob::entersDeadZoneFromTheMinimumSide()
{
    Shown s(0, 270, 1);
    MouseInput::press(&s.knob, s.at(200)); // 25
    MouseInput::move(&s.knob, s.at(215));  // 10
    MouseInput::move(&s.knob, s.at(250));  // in the zone's left half
    QCOMPARE(s.knob.value(), 0.0);
    MouseInput::release(&s.knob, s.at(250));
    QCOMPARE(s.knob.value(), 0.0);
}

void TestKnob::pressOnCentreKeepsValue()
{
    Shown s(0, 270, 1);
    s.knob.setValue(100);
    QSignalSpy spy(&s.knob, &Knob::valueChanged);
    MouseInput::press(&s.knob, s.knob.centre());
    MouseInput::release(&s.knob, s.knob.centre());
    QCOMPARE(s.knob.value(), 100.0);
    QCOMPARE(spy.count(), 0);
}

void TestKnob::emptyRangeHasNoAngleAndPaintsOnlyTheDisc()
{
    Shown empty(0, 0, 1);
    empty.knob.applyValue(5);
    QCOMPARE(empty.knob.value(), 0.0);
    QCOMPARE(empty.knob.pointerAngle(), 0.0);

    Shown ranged(0, 10, 1);
    // The top of the arc circle: track grey on a ranged knob, the disc on an empty one.
    const QPoint top = ranged.knob.centre() - QPoint(0, ranged.knob.innerRadius());
    const QColor disc(185, 186, 190);
    QCOMPARE(empty.knob.grab().toImage().pixelColor(top), disc);
    QCOMPARE(ranged.knob.grab().toImage().pixelColor(top), QColor(133, 133, 133));
    // At the maximum the value arc covers it.
    ranged.knob.setValue(10);
    QCOMPARE(ranged.knob.grab().toImage().pixelColor(top), QColor(142, 36, 234));
}

void TestKnob::nonFiniteValuesAreIgnored()
{
    Shown s(0, 270, 1);
    s.knob.setValue(100);
    QSignalSpy spy(&s.knob, &Knob::valueChanged);
    s.knob.setValue(std::nan(""));
    s.knob.setValue(std::numeric_limits<double>::infinity());
    s.knob.setRange(0, std::numeric_limits<double>::infinity());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.knob.value(), 100.0);
    QCOMPARE(s.knob.maximum(), 270.0);
}

void TestKnob::setRangeClampsAndReports()
{
    Knob knob;
    QSignalSpy spy(&knob, &Knob::valueChanged);
    knob.setRange(20, 20000);
    QCOMPARE(spy.count(), 1); // 0 was below the new minimum
    QCOMPARE(spy.last().at(0).toDouble(), 20.0);
    QCOMPARE(spy.last().at(1).toBool(), true);
    knob.setValue(1000);
    knob.setRange(20, 5000); // value inside: silent
    QCOMPARE(spy.count(), 2);
    // A maximum below the minimum: both become the minimum, reported every time.
    knob.setRange(300, 100);
    knob.setRange(300, 100);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(knob.maximum(), 300.0);
    QCOMPARE(knob.value(), 300.0);
}

QTEST_MAIN(TestKnob)
#include "tst_knob.moc"
