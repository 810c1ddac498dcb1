#include "device/BandNumbers.h"

#include <QtTest>

#include <cmath>

// The codes a band record carries. Family codes worked out by hand from
// Q = 0.70710677 + 0.013 x family: (Q - 0.70710677) / 0.013 to the nearest whole number.
class TestBandNumbers : public QObject
{
    Q_OBJECT

private slots:
    // What the device keeps is single precision: each family written must read back as itself.
    void familyQ_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<double>("q");
        QTest::newRow("Butterworth") << 0 << 0.70710677;
        QTest::newRow("Bessel") << 1 << 0.72010677;
        QTest::newRow("Linkwitz") << 2 << 0.73310677;
    }
    void familyQ()
    {
        QFETCH(int, family);
        QFETCH(double, q);
        QCOMPARE(BandNumbers::qForFamily(family), q);
        QCOMPARE(BandNumbers::familyForQ(q), family);
        QCOMPARE(BandNumbers::familyForQ(double(float(q))), family);
    }

    // A Q from a file or a device need not be one of the codes: it reads as the nearest.
    void familyForQ_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("family");
        QTest::newRow("0.7 below the first code") << 0.7 << 0;
        QTest::newRow("0.5 far below the base") << 0.5 << 0;
        QTest::newRow("0.4 steps") << 0.70710677 + 0.013 * 0.4 << 0;
        QTest::newRow("0.6 steps") << 0.70710677 + 0.013 * 0.6 << 1;
        QTest::newRow("0.714: 0.53 steps") << 0.714 << 1;
        QTest::newRow("0.7200: 0.99 steps") << 0.7200 << 1;
        QTest::newRow("0.7300: 1.76 steps") << 0.7300 << 2;
        QTest::newRow("2.6 steps rounds to 3, held at 2") << 0.70710677 + 0.013 * 2.6 << 2;
        QTest::newRow("Q of a peaking band") << 3.0 << 2;
        QTest::newRow("not a number") << double(NAN) << 0;
        QTest::newRow("infinity") << double(INFINITY) << 0;
    }
    void familyForQ()
    {
        QFETCH(double, q);
        QFETCH(int, family);
        QCOMPARE(BandNumbers::familyForQ(q), family);
    }

    void allPassTypes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("allPass");
        QTest::newRow("PEAK 0") << 0 << false;
        QTest::newRow("APF1 9") << 9 << true;
        QTest::newRow("APF2 8") << 8 << true;
        QTest::newRow("high-pass 3") << 3 << false;
        QTest::newRow("low-pass 4") << 4 << false;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("10") << 10 << false;
    }
    void allPassTypes()
    {
        QFETCH(int, code);
        QFETCH(bool, allPass);
        QCOMPARE(BandNumbers::isAllPassType(code), allPass);
    }
};

QTEST_GUILESS_MAIN(TestBandNumbers)
#include "tst_bandnumbers.moc"
