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

// Every float word of an image finite. The integer words, by the image layout: in each
// output record the speaker-type words (16-output 360 and 364 of 1028 bytes, with the
// reserved word at 20; 12-output 324 and 328 of 992), then the trailing word.
bool floatsFinite(const QByteArray& image)
{
    const bool sixteen = image.size() == Sixteen;
    const int record = sixteen ? 1028 : 992;
    const QList<int> integers = sixteen ? QList<int>{20, 360, 364} : QList<int>{324, 328};
    for (int at = 0; at + 4 < image.size(); at += 4) {
        if (integers.contains(at % record))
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
        // Floats that are no numbers never reach a device; the integer words take any bits.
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
                                  && floatsFinite(b.mid(24, payloadSize));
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
