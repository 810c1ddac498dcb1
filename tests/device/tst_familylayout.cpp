#include "device/FamilyLayout.h"
#include "device/HidTypes.h"
#include "device/LiveBlock.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Sizes and offsets below are the byte positions of the record tables worked out by
// hand (record n of the 16-output family starts at n x 1028, of the 12-output one at
// n x 992; the status block starts right after the trailing image word).
class TestFamilyLayout : public QObject
{
    Q_OBJECT

private:
    static const FamilyLayout& family(int outputs)
    {
        return outputs == 16 ? FamilyLayout::i16o16() : FamilyLayout::i8o12();
    }

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("live");
        QTest::newRow("16 outputs") << 16 << 1028 << 16452 << 104 << 16556;
        QTest::newRow("12 outputs") << 12 << 992 << 11908 << 96 << 12004;
    }
    void sizes()
    {
        QFETCH(int, fam);
        QFETCH(int, record);
        QFETCH(int, image);
        QFETCH(int, status);
        QFETCH(int, live);
        const FamilyLayout& l = family(fam);
        QCOMPARE(l.recordSize, record);
        QCOMPARE(l.imageSize, image);
        QCOMPARE(l.statusSize, status);
        QCOMPARE(l.liveSize, live);
        QCOMPARE(LiveBlock(l).size(), live);
        // The tables must tile their blocks exactly: no field may run into the next.
        QCOMPARE(l.outputs * l.recordSize + 4, l.imageSize);
        QCOMPARE(l.recBands + 33 * 20, l.recordSize);
        QCOMPARE(l.recChnType2 + 4, l.recBands);
        QCOMPARE(l.recStereoGroups + 5 * 16, l.recChnType);
        QCOMPARE(l.recSourceVolumes[0] + 4 * l.inputSlots, l.recSourceEnables[0]);
        QCOMPARE(l.recSourceEnables[1] + 4 * l.inputSlots, l.recStereoGroups);
        QCOMPARE(l.stVersion + 4, l.statusSize);
        QVERIFY(l.stRelay + 4 * l.relaySlots <= l.stRemoteTime);
    }

    void offsets_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");
        const LiveBlock b16(FamilyLayout::i16o16());
        const LiveBlock b12(FamilyLayout::i8o12());
        const FamilyLayout& l16 = FamilyLayout::i16o16();
        const FamilyLayout& l12 = FamilyLayout::i8o12();
        // 3 x 1028 + 368 + 5 x 20
        QTest::newRow("16: band 5 of output 3") << 16 << b16.band(3, 5) << 3552;
        // 11 x 992 + 332 + 32 x 20: the last band ends at the trailing word, 11904
        QTest::newRow("12: band 32 of output 11") << 12 << b12.band(11, 32) << 11884;
        // 1028 + 280 + 3 x 16
        QTest::newRow("16: source 5 group of output 1") << 16 << b16.stereoGroup(1, 5) << 1356;
        // 992 + 244 + 16
        QTest::newRow("12: source 3 group of output 1") << 12 << b12.stereoGroup(1, 3) << 1252;
        QTest::newRow("16: speaker type of output 15") << 16 << b16.record(15) + l16.recChnType << 15780;
        QTest::newRow("12: speaker type 2 of output 2") << 12 << b12.record(2) + l12.recChnType2 << 2312;
        QTest::newRow("16: source 1 enable of input 15, output 0") << 16 << l16.recSourceEnables[1] + 60 << 276;
        QTest::newRow("12: source 1 enable of input 13, output 0") << 12 << l12.recSourceEnables[1] + 52 << 240;
        QTest::newRow("16: status model id") << 16 << b16.status(l16.stModelId) << 16548;
        QTest::newRow("12: status model id") << 12 << b12.status(l12.stModelId) << 11996;
        QTest::newRow("16: status input source") << 16 << b16.status(l16.stInputSource) << 16536;
        QTest::newRow("12: status input source") << 12 << b12.status(l12.stInputSource) << 11984;
        QTest::newRow("16: status remote time") << 16 << b16.status(l16.stRemoteTime) << 16528;
        QTest::newRow("12: status remote time") << 12 << b12.status(l12.stRemoteTime) << 11972;
        QTest::newRow("12: status scene mask") << 12 << b12.status(l12.stSceneMask) << 11992;
    }
    void offsets()
    {
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    // The words of a record that the program reads as values, against the words it does
    // not: the speaker types (16-output 360 and 364, 12-output 324 and 328), the spare
    // stereo group behind source 5 (16-output 344..356, 12-output 308..320) and the
    // 16-output reserved word at 20. Every other word is a value, counted once.
    void recordValueRuns_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<int>("values");
        QTest::newRow("16 outputs") << 16 << QList<int>{20, 344, 348, 352, 356, 360, 364} << 1028 / 4 - 7;
        QTest::newRow("12 outputs") << 12 << QList<int>{308, 312, 316, 320, 324, 328} << 992 / 4 - 6;
    }
    void recordValueRuns()
    {
        QFETCH(int, fam);
        QFETCH(QList<int>, others);
        QFETCH(int, values);
        const FamilyLayout& l = family(fam);
        QList<int> seen;
        for (const FamilyLayout::WordRun& run : l.recordValueRuns())
            for (int w = 0; w < run.words; ++w)
                seen << run.offset + 4 * w;
        QCOMPARE(seen.size(), values);
        for (int at = 0; at < l.recordSize; at += 4)
            QVERIFY2(seen.count(at) == (others.contains(at) ? 0 : 1), qPrintable(QString::number(at)));
    }

    void accessOutsideBlockIsHarmless()
    {
        LiveBlock b(FamilyLayout::i8o12());
        b.setU32(12002, 0xFFFFFFFF); // would straddle the end
        b.setU32(-4, 0xFFFFFFFF);
        QCOMPARE(b.bytes(), QByteArray(12004, '\0'));
        QCOMPARE(b.u32(12001), 0u);
        QCOMPARE(b.u32(-1), 0u);
        QVERIFY(!b.copyIn(12000, "12345", 5));
    }

    void littleEndianFloats()
    {
        LiveBlock b(FamilyLayout::i16o16());
        b.setF32(8, 1.0f);
        b.setFlag(12, true);
        b.setI32(16, -2);
        QCOMPARE(b.bytes().mid(8, 12).toHex(' '), QByteArray("00 00 80 3f 00 00 80 3f fe ff ff ff"));
    }

    // The program keeps one channel handle per output of the largest family: no family
    // may hold more records than that.
    void largestFamilySetsTheMaximum()
    {
        for (const FamilyLayout* l : {&FamilyLayout::i16o16(), &FamilyLayout::i8o12()}) {
            QVERIFY(l->outputs <= FamilyLayout::MaxOutputs);
            QVERIFY(l->inputSlots <= FamilyLayout::MaxInputSlots);
        }
        QCOMPARE(FamilyLayout::i16o16().outputs, FamilyLayout::MaxOutputs);
        QCOMPARE(FamilyLayout::i16o16().inputSlots, FamilyLayout::MaxInputSlots);
    }

    // The installed udev rule opens exactly the devices the families open to the user.
    void udevRuleMatchesTheFamilies()
    {
        const QString path = QFINDTESTDATA("../../packaging/linux/60-vusk.rules");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        const QRegularExpression rule(QLatin1String("^SUBSYSTEM==\"hidraw\", ATTRS\\{idVendor\\}==\"([0-9a-f]{4})\", "
                                                    "ATTRS\\{idProduct\\}==\"([0-9a-f]{4})\", TAG\\+=\"uaccess\"$"));
        QSet<QPair<int, int>> inRule;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QRegularExpressionMatch m = rule.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            inRule.insert({m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16)});
        }
        QSet<QPair<int, int>> opened;
        for (const FamilyLayout* l : {&FamilyLayout::i8o12(), &FamilyLayout::i16o16()})
            for (int pid : l->productIdList())
                opened.insert({MakerVendorId, pid});
        QCOMPARE(inRule, opened);
        QCOMPARE(opened.size(), 3);
    }

    void modelNames()
    {
        QCOMPARE(QString(FamilyLayout::i8o12().modelName(0x4800A103)), QString("TQJ-410"));
        QCOMPARE(FamilyLayout::i8o12().modelName(0x12345678), nullptr);
        QCOMPARE(FamilyLayout::i16o16().modelName(0x4800A103), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestFamilyLayout)
#include "tst_familylayout.moc"
