#include "device/KtvFile.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "support/device/FileCorpus.h"
#include "support/device/FileTools.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cmath>
#include <cstring>
#include <limits>

// The KTV file's bytes. Floats as their IEEE-754 single bits, little-endian in the
// block, worked out by hand: 12 = 0x41400000, -12 = 0xC1400000, 20 = 0x41A00000,
// -80 = 0xC2A00000, -100 = 0xC2C80000, 40 = 0x42200000, -6 = 0xC0C00000, 1 = 0x3F800000,
// 5 = 0x40A00000, 8 = 0x41000000, 9 = 0x41100000, 100 = 0x42C80000, 0.5 = 0x3F000000,
// 0.7 = 0x3F333333, 20000 = 0x469C4000, 30000 = 0x46EA6000, the largest float
// 3.4028235e38 = 0x7F7FFFFF.
namespace {

// Block offsets: on word, volume, echo, treble, bass, then 7 bands of 5 floats.
constexpr int Volume = 4, Echo = 8, Treble = 12, Bass = 16, Bands = 20;

QByteArray sampleBlock() { return SubMixBlock().ktvBlock(); }

void putWord(QByteArray& b, int at, quint32 w)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((w >> (8 * i)) & 0xff);
}

quint32 wordAt(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24;
}

// A band's type word: 16 bytes into each 20-byte band.
bool isTypeWord(int at) { return at >= Bands && (at - Bands) % 20 == 16; }

float floatAt(const QByteArray& b, int at)
{
    const quint32 w = wordAt(b, at);
    float v;
    std::memcpy(&v, &w, 4);
    return v;
}

} // namespace

class TestKtvFile : public QObject
{
    Q_OBJECT

private slots:
    void buildWritesMagicBigEndian()
    {
        const QByteArray block = sampleBlock();
        const QByteArray file = KtvFile::build(block);
        QCOMPARE(file.size(), 164);
        QCOMPARE(file.left(4), QByteArray::fromHex("abcd1234"));
        QCOMPARE(file.mid(4), block);
        QVERIFY(KtvFile::build(block.left(159)).isEmpty());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("fault");
        const QByteArray block = sampleBlock();
        QTest::newRow("empty") << QByteArray() << int(KtvFile::BadMagic);
        QTest::newRow("three bytes of magic") << QByteArray::fromHex("abcd12") << int(KtvFile::BadMagic);
        QTest::newRow("little-endian magic") << QByteArray::fromHex("3412cdab") + block << int(KtvFile::BadMagic);
        QTest::newRow("other magic") << QByteArray::fromHex("abcd1235") + block << int(KtvFile::BadMagic);
        QTest::newRow("magic only") << QByteArray::fromHex("abcd1234") << int(KtvFile::Short);
        QTest::newRow("one byte short") << QByteArray::fromHex("abcd1234") + block.left(159) << int(KtvFile::Short);
        QTest::newRow("whole") << QByteArray::fromHex("abcd1234") + block << int(KtvFile::NoFault);
        QTest::newRow("trailing bytes") << QByteArray::fromHex("abcd1234") + block + "more" << int(KtvFile::NoFault);
    }
    void malformed()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, fault);
        const KtvFile::Contents c = KtvFile::parse(file);
        QCOMPARE(int(c.fault), fault);
        QCOMPARE(c.block, fault == KtvFile::NoFault ? sampleBlock() : QByteArray());
    }

    // A NaN or an infinity in a value the block sends refuses the file. A band's type
    // word is carried, never sent: there it is kept as read, and the file written from
    // the block is the file read.
    void nonFinite_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<bool>("kept");
        QTest::newRow("NaN volume") << Volume << 0x7FC00000u << false;
        QTest::newRow("+inf echo") << Echo << 0x7F800000u << false;
        QTest::newRow("-inf bass") << Bass << 0xFF800000u << false;
        QTest::newRow("NaN band 0 enable") << Bands << 0xFFFFFFFFu << false;
        QTest::newRow("NaN band 3 gain") << Bands + 3 * 20 + 8 << 0x7FC00001u << false;
        QTest::newRow("inf low-pass Q") << Bands + 6 * 20 + 12 << 0x7F800000u << false;
        QTest::newRow("NaN band 0 type") << Bands + 16 << 0x7FC00000u << true;
        QTest::newRow("-inf band 3 type") << Bands + 3 * 20 + 16 << 0xFF800000u << true;
        QTest::newRow("inf low-pass type") << Bands + 6 * 20 + 16 << 0x7F800000u << true;
    }
    void nonFinite()
    {
        QFETCH(int, at);
        QFETCH(quint32, bits);
        QFETCH(bool, kept);
        QByteArray block = sampleBlock();
        putWord(block, at, bits);
        const QByteArray file = FileCorpus::ktvFile(block);
        const KtvFile::Contents c = KtvFile::parse(file);
        if (!kept) {
            QCOMPARE(int(c.fault), int(KtvFile::NotFinite));
            QVERIFY(c.block.isEmpty());
            return;
        }
        QCOMPARE(int(c.fault), int(KtvFile::NoFault));
        QCOMPARE(wordAt(c.block, at), bits);
        QCOMPARE(c.block, block);
        QCOMPARE(KtvFile::build(c.block), file);
    }

    // The on word is an integer: all ones is no NaN there.
    void onWordIsNoFloat()
    {
        QByteArray block = sampleBlock();
        putWord(block, 0, 0xFFFFFFFFu);
        const KtvFile::Contents c = KtvFile::parse(FileCorpus::ktvFile(block));
        QCOMPARE(int(c.fault), int(KtvFile::NoFault));
        QCOMPARE(wordAt(c.block, 0), 0xFFFFFFFFu);
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<quint32>("given");
        QTest::addColumn<quint32>("kept");
        QTest::newRow("volume 20 -> 12") << Volume << 0x41A00000u << 0x41400000u;
        QTest::newRow("volume -100 -> -12") << Volume << 0xC2C80000u << 0xC1400000u;
        QTest::newRow("volume -6 kept") << Volume << 0xC0C00000u << 0xC0C00000u;
        QTest::newRow("echo -100 -> -80") << Echo << 0xC2C80000u << 0xC2A00000u;
        QTest::newRow("echo -80 kept") << Echo << 0xC2A00000u << 0xC2A00000u;
        QTest::newRow("echo 20 -> 12") << Echo << 0x41A00000u << 0x41400000u;
        QTest::newRow("treble 20 -> 12") << Treble << 0x41A00000u << 0x41400000u;
        QTest::newRow("treble -80 -> -12") << Treble << 0xC2A00000u << 0xC1400000u;
        QTest::newRow("bass 40 -> 12") << Bass << 0x42200000u << 0x41400000u;
        QTest::newRow("bass -100 -> -12") << Bass << 0xC2C80000u << 0xC1400000u;
        // Band values are held to the microphone's ranges as well.
        QTest::newRow("band 2 gain 40 -> 12") << Bands + 2 * 20 + 8 << 0x42200000u << 0x41400000u;
        QTest::newRow("band 3 gain largest float -> 12") << Bands + 3 * 20 + 8 << 0x7F7FFFFFu << 0x41400000u;
        QTest::newRow("band 1 gain -100 -> -12") << Bands + 1 * 20 + 8 << 0xC2C80000u << 0xC1400000u;
        QTest::newRow("band 4 gain -6 kept") << Bands + 4 * 20 + 8 << 0xC0C00000u << 0xC0C00000u;
        QTest::newRow("high-pass frequency -100 -> 20") << Bands + 5 * 20 + 4 << 0xC2C80000u << 0x41A00000u;
        QTest::newRow("low-pass frequency 30000 -> 20000") << Bands + 6 * 20 + 4 << 0x46EA6000u << 0x469C4000u;
        QTest::newRow("band 0 Q 100 -> 9") << Bands + 12 << 0x42C80000u << 0x41100000u;
        QTest::newRow("band 4 Q 0.5 -> 0.7") << Bands + 4 * 20 + 12 << 0x3F000000u << 0x3F333333u;
        QTest::newRow("band 0 enable 5 -> 1") << Bands << 0x40A00000u << 0x3F800000u;
        QTest::newRow("high-pass slope 20 -> 8") << Bands + 5 * 20 << 0x41A00000u << 0x41000000u;
        QTest::newRow("low-pass slope 5 kept") << Bands + 6 * 20 << 0x40A00000u << 0x40A00000u;
        QTest::newRow("band 2 type 40 kept") << Bands + 2 * 20 + 16 << 0x42200000u << 0x42200000u;
    }
    void outOfRange()
    {
        QFETCH(int, at);
        QFETCH(quint32, given);
        QFETCH(quint32, kept);
        QByteArray block = sampleBlock();
        putWord(block, at, given);
        const KtvFile::Contents c = KtvFile::parse(FileCorpus::ktvFile(block));
        QCOMPARE(int(c.fault), int(KtvFile::NoFault));
        QCOMPARE(wordAt(c.block, at), kept);
        putWord(block, at, kept);
        QCOMPARE(c.block, block); // nothing else moved
    }

    // Only a regular file is read: a named pipe (whose open would wait for a writer with
    // the program standing still), a directory and a device node cannot be opened. The
    // pipe's writer comes only if the reader still waits after the bound; it writes a
    // valid file, which must not be taken.
    void specialFilesCannotBeOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("directory") << "directory";
        QTest::newRow("endless device node") << "/dev/zero";
    }
    void specialFilesCannotBeOpened()
    {
        QFETCH(QString, kind);
        // The pipe's bound only matters when the reader waits: without one the test would hang.
        FileTools::SpecialFile file(kind, "karaoke.ktvcfg", FileCorpus::ktvFile(sampleBlock()), Timing::CmdTimeout);
        QVERIFY(file.isMade());
        const KtvFile::Contents c = KtvFile::read(file.path());
        QVERIFY2(!file.readerWaited(), "the reader waited for the pipe's writer");
        QCOMPARE(int(c.fault), int(KtvFile::CannotOpen));
        QVERIFY(c.block.isEmpty());
    }

    void suffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("upper case kept") << "/tmp/x.KTVCFG"
                                         << "/tmp/x.KTVCFG";
        QTest::newRow("mixed case kept") << "/tmp/x.KtvCfg"
                                         << "/tmp/x.KtvCfg";
        QTest::newRow("none") << "/tmp/x"
                              << "/tmp/x.ktvcfg";
        QTest::newRow("other suffix") << "/tmp/x.ktv"
                                      << "/tmp/x.ktv.ktvcfg";
        QTest::newRow("suffix in a folder name") << "/tmp/a.ktvcfg/x"
                                                 << "/tmp/a.ktvcfg/x.ktvcfg";
        QTest::newRow("bare name") << "x"
                                   << "x.ktvcfg";
    }
    void suffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(KtvFile::withSuffix(chosen), written);
    }

    // Every truncation, every change to the magic, seeded mutations and random strings:
    // each is refused with its fault and no block, or gives a block of finite values with
    // the microphone and band values in their ranges (as the file said when they were)
    // and the on and type words as the file said, whatever their bits.
    void corpus()
    {
        const QByteArray block = sampleBlock();
        const QByteArray valid = FileCorpus::ktvFile(block);
        FileCorpus::Options o;
        o.headerSize = 4;
        o.mutations = 4000;
        o.randoms = 1000;
        const QList<QByteArray> cases = FileCorpus::build(valid, o);
        int accepted = 0;
        for (const QByteArray& b : cases) {
            const KtvFile::Contents c = KtvFile::parse(b);
            if (b.left(4) != QByteArray::fromHex("abcd1234")) {
                QCOMPARE(int(c.fault), int(KtvFile::BadMagic));
            } else if (b.size() < 164) {
                QCOMPARE(int(c.fault), int(KtvFile::Short));
            } else if (c.fault != KtvFile::NoFault) {
                QCOMPARE(int(c.fault), int(KtvFile::NotFinite));
                bool anyNotFinite = false;
                for (int at = 4; at < 160; at += 4)
                    anyNotFinite = anyNotFinite || (!isTypeWord(at) && !std::isfinite(floatAt(b, 4 + at)));
                QVERIFY(anyNotFinite);
            }
            if (c.fault != KtvFile::NoFault) {
                QVERIFY(c.block.isEmpty());
                continue;
            }
            ++accepted;
            QCOMPARE(c.block.size(), 160);
            for (int at = 4; at < 160; at += 4)
                QVERIFY(isTypeWord(at) || std::isfinite(floatAt(c.block, at)));
            QVERIFY(std::fabs(floatAt(c.block, Volume)) <= 12.0f);
            QVERIFY(floatAt(c.block, Echo) >= -80.0f && floatAt(c.block, Echo) <= 12.0f);
            QVERIFY(std::fabs(floatAt(c.block, Treble)) <= 12.0f);
            QVERIFY(std::fabs(floatAt(c.block, Bass)) <= 12.0f);
            QCOMPARE(c.block.left(4), b.mid(4, 4));
            for (int band = 0; band < 7; ++band) {
                const int at = Bands + band * 20;
                const float slopes = band >= 5 ? 8.0f : 1.0f;
                const struct
                {
                    int at;
                    float lo, hi;
                } fields[] = {{at, 0.0f, slopes},
                              {at + 4, 20.0f, 20000.0f},
                              {at + 8, -12.0f, 12.0f},
                              {at + 12, 0.7f, 9.0f}};
                for (const auto& f : fields) {
                    const float given = floatAt(b, 4 + f.at), kept = floatAt(c.block, f.at);
                    QVERIFY(kept >= f.lo && kept <= f.hi);
                    if (given >= f.lo && given <= f.hi)
                        QCOMPARE(wordAt(c.block, f.at), wordAt(b, 4 + f.at));
                }
                QCOMPARE(wordAt(c.block, at + 16), wordAt(b, 4 + at + 16));
            }
        }
        QVERIFY(accepted > 0);
        qInfo("%d cases, %d read as valid", int(cases.size()), accepted);
    }
};

QTEST_GUILESS_MAIN(TestKtvFile)
#include "tst_ktvfile.moc"
