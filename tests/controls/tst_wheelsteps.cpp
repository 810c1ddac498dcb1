/*
 * Feeds wheel deltas to WheelSteps::notches() and compares the whole steps it returns, one table
 * row per run; 120 units of delta make one step.
 */
#include "controls/WheelSteps.h"

#include <QtTest>

class TestWheelSteps : public QObject
{
    Q_OBJECT

private slots:
    // Whole notches toward zero: what is left of a notch is no step.
    void notches_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("steps");
        QTest::newRow("one notch up") << 120 << 1;
        QTest::newRow("one notch down") << -120 << -1;
        QTest::newRow("half a notch") << 60 << 0;
        QTest::newRow("half a notch down") << -60 << 0;
        QTest::newRow("two and a half notches") << 300 << 2;
        // -300 / 120 is -2.5 and gives -2; rounding down would give -3.
        QTest::newRow("two and a half notches down") << -300 << -2;
    }
    void notches()
    {
        QFETCH(int, delta);
        QFETCH(int, steps);
        QCOMPARE(WheelSteps::notches(delta), steps);
    }
};

QTEST_MAIN(TestWheelSteps)
#include "tst_wheelsteps.moc"
