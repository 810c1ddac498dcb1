/*
 * Runs the export and import of the microphone settings through ConfigManger, with a scripted user
 * on one side and a simulated device on the other. A case puts a path in rig->user.file, starts
 * the flow, drains the device where packets matter, and then compares the notices, the received
 * packets and the block read back through DataManager. All cases share one rig, which init()
 * returns to the default block with empty logs. The case that removes the device must run last,
 * because nothing plugs it back in.
 */
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/HidWatcher.h"
#include "device/KtvFile.h"
#include "device/SubMixBlock.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "support/device/DeviceRig.h"
#include "support/device/FileCorpus.h"
#include "support/device/FileTools.h"
#include "support/device/SimWords.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The KTV menu flows and the scene-file reader against the simulated device: what the
// user is asked, what is written, what reaches the device and what the user is told.
// Floats as IEEE-754 single bits, worked out by hand: -6 = 0xC0C00000,
// 12 = 0x41400000, -12 = 0xC1400000, -80 = 0xC2A00000, 20 = 0x41A00000,
// -100 = 0xC2C80000, 40 = 0x42200000, 3 = 0x40400000.
namespace {

const QString Finished = QStringLiteral("Export KTV param finished!");
const QString Imported = QStringLiteral("Import KTV param finished!");
const QString CannotWrite = QStringLiteral("The file cannot be opened for writing");
const QString CannotRead = QStringLiteral("The file cannot be opened for reading");
// Told when the magic does not match or the block holds a NaN or an infinity. A file with the
// right magic but too few bytes after it gets the next text instead.
const QString Verification =
    QStringLiteral("File verification failed: It may not be a valid structure file or the file is damaged");
const QString ReadFailed = QStringLiteral("The data reading failed. The file may be damaged");

// Serves twice: as the exact order expected from an import, main values first, then five bands,
// then the two filters, and as the filter by which micCodes() picks packets out of the log.
const QList<CmdCode> KtvCodes = {Cmd::CmdSetMicMain,     Cmd::CmdSetMicEqBand, Cmd::CmdSetMicEqBand,
                                 Cmd::CmdSetMicEqBand,   Cmd::CmdSetMicEqBand, Cmd::CmdSetMicEqBand,
                                 Cmd::CmdSetMicHighPass, Cmd::CmdSetMicLowPass};

// 48 payload bytes: the words, then zeros.
QByteArray payload(const QList<quint32>& ws)
{
    // Words not given stay zero, so a comparison covers the packet's tail too: five words fill 20
    // bytes and the other 28 must be zero.
    QByteArray out(48, 0);
    for (int i = 0; i < ws.size(); ++i)
        SimWords::putWord(out, 4 * i, ws[i]);
    return out;
}

} // namespace

class TestKtvFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DeviceRig> rig;
    DataManager* facade = nullptr;
    ConfigManger* config = nullptr;
    // Not owned here: it comes from rig->device(), so it must not be used after the rig is reset.
    DSPDevice* dev = nullptr;

    // Device codes of the microphone commands, in arrival order.
    QList<CmdCode> micCodes() const
    {
        QList<CmdCode> out;
        for (const SimDevice::Packet& p : rig->sim.packets())
            if (p.valid && KtvCodes.contains(p.code))
                out << p.code;
        return out;
    }
    QByteArray firstPayload(CmdCode code) const
    {
        for (const SimDevice::Packet& p : rig->sim.packets())
            if (p.valid && p.code == code)
                return p.payload;
        // No such packet arrived. An empty array never equals a 48-byte payload(), so the caller's
        // comparison fails.
        return QByteArray();
    }

    // Writes the bytes to one fixed path, overwriting the previous file, and imports it. It drains
    // the device before returning, so callers can compare the packet log at once.
    void importFile(const QByteArray& bytes)
    {
        const QString path = dir.filePath("in.ktvcfg");
        QVERIFY(FileTools::writeFile(path, bytes));
        rig->user.file = path;
        config->importKTV();
        QVERIFY(DeviceRig::drain(dev));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Has to precede the ConfigManger below, because setPath() does not reach QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        DeviceRig::setUpProgram();
        rig = std::make_unique<DeviceRig>(0x0103);
        rig->createDevices();
        QVERIFY(rig->waitLoaded());
        dev = rig->device();
        // sceneReaderFollowsCurrentFamily() depends on this, since the scene reader takes its
        // image size from the current device.
        QCOMPARE(DSPDevice::currentDevice(), dev);
        facade = new DataManager;
        config = ConfigManger::instance(nullptr);
    }

    void init()
    {
        // Applying the default block sends microphone commands itself. They are drained first and
        // the log is cleared after that, or they would be counted as the case's own.
        QVERIFY(dev->applyKtvBlock(SubMixBlock().ktvBlock()));
        QVERIFY(DeviceRig::drain(dev));
        rig->sim.clearPackets();
        rig->user.notices.clear();
        rig->user.dialogs.clear();
        // An empty file name stands for a cancelled dialog; the two cancel cases rely on it and
        // set nothing.
        rig->user.file.clear();
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the rig with its device goes last, after the objects made on
        // top of it.
        delete config;
        delete facade;
        rig.reset();
    }

    // Exported, changed, imported: the file holds the magic and the device's block, and
    // importing it sends the eight commands in order and brings the block back.
    void roundTrip()
    {
        facade->setMicVolume(-6.0f);
        facade->setEchoVolume(-80.0f);
        facade->setMicEQGain(3, 6.5f);
        facade->setMicEQFreq(5, 40.0f);
        QVERIFY(DeviceRig::drain(dev));
        // Taken after the drain and before the export, as the reference for both the file's
        // contents and the state after the import.
        const QByteArray block = facade->ktvBlock();

        // Chosen without a suffix; the export adds it, and the file is read back as round.ktvcfg.
        rig->user.file = dir.filePath("round");
        config->exportKTV();
        QCOMPARE(rig->user.dialogs, QStringList{"save|Save File|./|KTV Config Files (*.ktvcfg)"});
        QCOMPARE(rig->user.texts(), QStringList{Finished});
        QCOMPARE(rig->user.notices.first().title, QString());
        QVERIFY(rig->user.notices.first().showOk);
        QCOMPARE(FileTools::readFile(dir.filePath("round.ktvcfg")), QByteArray::fromHex("abcd1234") + block);

        // Back to the defaults, so the import has to bring the values back and cannot pass by
        // finding them still in place.
        QVERIFY(dev->applyKtvBlock(SubMixBlock().ktvBlock()));
        QVERIFY(DeviceRig::drain(dev));
        rig->sim.clearPackets();
        rig->user.notices.clear();
        rig->user.dialogs.clear();

        rig->user.file = dir.filePath("round.ktvcfg");
        config->importKTV();
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(rig->user.dialogs, QStringList{"open|Open File|./|KTV Config Files (*.ktvcfg)"});
        QCOMPARE(rig->user.texts(), QStringList{Imported});
        QCOMPARE(micCodes(), KtvCodes);
        // Word 1 is the volume, -6, and word 2 the echo, -80, as set at the start; treble and bass
        // were left at 0.
        QCOMPARE(firstPayload(Cmd::CmdSetMicMain), payload({0, 0xC0C00000u, 0xC2A00000u, 0, 0}));
        QCOMPARE(facade->ktvBlock(), block);
    }

    void exportSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The suffix is recognised in upper case too, so the name does not become x.KTVCFG.ktvcfg.
        QTest::newRow("x.KTVCFG kept") << "x.KTVCFG"
                                       << "x.KTVCFG";
        QTest::newRow("x gets .ktvcfg") << "x"
                                        << "x.ktvcfg";
    }
    void exportSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // A fresh directory for each row, so the listing below also shows that no second file was
        // left beside the export.
        QTemporaryDir here;
        rig->user.file = here.filePath(chosen);
        config->exportKTV();
        QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList{written});
        // 4 bytes of magic and a block of 160.
        QCOMPARE(FileTools::readFile(here.filePath(written)).size(), 164);
        QCOMPARE(rig->user.texts(), QStringList{Finished});
    }

    void exportCancelled()
    {
        // init() has left the file name empty, so the dialog opens once and is cancelled. A cancel
        // is not a failure, so no notice is shown.
        config->exportKTV();
        QCOMPARE(rig->user.dialogs.size(), 1);
        QVERIFY(rig->user.notices.isEmpty());
    }

    // A write that fails says so, never "finished", and leaves what was there.
    void exportFailure_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("directory in the way") << "directory";
        QTest::newRow("disk full midway") << "limit";
    }
    void exportFailure()
    {
        QFETCH(QString, where);
        QTemporaryDir here;
        const QString path = here.filePath("old.ktvcfg");
        if (where == "missing") {
            rig->user.file = here.filePath("no/such.ktvcfg");
            config->exportKTV();
        } else if (where == "directory") {
            // The target name is taken by a directory, which must still be there after the failed
            // export.
            QVERIFY(QDir(here.path()).mkdir("old.ktvcfg"));
            rig->user.file = path;
            config->exportKTV();
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QVERIFY(FileTools::writeFile(path, "old"));
            rig->user.file = path;
            {
                // The inner scope confines the limit to the export, so reading the file back runs
                // without it. With 100 of 164 bytes allowed, the write starts and fails partway.
                FileTools::FileSizeLimit limit(100); // less than the 164 bytes
                QVERIFY(limit.isSet());
                config->exportKTV();
            }
            QCOMPARE(FileTools::readFile(path), QByteArray("old"));
        }
        QCOMPARE(rig->user.texts(), QStringList{CannotWrite});
    }

    // A refused file changes nothing, sends nothing and is told with its notice.
    void importRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("notice");
        const QByteArray block = SubMixBlock().ktvBlock();
        QByteArray changed = block;
        // Differs from the default block, so a refused file that was partly applied would show up
        // in the comparison of blocks.
        SimWords::putWord(changed, 4, 0xC0C00000u); // a volume of -6 that must not arrive
        QByteArray nan = changed;
        // Byte 68: five leading words take 20 bytes, two bands of 20 bytes are skipped, and the
        // gain lies 8 bytes into the band.
        SimWords::putWord(nan, 20 + 2 * 20 + 8, 0x7FC00000u);
        QByteArray inf = changed;
        SimWords::putWord(inf, 8, 0xFF800000u);
        QTest::newRow("empty") << QByteArray() << Verification;
        // The same four magic bytes in reverse order; the block behind them is good, so the
        // refusal is due to the magic alone.
        QTest::newRow("little-endian magic") << QByteArray::fromHex("3412cdab") + changed << Verification;
        // The magic matches, so the reader gets as far as the block and reports the missing bytes;
        // the empty file above already fails at the magic.
        QTest::newRow("magic only") << QByteArray::fromHex("abcd1234") << ReadFailed;
        QTest::newRow("one byte short") << QByteArray::fromHex("abcd1234") + changed.left(159) << ReadFailed;
        QTest::newRow("NaN band gain") << QByteArray::fromHex("abcd1234") + nan << Verification;
        QTest::newRow("-inf echo") << QByteArray::fromHex("abcd1234") + inf << Verification;
    }
    void importRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, notice);
        // Both states are saved before the import: the microphone block and the device image are
        // read separately, and neither may change.
        const QByteArray block = facade->ktvBlock();
        const QByteArray image = dev->imageBytes();
        importFile(file);
        QCOMPARE(rig->user.texts(), QStringList{notice});
        QVERIFY(micCodes().isEmpty());
        QCOMPARE(facade->ktvBlock(), block);
        QCOMPARE(dev->imageBytes(), image);
    }

    void importUnreadable()
    {
        // Nothing creates this name in the directory, so opening it fails before any contents are
        // checked.
        rig->user.file = dir.filePath("never-written.ktvcfg");
        config->importKTV();
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(rig->user.texts(), QStringList{CannotRead});
        QVERIFY(micCodes().isEmpty());
    }

    void importCancelled()
    {
        // Calls importKTV() directly, because importFile() would set a file name and the dialog
        // would no longer be cancelled.
        config->importKTV();
        QVERIFY(DeviceRig::drain(dev));
        QVERIFY(rig->user.notices.isEmpty());
        QVERIFY(micCodes().isEmpty());
    }

    // Out-of-range microphone values arrive clamped as the setters clamp them; band
    // values arrive as the file says.
    void importClamps()
    {
        QByteArray block = SubMixBlock().ktvBlock();
        SimWords::putWord(block, 4, 0x41A00000u);           // volume 20
        SimWords::putWord(block, 8, 0xC2C80000u);           // echo -100
        SimWords::putWord(block, 12, 0xC2C80000u);          // treble -100
        SimWords::putWord(block, 16, 0x42200000u);          // bass 40
        // Byte 48: 20 bytes of leading words, one band of 20 skipped, then 8 to the gain. The
        // packet and micEQGain(1) below both show 12 for it.
        SimWords::putWord(block, 20 + 20 + 8, 0x42200000u); // band 1 gain 40
        importFile(QByteArray::fromHex("abcd1234") + block);
        QCOMPARE(rig->user.texts(), QStringList{Imported});
        QCOMPARE(micCodes(), KtvCodes);
        // Volume 20 becomes 12, echo -100 becomes -80, treble -100 becomes -12 and bass 40 becomes
        // 12, so both ends of the treble and bass range are covered.
        QCOMPARE(firstPayload(Cmd::CmdSetMicMain), payload({0, 0x41400000u, 0xC2A00000u, 0xC1400000u, 0x41400000u}));
        // Band 1: enable 1, 100 Hz, gain 40 held to 12, Q 3.
        QList<QByteArray> bands;
        for (const SimDevice::Packet& p : rig->sim.packets())
            if (p.valid && p.code == Cmd::CmdSetMicEqBand)
                bands << p.payload;
        // Words 4 to 7 are the floats 1, 100, 12 and 3. value(1) gives an empty array if fewer
        // than two band packets came, so the comparison fails instead of reading past the list.
        QCOMPARE(bands.value(1), payload({0, 1, 0, 0, 0x3F800000u, 0x42C80000u, 0x41400000u, 0x40400000u, 0}));
        // The facade must hold the limited values too, not the file's, so that the program and the
        // device agree.
        QCOMPARE(facade->micVolume(), 12.0f);
        QCOMPARE(facade->echoVolume(), -80.0f);
        QCOMPARE(facade->micEQGain(1), 12.0f);
    }

    // A sample of the readers' corpus through the import flow: each file is imported
    // whole, or refused with the device's block, image and packet log unchanged.
    void importCorpusSample()
    {
        const QByteArray valid = FileCorpus::ktvFile(SubMixBlock().ktvBlock());
        FileCorpus::Options o;
        // The length of the magic in front of the block.
        o.headerSize = 4;
        o.mutations = 200;
        o.randoms = 40;
        o.randomMaxSize = 200;
        o.seed = 11;
        const QList<QByteArray> corpus = FileCorpus::build(valid, o);
        int taken = 0, refused = 0;
        // Takes every seventh file, at index 0, 7, 14 and so on, which keeps the number of full
        // import flows small.
        for (int i = 0; i < corpus.size(); i += 7) {
            const QByteArray& file = corpus[i];
            // The parser supplies the expected outcome, so this case checks that the import flow
            // agrees with it; importRefused() has outcomes written out by hand.
            const KtvFile::Contents expected = KtvFile::parse(file);
            // init() runs once per test function and not once per file, so the logs are cleared
            // here in the loop.
            rig->sim.clearPackets();
            rig->user.notices.clear();
            const QByteArray block = facade->ktvBlock();
            const QByteArray image = dev->imageBytes();
            // The first refused file's fence times out once, as on a loaded machine.
            if (expected.fault != KtvFile::NoFault && refused == 0)
                rig->sim.addFault({SimDevice::LoseAnswer, Cmd::CmdUnused56, 0, 1});
            importFile(file);
            QCOMPARE(rig->user.notices.size(), 1);
            // Holds for imported files as well: the microphone block is not part of the device
            // image.
            QCOMPARE(dev->imageBytes(), image);
            if (expected.fault == KtvFile::NoFault) {
                ++taken;
                QCOMPARE(rig->user.texts(), QStringList{Imported});
                QCOMPARE(micCodes(), KtvCodes);
                QCOMPARE(facade->ktvBlock(), expected.block);
            } else {
                ++refused;
                // Only the absence of the success text is checked; which notice belongs to which
                // fault is covered by importRefused().
                QVERIFY(rig->user.texts() != QStringList{Imported});
                // Nothing but the drain's fence, which a loaded machine may time out
                // and read again.
                QVERIFY(!rig->sim.packets().isEmpty());
                for (const SimDevice::Packet& p : rig->sim.packets())
                    QCOMPARE(p.code, Cmd::CmdUnused56);
                QVERIFY(micCodes().isEmpty());
                QCOMPARE(facade->ktvBlock(), block);
            }
        }
        // Makes sure the sample held both kinds, since otherwise one of the two branches would
        // never have been checked.
        QVERIFY(taken > 0 && refused > 0);
        qInfo("%d imported, %d refused", taken, refused);
    }

    // The one scene-file reader takes its image size from the current device object.
    void sceneReaderFollowsCurrentFamily()
    {
        const QString path = dir.filePath("scene.dspcfg3");
        const QByteArray sixteen = FileCorpus::sceneFile(16452, 3);
        QVERIFY(FileTools::writeFile(path, sixteen));
        const SceneFile::Contents c = SceneFileSelctor::readSceneFile(path);
        QCOMPARE(c.index, 3);
        // The payload is what follows the first 24 bytes of the file.
        QCOMPARE(c.payload, sixteen.mid(24));
        // The same file name with an image size other than the current device's: the reader must
        // refuse it although the file is built the same way.
        QVERIFY(FileTools::writeFile(path, FileCorpus::sceneFile(11908, 3)));
        QVERIFY(!SceneFileSelctor::readSceneFile(path).isValid());
    }

    // The device is pulled out while the file dialog is open: nothing is sent and the
    // import does not claim to have finished. (Last: the device stays away.)
    void importWithDeviceGone()
    {
        // Runs while the scripted file dialog is open. It removes the device, announces this
        // through the watcher's signal and waits until dev is disconnected, so the import goes on
        // with the loss already known.
        rig->user.whileChoosing = [this] {
            rig->sim.remove();
            emit HidWatcher::instance()->i16o16DevRemoved();
            QVERIFY(DeviceRig::waitFor([this] { return !dev->isConnected(); }));
        };
        const QString path = dir.filePath("in.ktvcfg");
        // A complete and valid file, so the failure can only come from the missing device.
        QVERIFY(FileTools::writeFile(path, QByteArray::fromHex("abcd1234") + SubMixBlock().ktvBlock()));
        rig->user.file = path;
        config->importKTV();
        // The rig outlives this case, so the hook is taken out again and cannot run in a later
        // dialog.
        rig->user.whileChoosing = nullptr;
        QCOMPARE(rig->user.texts(), QStringList{QStringLiteral("Import KTV param failed!")});
        QVERIFY(micCodes().isEmpty());
    }
};

QTEST_MAIN(TestKtvFiles)
#include "tst_ktvfiles.moc"
