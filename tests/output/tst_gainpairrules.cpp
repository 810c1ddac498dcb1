/*
 * Checks the arithmetic behind a left/right pair of volume or delay values and a horizontal level
 * bar. Table rows supply inputs and expected results. Pair edits go through the follow step first
 * and the clamp second, so a linked partner may leave its range in between. The bar checks turn
 * pixels into percent and back at a fixed origin, including a bar without width.
 */
#include "pages/output/GainPairRules.h"

#include <QtTest>

using namespace GainPairRules;

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestGainPairRules : public QObject
{
    Q_OBJECT

private slots:
    // A user edit of one side, then each side clamped to its field's range as the box
    // does before sending.
    void followAndClamp_data()
    {
        // Column names and types must match the QFETCH calls, and each row streams its values in
        // this order. The side travels as int and is cast back before use.
        QTest::addColumn<bool>("delay");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<double>("newLeft");
        QTest::addColumn<double>("newRight");

        QTest::newRow("linked volume follows by the same difference")
            << false << -10.0 << -20.0 << int(Left) << -5.0 << true << -5.0 << -15.0;
        QTest::newRow("linked partner stops at -40 dB")
            << false << -10.0 << -38.0 << int(Left) << -15.0 << true << -15.0 << -40.0;
        // Right rises by 6, from -6 to 0, which would put left at 5, so the clamp brings it back
        // to 0.
        QTest::newRow("linked partner stops at 0 dB")
            << false << -1.0 << -6.0 << int(Right) << 0.0 << true << 0.0 << 0.0;
        QTest::newRow("right side drives the left")
            << false << -12.5 << -20.0 << int(Right) << -22.5 << true << -15.0 << -22.5;
        QTest::newRow("unlinked partner keeps its value")
            << false << -10.0 << -20.0 << int(Left) << -5.0 << false << -5.0 << -20.0;
        QTest::newRow("linked delay follows") << true << 1.0 << 3.5 << int(Left) << 2.0 << true << 2.0 << 4.5;
        // Left moves by 12, so right would reach 15.5 and is cut to 15.
        QTest::newRow("linked delay stops at 15 ms") << true << 1.0 << 3.5 << int(Left) << 13.0 << true << 13.0 << 15.0;
        QTest::newRow("linked delay stops at 0 ms") << true << 4.0 << 1.0 << int(Left) << 2.0 << true << 2.0 << 0.0;
        QTest::newRow("typed value past the range") << true << 1.0 << 3.5 << int(Right) << 20.0 << false << 1.0 << 15.0;
    }

    void followAndClamp()
    {
        QFETCH(bool, delay);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(int, side);
        QFETCH(double, value);
        QFETCH(bool, linked);
        QFETCH(double, newLeft);
        QFETCH(double, newRight);

        const Pair next = follow({left, right}, Side(side), value, linked);
        // Both sides share one clamp, since a pair holds either delays or volumes.
        const auto clamp = delay ? clampDelay : clampVolume;
        QCOMPARE(clamp(next.left), newLeft);
        QCOMPARE(clamp(next.right), newRight);
    }

    void clampTakesNoNaN()
    {
        // NaN compares false with any number, so a plain range check could let it through. The
        // lower end of the range is expected instead.
        QCOMPARE(clampVolume(qQNaN()), -40.0);
        QCOMPARE(clampDelay(qQNaN()), 0.0);
    }

    // The bar of the design size: 122 px from column 29, 53 rows; 1.22 px per percent.
    void percentAt_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("percent");

        QTest::newRow("left edge") << 122 << 29 << 0.0;
        QTest::newRow("left of the bar") << 122 << 3 << 0.0;
        // Column 90 is 61 px from the left edge, and 61 / 1.22 = 50.
        QTest::newRow("middle") << 122 << 90 << 50.0;
        QTest::newRow("right edge") << 122 << 151 << 100.0;
        QTest::newRow("past the right edge") << 122 << 400 << 100.0;
        // With no width there is no scale to divide by, and -1 marks that no percent exists.
        QTest::newRow("bar of no width") << 0 << 29 << -1.0;
    }

    void percentAt()
    {
        QFETCH(int, barWidth);
        QFETCH(int, x);
        QFETCH(double, percent);
        const QRect bar(29, 0, barWidth, 53);
        QCOMPARE(VolumeLevel::percentAt(x, bar, VolumeLevel::scaleFor(barWidth)), percent);
    }

    void dragStartsOnlyInsideAScaledBar_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("starts");

        QTest::newRow("first column") << 122 << QPoint(29, 10) << true;
        // The bar covers columns 29 to 150 and rows 0 to 52, so this is its last pixel. Column 151
        // and row 53 are already outside.
        QTest::newRow("last column") << 122 << QPoint(150, 52) << true;
        QTest::newRow("left of the bar") << 122 << QPoint(28, 10) << false;
        QTest::newRow("right of the bar") << 122 << QPoint(151, 10) << false;
        QTest::newRow("below the bar") << 122 << QPoint(60, 53) << false;
        QTest::newRow("bar of no width") << 0 << QPoint(29, 10) << false;
    }

    void dragStartsOnlyInsideAScaledBar()
    {
        QFETCH(int, barWidth);
        QFETCH(QPoint, pos);
        QFETCH(bool, starts);
        const QRect bar(29, 0, barWidth, 53);
        QCOMPARE(VolumeLevel::startsDrag(pos, bar, VolumeLevel::scaleFor(barWidth)), starts);
    }

    void fillStartsRightOfTheLevel_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("fillLeft");
        QTest::newRow("0 %") << 0.0 << 29;
        QTest::newRow("50 %: 61 px") << 50.0 << 90;
        QTest::newRow("33 %: 40.26 px, truncated") << 33.0 << 69;
        // 29 + 122 = 151, one column past the bar.
        QTest::newRow("100 %: no fill left") << 100.0 << 151;
    }

    void fillStartsRightOfTheLevel()
    {
        QFETCH(double, percent);
        QFETCH(int, fillLeft);
        // The scale is given directly, so this check doesn't depend on scaleFor.
        QCOMPARE(VolumeLevel::fillLeft(QRect(29, 0, 122, 53), percent, 1.22), fillLeft);
    }
};

// No application object is created, so tests here can't rely on one.
QTEST_APPLESS_MAIN(TestGainPairRules)
#include "tst_gainpairrules.moc"
