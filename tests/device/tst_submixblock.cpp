/*
 * Pins down, byte for byte, how a 208-byte settings block is changed, read and turned into device
 * commands. A setter clamps or refuses its value, stores it in the block and returns a command
 * built from the stored record, so later commands carry earlier changes. In the other direction,
 * nextRead decides from an answer's length and count what to do next, and fill replaces the whole
 * block. The last 160 bytes can also be taken out and applied as one unit, which gives eight
 * commands. Each case builds its own block, so no order between cases matters.
 */
#include "device/CmdCodes.h"
#include "device/SubMixBlock.h"

#include <QtTest>

#include <cmath>
#include <initializer_list>
#include <limits>

// Expected payloads are written as the little-endian 32-bit words the device sees,
// each float given as its IEEE-754 single bits worked out by hand:
//   1.0 = 0x3F800000   0.5 = 0x3F000000   2.0 = 0x40000000   2.5 = 0x40200000
//   3.0 = 0x40400000 (1.5 x 2^1)          4.0 = 0x40800000   -3.0 = 0xC0400000
//   6.5 = 0x40D00000 (1.625 x 2^2)        -6.0 = 0xC0C00000 (1.5 x 2^2)
//   12 = 0x41400000 (1.5 x 2^3)           -12 = 0xC1400000   20 = 0x41A00000 (1.25 x 2^4)
//   -40 = 0xC2200000 (1.25 x 2^5)         50 = 0x42480000 (1.5625 x 2^5)
//   70 = 0x428C0000 (1.09375 x 2^6)       -80 = 0xC2A00000 (1.25 x 2^6)
//   100 = 0x42C80000 (1.5625 x 2^6)       -100 = 0xC2C80000
//   255 = 0x437F0000 (1.9921875 x 2^7)    440 = 0x43DC0000 (1.71875 x 2^8)
//   600 = 0x44160000 (1.171875 x 2^9)     1000 = 0x447A0000 (1.953125 x 2^9)
//   3000 = 0x453B8000 (1.46484375 x 2^11) 8000 = 0x45FA0000 (1.953125 x 2^12)
//   15000 = 0x466A6000 (1.8310546875 x 2^13)  20000 = 0x469C4000 (1.220703125 x 2^14)
//   9.0 = 0x41100000 (1.125 x 2^3)        0.70710677 = 0x3F3504F3 (nearest single to 1/sqrt 2)
//   0.000001 = 0x358637BD (nearest single, 1.048576 x 2^-20)
namespace {

// Shifts each word out low byte first, so the result does not depend on the byte order of the
// machine running the test: 0x3F800000 becomes 00 00 80 3F.
QByteArray words(std::initializer_list<quint32> ws)
{
    QByteArray out;
    for (quint32 w : ws) {
        for (int i = 0; i < 4; ++i)
            out.append(char((w >> (8 * i)) & 0xff));
    }
    return out;
}

// Reverses words() for one word. The offset is in bytes and is not checked, so four bytes must be
// readable from there. Each byte is widened to quint32 before its shift, because a top byte such
// as 0xC2 shifted by 24 as a plain int would not fit.
quint32 wordAt(const unsigned char* p, int offset)
{
    p += offset;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Copies a slice of the block out for comparison. Offset and size are in bytes and unchecked, so
// their sum must stay within the block's 208.
QByteArray blockBytes(const SubMixBlock& b, int offset, int size)
{
    return QByteArray(reinterpret_cast<const char*>(b.bytes().data()) + offset, size);
}

// Calls the setter named `op` the way the device object will.
std::optional<SubMixBlock::Command> callSetter(SubMixBlock& b, const QString& op, int band, double v)
{
    // The tables carry their values as double so that one column serves int, bool and float
    // setters. Float setters get the nearest single, which is why 0.000001 is expected as
    // 0x358637BD. The band is passed on just to the four setMicEQ setters.
    const float f = float(v);
    if (op == "setSubChn")
        return b.setSubChn(int(v));
    if (op == "setSubGain")
        return b.setSubGain(f);
    if (op == "setSubMixValue3")
        return b.setSubMixValue3(f);
    if (op == "setSubMixValue4")
        return b.setSubMixValue4(f);
    if (op == "setSubMixValue5")
        return b.setSubMixValue5(f);
    if (op == "setMixBlock2Enable")
        return b.setMixBlock2Enable(int(v));
    if (op == "setMixBlock2Value1")
        return b.setMixBlock2Value1(f);
    if (op == "setMixBlock2Value2")
        return b.setMixBlock2Value2(f);
    if (op == "setMixBlock2Value3")
        return b.setMixBlock2Value3(f);
    if (op == "setMicOn")
        return b.setMicOn(v != 0);
    if (op == "setMicVolume")
        return b.setMicVolume(f);
    if (op == "setEchoVolume")
        return b.setEchoVolume(f);
    if (op == "setTrebleVolume")
        return b.setTrebleVolume(f);
    if (op == "setBassVolume")
        return b.setBassVolume(f);
    if (op == "setMicEQFreq")
        return b.setMicEQFreq(band, f);
    if (op == "setMicEQGain")
        return b.setMicEQGain(band, f);
    if (op == "setMicEQQ")
        return b.setMicEQQ(band, f);
    if (op == "setMicEQEnabled")
        return b.setMicEQEnabled(band, int(v));
    // Stops the run on a misspelled name. Returning an empty optional alone would look like a
    // refusal, and setterRefused would then pass without having called a setter.
    qFatal("unknown setter %s", qPrintable(op));
    return std::nullopt;
}

// Kept as a double to fit the value column; the cast to float in callSetter leaves it a NaN.
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds. Helpers that need no access
// to the class stand in the namespace above, and sampleKtv is the one helper inside it.
class TestSubMixBlock : public QObject
{
    Q_OBJECT

private slots:
    // Each setter on a block holding the defaults: the exact command it hands to sendCmd,
    // and the copy must then hold what was sent.
    void setterPayload_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("value");
        QTest::addColumn<quint32>("cmd");
        QTest::addColumn<QByteArray>("payload");

        // Sub-mix record, block bytes 4..31: on, source, gain, A, B, C, last word.
        // Defaults {0.0, 2, 0.0, 0.0, 0.0, 0.0, 0}.
        const quint32 sub = 0x20000021;
        // The source travels as a plain integer, unlike its neighbours: source 5 is the word 5,
        // not the float 5.0.
        QTest::newRow("subChn 0") << "setSubChn" << 0 << 0.0 << sub << words({0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("subChn 5") << "setSubChn" << 0 << 5.0 << sub << words({0, 5, 0, 0, 0, 0, 0});
        // The on word follows the gain and has no setter in these tests: a gain of 0.5 also writes
        // 1.0 into the first word, and a gain of 0 writes 0.0.
        QTest::newRow("subGain 0.5 switches on")
            << "setSubGain" << 0 << 0.5 << sub << words({0x3F800000, 2, 0x3F000000, 0, 0, 0, 0});
        QTest::newRow("subGain 1.5 clamps to 1")
            << "setSubGain" << 0 << 1.5 << sub << words({0x3F800000, 2, 0x3F800000, 0, 0, 0, 0});
        QTest::newRow("subGain -0.2 clamps to 0, off")
            << "setSubGain" << 0 << -0.2 << sub << words({0, 2, 0, 0, 0, 0, 0});
        // The gain is stored and sent unrounded, yet the on word stays 0. On therefore means more
        // than a gain that differs from 0: there is a small threshold above 0.000001.
        QTest::newRow("subGain 0.000001 stays, off")
            << "setSubGain" << 0 << 0.000001 << sub << words({0, 2, 0x358637BD, 0, 0, 0, 0});
        // Values A, B and C have ranges of their own, 0..1000, 0..3000 and 0..1, so each upper
        // limit gets a row. Mixing up two setters would show both in the limit and in the word
        // that changes.
        QTest::newRow("value A 1200 clamps to 1000")
            << "setSubMixValue3" << 0 << 1200.0 << sub << words({0, 2, 0, 0x447A0000, 0, 0, 0});
        QTest::newRow("value A -5 clamps to 0")
            << "setSubMixValue3" << 0 << -5.0 << sub << words({0, 2, 0, 0, 0, 0, 0});
        QTest::newRow("value B 3500 clamps to 3000")
            << "setSubMixValue4" << 0 << 3500.0 << sub << words({0, 2, 0, 0, 0x453B8000, 0, 0});
        QTest::newRow("value B -1 clamps to 0")
            << "setSubMixValue4" << 0 << -1.0 << sub << words({0, 2, 0, 0, 0, 0, 0});
        QTest::newRow("value C 2 clamps to 1")
            << "setSubMixValue5" << 0 << 2.0 << sub << words({0, 2, 0, 0, 0, 0x3F800000, 0});
        QTest::newRow("value C 0.5") << "setSubMixValue5" << 0 << 0.5 << sub << words({0, 2, 0, 0, 0, 0x3F000000, 0});

        // Second mix record, block bytes 32..47: switch, -100..0, 50..3000, 50..3000.
        // Defaults {0.0, -100.0, 50.0, 50.0}.
        const quint32 mix2 = 0x20000022;
        QTest::newRow("mix2 switch 1") << "setMixBlock2Enable" << 0 << 1.0 << mix2
                                       << words({0x3F800000, 0xC2C80000, 0x42480000, 0x42480000});
        // The switch keeps the low eight bits and then becomes a float: 0x1FF & 0xFF is 255, sent
        // as 255.0 = 0x437F0000. It is not reduced to 0 or 1.
        QTest::newRow("mix2 switch 0x1FF keeps low byte") << "setMixBlock2Enable" << 0 << double(0x1FF) << mix2
                                                          << words({0x437F0000, 0xC2C80000, 0x42480000, 0x42480000});
        // -1 has all bits set, so its low byte is 255 as well.
        QTest::newRow("mix2 switch -1 keeps low byte")
            << "setMixBlock2Enable" << 0 << -1.0 << mix2 << words({0x437F0000, 0xC2C80000, 0x42480000, 0x42480000});
        // -150 clamps to -100, which is the default, so the payload equals the untouched record. A
        // command is still expected: setters do not drop a call that changes nothing.
        QTest::newRow("mix2 value1 -150 clamps to -100")
            << "setMixBlock2Value1" << 0 << -150.0 << mix2 << words({0, 0xC2C80000, 0x42480000, 0x42480000});
        QTest::newRow("mix2 value1 10 clamps to 0")
            << "setMixBlock2Value1" << 0 << 10.0 << mix2 << words({0, 0, 0x42480000, 0x42480000});
        QTest::newRow("mix2 value1 -40") << "setMixBlock2Value1" << 0 << -40.0 << mix2
                                         << words({0, 0xC2200000, 0x42480000, 0x42480000});
        QTest::newRow("mix2 value2 10 clamps to 50")
            << "setMixBlock2Value2" << 0 << 10.0 << mix2 << words({0, 0xC2C80000, 0x42480000, 0x42480000});
        QTest::newRow("mix2 value2 3500 clamps to 3000")
            << "setMixBlock2Value2" << 0 << 3500.0 << mix2 << words({0, 0xC2C80000, 0x453B8000, 0x42480000});
        QTest::newRow("mix2 value3 1000")
            << "setMixBlock2Value3" << 0 << 1000.0 << mix2 << words({0, 0xC2C80000, 0x42480000, 0x447A0000});
        QTest::newRow("mix2 value3 3500 clamps to 3000")
            << "setMixBlock2Value3" << 0 << 3500.0 << mix2 << words({0, 0xC2C80000, 0x42480000, 0x453B8000});

        // Microphone record, block bytes 48..67: u32 on, volume, echo, treble, bass; all 0.
        const quint32 mic = 0x20010002;
        // This on word is an integer 1, where the sub-mix record and the second mix record send
        // their switches as the float 1.0.
        QTest::newRow("mic on") << "setMicOn" << 0 << 1.0 << mic << words({1, 0, 0, 0, 0});
        QTest::newRow("mic off") << "setMicOn" << 0 << 0.0 << mic << words({0, 0, 0, 0, 0});
        QTest::newRow("mic volume 6.5") << "setMicVolume" << 0 << 6.5 << mic << words({0, 0x40D00000, 0, 0, 0});
        QTest::newRow("mic volume 13 clamps to 12")
            << "setMicVolume" << 0 << 13.0 << mic << words({0, 0x41400000, 0, 0, 0});
        QTest::newRow("mic volume -13 clamps to -12")
            << "setMicVolume" << 0 << -13.0 << mic << words({0, 0xC1400000, 0, 0, 0});
        // Echo has a wider range than the other microphone levels: -80..12 against -12..12 for
        // volume, treble and bass.
        QTest::newRow("echo -100 clamps to -80")
            << "setEchoVolume" << 0 << -100.0 << mic << words({0, 0, 0xC2A00000, 0, 0});
        QTest::newRow("echo -40") << "setEchoVolume" << 0 << -40.0 << mic << words({0, 0, 0xC2200000, 0, 0});
        QTest::newRow("echo 20 clamps to 12") << "setEchoVolume" << 0 << 20.0 << mic << words({0, 0, 0x41400000, 0, 0});
        QTest::newRow("treble 100 clamps to 12")
            << "setTrebleVolume" << 0 << 100.0 << mic << words({0, 0, 0, 0x41400000, 0});
        QTest::newRow("treble -100 clamps to -12")
            << "setTrebleVolume" << 0 << -100.0 << mic << words({0, 0, 0, 0xC1400000, 0});
        QTest::newRow("bass -6") << "setBassVolume" << 0 << -6.0 << mic << words({0, 0, 0, 0, 0xC0C00000});
        QTest::newRow("bass 12.5 clamps to 12")
            << "setBassVolume" << 0 << 12.5 << mic << words({0, 0, 0, 0, 0x41400000});
        QTest::newRow("bass -12.5 clamps to -12")
            << "setBassVolume" << 0 << -12.5 << mic << words({0, 0, 0, 0, 0xC1400000});

        // Band commands: {0, band, 0, 0, enable, Hz, dB, Q, type by band, 0, 0, 0}.
        QTest::newRow("band 0 freq 440") << "setMicEQFreq" << 0 << 440.0 << quint32(0x20010004)
                                         << words({0, 0, 0, 0, 0x3F800000, 0x43DC0000, 0, 0x40400000, 0, 0, 0, 0});
        QTest::newRow("band 4 gain -6") << "setMicEQGain" << 4 << -6.0 << quint32(0x20010004)
                                        << words({0, 4, 0, 0, 0x3F800000, 0x45FA0000, 0xC0C00000, 0x40400000, 0, 0, 0,
                                                  0});
        // The two equal words mean different things: the first 0x42C80000 is band 1's default
        // frequency of 100 Hz, the second the gain of 100 passed through unclamped.
        QTest::newRow("band 1 gain 100 is not clamped")
            << "setMicEQGain" << 1 << 100.0 << quint32(0x20010004)
            << words({0, 1, 0, 0, 0x3F800000, 0x42C80000, 0x42C80000, 0x40400000, 0, 0, 0, 0});
        QTest::newRow("band 2 Q 2.5") << "setMicEQQ" << 2 << 2.5 << quint32(0x20010004)
                                      << words({0, 2, 0, 0, 0x3F800000, 0x44160000, 0, 0x40200000, 0, 0, 0, 0});
        // A disabled band still sends its frequency, gain and Q; just the enable word drops to 0.
        QTest::newRow("band 3 disabled") << "setMicEQEnabled" << 3 << 0.0 << quint32(0x20010004)
                                         << words({0, 3, 0, 0, 0, 0x447A0000, 0, 0x40400000, 0, 0, 0, 0});
        // For the two filter bands the enable word carries a number, not a plain switch: 4 is sent
        // as 4.0 = 0x40800000. Band 5 also has a command code and a type word of its own, as has
        // band 6 below.
        QTest::newRow("high-pass slope 4, type 3")
            << "setMicEQEnabled" << 5 << 4.0 << quint32(0x20010006)
            << words({0, 5, 0, 0, 0x40800000, 0x41A00000, 0xC0400000, 0x3F3504F3, 0x40400000, 0, 0, 0});
        QTest::newRow("low-pass 15000 Hz, type 4")
            << "setMicEQFreq" << 6 << 15000.0 << quint32(0x20010007)
            << words({0, 6, 0, 0, 0x3F800000, 0x466A6000, 0xC0400000, 0x3F3504F3, 0x40800000, 0, 0, 0});
    }
    void setterPayload()
    {
        QFETCH(QString, op);
        QFETCH(int, band);
        QFETCH(double, value);
        QFETCH(quint32, cmd);
        QFETCH(QByteArray, payload);

        SubMixBlock b;
        const auto c = callSetter(b, op, band, value);
        // QVERIFY leaves the test on failure, so the optional is not dereferenced when it is
        // empty.
        QVERIFY(c.has_value());
        QCOMPARE(c->code, cmd);
        QCOMPARE(c->payload.toHex(), payload.toHex());

        // The copy holds what was sent: a record at its block offset, a band's four
        // values at 68 + 20 x band.
        if (payload.size() == 48)
            QCOMPARE(blockBytes(b, 68 + 20 * band, 16).toHex(), payload.mid(16, 16).toHex());
        else {
            // Record payloads are 28, 16 or 20 bytes long, so none is mistaken for a 48-byte band
            // command above. The band comparison covers payload bytes 16..31, that is enable,
            // frequency, gain and Q, and leaves the type word out.
            const int offset = cmd == 0x20000021 ? 4 : cmd == 0x20000022 ? 32 : 48;
            QCOMPARE(blockBytes(b, offset, payload.size()).toHex(), payload.toHex());
        }
    }

    // A refused call sends nothing and leaves the copy untouched.
    void setterRefused_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("value");
        // Sources 0 to 5 are the valid ones. A source outside them is refused, where a gain or
        // volume out of range would be clamped.
        QTest::newRow("source 6") << "setSubChn" << 0 << 6.0;
        QTest::newRow("source -1") << "setSubChn" << 0 << -1.0;
        QTest::newRow("band 7 freq") << "setMicEQFreq" << 7 << 440.0;
        QTest::newRow("band -1 gain") << "setMicEQGain" << -1 << 1.0;
        QTest::newRow("band 7 Q") << "setMicEQQ" << 7 << 1.0;
        QTest::newRow("band 100 enable") << "setMicEQEnabled" << 100 << 1.0;
        // The setters that take an int or a bool are left out: NaN cannot reach them as such, and
        // converting NaN to int is undefined in C++.
        const char* floatSetters[] = {
            "setSubGain",         "setSubMixValue3",    "setSubMixValue4", "setSubMixValue5", "setMixBlock2Value1",
            "setMixBlock2Value2", "setMixBlock2Value3", "setMicVolume",    "setEchoVolume",   "setTrebleVolume",
            "setBassVolume",      "setMicEQFreq",       "setMicEQGain",    "setMicEQQ"};
        // Band 1 exists, so for the setMicEQ setters it is the NaN alone that causes the refusal.
        for (const char* op : floatSetters)
            QTest::addRow("%s NaN", op) << op << 1 << NaN;
    }
    void setterRefused()
    {
        QFETCH(QString, op);
        QFETCH(int, band);
        QFETCH(double, value);
        SubMixBlock b;
        // The snapshot also catches a setter that writes first and refuses afterwards.
        const auto before = b.bytes();
        QVERIFY(!callSetter(b, op, band, value).has_value());
        QVERIFY(b.bytes() == before);
    }

    // Infinities clamp like any value out of range.
    void infinityClamps()
    {
        SubMixBlock b;
        const float inf = std::numeric_limits<float>::infinity();
        // The infinite values end at the limits, -80 for echo and 1 for the gain, while NaN has no
        // nearest limit and is refused. applyKtvBlock is stricter and refuses infinities too.
        QCOMPARE(b.setEchoVolume(-inf)->payload.toHex(), words({0, 0, 0xC2A00000, 0, 0}).toHex());
        QCOMPARE(b.echoVolume(), -80.0f);
        QCOMPARE(b.setSubGain(inf)->payload.toHex(), words({0x3F800000, 2, 0x3F800000, 0, 0, 0, 0}).toHex());
    }

    // Setters build on the stored copy: a later command carries the earlier change.
    void settersAccumulate()
    {
        SubMixBlock b;
        b.setMicOn(true);
        // The clamped value is what gets stored: the bass command below carries the echo as -80 =
        // 0xC2A00000, not as -100.
        b.setEchoVolume(-100);
        const auto c = b.setBassVolume(-6);
        QCOMPARE(c->payload.toHex(), words({1, 0, 0xC2A00000, 0, 0xC0C00000}).toHex());
        // Setting the source leaves the on word alone; the gain that follows switches it on and
        // must carry source 4 instead of the default 2.
        b.setSubChn(4);
        QCOMPARE(b.setSubGain(0.5f)->payload.toHex(), words({0x3F800000, 4, 0x3F000000, 0, 0, 0, 0}).toHex());
        // Gain and enable are stored per band, so the second command holds -6 in place of the
        // default -3 and 2.0 as enable, next to the untouched 20 Hz and Q.
        b.setMicEQGain(5, -6);
        QCOMPARE(b.setMicEQEnabled(5, 2)->payload.toHex(),
                 words({0, 5, 0, 0, 0x40000000, 0x41A00000, 0xC0C00000, 0x3F3504F3, 0x40400000, 0, 0, 0}).toHex());
        QCOMPARE(b.micEQGain(5), -6.0f);
        QCOMPARE(b.micEQEnabled(5), 2.0f);
        QVERIFY(b.isMicOn());
        QCOMPARE(b.subChn(), 4);
        QVERIFY(b.isSubMixEnabled());
        QCOMPARE(b.subGain(), 0.5f);
    }

    void defaults()
    {
        SubMixBlock b;
        const unsigned char* d = b.bytes().data();
        // The size is the sum of the parts: 4 bytes for the first word, 28 for the sub-mix record,
        // 16 for the second mix, 20 for the microphone and 7 bands of 20. That puts the records at
        // 4, 32, 48 and 68.
        QCOMPARE(int(b.bytes().size()), 208);
        QCOMPARE(wordAt(d, 0), 0u);
        QCOMPARE(wordAt(d, 4), 0u);
        QCOMPARE(wordAt(d, 8), 2u);           // BT
        QCOMPARE(wordAt(d, 36), 0xC2C80000u); // -100
        QCOMPARE(wordAt(d, 40), 0x42480000u); // 50
        QCOMPARE(wordAt(d, 44), 0x42480000u);
        QCOMPARE(wordAt(d, 48), 0u);
        // band 0 at 68: 1.0, 70 Hz, 0, Q 3, type 0
        QCOMPARE(blockBytes(b, 68, 20).toHex(), words({0x3F800000, 0x428C0000, 0, 0x40400000, 0}).toHex());
        // band 4 at 148: 8000 Hz
        QCOMPARE(blockBytes(b, 148, 20).toHex(), words({0x3F800000, 0x45FA0000, 0, 0x40400000, 0}).toHex());
        // band 5 at 168: high-pass 20 Hz, -3 dB, 1/sqrt 2, type 3
        QCOMPARE(blockBytes(b, 168, 20).toHex(),
                 words({0x3F800000, 0x41A00000, 0xC0400000, 0x3F3504F3, 0x40400000}).toHex());
        // band 6 at 188: low-pass 20 kHz, type 4
        QCOMPARE(blockBytes(b, 188, 20).toHex(),
                 words({0x3F800000, 0x469C4000, 0xC0400000, 0x3F3504F3, 0x40800000}).toHex());
        // The getters must agree with the raw words checked above, since they decode the same
        // bytes.
        QCOMPARE(b.subChn(), 2);
        QVERIFY(!b.isSubMixEnabled());
        QVERIFY(!b.isMixBlock2Enabled());
        QVERIFY(!b.isMicOn());
        QCOMPARE(b.micEQFreq(2), 600.0f);
        QCOMPARE(b.micEQQ(3), 3.0f);
        QCOMPARE(b.micEQGain(6), -3.0f);
    }

    void outOfRangeBandGetters()
    {
        SubMixBlock b;
        // Getters answer a band that does not exist with fixed values instead of failing. They are
        // not the defaults of a real band: Q gives 0.7, where bands 0 to 4 start at 3.0 and bands
        // 5 and 6 at 0.70710677.
        for (int band : {-1, 7, 1000}) {
            QCOMPARE(b.micEQFreq(band), 0.0f);
            QCOMPARE(b.micEQGain(band), 0.0f);
            QCOMPARE(b.micEQQ(band), 0.7f);
            QCOMPARE(b.micEQEnabled(band), 0.0f);
        }
    }

    void nextRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("countReadsDone");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("words");
        // The enum values are held as int, so the column needs no registered type of its own, and
        // nextRead compares through int as well.
        const int fill = SubMixBlock::ReadDecision::Fill, read = SubMixBlock::ReadDecision::ReadWords,
                  done = SubMixBlock::ReadDecision::Done, refuse = SubMixBlock::ReadDecision::Refuse;
        // A 208-byte answer is taken as the block by its length alone, whatever it holds and
        // however many count reads came before.
        QTest::newRow("whole block") << QByteArray(208, 1) << 0 << fill << 0;
        QTest::newRow("whole block after a count read") << QByteArray(208, 1) << 1 << fill << 0;
        // An empty answer ends the reading without an error, unlike a count of 0 in the next row,
        // which is refused.
        QTest::newRow("empty") << QByteArray() << 0 << done << 0;
        QTest::newRow("count 0") << words({0}) << 0 << refuse << 0;
        QTest::newRow("count 1") << words({1}) << 0 << read << 1;
        // 52 words x 4 = 208 bytes is the whole block and so the largest count allowed; 53 would
        // ask for 212.
        QTest::newRow("count 52") << words({52}) << 0 << read << 52;
        QTest::newRow("count 53") << words({53}) << 0 << refuse << 0;
        // 0x40000001 x 4 wraps to 4 in 32 bits: must not become a 4-byte read
        QTest::newRow("count 0x40000001") << words({0x40000001}) << 0 << refuse << 0;
        // Times 4, 0x80000000 wraps to 0 and 0xFFFFFFFF to 0xFFFFFFFC, which is -4 as a signed
        // number. The count has to be compared with its limit before it is multiplied.
        QTest::newRow("count 0x80000000") << words({0x80000000}) << 0 << refuse << 0;
        QTest::newRow("count 0xFFFFFFFF") << words({0xFFFFFFFF}) << 0 << refuse << 0;
        // The count is the same as in the accepted row above; it is refused because one count read
        // has already been done.
        QTest::newRow("count answering a count read") << words({1}) << 1 << refuse << 0;
        QTest::newRow("count 52 answering a count read") << words({52}) << 1 << refuse << 0;
        // Apart from the empty answer, just two lengths have a meaning: 4 for a count and 208 for
        // the block. The rows below sit next to those two or between them.
        QTest::newRow("3 bytes") << QByteArray(3, 1) << 0 << refuse << 0;
        QTest::newRow("5 bytes") << QByteArray(5, 1) << 0 << refuse << 0;
        QTest::newRow("40 bytes") << QByteArray(40, 1) << 0 << refuse << 0;
        QTest::newRow("207 bytes") << QByteArray(207, 1) << 0 << refuse << 0;
        QTest::newRow("209 bytes") << QByteArray(209, 1) << 0 << refuse << 0;
    }
    void nextRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, countReadsDone);
        QFETCH(int, action);
        // This local hides the helper words() for the rest of the method, so expected bytes cannot
        // be built with it here.
        QFETCH(int, words);
        const UCharBuffer buf(answer.begin(), answer.end());
        const SubMixBlock::ReadDecision d = SubMixBlock::nextRead(buf, countReadsDone);
        QCOMPARE(int(d.action), action);
        // The word count matters for ReadWords alone; the 0 in the other rows is a filler and is
        // not compared.
        if (action == SubMixBlock::ReadDecision::ReadWords) {
            QCOMPARE(d.words, words);
            // Ties the two functions together: a read that nextRead asks for must have a length
            // that isValidReadLength accepts, for example 52 x 4 = 208.
            QVERIFY(SubMixBlock::isValidReadLength(d.words * 4));
        }
    }

    // A device that answers every read with "1 word" would otherwise be read forever:
    // each 4-byte answer is again a count.
    void countReadsDoNotChain()
    {
        // The number 1, low byte first. With no read done it asks for one word, and the same four
        // bytes come back as the answer to that read.
        const UCharBuffer answer = {1, 0, 0, 0};
        int reads = 0;
        SubMixBlock::ReadDecision d = SubMixBlock::nextRead(answer, reads);
        // The cap of 100 ends the loop if the chain is not cut, so that fault shows as a failed
        // comparison and not as a test that hangs.
        while (d.action == SubMixBlock::ReadDecision::ReadWords && reads < 100) {
            ++reads;
            d = SubMixBlock::nextRead(answer, reads);
        }
        // The first decision allows one read, then reads is 1 and the same answer is refused.
        QCOMPARE(reads, 1);
        QCOMPARE(int(d.action), int(SubMixBlock::ReadDecision::Refuse));
    }

    void readLength_data()
    {
        QTest::addColumn<int>("len");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << 0 << false;
        // Lengths are in bytes and need not be a multiple of 4; the valid range is 1 to 208.
        QTest::newRow("1") << 1 << true;
        QTest::newRow("208") << 208 << true;
        QTest::newRow("209") << 209 << false;
        QTest::newRow("-4") << -4 << false;
    }
    void readLength()
    {
        QFETCH(int, len);
        QFETCH(bool, valid);
        QCOMPARE(SubMixBlock::isValidReadLength(len), valid);
    }

    // A 208-byte answer replaces every field, the first word included.
    void fillWholeBlock()
    {
        UCharBuffer answer(208);
        // As 7 is odd, i * 7 + 3 gives 208 different bytes modulo 256 (index 36 gives 255, index
        // 37 gives 6), so a shifted or swapped byte cannot go unnoticed.
        for (int i = 0; i < 208; ++i)
            answer[i] = (unsigned char)(i * 7 + 3);
        // source 3, mic on, echo -40, band 2 Q 2.5 (at 68 + 40 + 12 = 120)
        auto put = [&](int off, quint32 w) {
            for (int i = 0; i < 4; ++i)
                answer[off + i] = (w >> (8 * i)) & 0xff;
        };
        // These words overwrite the pattern with known values, so the getters below have something
        // exact to return.
        put(8, 3);
        put(48, 1);
        put(56, 0xC2200000);
        put(120, 0x40200000);
        SubMixBlock b;
        QVERIFY(b.fill(answer));
        QVERIFY(std::equal(answer.begin(), answer.end(), b.bytes().begin()));
        QCOMPARE(b.subChn(), 3);
        QVERIFY(b.isMicOn());
        QCOMPARE(b.echoVolume(), -40.0f);
        QCOMPARE(b.micEQQ(2), 2.5f);
        // The KTV block is the tail of the block, from the microphone record at 48 to the end: 20
        // + 7 x 20 = 160 bytes.
        QCOMPARE(b.ktvBlock(), QByteArray(reinterpret_cast<const char*>(answer.data()) + 48, 160));
    }

    void fillWrongLength_data()
    {
        QTest::addColumn<int>("len");
        QTest::newRow("0") << 0;
        // Four bytes is the length of a count answer, which fill must not take for data.
        QTest::newRow("4") << 4;
        QTest::newRow("207") << 207;
        QTest::newRow("209") << 209;
    }
    void fillWrongLength()
    {
        QFETCH(int, len);
        SubMixBlock b;
        const auto before = b.bytes();
        // 0xAB differs from the block's first byte, which is 0, so copying even part of a wrong
        // answer would show below.
        QVERIFY(!b.fill(UCharBuffer(size_t(len), 0xAB)));
        QVERIFY(b.bytes() == before);
    }

    // A KTV block: mic on, volume 2, echo -40, treble 0.5, bass -6; band b holds
    // {enable 1, Hz, gain, Q, type}; band 1 carries type 9 and band 5 type 0 to show
    // the commands take the type from the band, the copy from the array.
    static QByteArray sampleKtv()
    {
        // Qt Test runs slots that return void, so this one stays a helper although it stands among
        // them. Five microphone words and 7 x 5 band words make 40 words, or 160 bytes.
        return words({1,          0x40000000, 0xC2200000, 0x3F000000, 0xC0C00000,
                      0x3F800000, 0x428C0000, 0,          0x40400000, 0,          // band 0
                      0x3F800000, 0x43DC0000, 0xC0C00000, 0x40200000, 0x41100000, // band 1, type 9
                      0x3F800000, 0x44160000, 0,          0x40400000, 0,          // band 2
                      0,          0x447A0000, 0x40D00000, 0x40400000, 0,          // band 3, off
                      0x3F800000, 0x45FA0000, 0,          0x40400000, 0,          // band 4
                      0x40800000, 0x42C80000, 0xC0400000, 0x3F3504F3, 0,          // band 5, type 0
                      0x40000000, 0x466A6000, 0xC0400000, 0x3F3504F3, 0x40800000});
    }

    void applyKtv()
    {
        const QByteArray ktv = sampleKtv();
        QCOMPARE(ktv.size(), 160);
        SubMixBlock b;
        // One call yields the commands in a fixed order: the microphone record first, then bands 0
        // to 6, so the command for a band is at index band + 1.
        const std::vector<SubMixBlock::Command> cmds = b.applyKtvBlock(ktv);
        QCOMPARE(int(cmds.size()), 8);
        QCOMPARE(cmds[0].code, 0x20010002u);
        // The microphone record goes out exactly as it stands at the start of the array.
        QCOMPARE(cmds[0].payload.toHex(), ktv.left(20).toHex());
        const quint32 codes[] = {0x20010004, 0x20010004, 0x20010004, 0x20010004, 0x20010004, 0x20010006, 0x20010007};
        for (int band = 0; band < 7; ++band)
            QCOMPARE(cmds[band + 1].code, codes[band]);
        // Band 1 has type 9 in the array, yet its command carries 0 in the ninth word.
        QCOMPARE(cmds[2].payload.toHex(),
                 words({0, 1, 0, 0, 0x3F800000, 0x43DC0000, 0xC0C00000, 0x40200000, 0, 0, 0, 0}).toHex());
        // Band 3 is off but still gets its command, with its 1000 Hz and 6.5 dB, so the device
        // learns the settings of a disabled band too.
        QCOMPARE(cmds[4].payload.toHex(),
                 words({0, 3, 0, 0, 0, 0x447A0000, 0x40D00000, 0x40400000, 0, 0, 0, 0}).toHex());
        // The reverse of band 1: the array says type 0 and the command says 3.0, the type that
        // belongs to band 5.
        QCOMPARE(cmds[6].payload.toHex(),
                 words({0, 5, 0, 0, 0x40800000, 0x42C80000, 0xC0400000, 0x3F3504F3, 0x40400000, 0, 0, 0}).toHex());
        QCOMPARE(cmds[7].payload.toHex(),
                 words({0, 6, 0, 0, 0x40000000, 0x466A6000, 0xC0400000, 0x3F3504F3, 0x40800000, 0, 0, 0}).toHex());
        // The copy keeps the array's own type words.
        QCOMPARE(b.ktvBlock(), ktv);
        QCOMPARE(b.micEQType(1), 9.0f);
        QCOMPARE(b.micEQType(5), 0.0f);
        QCOMPARE(b.echoVolume(), -40.0f);
        // Bytes before the KTV settings are untouched.
        QCOMPARE(blockBytes(b, 0, 48).toHex(), blockBytes(SubMixBlock(), 0, 48).toHex());
    }

    void applyKtvRefused_data()
    {
        QTest::addColumn<QByteArray>("ktv");
        const QByteArray good = sampleKtv();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("159 bytes") << good.left(159);
        QTest::newRow("161 bytes") << good + QByteArray(1, 0);
        // The four leading bytes make the array 164 long, so a block read from such a file has to
        // be passed without them.
        QTest::newRow("164 bytes, a file with its magic") << words({0xABCD1234}) + good;
        // Replaces one word and keeps the length at 160, so the rows below can be refused for that
        // word alone.
        auto poke = [&](int offset, quint32 w) { return good.left(offset) + words({w}) + good.mid(offset + 4); };
        QTest::newRow("NaN volume") << poke(4, 0x7FC00000);
        QTest::newRow("negative NaN bass") << poke(16, 0xFFC00000);
        QTest::newRow("+inf band 0 freq") << poke(24, 0x7F800000);
        // Band 3 starts at 20 + 3 x 20 = 80, and its gain is the third word, at byte 88.
        QTest::newRow("-inf band 3 gain") << poke(20 + 3 * 20 + 8, 0xFF800000);
        // Exponent bits all ones with a fraction that is not zero make a NaN, quiet or signalling.
        // This one sits at byte 152, the last float that is checked, just before band 6's type
        // word.
        QTest::newRow("signalling NaN in the low-pass Q") << poke(20 + 6 * 20 + 12, 0x7F800001);
    }
    void applyKtvRefused()
    {
        QFETCH(QByteArray, ktv);
        SubMixBlock b;
        const auto before = b.bytes();
        QVERIFY(!SubMixBlock::isValidKtvBlock(ktv));
        // An empty list is how a refusal is reported, against eight commands on success. The block
        // must stay whole, although in the last row the bad word comes after nearly all the good
        // ones.
        QVERIFY(b.applyKtvBlock(ktv).empty());
        QVERIFY(b.bytes() == before);
    }

    // A band's type word is carried, never sent: a NaN or an infinity there is taken
    // and kept as given, and the band's command carries the band's own type (0 for
    // bands 0..4, 3.0 = 0x40400000 for band 5, 4.0 = 0x40800000 for band 6).
    void ktvTypeWordsCarried_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<quint32>("sentType");
        QTest::newRow("NaN type of band 0") << 0 << 0x7FC00000u << 0u;
        QTest::newRow("-inf type of band 3") << 3 << 0xFF800000u << 0u;
        QTest::newRow("+inf type of the high-pass band") << 5 << 0x7F800000u << 0x40400000u;
        QTest::newRow("signalling NaN in the last word") << 6 << 0x7F800001u << 0x40800000u;
    }
    void ktvTypeWordsCarried()
    {
        QFETCH(int, band);
        QFETCH(quint32, bits);
        QFETCH(quint32, sentType);
        QByteArray ktv = sampleKtv();
        // The type is the fifth word of a band, 16 bytes in: for band 6 that is 20 + 120 + 16 =
        // 156, the last word of the array.
        const int at = 20 + band * 20 + 16;
        ktv.replace(at, 4, words({bits}));
        QVERIFY(SubMixBlock::isValidKtvBlock(ktv));
        SubMixBlock b;
        const std::vector<SubMixBlock::Command> cmds = b.applyKtvBlock(ktv);
        QCOMPARE(int(cmds.size()), 8);
        const auto* sent = reinterpret_cast<const unsigned char*>(cmds[size_t(band) + 1].payload.constData());
        // Byte 32 of a band command is its ninth word, the type.
        QCOMPARE(wordAt(sent, 32), sentType);
        // Compared as bytes, because a NaN does not equal itself as a float; the signalling NaN
        // must keep its bits 0x7F800001.
        QCOMPARE(b.ktvBlock(), ktv);
    }

    // The first word is the integer on flag: its bits are not a float to check.
    void ktvOnFlagIsNotAFloat()
    {
        QByteArray ktv = sampleKtv();
        // Read as a float these bits would be a NaN, so a check that ran over all 40 words would
        // refuse the array. As a flag, the nonzero word means on.
        ktv.replace(0, 4, words({0xFFFFFFFF}));
        SubMixBlock b;
        QCOMPARE(int(b.applyKtvBlock(ktv).size()), 8);
        QVERIFY(b.isMicOn());
    }

    void ktvRoundTrip()
    {
        SubMixBlock a;
        a.setMicOn(true);
        a.setEchoVolume(-40);
        // The last band and the microphone record are both changed, so the trip covers both ends
        // of the 160 bytes.
        a.setMicEQFreq(6, 15000);
        SubMixBlock b;
        QCOMPARE(int(b.applyKtvBlock(a.ktvBlock()).size()), 8);
        // Whole blocks can be compared because both start from the defaults. The KTV block does
        // not carry the first 48 bytes, so a sub-mix change on one side would make them differ.
        QVERIFY(a.bytes() == b.bytes());
    }
};

// Runs on a core application without a GUI. The moc output is included after the class because
// Q_OBJECT is used in a source file here, not in a header.
QTEST_GUILESS_MAIN(TestSubMixBlock)
#include "tst_submixblock.moc"
