/*
 * Checks the default parameter blocks built for the 16-output and 12-output families against known
 * sizes and contents. Fixed byte offsets are used instead of named fields, so a field that moves
 * or changes size shows up as a wrong word. The spot-value table feeds one check that picks the
 * block by family, reads a word and compares raw bits. A separate loop walks the band frequencies
 * of one 12-output record. The tests share no state and can run in any order.
 */
#include "device/DefaultParams.h"

#include <QtTest>

// Expected words are IEEE-754 bit patterns at offsets worked out by hand from the
// record tables: -40.0 = C2200000, -15.0 = C1700000, -6.0 = C0C00000, 1.0 = 3F800000,
// 31.0 = 41F80000, 20.0 = 41A00000, 20000.0 = 469C4000, 5.8 = 40B9999A,
// 0.70710677 = 3F3504F3, 3.0 = 40400000, 4.0 = 40800000.
class TestDefaultParams : public QObject
{
    Q_OBJECT

private:
    // Assembles the word byte by byte, lowest address first, so the result does not depend on the
    // host's byte order or on the alignment of off. The caller must leave four readable bytes from
    // off: 16552 is the last valid offset in a 16556-byte block.
    static quint32 wordAt(const QByteArray& b, int off)
    {
        // Unsigned bytes matter: a signed char such as 0xC2 would sign-extend when widened and set
        // all the higher bits.
        const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + off);
        // Widening before the shift keeps a top byte of 0x80 or more, as in every negative float,
        // out of the sign bit of an int.
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }

private slots:
    void sizes()
    {
        // 16 records of 1028 bytes make 16448, then one trailing word and 104 bytes of status.
        QCOMPARE(DefaultParams::initI16O16Defaults().size(), 16556);
        // 12 records of 992 bytes make 11904, then one trailing word and 96 bytes of status.
        QCOMPARE(DefaultParams::initI8O12Defaults().size(), 12004);
    }

    void spotValues_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("offset");
        // The stream operator checks each value against its column type, so expected words need
        // the u suffix, zeros included.
        QTest::addColumn<quint32>("bits");

        // 16 outputs: status at 16452
        QTest::newRow("16 status source volume 0 dB") << 16 << 16452 << 0x00000000u;
        QTest::newRow("16 status source on") << 16 << 16460 << 0x3F800000u;
        QTest::newRow("16 status main on") << 16 << 16464 << 0x3F800000u;
        QTest::newRow("16 status model id") << 16 << 16548 << 0xCC00B101u;
        QTest::newRow("16 status version") << 16 << 16552 << 0x20180104u;
        QTest::newRow("16 status input source") << 16 << 16536 << 0u;
        // output 0 record at 0
        QTest::newRow("16 out 0 on") << 16 << 12 << 0x3F800000u;
        QTest::newRow("16 out 0 reserved word") << 16 << 20 << 0u;
        QTest::newRow("16 out 0 speaker type 3") << 16 << 360 << 3u;
        // Bands are 20 bytes each: enable, frequency, gain, Q and type, a word apiece. Addition
        // binds tighter than the stream operator, so this row passes the single offset 412.
        QTest::newRow("16 out 0 band 2 freq 31, not 31.5") << 16 << 368 + 40 + 4 << 0x41F80000u;
        QTest::newRow("16 out 0 band 5 Q 5.8") << 16 << 368 + 100 + 12 << 0x40B9999Au;
        QTest::newRow("16 out 0 band 5 enable") << 16 << 368 + 100 << 0x3F800000u;
        QTest::newRow("16 out 0 band 31 enable off") << 16 << 988 << 0u;
        QTest::newRow("16 out 0 band 31 freq 20") << 16 << 992 << 0x41A00000u;
        QTest::newRow("16 out 0 band 31 gain -6") << 16 << 996 << 0xC0C00000u;
        QTest::newRow("16 out 0 band 31 Q") << 16 << 1000 << 0x3F3504F3u;
        QTest::newRow("16 out 0 band 31 type 3") << 16 << 1004 << 0x40400000u;
        QTest::newRow("16 out 0 band 32 enable off") << 16 << 1008 << 0u;
        QTest::newRow("16 out 0 band 32 freq 20000") << 16 << 1012 << 0x469C4000u;
        QTest::newRow("16 out 0 band 32 type 4") << 16 << 1024 << 0x40800000u;
        // output 5 record at 5140
        QTest::newRow("16 out 5 src0 in 5 0 dB") << 16 << 5140 + 24 + 20 << 0u;
        QTest::newRow("16 out 5 src0 in 5 enabled") << 16 << 5140 + 88 + 20 << 0x3F800000u;
        QTest::newRow("16 out 5 src0 in 4 -40 dB") << 16 << 5140 + 24 + 16 << 0xC2200000u;
        QTest::newRow("16 out 5 src0 in 4 disabled") << 16 << 5140 + 88 + 16 << 0u;
        QTest::newRow("16 out 5 src1 in 15 -40 dB") << 16 << 5140 + 152 + 60 << 0xC2200000u;
        QTest::newRow("16 out 5 src1 in 5 enabled") << 16 << 5140 + 216 + 20 << 0x3F800000u;
        QTest::newRow("16 out 5 src2 L -40") << 16 << 5140 + 280 << 0xC2200000u;
        QTest::newRow("16 out 5 src2 R -15") << 16 << 5140 + 284 << 0xC1700000u;
        QTest::newRow("16 out 5 src2 L off") << 16 << 5140 + 288 << 0u;
        QTest::newRow("16 out 5 src2 R on") << 16 << 5140 + 292 << 0x3F800000u;
        // The stereo groups take 16 bytes each from +280, so the fifth starts at +344 and its R
        // gain is one word later.
        QTest::newRow("16 out 5 fifth group R -15") << 16 << 5140 + 348 << 0xC1700000u;
        QTest::newRow("16 out 5 speaker type 20") << 16 << 5140 + 360 << 20u;
        QTest::newRow("16 out 4 speaker type 19") << 16 << 4112 + 360 << 19u;
        // output 15 at 15420
        QTest::newRow("16 out 15 speaker type 0") << 16 << 15420 + 360 << 0u;
        QTest::newRow("16 out 15 band 30 freq 20000") << 16 << 15420 + 368 + 600 + 4 << 0x469C4000u;
        QTest::newRow("16 trailing word") << 16 << 16448 << 0u;

        // 12 outputs: status at 11908
        QTest::newRow("12 status main on") << 12 << 11920 << 0x3F800000u;
        QTest::newRow("12 status model id 0") << 12 << 11996 << 0u;
        QTest::newRow("12 status version") << 12 << 12000 << 0x20180104u;
        // output 10 record at 9920
        QTest::newRow("12 out 10 src0 in 7 -40 dB") << 12 << 9920 + 20 + 28 << 0xC2200000u;
        QTest::newRow("12 out 10 src0 in 7 disabled") << 12 << 9920 + 76 + 28 << 0u;
        // Gain and enable are independent here: input 8 sits at 0 dB yet is switched off.
        QTest::newRow("12 out 10 src0 in 8 0 dB") << 12 << 9920 + 20 + 32 << 0u;
        QTest::newRow("12 out 10 src0 in 8 disabled") << 12 << 9920 + 76 + 32 << 0u;
        QTest::newRow("12 out 10 src1 in 0 -40 dB") << 12 << 9920 + 132 << 0xC2200000u;
        QTest::newRow("12 out 10 speaker type 0") << 12 << 9920 + 324 << 0u;
        // output 3 record at 2976
        QTest::newRow("12 out 3 speaker type 2") << 12 << 2976 + 324 << 2u;
        QTest::newRow("12 out 3 src0 in 3 enabled") << 12 << 2976 + 76 + 12 << 0x3F800000u;
        QTest::newRow("12 out 3 src0 in 13 0 dB") << 12 << 2976 + 20 + 52 << 0u;
        QTest::newRow("12 out 3 src5 L -40") << 12 << 2976 + 292 << 0xC2200000u;
        QTest::newRow("12 out 3 src5 R on") << 12 << 2976 + 304 << 0x3F800000u;
        QTest::newRow("12 out 0 src2 L -15") << 12 << 244 << 0xC1700000u;
        QTest::newRow("12 out 0 src2 L on") << 12 << 252 << 0x3F800000u;
        // output 11 record at 10912, band 31 at +332 + 620
        QTest::newRow("12 out 11 band 31 type 3") << 12 << 10912 + 952 + 16 << 0x40400000u;
        QTest::newRow("12 out 11 band 32 type 4") << 12 << 10912 + 972 + 16 << 0x40800000u;
        QTest::newRow("12 out 11 band 32 Q") << 12 << 10912 + 972 + 12 << 0x3F3504F3u;
        QTest::newRow("12 trailing word") << 12 << 11904 << 0u;
    }
    void spotValues()
    {
        QFETCH(int, fam);
        QFETCH(int, offset);
        QFETCH(quint32, bits);
        // Any family other than 16 selects the 12-output block.
        const LiveBlock b = fam == 16 ? DefaultParams::initI16O16Defaults() : DefaultParams::initI8O12Defaults();
        // Comparing hex text makes a failure readable against the table, and comparing bits avoids
        // the tolerance of a float compare.
        QCOMPARE(QString::number(wordAt(b.bytes(), offset), 16), QString::number(bits, 16));
    }

    void everyBandFrequency()
    {
        const int hz[31] = {20,   25,   31,   40,   50,   63,    80,    100,   125,  160,  200,
                            250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                            3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
        const LiveBlock b = DefaultParams::initI8O12Defaults();
        // Covers bands 0 to 30 of output 7, whose record starts at 7 * 992; band 30 is read at
        // 6944 + 332 + 600 + 4 = 7880. Bands 31 and 32 are left to the spot rows.
        for (int band = 0; band < 31; ++band) {
            // output 7 at 6944, bands at +332
            QCOMPARE(b.f32(6944 + 332 + band * 20 + 4), float(hz[band]));
        }
    }
};

QTEST_GUILESS_MAIN(TestDefaultParams)
#include "tst_defaultparams.moc"
