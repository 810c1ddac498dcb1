/*
 * Runs the EqControlRules functions against tables of arguments and expected results. A slot with
 * a matching _data function runs once per row of that table, and its QFETCH calls must repeat the
 * column names and types declared there. The rules are called as plain functions with no device or
 * page behind them, and the slots share no state, so none depends on another having run first.
 */
#include "device/BandNumbers.h"
#include "pages/output/EqControlRules.h"

#include <QtTest>

#include <cmath>

using namespace EqControlRules;

// Makes the enum known to Qt's meta-type system, so that addColumn and QFETCH can carry it as a
// column type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(EqControlRules::CrossoverMode)

class TestEqControlRules : public QObject
{
    Q_OBJECT

private slots:
    void typeItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::newRow("PEAK") << 0 << 0;
        // Items 1 and 2 map to 9 and 8, in falling order, so the mapping cannot be a fixed offset.
        QTest::newRow("APF1") << 1 << 9;
        QTest::newRow("APF2") << 2 << 8;
    }
    void typeItems()
    {
        QFETCH(int, item);
        QFETCH(int, code);
        // Checks both directions, so the two functions must stay exact inverses for these items.
        QCOMPARE(typeCodeForItem(item), code);
        QCOMPARE(itemForTypeCode(code), item);
        QCOMPARE(BandNumbers::isAllPassType(code), item != 0);
    }

    void typeCodesWithoutItem()
    {
        // Includes 7 and 10, the direct neighbours of the two all-pass codes.
        for (int code : {1, 3, 4, 5, 7, 10, -1})
            QCOMPARE(itemForTypeCode(code), -1);
        QCOMPARE(typeCodeForItem(-1), -1);
        QCOMPARE(typeCodeForItem(3), -1);
    }

    void bandSwitch_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("shownGain");
        QTest::addColumn<int>("state");
        QTest::newRow("off at 0 dB") << false << 0.0 << 2;
        QTest::newRow("off at 6 dB") << false << 6.0 << 2;
        QTest::newRow("on at 0 dB") << true << 0.0 << 0;
        // The limit lies at 0.1 dB in size for both signs: 0.09 still counts as no gain (state 0),
        // 0.1 already as gain (state 1).
        QTest::newRow("on at 0.09") << true << 0.09 << 0;
        QTest::newRow("on at -0.09") << true << -0.09 << 0;
        QTest::newRow("on at 0.1") << true << 0.1 << 1;
        QTest::newRow("on at -0.1") << true << -0.1 << 1;
        QTest::newRow("on at -12") << true << -12.0 << 1;
    }
    void bandSwitch()
    {
        QFETCH(bool, on);
        QFETCH(double, shownGain);
        QFETCH(int, state);
        QCOMPARE(bandSwitchState(on, shownGain), state);
    }

    // Button positions: "6" 0, "12" 1, "18" 2, ... "48" 7.
    void slopeButtons_data()
    {
        QTest::addColumn<double>("slope");
        QTest::addColumn<int>("button");
        QTest::newRow("off") << 0.0 << -1;
        QTest::newRow("0.9") << 0.9 << -1;
        QTest::newRow("negative") << -3.0 << -1;
        // NaN makes ordered comparisons false, so a check written only as slope < 1 would let it
        // through.
        QTest::newRow("not a number") << double(NAN) << -1;
        QTest::newRow("1 is 6") << 1.0 << 0;
        // The fraction is dropped, not rounded: 3.7 counts as 3, which is button 2.
        QTest::newRow("3.7 is 18") << 3.7 << 2;
        QTest::newRow("4 is 24") << 4.0 << 3;
        QTest::newRow("8 is 48") << 8.0 << 7;
        QTest::newRow("9 is 48") << 9.0 << 7;
        QTest::newRow("1e9 is 48") << 1e9 << 7;
        // Infinity has no int value, so the upper limit must apply before the slope is converted.
        QTest::newRow("infinity is 48") << double(INFINITY) << 7;
    }
    void slopeButtons()
    {
        QFETCH(double, slope);
        QFETCH(int, button);
        QCOMPARE(slopeButtonForIndex(slope), button);
        // The way back gives the whole part of the slope: 3.7 goes to button 2 and returns as 3.
        // Slopes from 8 up share button 7 and -1 names no button, so those rows skip this check.
        if (button >= 0 && slope < 8)
            QCOMPARE(slopeIndexForButton(button), int(slope));
    }

    void knobFrequency_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("hz");
        QTest::newRow("log2 20") << 4.321928094887363 << 20;
        QTest::newRow("log2 20000") << 14.287712379549449 << 20000;
        QTest::newRow("log2 1000") << std::log2(1000.0) << 1000;
        // The knob holds log2 of the frequency, and 2^v is rounded to the nearest hertz: 1000.49
        // falls to 1000, while 1000.5001 in the next row rises to 1001.
        QTest::newRow("1000.49") << std::log2(1000.49) << 1000;
        QTest::newRow("1000.5001") << std::log2(1000.5001) << 1001;
        QTest::newRow("999.5001") << std::log2(999.5001) << 1000;
        // 2^-1 is exactly 0.5 in binary, so this row tests the tie itself; rounding to even would
        // give 0.
        QTest::newRow("exactly a half rounds up") << -1.0 << 1;
    }
    void knobFrequency()
    {
        QFETCH(double, v);
        QFETCH(int, hz);
        QCOMPARE(frequencyForKnob(v), hz);
    }

    void crossoverMode_data()
    {
        QTest::addColumn<double>("hp");
        QTest::addColumn<double>("lp");
        QTest::addColumn<CrossoverMode>("mode");
        // Only whether each slope is above zero decides the mode, not how steep it is.
        QTest::newRow("both") << 4.0 << 1.0 << CrossoverMode::BandPass;
        QTest::newRow("high only") << 2.0 << 0.0 << CrossoverMode::HighPass;
        QTest::newRow("low only") << 0.0 << 8.0 << CrossoverMode::LowPass;
        QTest::newRow("none") << 0.0 << 0.0 << CrossoverMode::Off;
    }
    void crossoverMode()
    {
        QFETCH(double, hp);
        QFETCH(double, lp);
        QFETCH(CrossoverMode, mode);
        QCOMPARE(crossoverModeFor(hp, lp), mode);
    }

    void crossoverSlopes_data()
    {
        QTest::addColumn<CrossoverMode>("mode");
        QTest::addColumn<uint>("model");
        QTest::addColumn<double>("hp");
        QTest::addColumn<double>("lp");
        QTest::newRow("BP") << CrossoverMode::BandPass << 0x6800A104u << 1.0 << 1.0;
        QTest::newRow("HP") << CrossoverMode::HighPass << 0x6800A104u << 1.0 << 0.0;
        // The mode picks which sides get a slope and the model its size: 2 for 0x4600A101, 1 for
        // the other values here, 0 included.
        QTest::newRow("LP") << CrossoverMode::LowPass << 0u << 0.0 << 1.0;
        QTest::newRow("OFF") << CrossoverMode::Off << 0x6800A104u << 0.0 << 0.0;
        QTest::newRow("BP steep") << CrossoverMode::BandPass << 0x4600A101u << 2.0 << 2.0;
        QTest::newRow("HP steep") << CrossoverMode::HighPass << 0x4600A101u << 2.0 << 0.0;
        QTest::newRow("OFF steep") << CrossoverMode::Off << 0x4600A101u << 0.0 << 0.0;
    }
    void crossoverSlopes()
    {
        QFETCH(CrossoverMode, mode);
        QFETCH(uint, model);
        QFETCH(double, hp);
        QFETCH(double, lp);
        const CrossoverSlopes s = crossoverSlopesFor(mode, model);
        QCOMPARE(s.highPass, hp);
        QCOMPARE(s.lowPass, lp);
    }

    void masterBypass_data()
    {
        QTest::addColumn<int>("bypassed");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("master"); // 0 off, 1 on, -1 kept
        QTest::newRow("none of 16") << 0 << 16 << 0;
        QTest::newRow("2 of 16") << 2 << 16 << -1;
        QTest::newRow("15 of 16") << 15 << 16 << -1;
        QTest::newRow("16 of 16") << 16 << 16 << 1;
        // Shows that the count is compared with the outputs passed in, not with a fixed 16.
        QTest::newRow("all 12 of 12") << 12 << 12 << 1;
        QTest::newRow("11 of 12") << 11 << 12 << -1;
    }
    void masterBypass()
    {
        QFETCH(int, bypassed);
        QFETCH(int, outputs);
        QFETCH(int, master);
        const std::optional<bool> got = masterBypassFor(bypassed, outputs);
        // Folds the empty optional into -1, so one int column can hold all three outcomes.
        QCOMPARE(got.has_value() ? int(*got) : -1, master);
    }
};

// The rules need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestEqControlRules)
#include "tst_eqcontrolrules.moc"
