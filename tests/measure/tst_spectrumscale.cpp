/*
 * Checks the pure arithmetic between frequencies, decibels, bars, sweep points and pixels, with no
 * widget or device involved. Most tests take their rows from a matching _data() slot, and most
 * expected values refer to the one 1000 x 300 scale that wide() builds afresh on each call. Other
 * sizes are used where a plot is too small to hold its bars, and for the check that the mappings
 * undo each other. A change to the default margins therefore shifts most of the tables.
 */
#include "pages/measure/SpectrumScale.h"

#include <QtTest>

#include <cmath>

namespace {

// A 1000 x 300 plot at the design margins: left 50, right 990, top 5, bottom 280, the
// axis shifted left by 300. So 1 Hz lies at 50 - 300 = -250 and 20 kHz at the right
// edge; one decibel is 276 / 101 pixels.
SpectrumScale wide() { return SpectrumScale({1000, 300}, SpectrumScale::Margins()); }
// Rows 5 to 280 inclusive make 276 pixels, shared by the 101 whole levels from -100 to 0 dB, about
// 2.73 pixels each.
constexpr double DbPixels = 276.0 / 101.0;

} // namespace

// The analyser plot's arithmetic, by tables worked out from the margins.
class TestSpectrumScale : public QObject
{
    Q_OBJECT

private slots:
    void frequencyToX_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("x");
        QTest::newRow("1 Hz at left - offset") << 1.0 << -250.0;
        QTest::newRow("20 kHz at the right edge") << 20000.0 << 990.0;
        // The axis is logarithmic: sqrt(20000), about 141.4 Hz, is halfway between 1 Hz and 20
        // kHz, so x is (-250 + 990) / 2 = 370.
        QTest::newRow("the geometric middle") << std::sqrt(20000.0) << 370.0;
    }

    void frequencyToX()
    {
        QFETCH(double, frequency);
        QFETCH(double, x);
        QVERIFY2(std::fabs(wide().x(frequency) - x) < 1e-9, qPrintable(QString::number(wide().x(frequency))));
        // The way back is exponential, so the allowed error grows with the frequency instead of
        // being a fixed number of hertz.
        QVERIFY(std::fabs(wide().frequency(x) - frequency) < 1e-9 * frequency);
    }

    void decibelToY_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("y");
        QTest::newRow("-100 dB on the bottom") << -100.0 << 280.0;
        QTest::newRow("-50 dB") << -50.0 << 280.0 - 50 * DbPixels;
        // About 6.7, not the top edge at 5: 0 dB is 100 steps above the bottom, and the height
        // holds 101.
        QTest::newRow("0 dB") << 0.0 << 280.0 - 100 * DbPixels;
    }

    void decibelToY()
    {
        QFETCH(double, dB);
        QFETCH(double, y);
        QVERIFY(std::fabs(wide().y(dB) - y) < 1e-9);
        QVERIFY(std::fabs(wide().dB(y) - dB) < 1e-9);
    }

    // Each mapping undoes the other, on small, odd and degenerate plots too.
    void mappingsInvert_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design") << QSize(1000, 300);
        QTest::newRow("odd") << QSize(777, 131);
        QTest::newRow("60 x 40") << QSize(60, 40);
        // The mappings must stay finite and invertible even with no area to draw in, so a plot
        // that has not been given a size yet can still be asked.
        QTest::newRow("empty") << QSize(0, 0);
    }

    void mappingsInvert()
    {
        QFETCH(QSize, size);
        const SpectrumScale s(size, SpectrumScale::Margins());
        for (double f : {20.0, 31.5, 1000.0, 12345.0, 20000.0}) {
            QVERIFY(std::isfinite(s.x(f)));
            QVERIFY2(std::fabs(s.frequency(s.x(f)) - f) < 1e-9 * f, qPrintable(QString::number(f)));
        }
        // -300 lies left of the 1 Hz point at -250, so on the design plot it stands for a
        // frequency below 1 Hz, which must still map back.
        for (double x : {-300.0, 0.0, 55.5, 990.0})
            QVERIFY(std::fabs(s.x(s.frequency(x)) - x) < 1e-9);
        for (double dB : {-100.0, -60.0, -0.5, 0.0}) {
            QVERIFY(std::isfinite(s.y(dB)));
            QVERIFY(std::fabs(s.dB(s.y(dB)) - dB) < 1e-9);
        }
    }

    // 941 pixels from left to right hold 64 bars of 14 pixels, each 13 wide.
    void bars_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("first") << 0 << QRect(50, 5, 13, 276);
        QTest::newRow("second") << 1 << QRect(64, 5, 13, 276);
        // 50 + 63 x 14 = 932. The whole-pixel width leaves the columns from 946 to 990 without a
        // bar.
        QTest::newRow("last") << 63 << QRect(932, 5, 13, 276);
    }

    void bars()
    {
        QFETCH(int, index);
        QFETCH(QRect, rect);
        QCOMPARE(wide().barWidth(), 14);
        QCOMPARE(wide().bar(index), rect);
        // Half of the 14-pixel step, not of the 13 pixels drawn.
        QCOMPARE(wide().barCentre(index), rect.left() + 7.0);
    }

    // The bar under the mouse: the margins belong to the nearest bar.
    void barAt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("bar");
        QTest::newRow("left of everything") << QSize(1000, 300) << -20 << 0;
        QTest::newRow("left margin") << QSize(1000, 300) << 49 << 0;
        QTest::newRow("first pixel") << QSize(1000, 300) << 50 << 0;
        // (63 - 50) / 14 truncates to 0, so the one-pixel gap after a bar still belongs to it; x =
        // 64 gives exactly 1.
        QTest::newRow("end of bar 0") << QSize(1000, 300) << 63 << 0;
        QTest::newRow("start of bar 1") << QSize(1000, 300) << 64 << 1;
        QTest::newRow("bar 63") << QSize(1000, 300) << 932 << 63;
        // (990 - 50) / 14 would be 67, so the index is held at the last bar.
        QTest::newRow("past the bars") << QSize(1000, 300) << 990 << 63;
        QTest::newRow("far right") << QSize(1000, 300) << 5000 << 63;
        // With a bar width of 0 there is nothing to divide by, and the answer has to be bar 0.
        QTest::newRow("60 wide: no bar width") << QSize(60, 40) << 30 << 0;
        QTest::newRow("30 wide: right of left") << QSize(30, 40) << 25 << 0;
    }

    void barAt()
    {
        QFETCH(QSize, size);
        QFETCH(int, x);
        QFETCH(int, bar);
        QCOMPARE(SpectrumScale(size, SpectrumScale::Margins()).barAt(x), bar);
    }

    void narrowPlotHasNoBarWidth()
    {
        // Fewer pixels than 64 bars give a width of 0, never a negative one, even when the right
        // edge falls left of the left edge.
        QCOMPARE(SpectrumScale({60, 40}, SpectrumScale::Margins()).barWidth(), 0);
        QCOMPARE(SpectrumScale({30, 40}, SpectrumScale::Margins()).barWidth(), 0);
        QCOMPARE(SpectrumScale({0, 0}, SpectrumScale::Margins()).barWidth(), 0);
    }

    // W = 941 / 400 = 2.3525; point i at 50 + W i + W / 2, truncated.
    void sweepPositions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("x");
        QTest::newRow("0") << 0 << 51;
        // 50 + 470.5 + 1.18 = 521.68, cut to 521; rounding would give 522.
        QTest::newRow("200") << 200 << 521;
        QTest::newRow("399") << 399 << 989;
    }

    void sweepPositions()
    {
        QFETCH(int, index);
        QFETCH(int, x);
        QCOMPARE(wide().sweepX(index), x);
    }

    void axisTexts_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("20") << 20.0 << 0 << "20HZ";
        QTest::newRow("500") << 500.0 << 0 << "500HZ";
        // 1000 itself already takes the larger unit, and the number is divided by 1000 before the
        // decimals are applied.
        QTest::newRow("1000") << 1000.0 << 0 << "1KHZ";
        QTest::newRow("3000") << 3000.0 << 0 << "3KHZ";
        QTest::newRow("20000") << 20000.0 << 0 << "20KHZ";
        QTest::newRow("read-out below 1 kHz") << 62.54 << 1 << "62.5HZ";
        // 1234.5 / 1000 = 1.2345, shown with one decimal as 1.2.
        QTest::newRow("read-out above 1 kHz") << 1234.5 << 1 << "1.2KHZ";
    }

    void axisTexts()
    {
        QFETCH(double, frequency);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(SpectrumScale::frequencyText(frequency, decimals), text);
    }

    void decibelTexts()
    {
        QCOMPARE(SpectrumScale::decibelText(-100), QStringLiteral("-100dB"));
        QCOMPARE(SpectrumScale::decibelText(-50), QStringLiteral("-50dB"));
        QCOMPARE(SpectrumScale::decibelText(0), QStringLiteral("0dB"));
    }
};

// QTEST_MAIN supplies main(). The moc include after it is needed because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(TestSpectrumScale)
#include "tst_spectrumscale.moc"
