#include "device/SceneFile.h"
#include "device/Timing.h"
#include "support/device/FileCorpus.h"
#include "support/device/FileTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

// Scene files on disk. Header bytes are written out by hand: the magic 0x20180104 is
// 04 01 18 20 little-endian; the size words are 16452 = 0x4044 (44 40 00 00) and
// 11908 = 0x2E84 (84 2E 00 00).
namespace {

constexpr int Sixteen = 16452;
constexpr int Twelve = 11908;

QByteArray header(const char* hex) { return QByteArray::fromHex(hex); }

// `file` with the little-endian word `w` at byte `at` of its image.
QByteArray withWord(QByteArray file, int at, quint32 w)
{
    for (int i = 0; i < 4; ++i)
        file[24 + at + i] = char((w >> (8 * i)) & 0xff);
    return file;
}

// Every value of an image finite. The words that are no values, by the image layout: in
// each output record the speaker-type words and the spare stereo group behind source 5
// (16-output 360, 364 and 344..359 of 1028 bytes, with the reserved word at 20;
// 12-output 324, 328 and 308..323 of 992), then the trailing word.
bool valuesFinite(const QByteArray& image)
{
    const bool sixteen = image.size() == Sixteen;
    const int record = sixteen ? 1028 : 992;
    const QList<int> others =
        sixteen ? QList<int>{20, 344, 348, 352, 356, 360, 364} : QList<int>{308, 312, 316, 320, 324, 328};
    for (int at = 0; at + 4 < image.size(); at += 4) {
        if (others.contains(at % record))
            continue;
        const auto* p = reinterpret_cast<const uchar*>(image.constData()) + at;
        // Exponent bits 30..23 all ones: an infinity or a NaN.
        if ((p[3] & 0x7f) == 0x7f && (p[2] & 0x80))
            return false;
    }
    return true;
}

} // namespace

class TestSceneFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void reader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("payloadSize"); // of the current family
        QTest::addColumn<int>("index");       // -1 with validity false
        QTest::addColumn<bool>("valid");

        const QByteArray p16 = FileCorpus::sceneFile(Sixteen, 3).mid(24);
        const QByteArray p12 = FileCorpus::sceneFile(Twelve, 3).mid(24);
        const QByteArray h16 = header("04011820"
                                      "00000000"
                                      "08000000"
                                      "10000000"
                                      "44400000"
                                      "03000000");
        const QByteArray h12 = header("04011820"
                                      "00000000"
                                      "08000000"
                                      "0c000000"
                                      "842e0000"
                                      "03000000");

        QTest::newRow("16-output, index 3") << h16 + p16 << Sixteen << 3 << true;
        QTest::newRow("16-output file while 12-output is current") << h16 + p16 << Twelve << -1 << false;
        QTest::newRow("12-output, index 3") << h12 + p12 << Twelve << 3 << true;
        QTest::newRow("12-output file while 16-output is current") << h12 + p12 << Sixteen << -1 << false;
        QTest::newRow("12-output file padded to 16-output length")
            << h12 + p12 + QByteArray(Sixteen - Twelve, 0) << Sixteen << -1 << false;
        QTest::newRow("counts and reserved word ignored") << header("04011820"
                                                                    "ffffffff"
                                                                    "63000000"
                                                                    "00010000"
                                                                    "44400000"
                                                                    "03000000")
                                                                 + p16
                                                          << Sixteen << 3 << true;
        QTest::newRow("magic changed") << header("04011821"
                                                 "00000000"
                                                 "08000000"
                                                 "10000000"
                                                 "44400000"
                                                 "03000000")
                                              + p16
                                       << Sixteen << -1 << false;
        QTest::newRow("magic big-endian") << header("20180104"
                                                    "00000000"
                                                    "08000000"
                                                    "10000000"
                                                    "44400000"
                                                    "03000000")
                                                 + p16
                                          << Sixteen << -1 << false;
        QTest::newRow("size word one more") << header("04011820"
                                                      "00000000"
                                                      "08000000"
                                                      "10000000"
                                                      "45400000"
                                                      "03000000")
                                                   + p16
                                            << Sixteen << -1 << false;
        QTest::newRow("one byte short") << (h16 + p16).chopped(1) << Sixteen << -1 << false;
        QTest::newRow("trailing bytes") << h16 + p16 + QByteArray(100, 'x') << Sixteen << 3 << true;
        QTest::newRow("index 12") << header("04011820"
                                            "00000000"
                                            "08000000"
                                            "10000000"
                                            "44400000"
                                            "0c000000")
                                         + p16
                                  << Sixteen << 12 << true;
        QTest::newRow("index -1") << header("04011820"
                                            "00000000"
                                            "08000000"
                                            "10000000"
                                            "44400000"
                                            "ffffffff")
                                         + p16
                                  << Sixteen << -1 << true;
        QTest::newRow("header only") << h16 << Sixteen << -1 << false;
        QTest::newRow("empty") << QByteArray() << Sixteen << -1 << false;
        // Values that are no numbers never reach a device; the integer words take any bits.
        const QByteArray f16 = h16 + p16, f12 = h12 + p12;
        QTest::newRow("NaN gain of output 0") << withWord(f16, 0, 0x7FC00000u) << Sixteen << -1 << false;
        QTest::newRow("infinite low-pass gain of output 15")
            << withWord(f16, 15 * 1028 + 368 + 32 * 20 + 8, 0x7F800000u) << Sixteen << -1 << false;
        QTest::newRow("minus infinity, mix volume") << withWord(f16, 24, 0xFF800000u) << Sixteen << -1 << false;
        QTest::newRow("image all ones") << h16 + QByteArray(Sixteen, char(0xff)) << Sixteen << -1 << false;
        QTest::newRow("NaN delay of output 11, 12-output")
            << withWord(f12, 11 * 992 + 4, 0xFFFFFFFFu) << Twelve << -1 << false;
        QTest::newRow("NaN first mix volume, 12-output") << withWord(f12, 20, 0x7FC00000u) << Twelve << -1 << false;
        QTest::newRow("integer words all ones")
            << withWord(withWord(withWord(withWord(f16, 20, ~0u), 360, ~0u), 15 * 1028 + 364, ~0u), 16448, ~0u)
            << Sixteen << 3 << true;
        QTest::newRow("integer words all ones, 12-output")
            << withWord(withWord(withWord(f12, 324, ~0u), 11 * 992 + 328, ~0u), 11904, ~0u) << Twelve << 3 << true;
        QTest::newRow("largest finite float") << withWord(f16, 4, 0x7F7FFFFFu) << Sixteen << 3 << true;
        // A header that names an empty image must not pass for a family without one.
        QTest::newRow("no family") << header("04011820"
                                             "00000000"
                                             "08000000"
                                             "10000000"
                                             "00000000"
                                             "03000000")
                                   << 0 << -1 << false;
    }
    void reader()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, payloadSize);
        QFETCH(int, index);
        QFETCH(bool, valid);
        const QString path = dir.filePath("scene.bin");
        QVERIFY(FileTools::writeFile(path, file));

        const SceneFile::Contents c = SceneFile::read(path, payloadSize);
        QCOMPARE(c.isValid(), valid);
        QCOMPARE(c.index, index);
        QCOMPARE(c.payload, valid ? file.mid(24, payloadSize) : QByteArray());
        // Only slots 0..9 are of use to a caller.
        QCOMPARE(c.isUsable(), valid && index >= 0 && index <= 9);
    }

    // A NaN or an infinity refuses a file only in a value the program shows or sends. In
    // the words it only carries (the spare stereo group behind source 5, the 16-output
    // reserved word at 20, the trailing word) it is kept as read, and the file saved
    // from that image is the file read. Offsets in the image, by hand: 16-output records
    // of 1028 bytes, stereo groups from 280 (spare group 344), bands from 368, trailing
    // word 16448; 12-output records of 992 bytes, stereo groups from 244 (spare group
    // 308), bands from 332, trailing word 11904; band n at 20 n, its gain at +8, type +16.
    void nonFiniteWords_data()
    {
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("at");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<bool>("kept");
        const quint32 nan = 0x7FC00000u, inf = 0x7F800000u;
        QTest::newRow("16: NaN in the spare group of output 0") << Sixteen << 344 << nan << true;
        QTest::newRow("16: +inf in the spare group's last word, output 15") << Sixteen << 15776 << inf << true;
        QTest::newRow("16: NaN in the reserved word of output 3") << Sixteen << 3104 << 0xFFC00000u << true;
        QTest::newRow("16: +inf in the trailing word") << Sixteen << 16448 << inf << true;
        QTest::newRow("16: NaN gain of output 2") << Sixteen << 2056 << nan << false;
        QTest::newRow("16: +inf delay of output 15") << Sixteen << 15424 << inf << false;
        QTest::newRow("16: NaN gain of band 7, output 4") << Sixteen << 4628 << nan << false;
        QTest::newRow("16: +inf source 5 right enable, output 0") << Sixteen << 340 << inf << false;
        QTest::newRow("16: NaN source 1 volume of input 15, output 0") << Sixteen << 212 << nan << false;
        QTest::newRow("12: NaN in the spare group of output 0") << Twelve << 308 << nan << true;
        QTest::newRow("12: +inf in the spare group's last word, output 11") << Twelve << 11232 << inf << true;
        QTest::newRow("12: -inf in the trailing word") << Twelve << 11904 << 0xFF800000u << true;
        QTest::newRow("12: NaN gain of output 11") << Twelve << 10912 << nan << false;
        QTest::newRow("12: +inf delay of output 0") << Twelve << 4 << inf << false;
        QTest::newRow("12: NaN high-pass gain of output 1") << Twelve << 1952 << nan << false;
        QTest::newRow("12: +inf source 5 right enable, output 0") << Twelve << 304 << inf << false;
        QTest::newRow("12: NaN low-pass type of output 11") << Twelve << 11900 << nan << false;
    }
    void nonFiniteWords()
    {
        QFETCH(int, payloadSize);
        QFETCH(int, at);
        QFETCH(quint32, bits);
        QFETCH(bool, kept);
        const QByteArray file = withWord(FileCorpus::sceneFile(payloadSize, 4), at, bits);
        const QString path = dir.filePath("carried.bin");
        QVERIFY(FileTools::writeFile(path, file));

        const SceneFile::Contents c = SceneFile::read(path, payloadSize);
        QCOMPARE(c.isValid(), kept);
        if (!kept) {
            QCOMPARE(c.index, -1);
            QVERIFY(c.payload.isEmpty());
            return;
        }
        QCOMPARE(c.index, 4);
        QCOMPARE(c.payload, file.mid(24));
        // Saved again with the file's counts (8 inputs, 16 outputs): the same bytes.
        const QString again = dir.filePath("again.bin");
        QVERIFY(SceneFile::write(again, c.index, 8, 16, c.payload));
        QCOMPARE(FileTools::readFile(again), file);
        QCOMPARE(SceneFile::read(again, payloadSize).payload, c.payload);
    }

    void missingFileIsInvalid()
    {
        const SceneFile::Contents c = SceneFile::read(dir.filePath("none.dspcfg3"), Sixteen);
        QVERIFY(!c.isValid());
        QCOMPARE(c.index, -1);
    }

    // What a file dialog can name besides a file: a named pipe (whose open would wait for
    // a writer with the program standing still), a directory, a device node. Each reads
    // as invalid at once. The pipe's writer comes only if the reader still waits after
    // the bound; it writes a valid scene file, which must not be taken.
    void specialFilesAreInvalid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("directory") << "directory";
        QTest::newRow("endless device node") << "/dev/zero";
    }
    void specialFilesAreInvalid()
    {
        QFETCH(QString, kind);
        // The pipe's bound only matters when the reader waits: without one the test would hang.
        FileTools::SpecialFile file(kind, "scene.dspcfg3", FileCorpus::sceneFile(Sixteen, 3), Timing::CmdTimeout);
        QVERIFY(file.isMade());
        const SceneFile::Contents c = SceneFile::read(file.path(), Sixteen);
        QVERIFY2(!file.readerWaited(), "the reader waited for the pipe's writer");
        QVERIFY(!c.isValid());
        QCOMPARE(c.index, -1);
    }

    void writerRoundTrip_data()
    {
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<QByteArray>("head"); // index 7, 4 inputs, 12 or 16 outputs
        QTest::newRow("12-output") << Twelve << 11932
                                   << header("04011820"
                                             "00000000"
                                             "04000000"
                                             "0c000000"
                                             "842e0000"
                                             "07000000");
        QTest::newRow("16-output") << Sixteen << 16476
                                   << header("04011820"
                                             "00000000"
                                             "04000000"
                                             "10000000"
                                             "44400000"
                                             "07000000");
    }
    void writerRoundTrip()
    {
        QFETCH(int, payloadSize);
        QFETCH(int, fileSize);
        QFETCH(QByteArray, head);
        const QByteArray payload = FileCorpus::sceneFile(payloadSize, 0, 99).mid(24);
        const QString path = dir.filePath("round.dspcfg");
        QVERIFY(FileTools::writeFile(path, QByteArray(50000, 'o'))); // a longer file is replaced whole

        QVERIFY(SceneFile::write(path, 7, 4, quint32(head.at(12)), payload));
        const QByteArray written = FileTools::readFile(path);
        QCOMPARE(written.size(), fileSize);
        QCOMPARE(written.left(24), head);
        const SceneFile::Contents c = SceneFile::read(path, payloadSize);
        QCOMPARE(c.index, 7);
        QCOMPARE(c.payload, payload);
    }

    // A failed write is reported and leaves the file it was to replace as it was.
    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("directory in the way") << "directory";
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("disk full midway") << "limit";
        QTest::newRow("folder missing") << "missing";
    }
    void failedWriteKeepsOldFile()
    {
        QFETCH(QString, where);
        QTemporaryDir here;
        const QByteArray old("old scene file");
        const QByteArray payload = FileCorpus::sceneFile(Sixteen, 0).mid(24);
        QString path = here.filePath("scene-1.dspcfg3");
        if (where == "directory") {
            QVERIFY(QDir(here.path()).mkdir("scene-1.dspcfg3"));
            QVERIFY(FileTools::writeFile(path + "/inside", old));
            QVERIFY(!SceneFile::write(path, 0, 8, 16, payload));
            QVERIFY(QFileInfo(path).isDir());
            QCOMPARE(FileTools::readFile(path + "/inside"), old);
            return;
        }
        if (where == "missing") {
            QVERIFY(!SceneFile::write(here.filePath("no/such/scene-1.dspcfg3"), 0, 8, 16, payload));
            QVERIFY(!QFileInfo::exists(here.filePath("no")));
            return;
        }
        QVERIFY(FileTools::writeFile(path, old));
        bool ok = true;
        if (where == "readonly") {
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::ExeOwner));
            ok = SceneFile::write(path, 0, 8, 16, payload);
            QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            FileTools::FileSizeLimit limit(4096);
            QVERIFY(limit.isSet());
            ok = SceneFile::write(path, 0, 8, 16, payload);
        }
        QVERIFY(!ok);
        QCOMPARE(FileTools::readFile(path), old);
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"scene-1.dspcfg3"});
    }

    // Every truncation, every one-byte change to the header, seeded mutations and random
    // strings: a case reads either as exactly the file's index and image, or as invalid.
    void corpus_data()
    {
        QTest::addColumn<int>("payloadSize");
        QTest::newRow("16-output") << Sixteen;
        QTest::newRow("12-output") << Twelve;
    }
    void corpus()
    {
        QFETCH(int, payloadSize);
        FileCorpus::Options o;
        o.headerSize = 24;
        o.mutations = 3000;
        o.randoms = 300;
        const QByteArray valid = FileCorpus::sceneFile(payloadSize, 5);
        const QList<QByteArray> cases = FileCorpus::build(valid, o);
        QVERIFY(cases.size() > 3000 + 24 * 255);
        const QByteArray magic = header("04011820");
        const QByteArray sizeWord = valid.mid(16, 4);
        int accepted = 0;
        for (const QByteArray& b : cases) {
            const SceneFile::Contents c = SceneFile::parse(b, payloadSize);
            const bool expectValid = b.size() >= 24 + payloadSize && b.left(4) == magic && b.mid(16, 4) == sizeWord
                                  && valuesFinite(b.mid(24, payloadSize));
            if (c.isValid() != expectValid)
                QFAIL(qPrintable(QString("case of %1 bytes misread").arg(b.size())));
            if (!expectValid) {
                QCOMPARE(c.index, -1);
                QVERIFY(c.payload.isEmpty());
                continue;
            }
            ++accepted;
            const auto* w = reinterpret_cast<const uchar*>(b.constData()) + 20;
            QCOMPARE(c.index, int(qint32(w[0] | w[1] << 8 | w[2] << 16 | quint32(w[3]) << 24)));
            QCOMPARE(c.payload, b.mid(24, payloadSize));
        }
        qInfo("%d cases, %d read as valid", int(cases.size()), accepted);
    }
};

QTEST_GUILESS_MAIN(TestSceneFile)
#include "tst_scenefile.moc"
