/*
 * Drives the scene-file picker with real mouse clicks while the rig's scripted user stands in for
 * the file dialogs and notices. A test writes files into a temporary directory, puts their paths
 * in rig->user, clicks a lookup or the multi-select button, and then reads the row paths, the
 * logged dialogs and notices, and the files handed back. The device rig is built once and shared
 * by all tests, so init() empties the scripted user before each one. Files are judged against the
 * current device's image size, which initTestCase() pins to the 16-output family.
 */
#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "support/device/DeviceRig.h"
#include "support/device/FileCorpus.h"
#include "support/device/FileTools.h"
#include "support/WidgetActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using WidgetActions::buttonWithText;

namespace {

constexpr int Image16 = 16452; // the 16-output family's image, current in this test
constexpr int Image12 = 11908;
const QString Invalid = QStringLiteral("Invalid scene file !");

// The type is matched by class name, so subclasses count too. isVisibleTo(root) leaves out widgets
// that are hidden inside the body, which is how the tests see that a row is not shown.
QStringList shownTexts(QWidget* root, const char* type)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->inherits(type) && w->isVisibleTo(root)) {
            if (auto* label = qobject_cast<QLabel*>(w))
                out << label->text();
            else if (auto* button = qobject_cast<QPushButton*>(w))
                out << button->text();
        }
    return out;
}

// The row's "Look up ..." button: the rows' buttons in creation order.
QPushButton* lookupOf(SceneFileSelctor* body, int row)
{
    // Hidden buttons are counted as well, so the index is the row's position even when the picker
    // shows a single row: lookupCancelled() asks for row 2 of a picker opened for position 2.
    QList<QPushButton*> lookups;
    for (QPushButton* b : body->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Look up ..."))
            lookups << b;
    return row < lookups.size() ? lookups.at(row) : nullptr;
}

// A picker in its frame on screen, as a flow shows it.
struct ShownPicker
{
    // The body is declared before the frame and so is built first, which lets the frame's
    // initialiser take it.
    explicit ShownPicker(int position)
        : body(new SceneFileSelctor(position))
        , frame(body, QStringLiteral("Select scene files ..."))
    {
        // The frame is a plain member, so deleting it on close would free memory that was not
        // allocated by itself. Keeping it also lets tests read result() and selectedFiles() after
        // OK or Cancel.
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
        frame.show();
    }
    SceneFileSelctor* body;
    Dialog frame;
};

} // namespace

// The scene-file picker against files on disk: which rows it shows, what a row's lookup
// and the multi-select accept, and what it hands back when OK is clicked.
class TestSceneFileSelctor : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DeviceRig> rig;
    DataManager* facade = nullptr;

    // Using a name again replaces that file's bytes under the same path, which
    // spoiledAfterChoosing() needs to alter a file that a row already holds.
    QString file(const QString& name, const QByteArray& bytes)
    {
        QString path = dir.filePath(name);
        FileTools::writeFile(path, bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        DeviceRig::setUpProgram();
        // No device attached: the current object is the 16-output one, which decides
        // the family of every file read here.
        rig = std::make_unique<DeviceRig>(0x0103);
        rig->sim.remove();
        rig->createDevices();
        facade = new DataManager;
        // Stops the run early if another family is current, since every expectation about usable
        // files below depends on this size.
        QCOMPARE(DSPDevice::currentDevice()->imageSize(), Image16);
    }

    void init()
    {
        // The rig outlives each test, and several tests compare the whole log. lookupCancelled()
        // also sets no path of its own, so it depends on this reset for a dialog that returns
        // nothing.
        rig->user.notices.clear();
        rig->user.dialogs.clear();
        rig->user.file.clear();
        rig->user.files.clear();
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the order in initTestCase(), so the facade goes before the
        // devices in the rig.
        delete facade;
        rig.reset();
    }

    void positionModeShowsOneRow()
    {
        ShownPicker shown(4);
        SceneFileSelctor* body = shown.body;
        Dialog& frame = shown.frame;
        // Positions count from 0 and labels from 1, so position 4 reads POS5.
        QCOMPARE(shownTexts(body, "QLabel"), QStringList{"POS5"});
        QCOMPARE(shownTexts(body, "QPushButton"), QStringList({"Look up ...", "OK", "Cancel"}));
        QCOMPARE(body->contentSize(), QSize(600, 160));
        // contentSize() is in design units, while the frame on screen has the size that
        // DesignScale makes of them.
        QCOMPARE(frame.size(), DesignScale::size(QSize(600, 160)));
    }

    void allPositionsShowTenRows()
    {
        ShownPicker shown(SceneFileSelctor::AllPositions);
        SceneFileSelctor* body = shown.body;
        Dialog& frame = shown.frame;
        QStringList rows;
        for (int r = 1; r <= 10; ++r)
            rows << QStringLiteral("POS%1").arg(r);
        QStringList labels = shownTexts(body, "QLabel");
        QCOMPARE(labels, rows);
        QVERIFY(buttonWithText(body, "Select sence files ...")->isVisibleTo(body));
        QCOMPARE(shownTexts(body, "QPushButton").count("Look up ..."), 10);
        QCOMPARE(frame.size(), DesignScale::size(QSize(600, 500)));
        // The paths are shown, never typed.
        for (QLineEdit* edit : body->findChildren<QLineEdit*>())
            QVERIFY(!edit->isEnabled());
    }

    // A row's lookup takes any usable file whatever index it stores: the row decides
    // the position. Anything else is refused with a notice and leaves the row as it was.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");

        const QByteArray seven = FileCorpus::sceneFile(Image16, 7);
        // Changing the copy detaches it, so seven keeps its own bytes for the rows below.
        QByteArray badMagic = seven;
        badMagic[0] = char(0x05);
        QTest::newRow("index 7") << seven << true;
        QTest::newRow("index 0") << FileCorpus::sceneFile(Image16, 0) << true;
        QTest::newRow("index 9") << FileCorpus::sceneFile(Image16, 9) << true;
        // The first index past the ten rows, 0 to 9; with "index 9" above it marks the upper edge
        // of the range.
        QTest::newRow("index 10") << FileCorpus::sceneFile(Image16, 10) << false;
        QTest::newRow("index 12") << FileCorpus::sceneFile(Image16, 12) << false;
        QTest::newRow("index -1") << FileCorpus::sceneFile(Image16, -1) << false;
        QTest::newRow("wrong magic") << badMagic << false;
        // The file is 24 header bytes and 16452 image bytes, 16476 in all, so this one has 16475
        // while its header is unchanged.
        QTest::newRow("one byte short") << seven.left(seven.size() - 1) << false;
        QTest::newRow("the 12-output family's file") << FileCorpus::sceneFile(Image12, 7) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void lookup()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        const QString before = file("before.dspcfg3", FileCorpus::sceneFile(Image16, 3, 11));
        const QString chosen = file("chosen.dspcfg3", bytes);

        ShownPicker shown(SceneFileSelctor::AllPositions);
        SceneFileSelctor* body = shown.body;
        Dialog& frame = shown.frame;
        rig->user.file = before;
        // Row 1 gets a good file first, so that a refused second choice has something to leave in
        // place.
        QTest::mouseClick(lookupOf(body, 1), Qt::LeftButton);
        QCOMPARE(body->rowPath(1), before);

        rig->user.file = chosen;
        QTest::mouseClick(lookupOf(body, 1), Qt::LeftButton);
        QCOMPARE(rig->user.dialogs.last(), QStringLiteral("open|Select scene files ...||*.dspcfg3"));
        QCOMPARE(body->rowPath(1), taken ? chosen : before);
        QCOMPARE(rig->user.texts(), taken ? QStringList() : QStringList{Invalid});
        if (!taken) {
            QCOMPARE(rig->user.notices.first().title, QString());
            QVERIFY(rig->user.notices.first().showOk);
        }

        QTest::mouseClick(buttonWithText(body, "OK"), Qt::LeftButton);
        QCOMPARE(frame.result(), 0);
        const QList<SceneFileSelctor::Selected> selected = body->selectedFiles();
        QCOMPARE(selected.size(), 1);
        // The position is the row's, not the stored index: the "index 7" file chosen on row 1
        // comes back as position 1.
        QCOMPARE(selected.first().position, 1);
        const QByteArray expected = taken ? bytes : FileCorpus::sceneFile(Image16, 3, 11);
        // The payload is the image alone, without the 24 header bytes.
        QCOMPARE(selected.first().payload, expected.mid(24, Image16));
    }

    void lookupCancelled()
    {
        ShownPicker shown(2);
        SceneFileSelctor* body = shown.body;
        Dialog& frame = shown.frame;
        QTest::mouseClick(lookupOf(body, 2), Qt::LeftButton);
        QCOMPARE(rig->user.dialogs.size(), 1);
        QVERIFY(rig->user.notices.isEmpty());
        QVERIFY(body->selectedFiles().isEmpty());
        QTest::mouseClick(buttonWithText(body, "Cancel"), Qt::LeftButton);
        // The frame's result is 1 for Cancel, against 0 for OK in lookup().
        QCOMPARE(frame.result(), 1);
    }

    // Each file goes to the row of the index it stores; of two with one index the later
    // in the dialog's order wins, and a file that is not usable is skipped in silence.
    void multiSelect()
    {
        const QString firstTwo = file("a.dspcfg3", FileCorpus::sceneFile(Image16, 2, 21));
        const QString five = file("b.dspcfg3", FileCorpus::sceneFile(Image16, 5, 22));
        const QString twelve = file("c.dspcfg3", FileCorpus::sceneFile(Image16, 12, 23));
        const QString laterTwo = file("d.dspcfg3", FileCorpus::sceneFile(Image16, 2, 24));
        const QString other = file("e.dspcfg2", FileCorpus::sceneFile(Image12, 4, 25));

        ShownPicker shown(SceneFileSelctor::AllPositions);
        SceneFileSelctor* body = shown.body;
        // The order matters: a.dspcfg3 and d.dspcfg3 both store index 2, and the later one has to
        // replace the earlier.
        rig->user.files = QStringList{firstTwo, five, twelve, laterTwo, other};
        QTest::mouseClick(buttonWithText(body, "Select sence files ..."), Qt::LeftButton);
        QCOMPARE(rig->user.dialogs, QStringList{"files|Select scene files ...||*.dspcfg3"});
        QVERIFY(rig->user.notices.isEmpty());
        // Row 4 has to stay empty too, although the 12-output file stores index 4.
        for (int r = 0; r < SceneFileSelctor::Rows; ++r)
            QCOMPARE(body->rowPath(r), r == 2 ? laterTwo : r == 5 ? five : QString());

        QTest::mouseClick(buttonWithText(body, "OK"), Qt::LeftButton);
        const QList<SceneFileSelctor::Selected> selected = body->selectedFiles();
        // Five files give two results, in row order: position 2 from d.dspcfg3, then position 5
        // from b.dspcfg3.
        QCOMPARE(selected.size(), 2);
        QCOMPARE(selected.at(0).position, 2);
        QCOMPARE(selected.at(0).payload, FileCorpus::sceneFile(Image16, 2, 24).mid(24));
        QCOMPARE(selected.at(1).position, 5);
        QCOMPARE(selected.at(1).payload, FileCorpus::sceneFile(Image16, 5, 22).mid(24));
    }

    // The files are read again for the result: one spoiled after it was chosen is left
    // out, one changed is taken as it is now.
    void spoiledAfterChoosing()
    {
        const QString one = file("one.dspcfg3", FileCorpus::sceneFile(Image16, 1, 31));
        const QString three = file("three.dspcfg3", FileCorpus::sceneFile(Image16, 3, 32));
        ShownPicker shown(SceneFileSelctor::AllPositions);
        SceneFileSelctor* body = shown.body;
        rig->user.files = QStringList{one, three};
        QTest::mouseClick(buttonWithText(body, "Select sence files ..."), Qt::LeftButton);
        QCOMPARE(body->rowPath(1), one);
        QCOMPARE(body->rowPath(3), three);

        QByteArray spoiled = FileCorpus::sceneFile(Image16, 1, 31);
        // In a little-endian word this turns 16452 (0x4044) into 16453 (0x4045). The file's length
        // stays the same, so only the header disagrees with it.
        spoiled[16] = char(0x45); // size word
        file("one.dspcfg3", spoiled);
        file("three.dspcfg3", FileCorpus::sceneFile(Image16, 8, 33)); // another index: the row counts

        QTest::mouseClick(buttonWithText(body, "OK"), Qt::LeftButton);
        const QList<SceneFileSelctor::Selected> selected = body->selectedFiles();
        // Row 1 drops out because its file no longer passes. Row 3 keeps position 3 although its
        // file now stores index 8, and its payload is the new one.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().position, 3);
        QCOMPARE(selected.first().payload, FileCorpus::sceneFile(Image16, 8, 33).mid(24));
    }
};

QTEST_MAIN(TestSceneFileSelctor)
#include "tst_scenefileselctor.moc"
