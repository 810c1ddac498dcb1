/*
 * Checks how 64-byte reports are built and accepted, and how blocks are cut into chunk payloads. A
 * report is four header words, namely sequence number, magic, checksum and code, followed by 48
 * payload bytes; words are little-endian. The chunk functions fill those 48 bytes with a word
 * offset, a word count and data, and the caller moves the offset on by the count until the total
 * is reached. The functions are called directly, with no device; the one state they share is the
 * sequence counter.
 */
#include "device/CmdCodes.h"
#include "device/HidPacket.h"

#include <QtTest>

using namespace HidPacket;

// Hand-built expectations: every word below is worked out from the report layout,
// not taken from the code under test.
class TestHidPacket : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<quint32>("expected");
        // The checksum is the 32-bit sum of magic, code and payload words. The sequence number
        // stays out of it: the test builds with 7, and no expected value includes that. Here
        // 0xBEEFFEE3 + 0x20000016 = 0xDEEFFEF9.
        QTest::newRow("mic spectrum, zero payload") << quint32(0x20000016) << QByteArray() << quint32(0xDEEFFEF9);
        // magic + code: 0xBEEFFEE3 + 0x17120053 = 0xD601FF36
        QTest::newRow("empty payload is magic+code") << quint32(0x17120053) << QByteArray() << quint32(0xD601FF36);
        // 0xBEEFFEE3 + 0x20000009 + 1 + 2 = 0xDEEFFEEF
        QByteArray two(8, 0);
        two[0] = 1;
        two[4] = 2;
        QTest::newRow("two payload words") << quint32(0x20000009) << two << quint32(0xDEEFFEEF);
        // wraps modulo 2^32: 0xBEEFFEE3 + 0x60000300 + 0xFFFFFFFF = 0x1EF001E2
        QTest::newRow("wraps") << quint32(0x60000300) << QByteArray(4, char(0xff)) << quint32(0x1EF001E2);
    }
    void checksum()
    {
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        QFETCH(quint32, expected);
        Packet p;
        QVERIFY(build(7, code, payload.constData(), payload.size(), p));
        QCOMPARE(readU32(p.data() + 8), expected);
        QCOMPARE(readU32(p.data()), 7u);
        QCOMPARE(readU32(p.data() + 4), 0xBEEFFEE3u);
        QCOMPARE(readU32(p.data() + 12), code);
        QVERIFY(isSound(p.data(), 64));
    }

    void payloadLimit()
    {
        const QByteArray full(48, char(0x11));
        Packet p;
        // 48 bytes fill the report exactly: the payload starts at byte 16, so its last byte lands
        // at 16 + 47 = 63. One byte more must be refused, not cut off.
        QVERIFY(build(1, 0x20000005, full.constData(), 48, p));
        QCOMPARE(int(p[63]), 0x11);
        QVERIFY(!build(1, 0x20000005, QByteArray(49, 1).constData(), 49, p));
    }

    void sequenceCounter()
    {
        // The counter is shared by the whole process, so it is reset first to make the result
        // independent of other tests. Numbering starts at 1, not 0.
        resetSequence();
        QCOMPARE(nextSequence(), 1u);
        QCOMPARE(nextSequence(), 2u);
    }

    void acceptance_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("sound");
        Packet p;
        // A null payload is allowed when its length is 0.
        build(3, 0x20000009, nullptr, 0, p);
        const QByteArray good(reinterpret_cast<const char*>(p.data()), 64);
        QTest::newRow("good") << good << 64 << true;
        // The bytes are those of the good report; only the received length, 10, makes it
        // unacceptable.
        QTest::newRow("short") << good << 10 << false;
        // In an all-zero report the stored checksum 0 equals the plain sum of its words, so this
        // row makes sure that such a match alone is not enough.
        QTest::newRow("all zero") << QByteArray(64, 0) << 64 << false;
        QByteArray bad = good;
        // Byte 20 is the lowest byte of the second payload word, so the true sum is now 1 higher
        // than the stored one.
        bad[20] = 1; // payload changed, checksum not
        QTest::newRow("bad checksum") << bad << 64 << false;
        QByteArray magic = good;
        magic[4] = 0; // a wrong magic fails the checksum
        QTest::newRow("wrong magic") << magic << 64 << false;
    }
    void acceptance()
    {
        QFETCH(QByteArray, report);
        QFETCH(int, received);
        QFETCH(bool, sound);
        QCOMPARE(isSound(reinterpret_cast<const unsigned char*>(report.constData()), received), sound);
    }

    void totals_data()
    {
        QTest::addColumn<int>("len");
        QTest::addColumn<int>("words");
        // Bytes are rounded up to words, 5 giving (5 + 3) / 4 = 2, but the result is at least 1:
        // even an empty block counts as one word.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("16452") << 16452 << 4113;
        QTest::newRow("16556") << 16556 << 4139;
    }
    void totals()
    {
        QFETCH(int, len);
        QFETCH(int, words);
        QCOMPARE(totalWords(len), words);
    }

    // A 16,452-byte write: 411 chunks of 10 words and a last one of 3.
    void writeChunks()
    {
        QByteArray block(16452, 0);
        // 7 is odd, so the pattern runs through all 256 byte values before it repeats.
        // Neighbouring 40-byte chunks therefore differ, and data taken from the wrong offset shows
        // up.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7);
        const auto* b = reinterpret_cast<const unsigned char*>(block.constData());
        const int total = totalWords(block.size());
        int done = 0, chunks = 0;
        while (done < total) {
            Payload pl = writeChunk(Cmd::CmdWriteSceneImage, b, block.size(), done, total);
            const quint32 count = readU32(pl.data() + 4);
            QCOMPARE(readU32(pl.data()), quint32(done));
            // Ten words are the most that fit: 8 bytes of offset and count plus 40 of data make
            // 48. The count is compared before it is added to done, so a count of 0 ends the test
            // instead of looping forever.
            QCOMPARE(count, quint32(done < 4110 ? 10 : 3));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(pl.data() + 8), int(count) * 4),
                     block.mid(done * 4, int(count) * 4));
            done += int(count);
            ++chunks;
        }
        QCOMPARE(chunks, 412);
    }

    // 21 firmware words go as 8, 8 and 5, each with the total 21 at payload byte 40.
    void firmwareChunks()
    {
        // Firmware chunks hold 8 words instead of 10, because payload bytes 40 to 47 are taken by
        // the total and a zero word.
        QByteArray fw(84, 0);
        for (int i = 0; i < fw.size(); ++i)
            fw[i] = char(i + 1);
        const auto* b = reinterpret_cast<const unsigned char*>(fw.constData());
        const int expectedCounts[] = {8, 8, 5};
        int done = 0;
        for (int expected : expectedCounts) {
            Payload pl = writeChunk(Cmd::CmdUpgradeData, b, fw.size(), done, 21);
            QCOMPARE(readU32(pl.data()), quint32(done));
            QCOMPARE(readU32(pl.data() + 4), quint32(expected));
            QCOMPARE(readU32(pl.data() + 40), 21u);
            QCOMPARE(readU32(pl.data() + 44), 0u);
            // Byte i of the firmware is i + 1, so the first data byte reveals the offset: the
            // third chunk starts at word 16, byte 64, and must begin with 65.
            QCOMPARE(int(pl[8]), done * 4 + 1);
            done += expected;
        }
        // The remote firmware code uses the same variant.
        QCOMPARE(readU32(writeChunk(Cmd::CmdRemoteUpgradeData, b, fw.size(), 0, 21).data() + 40), 21u);
    }

    // The last word of a block that is not a multiple of 4 is padded with zeros.
    void oddBlockPadded()
    {
        const unsigned char block[6] = {1, 2, 3, 4, 5, 6};
        Payload pl = writeChunk(Cmd::CmdUpgradeData, block, 6, 0, 2);
        // Bytes 1, 2, 3, 4 become 0x04030201, lowest first. The second word has only 5 and 6
        // behind it, and since the array ends there, the two upper bytes must be filled in, not
        // read.
        QCOMPARE(readU32(pl.data() + 8), 0x04030201u);
        QCOMPARE(readU32(pl.data() + 12), 0x00000605u);
    }

    // A 4-byte read asks for 10 words at offset 0.
    void readChunk4Bytes()
    {
        // readChunk() takes no length, only the offset in words, so a short read asks for a full
        // chunk like a long one. The rest of the payload has to be zero.
        Payload pl = readChunk(Cmd::CmdReadSubMixBlock, 0);
        QCOMPARE(readU32(pl.data()), 0u);
        QCOMPARE(readU32(pl.data() + 4), 10u);
        for (int i = 8; i < 48; ++i)
            QCOMPARE(int(pl[i]), 0);
    }
};

// No application object is needed: nothing here uses an event loop.
QTEST_APPLESS_MAIN(TestHidPacket)
#include "tst_hidpacket.moc"
