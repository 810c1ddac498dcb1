#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/SceneFile.h"
#include "device/Timing.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "shell/dialogs/SceneSelector.h"
#include "support/device/DeviceRig.h"
#include "support/device/FileTools.h"
#include "support/device/SimWords.h"
#include "support/DialogAnswerer.h"
#include "support/FlowDriver.h"
#include "support/WidgetActions.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

using WidgetActions::buttonWithText;

// The File menu's scene flows, triggered through the built menu against the simulated
// device: what reaches the device's scene slots, what is written to disk, and what the
// user is told, step by step, in the shared notice box.
//
// Expected bytes by hand: the scene file's header words (magic 0x20180104, reserved 0,
// input and output counts, size word, index); the crossover band types at 968 + 992 k
// and 988 + 992 k (12 outputs) or 1004 + 1028 k and 1024 + 1028 k (16 outputs), as f32
// 3.0 = 0x40400000 and 4.0 = 0x40800000.
namespace {

constexpr int Image16 = 16452;
constexpr int Image12 = 11908;
constexpr quint32 Three = 0x40400000;
constexpr quint32 Four = 0x40800000;

struct Family
{
    int image;
    int records;
    int highPassType; // of record 0
    int recordSize;
};

Family familyOf(int pid) { return pid == 0x0103 ? Family{Image16, 16, 1004, 1028} : Family{Image12, 12, 968, 992}; }

QString suffixOf(int pid) { return pid == 0x0103 ? QStringLiteral(".dspcfg3") : QStringLiteral(".dspcfg2"); }

// A scene image of seeded words, each a finite float, whose crossover types are neither
// 3.0 nor 4.0 and whose trailing word is 0 (a chunked transfer leaves it alone).
QByteArray oddImage(int pid, quint32 seed)
{
    const Family f = familyOf(pid);
    QByteArray image = SimWords::random(f.image, seed);
    for (int at = 0; at < f.image; at += 4)
        if ((SimWords::word(image, at) & 0x7F800000u) == 0x7F800000u) // an infinity or a NaN
            SimWords::putWord(image, at, SimWords::word(image, at) & ~0x40000000u);
    for (int k = 0; k < f.records; ++k) {
        SimWords::putWord(image, f.highPassType + f.recordSize * k, 0x40E00000); // 7.0
        SimWords::putWord(image, f.highPassType + 20 + f.recordSize * k, 0);
    }
    SimWords::putWord(image, f.image - 4, 0);
    return image;
}

QByteArray corrected(int pid, QByteArray image)
{
    const Family f = familyOf(pid);
    for (int k = 0; k < f.records; ++k) {
        SimWords::putWord(image, f.highPassType + f.recordSize * k, Three);
        SimWords::putWord(image, f.highPassType + 20 + f.recordSize * k, Four);
    }
    return image;
}

QByteArray header(quint32 inputs, quint32 outputs, quint32 size, quint32 index)
{
    QByteArray h;
    for (quint32 w : {0x20180104u, 0u, inputs, outputs, size, index})
        h += SimWords::bytes(w);
    return h;
}

QByteArray sceneFile(int pid, const QByteArray& image, int index)
{
    return pid == 0x0103 ? header(8, 16, Image16, quint32(index)) + image
                         : header(6, 12, Image12, quint32(index)) + image;
}

// The flows' own notices, without the device layer's progress percentages.
QStringList flowTexts(const NoticeLog& log)
{
    static const QRegularExpression progress(QStringLiteral("^(Loading|Reading|Writing) \\.\\.\\. \\d+%$"));
    QStringList out;
    for (const QString& t : log.texts())
        if (!progress.match(t).hasMatch())
            out << t;
    return out;
}

int indexOfCode(const SimDevice& sim, CmdCode code, int from = 0)
{
    const auto packets = sim.packets();
    for (int i = from; i < packets.size(); ++i)
        if (packets[i].valid && packets[i].code == code)
            return i;
    return -1;
}

void clickVisible(QWidget* root, const QString& text)
{
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisibleTo(root)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// The user picks scene slot `slot` in the next scene selector and clicks OK.
void pickSlot(int slot, std::function<void()> then = {})
{
    FlowDriver::whenBodyOpens<SceneSelector>([slot, then = std::move(then)](SceneSelector* selector) {
        auto* combo = selector->findChild<QComboBox*>();
        combo->setCurrentIndex(combo->findData(slot));
        if (then)
            then();
        QTest::mouseClick(buttonWithText(selector, "OK"), Qt::LeftButton);
    });
}

// The user looks up `path` for the one row of the next file picker and clicks OK.
void pickFile(ScriptedFiles* files, const QString& path, std::function<void()> afterOk = {})
{
    FlowDriver::whenBodyOpens<SceneFileSelctor>([files, path, afterOk = std::move(afterOk)](SceneFileSelctor* picker) {
        files->file = path;
        clickVisible(picker, QStringLiteral("Look up ..."));
        QTest::mouseClick(buttonWithText(picker, "OK"), Qt::LeftButton);
        if (afterOk)
            afterOk();
    });
}

} // namespace

using World = MenuRig;

class TestSceneFlows : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    ConfigManger* config = nullptr;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        DeviceRig::setUpProgram();
        config = ConfigManger::instance(nullptr);
    }

    void init()
    {
        // Whatever an earlier flow left in the notice box goes first.
        if (MsgBox::current())
            DialogAnswerer::escapeNotice();
        QTRY_VERIFY(!MsgBox::current());
    }

    void cleanup() { FlowDriver::cancelPending(); }

    void cleanupTestCase() { delete config; }

    void singleImport_data();
    void singleImport();
    void singleImportRefusedAfterFamilyChange();
    void wholeSetRoundTrip_data();
    void wholeSetRoundTrip();
    void wholeSetDefaultFailsNoRecall();
    void wholeSetExportWithoutScenes();
    void offlineImport_data();
    void offlineImport();
    void exportWhileConnected();
    void exportSurvivesFamilyChange();
    void exportFailureKeepsOldFile();
    void exportedNameCarriesSuffix_data();
    void exportedNameCarriesSuffix();
    void defaultSceneEntries_data();
    void defaultSceneEntries();
    void singleImportFailures_data();
    void singleImportFailures();
    void wholeSetExportReadFailure();
    void factoryReset();
    void ktvEntries();
    void remoteUpgradeNames_data();
    void remoteUpgradeNames();
};

// Scene slot 5 from a file that stores index 7: the image lands in slot 5 with the
// crossover types corrected and every other byte as in the file; the slot is recalled
// and the parameters reloaded. The notice after the transfer's own "Writing ... 100%"
// is on screen, not lost with the closing progress box.
void TestSceneFlows::singleImport_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("pause"); // nominal ms between the result and the recall
    QTest::newRow("12 outputs, 0x0101") << 0x0101 << 2000;
    QTest::newRow("12 outputs, chunked 0x0102") << 0x0102 << 1000;
    QTest::newRow("16 outputs") << 0x0103 << 1000;
}

void TestSceneFlows::singleImport()
{
    QFETCH(int, pid);
    QFETCH(int, pause);
    // A chunked device with a model id of its own keeps its parameters in its default
    // scene, which the reload reads.
    World w(pid, [pid](SimDspState& s) {
        if (pid == 0x0102)
            s.setStatusWord(QStringLiteral("modelId"), 0x8C00A102);
    });
    const QByteArray image = oddImage(pid, 5);
    const QString file = path("in" + suffixOf(pid));
    QVERIFY(FileTools::writeFile(file, sceneFile(pid, image, 7)));

    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    const QString success = QStringLiteral("Write data to scene 6 success !");
    bool successShown = false;
    QElapsedTimer clock;
    qint64 successAt = -1;
    qint64 refreshAt = -1;
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, [&] {
        MsgBox* box = MsgBox::current();
        const QString text = box ? box->text() : QString();
        if (box && text == success && box->frame()->isVisible()) {
            successShown = true;
            if (successAt < 0)
                successAt = clock.elapsed();
        }
        if (text == QLatin1String("Refresh parameter ...") && refreshAt < 0)
            refreshAt = clock.elapsed();
    });
    clock.start();
    watch->start(1);
    const int loads = w.rig.loaded;
    pickSlot(5, [] {});
    pickFile(&files, file);
    QVERIFY(w.run("Load Scene From File"));
    const bool reloaded = w.rig.waitLoaded(loads + 1);
    delete watch;
    QVERIFY(reloaded);
    QVERIFY(!bound.hasFired());

    QCOMPARE(files.dialogs, QStringList{"open|Select scene files ...|*" + suffixOf(pid)});
    QCOMPARE(w.rig.state.scene(5), corrected(pid, image));
    QCOMPARE(flowTexts(answerer).mid(0, 3),
             QStringList({"Write data to scene 6 ...", success, "Refresh parameter ..."}));
    QVERIFY(!answerer.notices.at(answerer.texts().indexOf("Refresh parameter ...")).showOk);
    QVERIFY(answerer.texts().indexOf("Writing ... 100%") >= 0);
    QVERIFY(answerer.texts().indexOf("Writing ... 100%") < answerer.texts().indexOf(success));
    QVERIFY(successShown);
    // The pauses are at least the family's (a nested wait never ends early).
    // (A coarse timer may fire up to 5 % early.)
    QVERIFY(refreshAt - successAt >= Timing::ms(pause) * 95 / 100 - 2);

    // Recalled, then reloaded: the slot's image is the live one on both sides.
    const int recall = indexOfCode(w.rig.sim, Cmd::CmdLoadScene);
    QVERIFY(recall >= 0);
    QCOMPARE(SimDevice::wordAt(w.rig.sim.packets().at(recall).payload, 0), 5u);
    QCOMPARE(w.device()->imageBytes(), corrected(pid, image));
}

// The current family changes between the choice and the write: the image is not the
// current object's, so it is refused with the failure notice and nothing follows.
void TestSceneFlows::singleImportRefusedAfterFamilyChange()
{
    World w(0x0103);
    const QString file = path("fam.dspcfg3");
    QVERIFY(FileTools::writeFile(file, sceneFile(0x0103, oddImage(0x0103, 9), 2)));
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    pickSlot(5);
    pickFile(&files, file, [] { QTimer::singleShot(0, [] { emit DSPDevice::deviceAt(0)->dataError(); }); });
    QVERIFY(w.run("Load Scene From File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(DSPDevice::currentDevice(), DSPDevice::deviceAt(0));
    QCOMPARE(flowTexts(answerer), QStringList({"Write data to scene 6 ...", "Write data to scene 6 failed !"}));
    QVERIFY(w.rig.state.scene(5).isEmpty());
    QCOMPARE(w.rig.sim.packetCount(Cmd::CmdLoadScene), 0);
}

// Slots 0 and 3 out to files, wiped, back from the files: byte for byte (no
// correction); the default scene, rewritten, is recalled and reloaded afterwards. A NaN
// or an infinity that a device scene holds in a word the program only carries (the
// spare stereo group behind source 5, at 344..359 of each 1028-byte record) goes out
// and comes back with the rest.
void TestSceneFlows::wholeSetRoundTrip_data()
{
    QTest::addColumn<bool>("carried");
    QTest::newRow("finite words") << false;
    QTest::newRow("NaN and infinity in spare groups") << true;
}

void TestSceneFlows::wholeSetRoundTrip()
{
    QFETCH(bool, carried);
    QByteArray a = oddImage(0x0103, 1);
    QByteArray b = oddImage(0x0103, 2);
    if (carried) {
        SimWords::putWord(a, 2 * 1028 + 344, 0x7FC00000u);  // output 2, left volume
        SimWords::putWord(b, 15 * 1028 + 356, 0x7F800000u); // output 15, right enable
    }
    World w(0x0103, [&](SimDspState& s) {
        s.setScene(0, a);
        s.setScene(3, b);
        s.setStatusWord(QStringLiteral("defaultScene"), 3);
    });
    QTemporaryDir out;
    // A file of an earlier export is replaced.
    QVERIFY(FileTools::writeFile(out.filePath("scene-1.dspcfg3"), "earlier"));
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.directory = out.path();
    QVERIFY(w.run("Save Whole Scene"));
    QCOMPARE(files.dialogs, QStringList{"dir|Select a directory to save scene ..."});
    QCOMPARE(flowTexts(answerer),
             QStringList({"Read scene 1 ...", "Write scene 1 to file ...", "Write scene 1 to file successful !",
                          "Read scene 4 ...", "Write scene 4 to file ...", "Write scene 4 to file successful !",
                          "Export scene finished !"}));
    QCOMPARE(FileTools::readFile(out.filePath("scene-1.dspcfg3")), sceneFile(0x0103, a, 0));
    QCOMPARE(FileTools::readFile(out.filePath("scene-4.dspcfg3")), sceneFile(0x0103, b, 3));

    w.rig.state.setScene(0, QByteArray(Image16, '\0'));
    w.rig.state.setScene(3, QByteArray(Image16, '\0'));
    answerer.notices.clear();
    w.rig.sim.clearPackets();
    const int loads = w.rig.loaded;
    files.files = QStringList{out.filePath("scene-4.dspcfg3"), out.filePath("scene-1.dspcfg3")};
    FlowDriver::whenBodyOpens<SceneFileSelctor>([](SceneFileSelctor* picker) {
        QTest::mouseClick(buttonWithText(picker, "Select sence files ..."), Qt::LeftButton);
        QTest::mouseClick(buttonWithText(picker, "OK"), Qt::LeftButton);
    });
    QVERIFY(w.run("Load Whole Scene"));
    QVERIFY(w.rig.waitLoaded(loads + 1));
    QVERIFY(!bound.hasFired());
    QCOMPARE(w.rig.state.scene(0), a);
    QCOMPARE(w.rig.state.scene(3), b);
    QCOMPARE(flowTexts(answerer).mid(0, 6),
             QStringList({"Write data to scene 1 ...", "Write data to scene 1 success !", "Write data to scene 4 ...",
                          "Write data to scene 4 success !", "Import scene finished !", "Refresh parameter ..."}));
    const int recall = indexOfCode(w.rig.sim, Cmd::CmdLoadScene);
    QVERIFY(recall > indexOfCode(w.rig.sim, Cmd::CmdWriteSceneImage));
    QCOMPARE(SimDevice::wordAt(w.rig.sim.packets().at(recall).payload, 0), 3u);
}

// The default scene's write fails: the other file is still written, and no recall follows.
void TestSceneFlows::wholeSetDefaultFailsNoRecall()
{
    World w(0x0103, [](SimDspState& s) { s.setStatusWord(QStringLiteral("defaultScene"), 2); });
    const QByteArray a = oddImage(0x0103, 3);
    const QByteArray c = oddImage(0x0103, 4);
    QVERIFY(FileTools::writeFile(path("w0.dspcfg3"), sceneFile(0x0103, a, 0)));
    QVERIFY(FileTools::writeFile(path("w2.dspcfg3"), sceneFile(0x0103, c, 2)));
    // The second scene selection (slot 2) is never answered.
    w.rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSelectScene, 1, -1});
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.files = QStringList{path("w0.dspcfg3"), path("w2.dspcfg3")};
    FlowDriver::whenBodyOpens<SceneFileSelctor>([](SceneFileSelctor* picker) {
        QTest::mouseClick(buttonWithText(picker, "Select sence files ..."), Qt::LeftButton);
        QTest::mouseClick(buttonWithText(picker, "OK"), Qt::LeftButton);
    });
    QVERIFY(w.run("Load Whole Scene"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(w.rig.state.scene(0), a);
    const QStringList texts = flowTexts(answerer);
    QVERIFY(texts.contains("Write data to scene 1 success !"));
    QVERIFY(texts.contains("Write data to scene 3 failed !"));
    QCOMPARE(texts.last(), QStringLiteral("Import scene finished !"));
    QCOMPARE(w.rig.sim.packetCount(Cmd::CmdLoadScene), 0);
}

void TestSceneFlows::wholeSetExportWithoutScenes()
{
    World w(0x0103);
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.directory = dir.path();
    QVERIFY(w.run("Save Whole Scene"));
    QCOMPARE(answerer.texts(), QStringList{"No valid scene !"});
    QVERIFY(files.dialogs.isEmpty());
}

// Without a device the file replaces the local parameters (corrected) and the pages
// hear of it; a file of no slot or of the other family is refused.
void TestSceneFlows::offlineImport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("notices");
    const QByteArray image = oddImage(0x0103, 6);
    const QStringList done = {"Importing scene file ...", "Scene file imported successfully!"};
    const QStringList invalid = {"The selected file is invalid!"};
    QTest::newRow("index 3") << sceneFile(0x0103, image, 3) << done;
    QTest::newRow("index 12") << sceneFile(0x0103, image, 12) << invalid;
    QTest::newRow("the other family's") << sceneFile(0x0101, oddImage(0x0101, 6), 3) << invalid;
}

void TestSceneFlows::offlineImport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, notices);
    World w(0x0103, {}, false);
    DSPDevice* local = DSPDevice::currentDevice();
    QCOMPARE(local, DSPDevice::deviceAt(1));
    const QByteArray before = local->imageBytes();
    QVERIFY(FileTools::writeFile(path("off.dspcfg3"), bytes));
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = path("off.dspcfg3");
    QSignalSpy loaded(local, &DSPDevice::dspParamLoaded);
    QVERIFY(w.run("Load Scene From File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(files.dialogs, QStringList{"open|Select a scene file to import ...|*.dspcfg3"});
    QCOMPARE(answerer.texts(), notices);
    const bool taken = notices.size() == 2;
    QCOMPARE(local->imageBytes(), taken ? corrected(0x0103, bytes.mid(24)) : before);
    QCOMPARE(loaded.count(), taken ? 1 : 0);
    QCOMPARE(w.rig.sim.packetCount(), 0);
}

// While connected the file holds the live parameters, unsaved changes included, under
// the default scene's index.
void TestSceneFlows::exportWhileConnected()
{
    World w(0x0101, [](SimDspState& s) { s.setStatusWord(QStringLiteral("defaultScene"), 2); });
    w.facade->setChnVolume(3, -7.5, true); // not saved to any scene
    QVERIFY(DeviceRig::drain(w.device()));
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = path("live.dspcfg2");
    QVERIFY(w.run("Save Scene To File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(files.dialogs, QStringList{"save|Select a file to save scene ...|*.dspcfg2"});
    QCOMPARE(answerer.texts(), QStringList({"Reading scene 3 from device ...", "Write scene 3 to file ...",
                                            "Write scene 3 to file successful !"}));
    QCOMPARE(FileTools::readFile(path("live.dspcfg2")), sceneFile(0x0101, w.device()->imageBytes(), 2));
    QCOMPARE(w.device()->chnVolume(3), -7.5);
}

// The current device changes while the save dialog is open: the file is built from one
// object, so its size word, payload and counts agree and it reads back valid.
void TestSceneFlows::exportSurvivesFamilyChange()
{
    World w(0x0103);
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = path("switched.dspcfg3");
    files.whileSaveDialogOpen = [] { emit DSPDevice::deviceAt(0)->dataError(); };
    QVERIFY(w.run("Save Scene To File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(DSPDevice::currentDevice(), DSPDevice::deviceAt(0));
    const QByteArray bytes = FileTools::readFile(path("switched.dspcfg3"));
    QCOMPARE(bytes.size(), 24 + Image12);
    QCOMPARE(SimWords::word(bytes, 16), quint32(Image12));
    QCOMPARE(bytes.mid(24), DSPDevice::deviceAt(0)->imageBytes());
    QVERIFY(SceneFileSelctor::readSceneFile(path("switched.dspcfg3")).isUsable());
}

// A short write (a full disk): the failure notice, and the old file stays.
void TestSceneFlows::exportFailureKeepsOldFile()
{
    World w(0x0103, {}, false);
    const QString target = path("old.dspcfg3");
    QVERIFY(FileTools::writeFile(target, "old"));
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = target;
    {
        FileTools::FileSizeLimit limit(4096); // less than the 16476 bytes
        QVERIFY(limit.isSet());
        QVERIFY(w.run("Save Scene To File"));
    }
    QVERIFY(!bound.hasFired());
    QCOMPARE(answerer.texts(), QStringList({"Writing current scene configuration to file...",
                                            "Save the current scene configuration to the file failed!"}));
    QCOMPARE(FileTools::readFile(target), QByteArray("old"));
}

// A name typed without the family's suffix gets it, so that the load dialogs, which list
// only "*" + suffix, offer the file; a name that has a scene suffix is kept as typed.
void TestSceneFlows::exportedNameCarriesSuffix_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("16 outputs, offline") << 0x0103 << false << "plain"
                                         << "plain.dspcfg3";
    QTest::newRow("16 outputs, connected") << 0x0103 << true << "live16"
                                           << "live16.dspcfg3";
    QTest::newRow("12 outputs, connected") << 0x0101 << true << "live12"
                                           << "live12.dspcfg2";
    QTest::newRow("another dot in the name") << 0x0103 << false << "mix.v2"
                                             << "mix.v2.dspcfg3";
    QTest::newRow("suffix in capitals") << 0x0103 << false << "LOUD.DSPCFG3"
                                        << "LOUD.DSPCFG3";
}

void TestSceneFlows::exportedNameCarriesSuffix()
{
    QFETCH(int, pid);
    QFETCH(bool, attached);
    QFETCH(QString, typed);
    QFETCH(QString, saved);

    QTemporaryDir into;
    QVERIFY(into.isValid());
    World w(pid, {}, attached);
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = into.filePath(typed);
    QVERIFY(w.run("Save Scene To File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(files.dialogs, QStringList{"save|Select a file to save scene ...|*" + suffixOf(pid)});
    // What the load dialog's filter lists in that folder.
    QCOMPARE(QDir(into.path()).entryList({"*" + suffixOf(pid)}, QDir::Files), QStringList{saved});
    QCOMPARE(QDir(into.path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(FileTools::readFile(into.filePath(saved)).mid(24), w.device()->imageBytes());
}

// The three default-scene entries, each with its device command answered or lost.
void TestSceneFlows::defaultSceneEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<quint32>("lost"); // the command whose answer is lost, 0: none
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("defaultAfter");
    QTest::addColumn<bool>("reloads");

    QTest::newRow("save as default") << "Save As Default Scene" << 0u
                                     << QStringList{"Save scene 5 as default successful !"} << 4 << false;
    // (The default scene goes out as a queued command, whose answer nobody waits for: a
    // lost answer leaves nothing to report.)
    QTest::newRow("load default") << "Load Default Scene" << 0u << QStringList{"Loading default scene ..."} << 1
                                  << true;
    QTest::newRow("load default, refused") << "Load Default Scene" << quint32(Cmd::CmdLoadScene)
                                           << QStringList{"Load default scene 2 failed !"} << 1 << false;
    QTest::newRow("delete default") << "Delete Default Scene" << 0u
                                    << QStringList(
                                           {"Deleting default scene ...", "Delete default sence successfully !"})
                                    << 4 << true;
    QTest::newRow("delete default, refused")
        << "Delete Default Scene" << quint32(Cmd::CmdDeleteScene)
        << QStringList({"Deleting default scene ...", "Delete default sence failed !"}) << 1 << false;
}

void TestSceneFlows::defaultSceneEntries()
{
    QFETCH(QString, entry);
    QFETCH(quint32, lost);
    QFETCH(QStringList, notices);
    QFETCH(int, defaultAfter);
    QFETCH(bool, reloads);
    World w(0x0103, [](SimDspState& s) {
        s.setScene(1, oddImage(0x0103, 11));
        s.setScene(4, oddImage(0x0103, 12));
        s.setStatusWord(QStringLiteral("defaultScene"), 1);
    });
    if (lost)
        w.rig.sim.addFault({SimDevice::LoseAnswer, CmdCode(lost), 0, -1});
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    const int loads = w.rig.loaded;
    const bool asks = entry == QLatin1String("Save As Default Scene");
    if (asks)
        pickSlot(4);
    QVERIFY(w.run(entry));
    if (reloads)
        QVERIFY(w.rig.waitLoaded(loads + 1));
    QVERIFY(DeviceRig::idleAfter(w.device(), Timing::SceneStepPause + Timing::SceneReloadDelay));
    QVERIFY(!bound.hasFired());
    QCOMPARE(flowTexts(answerer).mid(0, notices.size()), notices);
    if (entry == QLatin1String("Load Default Scene") && !lost)
        QVERIFY(!answerer.notices.first().showOk);
    // The program's view: a lost answer counts as refused whatever the device did.
    QCOMPARE(w.device()->defaultScene(), defaultAfter);
    QCOMPARE(w.rig.loaded > loads, reloads);
}

// A failed write or recall ends the single import with its notice; nothing later runs.
void TestSceneFlows::singleImportFailures_data()
{
    QTest::addColumn<quint32>("lost");
    QTest::addColumn<QString>("last");
    QTest::newRow("write") << quint32(Cmd::CmdWriteSceneImage) << "Write data to scene 6 failed !";
    QTest::newRow("recall") << quint32(Cmd::CmdLoadScene) << "Refresh parameter failed !";
}

void TestSceneFlows::singleImportFailures()
{
    QFETCH(quint32, lost);
    QFETCH(QString, last);
    World w(0x0103);
    QVERIFY(FileTools::writeFile(path("f.dspcfg3"), sceneFile(0x0103, oddImage(0x0103, 8), 5)));
    w.rig.sim.addFault({SimDevice::LoseAnswer, CmdCode(lost), 0, -1});
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    const int loads = w.rig.loaded;
    pickSlot(5);
    pickFile(&files, path("f.dspcfg3"));
    QVERIFY(w.run("Load Scene From File"));
    QVERIFY(DeviceRig::idleAfter(w.device(), Timing::LoadDelay));
    QVERIFY(!bound.hasFired());
    QCOMPARE(flowTexts(answerer).last(), last);
    QVERIFY(!flowTexts(answerer).contains("Refresh parameter ..."));
    QCOMPARE(w.rig.loaded, loads);
    if (lost == Cmd::CmdWriteSceneImage)
        QCOMPARE(w.rig.sim.packetCount(Cmd::CmdLoadScene), 0);
}

// A scene that cannot be read is reported and skipped; the next one is still exported.
void TestSceneFlows::wholeSetExportReadFailure()
{
    const QByteArray b = oddImage(0x0103, 14);
    World w(0x0103, [&](SimDspState& s) {
        s.setScene(2, oddImage(0x0103, 13));
        s.setScene(6, b);
    });
    w.rig.sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSelectScene, 0, 3}); // the first selection and its resends
    QTemporaryDir out;
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.directory = out.path();
    QVERIFY(w.run("Save Whole Scene"));
    QVERIFY(!bound.hasFired());
    const QStringList texts = flowTexts(answerer);
    QVERIFY(texts.contains("Read scene 3 failed !"));
    QVERIFY(!QFile::exists(out.filePath("scene-3.dspcfg3")));
    QCOMPARE(FileTools::readFile(out.filePath("scene-7.dspcfg3")), sceneFile(0x0103, b, 6));
    QCOMPARE(texts.last(), QStringLiteral("Export scene finished !"));
}

void TestSceneFlows::factoryReset()
{
    World w(0x0103);
    w.facade->setChnVolume(2, -9.0, true);
    QVERIFY(DeviceRig::drain(w.device()));
    FlowBound bound;
    DialogAnswerer answerer(0); // the user confirms
    ScriptedFiles files;
    const int loads = w.rig.loaded;
    QVERIFY(w.run("Factory Reset"));
    QVERIFY(w.rig.waitLoaded(loads + 1));
    QVERIFY(!bound.hasFired());
    QCOMPARE(answerer.questions.size(), 1);
    QCOMPARE(w.rig.sim.packetCount(Cmd::CmdFactoryReset), 1);
    QCOMPARE(w.device()->imageBytes(), w.rig.state.factoryLive().left(Image16));
}

// Both KTV entries of a karaoke model: out to a file and back.
void TestSceneFlows::ktvEntries()
{
    World w(0x0101);
    FlowBound bound;
    DialogAnswerer answerer;
    ScriptedFiles files;
    files.file = path("mic.ktvcfg");
    const QByteArray block = w.facade->ktvBlock();
    QVERIFY(w.run("Save KTV To File"));
    QCOMPARE(FileTools::readFile(path("mic.ktvcfg")), QByteArray::fromHex("abcd1234") + block);
    QVERIFY(w.run("Load KTV From File"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(answerer.texts(), QStringList({"Export KTV param finished!", "Import KTV param finished!"}));
    QCOMPARE(files.dialogs,
             QStringList({"save|Save File|KTV Config Files (*.ktvcfg)", "open|Open File|KTV Config Files (*.ktvcfg)"}));
}

void TestSceneFlows::remoteUpgradeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("questions");
    QTest::newRow("Remote_main.bin")
        << "Remote_main.bin" << QStringList()
        << QStringList{"Remote Device will reboot and enter upgrade process! Do you want continue ?"};
    QTest::newRow("main_Remote.bin") << "main_Remote.bin"
                                     << QStringList{"Invaid package ! Please select the correct upgrade file"}
                                     << QStringList();
}

void TestSceneFlows::remoteUpgradeNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, questions);
    World w(0x0103);
    QVERIFY(FileTools::writeFile(path(name), QByteArray(64, char(0x11))));
    FlowBound bound;
    DialogAnswerer answerer; // cancels the question
    ScriptedFiles files;
    files.file = path(name);
    QVERIFY(w.run("Remote Firmware Upgrade"));
    QVERIFY(!bound.hasFired());
    QCOMPARE(answerer.texts(), notices);
    QCOMPARE(answerer.questions, questions);
}

QTEST_MAIN(TestSceneFlows)
#include "tst_sceneflows.moc"
