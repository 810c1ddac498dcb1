#include "device/CmdCodes.h"
#include "device/FamilyParams.h"

#include <QtTest>

// Every expected payload and offset here is worked out by hand from the record
// tables. Floats appear as their IEEE-754 words, little-endian in the payloads:
//   1.0 = 3F800000 -> 00 00 80 3F     -3.0 = C0400000 -> 00 00 40 C0
//  -6.0 = C0C00000 -> 00 00 C0 C0    -10.0 = C1200000 -> 00 00 20 C1
//   2.5 = 40200000 -> 00 00 20 40    180.0 = 43340000 -> 00 00 34 43
//   0.5 = 3F000000 -> 00 00 00 3F      2.0 = 40000000 -> 00 00 00 40
//   3.0 = 40400000 -> 00 00 40 40      4.0 = 40800000 -> 00 00 80 40
//   5.0 = 40A00000 -> 00 00 A0 40      9.0 = 41100000 -> 00 00 10 41
//  20.0 = 41A00000 -> 00 00 A0 41     50.0 = 42480000 -> 00 00 48 42
//  80.0 = 42A00000 -> 00 00 A0 42    100.0 = 42C80000 -> 00 00 C8 42
// 1000.0 = 447A0000 -> 00 00 7A 44  12000.0 = 463B8000 -> 00 80 3B 46
//   5.8 = 40B9999A -> 9A 99 B9 40  0.70710677 = 3F3504F3 -> F3 04 35 3F
class TestFamilyParams : public QObject
{
    Q_OBJECT

private:
    static const FamilyLayout& family(int outputs)
    {
        return outputs == 16 ? FamilyLayout::i16o16() : FamilyLayout::i8o12();
    }

    static quint32 wordAt(const FamilyParams& p, int off)
    {
        const auto* b = p.live().data() + off;
        return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    }

    static QByteArray withWord(QByteArray block, int off, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            block[off + i] = char((v >> (8 * i)) & 0xff);
        return block;
    }

    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

    // Calls one setter by name, so that one table can drive them all.
    static ParamCommand run(FamilyParams& p, const QString& op, const QVariantList& a)
    {
        auto i = [&](int n) { return a.at(n).toInt(); };
        auto d = [&](int n) { return a.at(n).toDouble(); };
        auto b = [&](int n) { return a.at(n).toBool(); };
        if (op == "setMainVolume")
            return p.setMainVolume(d(0), d(1), b(2), b(3));
        if (op == "setSourceVolume")
            return p.setSourceVolume(d(0), d(1), b(2), b(3));
        if (op == "setChnVolume")
            return p.setChnVolume(i(0), d(1), b(2));
        if (op == "setChnDelay")
            return p.setChnDelay(i(0), d(1));
        if (op == "setChnPhase")
            return p.setChnPhase(i(0), d(1));
        if (op == "setEQBypass")
            return p.setEQBypass(i(0), b(1));
        if (op == "setInputVolume")
            return p.setInputVolume(i(0), i(1), d(2));
        if (op == "setInputRelayMask")
            return p.setInputRelayMask(i(0));
        if (op == "setInputEnableMask")
            return p.setInputEnableMask(i(0), i(1));
        if (op == "setEQEnabled")
            return p.setEQEnabled(i(0), i(1), d(2));
        if (op == "setEQBandType")
            return p.setEQBandType(i(0), i(1), i(2));
        if (op == "setEQParam")
            return p.setEQParam(i(0), i(1), i(2), d(3), d(4), i(5), b(6));
        if (op == "setChnType")
            return p.setChnType(i(0), i(1), i(2));
        if (op == "setInputSource")
            return p.setInputSource(i(0));
        if (op == "setDefaultScene")
            return p.setDefaultScene(i(0));
        if (op == "setSourcePriority")
            return p.setSourcePriority(i(0));
        if (op == "setRemoutMs")
            return p.setRemoutMs(i(0));
        qFatal("unknown setter %s", qPrintable(op));
        return {};
    }

private slots:
    // -----------------------------------------------------------------------
    void goldenPayload_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("source"); // input source set first; -1 = default (0)
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("storedAt"); // one stored word, absolute offset in the live block
        QTest::addColumn<quint32>("storedBits");

        // f32 src -10, f32 main -3, flag on, flag off; main volume at status 16452 + 4
        QTest::newRow("16 setMainVolume")
            << 16 << -1 << "setMainVolume" << QVariantList{-10.0, -3.0, true, false} << 0x20000002u
            << hex("000020C1 000040C0 0000803F 00000000") << 16456 << 0xC0400000u;
        // same four words; main on flag at 11908 + 12, now cleared
        QTest::newRow("12 setSourceVolume") << 12 << -1 << "setSourceVolume" << QVariantList{-10.0, -3.0, true, false}
                                            << 0x2000001Fu << hex("000020C1 000040C0 0000803F 00000000") << 11920 << 0u;
        // ch 2, gain -3, delay 0, phase 0, on 1.0, bypass 0; gain at 2 x 1028
        QTest::newRow("16 setChnVolume") << 16 << -1 << "setChnVolume" << QVariantList{2, -3.0, true} << 0x20000009u
                                         << hex("02000000 000040C0 00000000 00000000 0000803F 00000000") << 2056
                                         << 0xC0400000u;
        // ch 15, gain 0, delay 2.5, phase 0, on (default), bypass 0; delay at 15 x 1028 + 4
        QTest::newRow("16 setChnDelay") << 16 << -1 << "setChnDelay" << QVariantList{15, 2.5} << 0x20000009u
                                        << hex("0F000000 00000000 00002040 00000000 0000803F 00000000") << 15424
                                        << 0x40200000u;
        // ch 11, phase 180; phase at 11 x 992 + 8
        QTest::newRow("12 setChnPhase") << 12 << -1 << "setChnPhase" << QVariantList{11, 180.0} << 0x20000009u
                                        << hex("0B000000 00000000 00000000 00003443 0000803F 00000000") << 10920
                                        << 0x43340000u;
        // ch 0, bypass 1.0 in the last word; bypass flag at record offset 16
        QTest::newRow("16 setEQBypass") << 16 << -1 << "setEQBypass" << QVariantList{0, true} << 0x20000009u
                                        << hex("00000000 00000000 00000000 00000000 0000803F 0000803F") << 16
                                        << 0x3F800000u;
        // out 1, 0, input 3, -10 dB, 0, source 0; volume at 992 + 20 + 3 x 4
        QTest::newRow("12 setInputVolume source 0")
            << 12 << -1 << "setInputVolume" << QVariantList{1, 3, -10.0} << 0x20000004u
            << hex("01000000 00000000 03000000 000020C1 00000000 00000000") << 1024 << 0xC1200000u;
        // source 3, input 3 -> right word 1; R volume at 1028 + 296 + 4
        QTest::newRow("16 setInputVolume stereo source 3")
            << 16 << 3 << "setInputVolume" << QVariantList{1, 3, -10.0} << 0x20000004u
            << hex("01000000 00000000 01000000 000020C1 00000000 03000000") << 1328 << 0xC1200000u;
        // out 0, mask 0x30, 0, 0, 0, source 2; enable L at 244 + 8
        QTest::newRow("12 setInputEnableMask stereo source 2")
            << 12 << 2 << "setInputEnableMask" << QVariantList{0, 0x30} << 0x20000003u
            << hex("00000000 30000000 00000000 00000000 00000000 02000000") << 252 << 0x3F800000u;
        // relay flag 2 at 16452 + 16 + 2 x 4
        QTest::newRow("16 setInputRelayMask") << 16 << -1 << "setInputRelayMask" << QVariantList{5} << 0x20000019u
                                              << hex("05000000") << 16476 << 0x3F800000u;
        // ch 3, band 5, 8 zero bytes, enable 1, 1000 Hz, -6 dB, Q 0.5, stored type 0, 12 zero bytes;
        // gain at 3 x 1028 + 368 + 100 + 8
        QTest::newRow("16 setEQParam band 5")
            << 16 << -1 << "setEQParam" << QVariantList{3, 5, 1000, -6.0, 0.5, 1, true} << 0x20000005u
            << hex("03000000 05000000 00000000 00000000 0000803F 00007A44 0000C0C0 0000003F 00000000"
                   " 00000000 00000000 00000000")
            << 3560 << 0xC0C00000u;
        // band 31: slope 4, 80 Hz, -6 dB, Q 0.70710677, stored type 3; enable at 332 + 620
        QTest::newRow("12 setEQParam high-pass")
            << 12 << -1 << "setEQParam" << QVariantList{0, 31, 80, -6.0, 0.70710677, 4, true} << 0x20000006u
            << hex("00000000 1F000000 00000000 00000000 00008040 0000A042 0000C0C0 F304353F 00004040"
                   " 00000000 00000000 00000000")
            << 952 << 0x40800000u;
        // band 32: slope 2, 12000 Hz, stored type 4; frequency at 5 x 1028 + 368 + 640 + 4
        QTest::newRow("16 setEQParam low-pass")
            << 16 << -1 << "setEQParam" << QVariantList{5, 32, 12000, -6.0, 0.70710677, 2, true} << 0x20000007u
            << hex("05000000 20000000 00000000 00000000 00000040 00803B46 0000C0C0 F304353F 00008040"
                   " 00000000 00000000 00000000")
            << 6152 << 0x463B8000u;
        // ch 1, band 7 (100 Hz, 0 dB, Q 5.8, type 0) switched off; enable at 992 + 332 + 140
        QTest::newRow("12 setEQEnabled")
            << 12 << -1 << "setEQEnabled" << QVariantList{1, 7, 0.0} << 0x20000005u
            << hex("01000000 07000000 00000000 00000000 00000000 0000C842 00000000 9A99B940 00000000"
                   " 00000000 00000000 00000000")
            << 1464 << 0u;
        // band 4 (50 Hz) type 9, enable word 1.0; type at 368 + 80 + 16
        QTest::newRow("16 setEQBandType band 4")
            << 16 << -1 << "setEQBandType" << QVariantList{0, 4, 9} << 0x20000005u
            << hex("00000000 04000000 00000000 00000000 0000803F 00004842 00000000 9A99B940 00001041"
                   " 00000000 00000000 00000000")
            << 464 << 0x41100000u;
        // band 31 of ch 2 keeps its stored slope 0: 20 Hz, -6 dB, type 5; type at 2 x 992 + 332 + 620 + 16
        QTest::newRow("12 setEQBandType high-pass")
            << 12 << -1 << "setEQBandType" << QVariantList{2, 31, 5} << 0x20000006u
            << hex("02000000 1F000000 00000000 00000000 00000000 0000A041 0000C0C0 F304353F 0000A040"
                   " 00000000 00000000 00000000")
            << 2952 << 0x40A00000u;
        // ch 4, type 17, type 2 0; type at 4 x 992 + 324
        QTest::newRow("12 setChnType") << 12 << -1 << "setChnType" << QVariantList{4, 17, 0} << 0x2000001Bu
                                       << hex("04000000 11000000 00000000") << 4292 << 17u;
        QTest::newRow("16 setInputSource")
            << 16 << -1 << "setInputSource" << QVariantList{5} << 0x2000001Au << hex("05000000") << 16536 << 5u;
        QTest::newRow("12 setDefaultScene")
            << 12 << -1 << "setDefaultScene" << QVariantList{9} << 0x1712005Au << hex("09000000") << 11988 << 9u;
        QTest::newRow("16 setSourcePriority")
            << 16 << -1 << "setSourcePriority" << QVariantList{2} << 0x20000020u << hex("02000000") << 16532 << 2u;
        // 10000 = 0x2710
        QTest::newRow("12 setRemoutMs") << 12 << -1 << "setRemoutMs" << QVariantList{10000} << 0x20000025u
                                        << hex("10270000") << 11972 << 10000u;
    }
    void goldenPayload()
    {
        QFETCH(int, fam);
        QFETCH(int, source);
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        QFETCH(int, storedAt);
        QFETCH(quint32, storedBits);

        FamilyParams p(family(fam));
        if (source >= 0)
            QVERIFY(p.setInputSource(source));
        const ParamCommand cmd = run(p, op, args);
        QCOMPARE(QString::number(cmd.code, 16), QString::number(code, 16));
        QCOMPARE(cmd.payload.toHex(' '), payload.toHex(' '));
        QVERIFY(cmd.payload.size() <= 48);
        QCOMPARE(QString::number(wordAt(p, storedAt), 16), QString::number(storedBits, 16));
    }

    // -----------------------------------------------------------------------
    void refusedIndexes_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("outputs"); // counts the device reported
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantList>("args");

        QTest::newRow("output -1") << 16 << 16 << 16 << -1 << "setChnVolume" << QVariantList{-1, -3.0, true};
        QTest::newRow("output = reported count")
            << 16 << 8 << 16 << -1 << "setChnVolume" << QVariantList{8, -3.0, true};
        // The device claims more outputs than the family's image holds.
        QTest::newRow("12: output 12, 16 reported")
            << 12 << 16 << 8 << -1 << "setChnVolume" << QVariantList{12, -3.0, true};
        QTest::newRow("16: output 16, 20 reported") << 16 << 20 << 16 << -1 << "setChnDelay" << QVariantList{16, 1.0};
        QTest::newRow("phase output -5") << 12 << 12 << 8 << -1 << "setChnPhase" << QVariantList{-5, 180.0};
        QTest::newRow("12: bypass output 12") << 12 << 16 << 8 << -1 << "setEQBypass" << QVariantList{12, true};
        QTest::newRow("12: chn type output 13") << 12 << 16 << 8 << -1 << "setChnType" << QVariantList{13, 3, 0};
        QTest::newRow("chn type output -1") << 16 << 16 << 16 << -1 << "setChnType" << QVariantList{-1, 3, 0};
        QTest::newRow("eq param band -1")
            << 16 << 16 << 16 << -1 << "setEQParam" << QVariantList{0, -1, 100, 1.0, 1.0, 1, true};
        QTest::newRow("eq param band 33")
            << 12 << 12 << 8 << -1 << "setEQParam" << QVariantList{0, 33, 100, 1.0, 1.0, 1, true};
        QTest::newRow("12: eq param output 12")
            << 12 << 16 << 8 << -1 << "setEQParam" << QVariantList{12, 0, 100, 1.0, 1.0, 1, true};
        QTest::newRow("eq enabled band -1") << 16 << 16 << 16 << -1 << "setEQEnabled" << QVariantList{0, -1, 1.0};
        QTest::newRow("eq enabled band 33") << 16 << 16 << 16 << -1 << "setEQEnabled" << QVariantList{0, 33, 1.0};
        QTest::newRow("eq band type band -1") << 12 << 12 << 8 << -1 << "setEQBandType" << QVariantList{0, -1, 9};
        QTest::newRow("eq band type output -1") << 12 << 12 << 8 << -1 << "setEQBandType" << QVariantList{-1, 0, 9};
        QTest::newRow("input -1") << 12 << 12 << 8 << -1 << "setInputVolume" << QVariantList{0, -1, -3.0};
        QTest::newRow("input = reported inputs") << 16 << 16 << 8 << -1 << "setInputVolume" << QVariantList{0, 8, -3.0};
        // 16 inputs reported, but the 12-output record has 14 slots.
        QTest::newRow("12: input 14, 16 reported")
            << 12 << 12 << 16 << -1 << "setInputVolume" << QVariantList{0, 14, -3.0};
        QTest::newRow("12: input volume output 12")
            << 12 << 16 << 8 << -1 << "setInputVolume" << QVariantList{12, 0, -3.0};
        QTest::newRow("stereo source 3, input 5")
            << 16 << 16 << 16 << 3 << "setInputVolume" << QVariantList{1, 5, -10.0};
        QTest::newRow("stereo source 2, input -1")
            << 16 << 16 << 16 << 2 << "setInputVolume" << QVariantList{1, -1, -10.0};
        QTest::newRow("enable mask output -1")
            << 16 << 16 << 16 << -1 << "setInputEnableMask" << QVariantList{-1, 0xff};
        QTest::newRow("12: enable mask output 12")
            << 12 << 16 << 8 << -1 << "setInputEnableMask" << QVariantList{12, 0xff};
        QTest::newRow("input source -1") << 16 << 16 << 16 << -1 << "setInputSource" << QVariantList{-1};
        QTest::newRow("input source 6") << 12 << 12 << 8 << -1 << "setInputSource" << QVariantList{6};
        QTest::newRow("default scene -1") << 16 << 16 << 16 << -1 << "setDefaultScene" << QVariantList{-1};
        QTest::newRow("default scene 10") << 12 << 12 << 8 << -1 << "setDefaultScene" << QVariantList{10};
        QTest::newRow("priority -1") << 16 << 16 << 16 << -1 << "setSourcePriority" << QVariantList{-1};
        QTest::newRow("priority 6") << 12 << 12 << 8 << -1 << "setSourcePriority" << QVariantList{6};
        QTest::newRow("remote time -1") << 12 << 12 << 8 << -1 << "setRemoutMs" << QVariantList{-1};
    }
    void refusedIndexes()
    {
        QFETCH(int, fam);
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(int, source);
        QFETCH(QString, op);
        QFETCH(QVariantList, args);

        FamilyParams p(family(fam));
        p.setReportedCounts(outputs, inputs);
        if (source >= 0)
            QVERIFY(p.setInputSource(source));
        const QByteArray before = p.live().bytes();
        const ParamCommand cmd = run(p, op, args);
        QVERIFY(!cmd);
        QVERIFY(cmd.payload.isEmpty());
        QVERIFY(p.live().bytes() == before);
    }

    // A source of -1 from the device's status block reaches no mix slot.
    void negativeStatusSourceRefused()
    {
        FamilyParams p(FamilyLayout::i16o16());
        // input source at status offset 84 of 104
        const QByteArray status = withWord(p.live().bytes().mid(16452), 84, 0xFFFFFFFFu);
        QVERIFY(p.replaceStatusBlock(status.constData(), status.size()));
        const QByteArray before = p.live().bytes();
        QVERIFY(!p.setInputVolume(0, 0, -3.0));
        QVERIFY(!p.setInputEnableMask(0, 0xffff));
        QVERIFY(p.live().bytes() == before);
        QCOMPARE(p.inputVolume(0, 0), 0.0);
        QVERIFY(!p.isInputEnabled(0, 0));
        QCOMPARE(p.inputSource(), 1);
    }

    // Getters with an index past the family's records would land in the trailing word
    // and status block (source on flag = 1.0) or in neighbouring fields.
    void gettersRefuseBadIndexes_data()
    {
        QTest::addColumn<int>("fam");
        QTest::newRow("16") << 16;
        QTest::newRow("12") << 12;
    }
    void gettersRefuseBadIndexes()
    {
        QFETCH(int, fam);
        FamilyParams p(family(fam));
        p.setReportedCounts(20, 20);
        QVERIFY(!p.isChnOn(fam));    // would read the status source on flag
        QVERIFY(!p.isEQBypass(fam)); // would read the status main on flag
        QVERIFY(p.isChnOn(fam - 1));
        QCOMPARE(p.eqFreq(0, -1), 0); // would read a stereo enable word (1.0)
        QCOMPARE(p.eqFreq(0, 33), 0); // would read output 1's record head
        QCOMPARE(p.eqEnable(0, -1), 0.0);
        QCOMPARE(p.eqQ(-1, 5), 0.0);
        QCOMPARE(p.chnType(-1), 0);
        QCOMPARE(p.chnType(fam), 0);
        QVERIFY(!p.isSourceInputEnabled(0, -1, 0));
        QVERIFY(!p.isSourceInputEnabled(0, 0, -1));
        QVERIFY(!p.isSourceInputEnabled(0, 0, 6));
        QCOMPARE(p.sourceInputVolume(0, 4, -1), 0.0);
        QCOMPARE(p.sourceInputVolume(1, 0, 0), -40.0);
        QVERIFY(p.isSourceInputEnabled(0, 0, 0));
        QVERIFY(!p.isSourceInputEnabled(0, fam == 16 ? 16 : 14, 0)); // past the slots
        QVERIFY(!p.isInputRelayHigh(-1));
    }

    void reportedCountsFollowTheirSource()
    {
        int outputs = 4;
        FamilyParams p(FamilyLayout::i16o16());
        p.setCountSources([&] { return outputs; }, [] { return 16; });
        QVERIFY(!p.setChnDelay(5, 1.0));
        outputs = 8;
        QVERIFY(p.setChnDelay(5, 1.0));
    }

    // -----------------------------------------------------------------------
    void relayFlagsStayInTheirSlots_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("mask");
        QTest::newRow("16: 15 flags") << 16 << 0x7FFF;
        QTest::newRow("12: 12 flags") << 12 << 0xFFF;
    }
    void relayFlagsStayInTheirSlots()
    {
        QFETCH(int, fam);
        QFETCH(int, mask);
        FamilyParams p(family(fam));
        p.setReportedCounts(fam, 16);
        QVERIFY(p.setRemoutMs(1234));
        QVERIFY(p.setSourcePriority(3));
        QVERIFY(p.setInputSource(4));
        const ParamCommand cmd = p.setInputRelayMask(0xFFFF);
        QCOMPARE(cmd.payload.toHex(), QByteArray("ffff0000"));
        QCOMPARE(p.inputRelayMask(), mask);
        QCOMPARE(p.remoutMs(), 1234);
        QCOMPARE(p.sourcePriority(), 3);
        QCOMPARE(p.inputSource(), 4);
        QVERIFY(p.isInputRelayHigh(fam == 16 ? 14 : 11));
        QVERIFY(!p.isInputRelayHigh(fam == 16 ? 15 : 12));
    }

    void enableMaskStopsAtReportedInputs()
    {
        FamilyParams p(FamilyLayout::i16o16());
        p.setReportedCounts(16, 4);
        QVERIFY(p.setInputEnableMask(5, 0));
        // output 5, source 0 enable of input 5 at 5140 + 88 + 20: default 1.0 stays
        QCOMPARE(wordAt(p, 5248), 0x3F800000u);
        // stereo source 2: bits 4 and 5 -> L and R enables at 5140 + 280 + 8 / + 12
        QVERIFY(p.setInputSource(2));
        QVERIFY(p.setInputEnableMask(5, 0x10));
        QCOMPARE(wordAt(p, 5428), 0x3F800000u);
        QCOMPARE(wordAt(p, 5432), 0u);
    }

    void stereoVolumeSides()
    {
        FamilyParams p(FamilyLayout::i8o12());
        QVERIFY(p.setInputSource(5));
        // source 5 owns inputs 6 and 7
        const ParamCommand left = p.setInputVolume(2, 6, -3.0);
        QCOMPARE(left.payload.mid(8, 4).toHex(), QByteArray("00000000"));
        QVERIFY(!p.setInputVolume(2, 6, -3.0));
        QCOMPARE(p.inputVolume(2, 6), -3.0);
        QCOMPARE(p.inputVolume(2, 0), -3.0); // even inputs read the left word
        QVERIFY(!p.setInputVolume(2, 4, -3.0));
    }

    // -----------------------------------------------------------------------
    void bypassView_data()
    {
        QTest::addColumn<int>("fam");
        QTest::newRow("16") << 16;
        QTest::newRow("12") << 12;
    }
    void bypassView()
    {
        QFETCH(int, fam);
        FamilyParams p(family(fam));
        const int band5 = p.live().band(3, 5);
        QVERIFY(p.setEQParam(3, 5, 1000, -6.0, 2.0, 1, true));
        QVERIFY(p.setEQBandType(3, 5, 9));
        QVERIFY(p.setEQParam(3, 31, 90, -3.0, 0.70710677, 4, true));
        QVERIFY(p.setEQBypass(3, true));

        // bands 0..30 read the flat defaults: 63 Hz, 0 dB, Q 5.8, type 0
        QCOMPARE(p.eqGain(3, 5), 0.0);
        QCOMPARE(p.eqQ(3, 5), qreal(5.8f));
        QCOMPARE(p.eqFreq(3, 5), 63);
        QCOMPARE(p.eqTypeValue(3, 5), 0.0);
        // band type and enable, and the crossover bands, stay live
        QCOMPARE(p.eqBandType(3, 5), 9);
        QCOMPARE(p.eqEnable(3, 5), 1.0);
        QCOMPARE(p.eqGain(3, 31), -3.0);
        QCOMPARE(p.eqFreq(3, 31), 90);
        // another channel is not bypassed
        QVERIFY(p.setEQParam(2, 5, 1000, -6.0, 2.0, 1, true));
        QCOMPARE(p.eqGain(2, 5), -6.0);

        // While bypassed, EQ bands refuse changes; crossover bands pass.
        QVERIFY(!p.setEQParam(3, 5, 500, 6.0, 1.0, 1, true));
        QCOMPARE(QString::number(wordAt(p, band5 + 8), 16), QString("c0c00000")); // -6.0 untouched
        const ParamCommand hp = p.setEQParam(3, 31, 100, -3.0, 0.70710677, 4, true);
        QCOMPARE(QString::number(hp.code, 16), QString("20000006"));

        QVERIFY(p.setEQBypass(3, false));
        QCOMPARE(p.eqGain(3, 5), -6.0);
        QCOMPARE(p.eqQ(3, 5), 2.0);
        QCOMPARE(p.eqFreq(3, 5), 1000);
        QCOMPARE(p.eqTypeValue(3, 5), 9.0);
    }

    // -----------------------------------------------------------------------
    void unchangedValuesAreNotResent()
    {
        FamilyParams p(FamilyLayout::i16o16());
        QVERIFY(p.setChnDelay(2, 1.5));
        const ParamCommand first = p.setChnVolume(2, -3.0, true);
        // the head carries the stored delay 1.5 (3FC00000), phase 0, bypass 0
        QCOMPARE(first.payload.toHex(' '), hex("02000000 000040C0 0000C03F 00000000 0000803F 00000000").toHex(' '));
        QVERIFY(!p.setChnVolume(2, -3.0, true));
        QVERIFY(p.setChnVolume(2, -3.0, false));
        QVERIFY(!p.setMainVolume(0.0, 0.0, true, true)); // the defaults
        QVERIFY(!p.setEQBypass(0, false));
        // 0.1 has no exact single-precision value: it never counts as unchanged
        QVERIFY(p.setChnVolume(0, 0.1, true));
        QVERIFY(p.setChnVolume(0, 0.1, true));
        QVERIFY(p.setInputVolume(0, 0, -3.0));
        QVERIFY(!p.setInputVolume(0, 0, -3.0));
        // no skip for these
        QVERIFY(p.setChnType(0, 3, 0));
        QVERIFY(p.setEQEnabled(0, 5, 1.0));
    }

    void eqToleranceByFamily_data()
    {
        QTest::addColumn<int>("fam");
        QTest::addColumn<bool>("sent");
        QTest::newRow("16 always sends") << 16 << true;
        QTest::newRow("12 skips within 0.01") << 12 << false;
    }
    void eqToleranceByFamily()
    {
        QFETCH(int, fam);
        QFETCH(bool, sent);
        FamilyParams p(family(fam));
        // band 5 default: 63 Hz, 0 dB, Q 5.8, enabled
        QCOMPARE(bool(p.setEQParam(0, 5, 63, 0.005, 5.805, 1, true)), sent);
        QVERIFY(p.setEQParam(0, 5, 63, 0.02, 5.8, 1, true));
    }

    // The last value of a drag is stored (send = false) before the release sends it
    // again: it equals the stored value but the device has not seen it yet.
    void dragEndIsSentOn12Outputs()
    {
        FamilyParams p(FamilyLayout::i8o12());
        QVERIFY(!p.setEQParam(0, 5, 63, 3.0, 5.8, 1, false));
        QCOMPARE(p.eqGain(0, 5), 3.0);
        const ParamCommand release = p.setEQParam(0, 5, 63, 3.0, 5.8, 1, true);
        QVERIFY(release);
        QCOMPARE(release.payload.mid(24, 4).toHex(), QByteArray("00004040")); // 3.0 dB

        // Dragging away and back to what the device already has sends nothing, and the
        // image follows the caller all the same.
        QVERIFY(!p.setEQParam(0, 5, 63, 5.0, 5.8, 1, false));
        QVERIFY(!p.setEQParam(0, 5, 63, 3.0, 5.8, 1, true));
        QCOMPARE(p.eqGain(0, 5), 3.0);
    }

    // Every band command counts as sent, whichever setter built it.
    void otherBandCommandsUpdateWhatWasSent()
    {
        FamilyParams p(FamilyLayout::i8o12());
        QVERIFY(p.setEQEnabled(0, 5, 0.0));
        QVERIFY(!p.setEQParam(0, 5, 63, 0.0, 5.8, 0, true));
        // the type change switches the band on at the device, not in the image
        const ParamCommand type = p.setEQBandType(0, 5, 9);
        QCOMPARE(type.payload.mid(16, 4).toHex(), QByteArray("0000803f"));
        QCOMPARE(p.eqEnable(0, 5), 0.0);
        QVERIFY(p.setEQParam(0, 5, 63, 0.0, 5.8, 0, true));
    }

    void loadedBlockCountsAsSent()
    {
        FamilyParams p(FamilyLayout::i8o12());
        // band 5 gain of output 0 at 332 + 100 + 8 = 4.0 (40800000) in the loaded block
        const QByteArray loaded = withWord(p.live().bytes(), 440, 0x40800000u);
        QVERIFY(p.replaceLiveBlock(loaded.constData(), loaded.size()));
        QCOMPARE(p.eqGain(0, 5), 4.0);
        QVERIFY(!p.setEQParam(0, 5, 63, 4.0, 5.8, 1, true));
        QVERIFY(p.setEQParam(0, 5, 63, 0.0, 5.8, 1, true));
    }

    // -----------------------------------------------------------------------
    void replaceRefusesWrongLengths()
    {
        FamilyParams p(FamilyLayout::i16o16());
        const QByteArray before = p.live().bytes();
        const QByteArray junk(16556, char(0x55));
        QVERIFY(!p.replaceLiveBlock(junk.constData(), 16555));
        QVERIFY(!p.replaceLiveBlock(junk.constData(), 16557));
        QVERIFY(!p.replaceStatusBlock(junk.constData(), 96));
        QVERIFY(!p.replaceImage(junk.constData(), 11908));
        QVERIFY(p.live().bytes() == before);
        QVERIFY(p.replaceImage(junk.constData(), 16452));
        QCOMPARE(p.imageBytes(), junk.left(16452));
        QCOMPARE(p.live().bytes().mid(16452), before.mid(16452)); // status untouched
    }

    void statusAndSceneFlags()
    {
        FamilyParams p(FamilyLayout::i8o12());
        // scene mask at status 84, model id at 88, default scene at 80
        QByteArray status = p.live().bytes().mid(11908);
        status = withWord(status, 84, 0x205);
        status = withWord(status, 88, 0x6800BB31);
        status = withWord(status, 80, 2);
        QVERIFY(p.replaceStatusBlock(status.constData(), status.size()));
        QCOMPARE(p.sceneFlags(), QByteArray::fromHex("01000100000000000001"));
        QCOMPARE(p.statusModelId(), 0x6800BB31u);
        QCOMPARE(p.defaultModelId(), 0u);
        QCOMPARE(p.defaultScene(), 2);
        QCOMPARE(p.loadedScene(2), 2);
        QCOMPARE(p.loadedScene(1), -1);
        QCOMPARE(p.loadedScene(-1), -1);
        QCOMPARE(p.imageSize(), 11908);
        QCOMPARE(p.imageBytes().size(), 11908);
    }

    void modifiedAgainstSnapshot()
    {
        FamilyParams p(FamilyLayout::i8o12());
        QVERIFY(!p.isModified());
        QVERIFY(p.setChnDelay(0, 1.0));
        QVERIFY(p.isModified());
        p.takeSnapshot();
        QVERIFY(!p.isModified());
        QVERIFY(p.setInputSource(3)); // status only
        QVERIFY(!p.isModified());
    }

    // Frequencies come from the device as floats; the integer getters stay defined.
    void strangeStoredValuesTruncateSafely()
    {
        FamilyParams p(FamilyLayout::i16o16());
        QByteArray block = p.live().bytes();
        block = withWord(block, 368 + 4, 0x7FC00000u);       // band 0 freq NaN
        block = withWord(block, 368 + 20 + 4, 0x4F800000u);  // band 1 freq 2^32
        block = withWord(block, 368 + 40 + 16, 0xC0400000u); // band 2 type -3.0
        QVERIFY(p.replaceLiveBlock(block.constData(), block.size()));
        QCOMPARE(p.eqFreq(0, 0), 0);
        QCOMPARE(p.eqFreq(0, 1), std::numeric_limits<int>::max());
        QCOMPARE(p.eqBandType(0, 2), -3);
    }
};

QTEST_GUILESS_MAIN(TestFamilyParams)
#include "tst_familyparams.moc"
