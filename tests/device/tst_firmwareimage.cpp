/*
 * Checks which firmware file names are accepted, how a file's bytes become padded words, a
 * checksum and an upgrade record, which scene slot follows a deleted one, and what reading special
 * files yields. Apart from the record test, each test takes its cases from the slot of the same
 * name ending in _data, and Qt Test runs it once per row. The test fetches columns by name and
 * type, so a renamed or retyped column has to change in both slots. The tests share no state, and
 * the last one alone touches real files.
 */
#include "device/FirmwareImage.h"
#include "device/SceneSlots.h"
#include "device/Timing.h"
#include "device/WholeFile.h"
#include "support/device/FileTools.h"

#include <QtTest>

#include <limits>

// File name rules, padding, checksum and upgrade record of a firmware file; the slot
// that takes over a deleted default scene.
class TestFirmwareImage : public QObject
{
    Q_OBJECT

private slots:
    void remoteName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Remote_main.bin") << "/home/u/Remote_main.bin" << true;
        // The last path component has to start with Remote; containing it further on is not
        // enough.
        QTest::newRow("main_Remote.bin") << "/home/u/main_Remote.bin" << false;
        QTest::newRow("no .bin") << "/home/u/Remote_main.hex" << false;
        QTest::newRow("lower case") << "/home/u/remote_main.bin" << false;
        // The directory part must not count, so a match against the full path would fail here.
        QTest::newRow("directory named Remote") << "/Remote/main.bin" << false;
        // The .bin may stand anywhere in the name, so a check for a .bin ending would break this
        // row.
        QTest::newRow(".bin inside") << "Remote.bin.old" << true;
    }

    void remoteName()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QCOMPARE(FirmwareImage::isRemotePackageName(path), accepted);
    }

    // The version's second-lowest byte is the minor number compared with the name: 0x00010502
    // gives 5, so V1.5.3 passes and V1.4.9 does not.
    void mainName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<quint32>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("named, minor matches") << "/x/TQB-610_APP_V1.5.3.bin"
                                              << "TQB-610"
                                              << "" << 0x00010502u << true;
        QTest::newRow("named, other minor") << "/x/TQB-610_APP_V1.4.9.bin"
                                            << "TQB-610"
                                            << "" << 0x00010502u << false;
        // The digit before the minor number is not compared: V7.5 passes against a version holding
        // 1 and 5.
        QTest::newRow("named, digit 7") << "/x/TQB-610_APP_V7.5.bin"
                                        << "TQB-610"
                                        << "" << 0x00010502u << true;
        // The device name has to be matched literally. Chained QString::arg() calls would treat
        // the inserted %2 as a placeholder for the next argument and spoil the pattern.
        QTest::newRow("name holding a placeholder") << "/x/A%2_APP_V1.5.bin"
                                                    << "A%2"
                                                    << "" << 0x00010502u << true;
        QTest::newRow("named, case differs") << "/x/tqb-610_APP_V1.5.bin"
                                             << "TQB-610"
                                             << "" << 0x00010502u << false;
        // With this version word the name check is skipped: the file is accepted although its name
        // lacks the device name.
        QTest::newRow("no status yet") << "/x/anything.bin"
                                       << "TQB-610"
                                       << "" << 0x20180104u << true;
        QTest::newRow("fixed pattern") << "/x/TQF-510_APP_V1.3.bin"
                                       << ""
                                       << "TQF-510_APP_V1." << 0x00010300u << true;
        QTest::newRow("fixed pattern, mismatch") << "/x/TQF-510_APP_V2.3.bin"
                                                 << ""
                                                 << "TQF-510_APP_V1." << 0x00010300u << false;
        // With neither a device name nor a fixed pattern there is nothing to compare, so the name
        // passes.
        QTest::newRow("no pattern at all") << "/x/whatever.bin"
                                           << ""
                                           << "" << 0x00010300u << true;
    }

    void mainName()
    {
        QFETCH(QString, path);
        QFETCH(QString, deviceName);
        QFETCH(QString, fixed);
        QFETCH(quint32, version);
        QFETCH(bool, accepted);
        // Every result other than Accepted counts as a refusal, so the table does not pin down
        // which reason is returned.
        QCOMPARE(FirmwareImage::checkPackageName(path, deviceName, fixed, version) == FirmwareImage::Accepted,
                 accepted);
    }

    void words_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<quint32>("checksum");
        QTest::newRow("two words") << QByteArray::fromHex("0100000002000000") << QByteArray::fromHex("0100000002000000")
                                   << 3u;
        // Trailing bytes are sent in a zero-completed word and not summed.
        QTest::newRow("10 bytes") << QByteArray::fromHex("01000000020000000304")
                                  << QByteArray::fromHex("010000000200000003040000") << 3u;
        // One byte makes no complete word, so the sum stays 0 although a padded word is still
        // sent.
        QTest::newRow("one byte") << QByteArray::fromHex("ff") << QByteArray::fromHex("ff000000") << 0u;
        // The sum is taken modulo 2^32: FFFFFFFF + 2 = 1_0000_0001, which leaves 1.
        QTest::newRow("wraps") << QByteArray::fromHex("ffffffff02000000") << QByteArray::fromHex("ffffffff02000000")
                               << 1u;
    }

    void words()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, words);
        QFETCH(quint32, checksum);
        const FirmwareImage image(file);
        // The size stays that of the unpadded file, 10 for the 10-byte row, while words() grows to
        // 12.
        QCOMPARE(image.size(), file.size());
        QCOMPARE(image.words(), words);
        QCOMPARE(image.checksum(), checksum);
    }

    void record()
    {
        const FirmwareImage image(QByteArray(10, '\x01'));
        // The record is 28 bytes of little-endian words: the target's code, zero, the file size,
        // the value passed in, then 12 zero bytes. The size is 0a, the real 10 bytes, not the
        // padded 12.
        QCOMPARE(image.record(FirmwareImage::MainProcessor, 0x11223344).toHex(),
                 QByteArray("f3153401"
                            "00000000"
                            "0a000000"
                            "44332211"
                            "000000000000000000000000"));
        QCOMPARE(image.record(FirmwareImage::RemoteDevice, 0).toHex(), QByteArray("2a643401"
                                                                                  "00000000"
                                                                                  "0a000000"
                                                                                  "00000000"
                                                                                  "000000000000000000000000"));
        // The answer's checksum is the little-endian word at offset 12, so fe ff ff ff reads as
        // FFFFFFFE.
        QCOMPARE(FirmwareImage::answerChecksum(QByteArray::fromHex("000000000000000000000000feffffff")), 0xFFFFFFFEu);
        // 15 bytes end one short of that word, which gives 0; the FF filling shows that the 0 does
        // not come from the data.
        QCOMPARE(FirmwareImage::answerChecksum(QByteArray(15, '\xFF')), 0u);
    }

    void successor_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("next");
        // 0x042 has bits 1 and 6 set. Slot 6 is nearer to 4, but a stored slot below takes
        // precedence, so 1 is chosen.
        QTest::newRow("1 and 6 stored, 4 gone") << 0x042u << 4 << 1;
        // 0x00D stores slots 0, 2 and 3; the highest one below 9 is 3.
        QTest::newRow("nearest below wins") << 0x00Du << 9 << 3;
        // 0x300 stores slots 8 and 9; with nothing below 0, the lowest one above is taken.
        QTest::newRow("none below") << 0x300u << 0 << 8;
        QTest::newRow("above when below empty") << 0x240u << 5 << 6;
        QTest::newRow("empty") << 0x000u << 4 << -1;
        // 0xC00 sets bits 10 and 11, which are no scene slots, so the result is -1 as for an empty
        // mask.
        QTest::newRow("bits beyond slot 9 ignored") << 0xC00u << 4 << -1;
    }

    void successor()
    {
        QFETCH(quint32, mask);
        QFETCH(int, deleted);
        QFETCH(int, next);
        QCOMPARE(SceneSlots::successor(mask, deleted), next);
    }

    // A firmware file is read whole, but only a regular one: a named pipe, a device node
    // or a directory gives an empty image, and nothing waits for a pipe's writer.
    void fromFileReadsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("regular") << "regular";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("directory") << "directory";
        QTest::newRow("/dev/zero") << "/dev/zero";
    }

    void fromFileReadsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        // Six bytes leave the second word incomplete, so comparing file() with them also shows
        // that it returns the bytes without padding.
        const QByteArray bytes("\x01\x02\x03\x04\x05\x06", 6);
        if (kind == "regular") {
            QTemporaryDir here;
            const QString path = here.filePath("app.bin");
            QVERIFY(FileTools::writeFile(path, bytes));
            QCOMPARE(FirmwareImage::fromFile(path).file(), bytes);
            // Read at its size: the whole-file limit allocates nothing beyond it.
            QVERIFY(WholeFile::readHead(path, std::numeric_limits<int>::max()).capacity() < 4096);
            return;
        }
        FileTools::SpecialFile file(kind, "app.bin", bytes, Timing::CmdTimeout);
        QVERIFY(file.isMade());
        const FirmwareImage image = FirmwareImage::fromFile(file.path());
        // Tested apart from the contents, because an empty image alone would not tell whether the
        // read had blocked first.
        QVERIFY2(!file.readerWaited(), "the reader waited for the pipe's writer");
        QVERIFY(image.isEmpty());
    }
};

QTEST_MAIN(TestFirmwareImage)
#include "tst_firmwareimage.moc"
