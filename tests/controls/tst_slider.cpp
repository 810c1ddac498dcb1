#include "controls/Slider.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "support/MouseInput.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

QRect rectOf(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }

// A slider at a fixed size, laid out (a hidden widget gets its first resize on show).
struct Shown
{
    Slider slider;
    Shown(int orientation, bool ticks, QSize size, double min, double max, double value)
    {
        slider.setOrientation(orientation);
        slider.setTicksVisible(ticks);
        slider.setRange(min, max);
        slider.setValue(value);
        slider.resize(size);
        slider.show();
    }
};

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowScale::setRatios(1.0, 1.0, 1.0); }
    void cleanup() { UiClock::setAutomatic(); }

    void geometry_data();
    void geometry();
    void setValueEmitsOnceClampedAndOnlyOnChange();
    void setRangeIsSilentAndRescalesAfterLayout();
    void valueBeforeFirstLayoutLeavesHandleUnplaced();
    void rulerTicks_data();
    void rulerTicks();
    void pressOutsideHandleMovesNothing();
    void dragFollowsPointerAndClampsAtBothEnds();
    void keyGate_data();
    void keyGate();
    void stepAtMaximumEmitsMaximumAgain();
    void pageUpIsOneStep();
    void clockSetBackDoesNotFreezeKeys();
};

// Groove span n = 200 pixels in every row, so that the scale is exact: a vertical
// 206-pixel slider has its span from row 3 (14 / 4) to row 202, a horizontal 204-pixel
// one from column 2 (10 / 4) to column 201.
void TestSlider::geometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QRect>("tickRect");
    QTest::addColumn<QRect>("grooveRect");
    QTest::addColumn<QRect>("handleRect");
    QTest::addColumn<QRect>("firstPage");
    QTest::addColumn<QRect>("secondPage");

    // Ruler from column (40 - 6 - 2 - 14) / 2 = 9, handle 20 x 14 from its last column + 2 = 16;
    // value 50 at scale 0.5: t = 100, p = 202 - 100 + 1 = 103, handle rows 103 - 7 = 96..109,
    // centre row 102 splits the pages.
    QTest::newRow("vertical, ticks, middle")
        << 2 << true << QSize(40, 206) << 100.0 << 50.0 << rectOf(9, 3, 14, 202) << rectOf(21, 3, 29, 202)
        << rectOf(16, 96, 35, 109) << rectOf(21, 3, 29, 101) << rectOf(21, 102, 29, 201);
    // Without a ruler the handle is centred: (40 - 20) / 2 = 10. At the minimum p = 203, the
    // handle's centre (196 + 209) / 2 = 202 is the bottom of the span already.
    QTest::newRow("vertical, no ticks, minimum")
        << 2 << false << QSize(40, 206) << 100.0 << 0.0 << QRect() << rectOf(15, 3, 23, 202) << rectOf(10, 196, 29, 209)
        << rectOf(15, 3, 23, 201) << QRect();
    // At the maximum p = 3, handle rows -4..9, centre (-4 + 9) / 2 = 2 clamped to 3.
    QTest::newRow("vertical, ticks, maximum")
        << 2 << true << QSize(40, 206) << 100.0 << 100.0 << rectOf(9, 3, 14, 202) << rectOf(21, 3, 29, 202)
        << rectOf(16, -4, 35, 9) << QRect() << rectOf(21, 3, 29, 201);
    // Other vertical codes: handle 14 x trunc(1.3 x 14) = 18; groove (16 + 29) / 2 - 4 = 18.
    QTest::newRow("vertical code 3") << 3 << true << QSize(40, 206) << 100.0 << 50.0 << rectOf(9, 3, 14, 202)
                                     << rectOf(18, 3, 26, 202) << rectOf(16, 94, 29, 111) << rectOf(18, 3, 26, 101)
                                     << rectOf(18, 102, 26, 201);
    // Horizontal, range 0..50 (scale 0.25): value 10 at p = 2 + 40 + 1 = 43, handle 13 x 10
    // from column 37 and row trunc(1.0) = 1; groove rows (1 + 10) / 2 - 4 = 1..8; ruler
    // from the handle's last row over 6 rows.
    QTest::newRow("horizontal, ticks") << 1 << true << QSize(204, 30) << 50.0 << 10.0 << rectOf(2, 10, 201, 15)
                                       << rectOf(2, 1, 201, 8) << rectOf(37, 1, 49, 10) << rectOf(2, 1, 42, 8)
                                       << rectOf(43, 1, 200, 8);
    QTest::newRow("horizontal, minimum, no ticks")
        << 1 << false << QSize(204, 30) << 50.0 << 0.0 << QRect() << rectOf(2, 1, 201, 8) << rectOf(-3, 1, 9, 10)
        << rectOf(2, 1, 2, 8) << rectOf(3, 1, 200, 8);
}

void TestSlider::geometry()
{
    QFETCH(int, orientation);
    QFETCH(bool, ticks);
    QFETCH(QSize, size);
    QFETCH(double, maximum);
    QFETCH(double, value);

    Shown s(orientation, ticks, size, 0.0, maximum, value);
    QFETCH(QRect, tickRect);
    QFETCH(QRect, grooveRect);
    QFETCH(QRect, handleRect);
    QFETCH(QRect, firstPage);
    QFETCH(QRect, secondPage);
    if (tickRect.isNull())
        QVERIFY(s.slider.tickRect().isEmpty());
    else
        QCOMPARE(s.slider.tickRect(), tickRect);
    QCOMPARE(s.slider.grooveRect(), grooveRect);
    QCOMPARE(s.slider.handleRect(), handleRect);
    if (firstPage.isNull())
        QVERIFY(s.slider.firstPageRect().isEmpty());
    else
        QCOMPARE(s.slider.firstPageRect(), firstPage);
    if (secondPage.isNull())
        QVERIFY(s.slider.secondPageRect().isEmpty());
    else
        QCOMPARE(s.slider.secondPageRect(), secondPage);
}

void TestSlider::setValueEmitsOnceClampedAndOnlyOnChange()
{
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    QSignalSpy spy(&s.slider, &Slider::valueChanged);
    s.slider.setValue(50);
    QCOMPARE(spy.count(), 0);
    s.slider.setValue(150);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 100.0);
    QCOMPARE(s.slider.value(), 100.0);
    s.slider.setValue(-7);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toDouble(), 0.0);
    QCOMPARE(s.slider.handleRect().top(), 196);
}

void TestSlider::setRangeIsSilentAndRescalesAfterLayout()
{
    Shown s(2, true, QSize(40, 206), 0, 100, 80);
    QSignalSpy spy(&s.slider, &Slider::valueChanged);
    // A range that pulls the value in does so without a signal.
    s.slider.setRange(0, 60);
    QCOMPARE(s.slider.value(), 60.0);
    QCOMPARE(spy.count(), 0);
    // Scale 0.3 per pixel is not exact; take 0..200, one unit per pixel: value 60 at
    // p = 202 - 60 + 1 = 143, handle rows 136..149.
    s.slider.setRange(0, 200);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.slider.pixelScale(), 1.0);
    QCOMPARE(s.slider.handleRect(), rectOf(16, 136, 35, 149));
}

void TestSlider::valueBeforeFirstLayoutLeavesHandleUnplaced()
{
    Slider slider;
    slider.setRange(0, 100);
    slider.setValue(30); // no groove yet: nothing to measure the value against
    QCOMPARE(slider.value(), 30.0);
    QVERIFY(slider.handleRect().isEmpty());
    slider.resize(40, 206);
    slider.show();
    // 30 at scale 0.5: p = 202 - 60 + 1 = 143.
    QCOMPARE(slider.handleRect(), rectOf(16, 136, 35, 149));
}

// The ruler's ticks in a grab: rows of the ruler's columns drawn in its grey, across the
// whole ruler (major) or its right half only (minor).
void TestSlider::rulerTicks_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("majors");
    QTest::addColumn<int>("minors");
    // 0, 25, .., 100: five majors, four minors 5 units (10 pixels) apart in each gap.
    QTest::newRow("25") << 25.0 << 5 << 16;
    // Minors 0.6 units apart at 0.5 units per pixel are too close: majors only.
    QTest::newRow("3: no minors") << 3.0 << 34 << 0;
    // Intervals that would never reach the maximum draw no ruler.
    QTest::newRow("0") << 0.0 << 0 << 0;
    QTest::newRow("negative") << -5.0 << 0 << 0;
    QTest::newRow("NaN") << std::nan("") << 0 << 0;
    QTest::newRow("vanishing") << 1e-12 << 0 << 0;
}

void TestSlider::rulerTicks()
{
    QFETCH(double, interval);
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    s.slider.setTickInterval(interval);
    const QImage image = s.slider.grab().toImage();
    const QRgb grey = qRgb(200, 200, 200);
    const QRect ruler = s.slider.tickRect();
    int majors = 0;
    int minors = 0;
    for (int y = 0; y < image.height(); ++y) {
        int lit = 0;
        for (int x = ruler.left(); x <= ruler.right(); ++x)
            lit += image.pixel(x, y) == grey;
        majors += lit == ruler.width();
        minors += lit > 0 && lit < ruler.width();
    }
    QTEST(majors, "majors");
    QTEST(minors, "minors");
}

void TestSlider::pressOutsideHandleMovesNothing()
{
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    QSignalSpy spy(&s.slider, &Slider::valueChanged);
    // On the groove, well above the handle, and just past its last column.
    for (const QPoint& at : {QPoint(25, 30), QPoint(36, 102), QPoint(25, 95)}) {
        MouseInput::press(&s.slider, at);
        MouseInput::move(&s.slider, at + QPoint(0, -40));
        MouseInput::release(&s.slider, at + QPoint(0, -40));
    }
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.slider.value(), 50.0);
}

void TestSlider::dragFollowsPointerAndClampsAtBothEnds()
{
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    QSignalSpy spy(&s.slider, &Slider::valueChanged);
    // Grab the handle 3 pixels below its centre (25, 102): the offset is kept.
    MouseInput::press(&s.slider, QPoint(30, 105));
    // Centre at row 82: 202 - 82 = 120 pixels above the minimum end, 60.
    MouseInput::move(&s.slider, QPoint(30, 85));
    QCOMPARE(s.slider.value(), 60.0);
    MouseInput::move(&s.slider, QPoint(30, -300));
    QCOMPARE(s.slider.value(), 100.0);
    MouseInput::move(&s.slider, QPoint(30, -320)); // still beyond: nothing new
    MouseInput::move(&s.slider, QPoint(30, 900));
    QCOMPARE(s.slider.value(), 0.0);
    MouseInput::release(&s.slider, QPoint(30, 900));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).at(0).toDouble(), 100.0);
    QCOMPARE(spy.at(2).at(0).toDouble(), 0.0);
    // After the release a move drags nothing.
    MouseInput::move(&s.slider, QPoint(30, 100));
    QCOMPARE(spy.count(), 3);
}

void TestSlider::keyGate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("spacingMs");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected");

    QTest::newRow("Up 100 ms apart") << int(Qt::Key_Up) << 100 << 2 << 51.0;
    QTest::newRow("Up 200 ms apart") << int(Qt::Key_Up) << 200 << 2 << 52.0;
    QTest::newRow("Up 199 ms apart") << int(Qt::Key_Up) << 199 << 3 << 52.0;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 200 << 3 << 53.0;
    QTest::newRow("equal") << int(Qt::Key_Equal) << 250 << 1 << 51.0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 200 << 3 << 47.0;
    QTest::newRow("minus 50 ms apart") << int(Qt::Key_Minus) << 50 << 4 << 49.0;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 300 << 2 << 48.0;
    QTest::newRow("other key") << int(Qt::Key_A) << 300 << 2 << 50.0;
}

void TestSlider::keyGate()
{
    QFETCH(int, key);
    QFETCH(int, spacingMs);
    QFETCH(int, presses);
    QFETCH(double, expected);

    UiClock::setManual(100000);
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(&s.slider, Qt::Key(key));
        UiClock::advance(spacingMs);
    }
    QCOMPARE(s.slider.value(), expected);
}

void TestSlider::stepAtMaximumEmitsMaximumAgain()
{
    UiClock::setManual(0);
    Shown s(2, true, QSize(40, 206), 0, 100, 100);
    QSignalSpy spy(&s.slider, &Slider::valueChanged);
    QTest::keyClick(&s.slider, Qt::Key_Up);
    UiClock::advance(200);
    QTest::keyClick(&s.slider, Qt::Key_Up);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toDouble(), 100.0);
    QCOMPARE(spy.at(1).at(0).toDouble(), 100.0);
}

void TestSlider::pageUpIsOneStep()
{
    UiClock::setManual(0);
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    s.slider.setSingleStep(2.5);
    QTest::keyClick(&s.slider, Qt::Key_PageUp);
    QCOMPARE(s.slider.value(), 52.5);
}

void TestSlider::clockSetBackDoesNotFreezeKeys()
{
    UiClock::setManual(1000000);
    Shown s(2, true, QSize(40, 206), 0, 100, 50);
    QTest::keyClick(&s.slider, Qt::Key_Up);
    QCOMPARE(s.slider.value(), 51.0);
    UiClock::setManual(5000);
    QTest::keyClick(&s.slider, Qt::Key_Up);
    QCOMPARE(s.slider.value(), 52.0);
    // The gate runs from the new reading on.
    UiClock::advance(100);
    QTest::keyClick(&s.slider, Qt::Key_Up);
    QCOMPARE(s.slider.value(), 52.0);
}

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
