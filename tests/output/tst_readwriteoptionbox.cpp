/*
 * Drives the scene slot box with real mouse clicks and checks three sides of the result: the
 * buttons' state, the notices and questions recorded by the rig, and the packets that reach the
 * simulated device. Each test calls start() first, which builds a device with chosen scenes,
 * clears the logs and only then creates the box; cleanup() takes it all down again. Positions
 * count from 1 as the user sees them, while slots in the device, the facade and the packets count
 * from 0, so position 3 is slot 2. Answers to questions are set before the click that raises them.
 */
#include "controls/ScenePosButton.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DeviceModels.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "support/device/DeviceRig.h"
#include "support/PageFixture.h"
#include "ui_ReadWriteOptionBox_Style20.h"

#include <QEvent>
#include <QImage>
#include <QtTest>

#include <memory>

namespace {

// The disabled delete key's fill, a grey that only that picture holds.
const QColor DeleteDisabledKey(0x6e, 0x6a, 0x78);

// Samples the middle of the widget's right edge, where the default and loaded marks draw their
// border. The coordinates come from the grabbed image, not from the widget, so they also fit a
// screen whose pixel ratio is not 1.
QColor edgeColour(QWidget* w)
{
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() - 1, image.height() / 2);
}

} // namespace

// The home page's scene slot box, clicked through against the simulated device: which
// of Write, Read and Delete a position allows, the marks of the default and the loaded
// scene, the visible positions, and what each button does per product.
class TestReadWriteOptionBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void buttonsByPosition_data();
    void buttonsByPosition();
    void defaultAndLoadedMarks();
    void positionsByDevice_data();
    void positionsByDevice();
    void withoutDeviceNothingIsSent_data();
    void withoutDeviceNothingIsSent();
    void writeByProduct_data();
    void writeByProduct();
    void readRecallsAndReloads();
    void deleteMovesSelection_data();
    void deleteMovesSelection();
    void deleteKeyShowsOnlyItsPicture();
    void layoutFollowsRatios();

private:
    // A simulated `pid` device holding scenes in `stored` slots with `defaultScene` as its
    // default, loaded; then the box, built and shown.
    void start(int pid, const QList<int>& stored, int defaultScene,
               PageFixture::Link link = PageFixture::Link::Simulated);
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    ScenePosButton* position(int n) const; // 1-based, as the buttons read
    // Derived from the checked button, so it reports what the user sees and not what the facade
    // holds.
    int selected() const;                  // 1-based, 0 for none
    QStringList savingTexts() const;

    std::unique_ptr<PageFixture> fx;
    std::unique_ptr<QWidget> window;
    // Owned by window as its child; never delete it directly.
    ReadWriteOptionBox* box = nullptr;
};

void TestReadWriteOptionBox::initTestCase()
{
    // The program's sheets: the flat positions and the delete key's pictures come from them.
    PageFixture::useProgramLook(true);
}

void TestReadWriteOptionBox::cleanup()
{
    // The window goes first, taking the box with it, so the box is destroyed while the fixture it
    // works with still exists.
    window.reset();
    box = nullptr;
    fx.reset();
}

void TestReadWriteOptionBox::start(int pid, const QList<int>& stored, int defaultScene, PageFixture::Link link)
{
    // Fills the simulated device through the callback. Both stored and defaultScene are slots
    // counted from 0, so {0, 1} with default 1 shows scenes at positions 1 and 2, with position 2
    // as the default.
    fx = std::make_unique<PageFixture>(pid, link, PageFixture::FacadeFactory{}, [&](DeviceRig& rig) {
        for (int slot : stored)
            rig.state.setScene(slot, rig.state.image());
        rig.state.setStatusWord(QStringLiteral("defaultScene"), quint32(defaultScene));
        // A model of its own: the part-wise product then loads its default scene.
        rig.state.setStatusWord(QStringLiteral("modelId"), DeviceModels::TQX150);
    });
    // Cleared before the box exists, so a command sent while the box is built or shown still
    // counts against the tests that expect none.
    fx->clearCommands();
    // What the load showed and asked is not the box's.
    NoticeLog& user = fx->rig().user;
    user.notices.clear();
    user.questions.clear();
    fx->rig().user.closeAfter.clear();
    window = std::make_unique<QWidget>();
    box = new ReadWriteOptionBox(window.get());
    box->setGeometry(0, 0, 640, 68);
    QVERIFY(PageFixture::show(window.get(), {640, 68}));
}

// Takes 1 to 10 and has no check of its own; at() asserts in debug builds on anything outside the
// list.
ScenePosButton* TestReadWriteOptionBox::position(int n) const { return box->posButtons().at(n - 1); }

int TestReadWriteOptionBox::selected() const
{
    for (int i = 0; i < box->posButtons().size(); ++i)
        if (box->posButtons().at(i)->isChecked())
            return i + 1;
    return 0;
}

QStringList TestReadWriteOptionBox::savingTexts() const
{
    // Keeps the progress notices in the order shown. Comparing this list and the full one with the
    // same expectation proves that no other notice came in between.
    QStringList out;
    for (const QString& text : fx->rig().user.texts())
        if (text.startsWith(QLatin1String("Saving")))
            out << text;
    return out;
}

void TestReadWriteOptionBox::buttonsByPosition_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("clicked"); // position as shown, 1..10
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("remove");

    // Slots 0 and 1 fill positions 1 and 2. Position 3 is the next free one and can only be
    // written; position 5 would leave a gap, so nothing is allowed there. A stored position can be
    // written and read, but deleted only if another scene remains, which is why {0} refuses and
    // {0,3} allows it.
    QTest::newRow("{0,1}, next free position") << QList<int>{0, 1} << 3 << true << false << false;
    QTest::newRow("{0,1}, a stored position") << QList<int>{0, 1} << 2 << true << true << true;
    QTest::newRow("{0,1}, a free position after a gap") << QList<int>{0, 1} << 5 << false << false << false;
    QTest::newRow("{0}, the only scene") << QList<int>{0} << 1 << true << true << false;
    QTest::newRow("{0,3}, first position") << QList<int>{0, 3} << 1 << true << true << true;
}

void TestReadWriteOptionBox::buttonsByPosition()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, clicked);
    QFETCH(bool, write);
    QFETCH(bool, read);
    QFETCH(bool, remove);
    start(0x0103, stored, stored.first());

    click(position(clicked));
    QCOMPARE(selected(), clicked);
    const Ui::ReadWriteOptionBox_Style20* ui = box->form();
    QCOMPARE(ui->m_pWriteBtn->isEnabled(), write);
    QCOMPARE(ui->m_pReadBtn->isEnabled(), read);
    QCOMPARE(ui->m_pDelBtn->isEnabled(), remove);
    // A flat button marks an empty slot; stored holds slots, so it is compared with i directly.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(box->posButtons().at(i)->isFlat(), !stored.contains(i));
    // Looking sends nothing.
    QVERIFY(fx->drain());
    // Checked after the drain, so traffic still on its way would have been seen.
    QVERIFY(fx->commands().isEmpty());
}

void TestReadWriteOptionBox::defaultAndLoadedMarks()
{
    // Slot 2 is both default and loaded after the start, so position 3 carries both marks and is
    // selected.
    start(0x0103, {0, 1, 2}, 2);
    QCOMPARE(selected(), 3);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(box->posButtons().at(i)->defaultMark(), i == 2);
        QCOMPARE(box->posButtons().at(i)->loadedMark(), i == 2);
    }
    // Both marks are set here, yet the edge is red: the default colour wins over the loaded one.
    QCOMPARE(edgeColour(position(3)), QColor(255, 0, 0));
    QVERIFY(fx->commands().isEmpty());

    // Another default while scene 3 stays loaded (the File menu's "Save As Default Scene").
    QVERIFY(fx->facade()->setDefaultScene(0));
    QCOMPARE(selected(), 3);
    QCOMPARE(edgeColour(position(1)), QColor(255, 0, 0));
    // Only the default moved to slot 0. Position 3 keeps its loaded mark, and with the red gone
    // its green shows.
    QCOMPARE(edgeColour(position(3)), QColor(0, 255, 0));
    const QColor plain = edgeColour(position(2));
    // Position 2 holds a scene but is neither default nor loaded, so its edge must have neither
    // colour.
    QVERIFY2(plain != QColor(255, 0, 0) && plain != QColor(0, 255, 0), qPrintable(plain.name()));
}

void TestReadWriteOptionBox::positionsByDevice_data()
{
    QTest::addColumn<int>("scenes"); // the device information's scene count
    QTest::addColumn<quint32>("model");
    QTest::addColumn<int>("shown");

    // The visible count is the device's scene count, limited to the ten buttons there are: 12
    // gives 10. The six-scene model overrides the count, so 10 gives 6.
    QTest::newRow("6 scenes") << 6 << 0u << 6;
    QTest::newRow("10 scenes") << 10 << 0u << 10;
    QTest::newRow("12 scenes: ten positions") << 12 << 0u << 10;
    QTest::newRow("the six-scene model") << 10 << DeviceModels::SixSceneModel << 6;
}

void TestReadWriteOptionBox::positionsByDevice()
{
    QFETCH(int, scenes);
    QFETCH(quint32, model);
    QFETCH(int, shown);
    // Without a device the chosen model counts.
    start(0x0103, {0}, 0, PageFixture::Link::Offline);

    fx->setModel(model);
    // Changed while the box is already on screen, so the positions must follow the new device
    // information without a rebuild.
    DevInfo info = DevInfo::defaults();
    info.sceneCount = scenes;
    DevManager::instance()->setDevInfo(info);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(box->posButtons().at(i)->isVisible(), i < shown);
    QVERIFY(fx->commands().isEmpty());
}

void TestReadWriteOptionBox::withoutDeviceNothingIsSent_data()
{
    QTest::addColumn<bool>("pulledOut"); // else never there
    QTest::newRow("never attached") << false;
    QTest::newRow("pulled out after its load") << true;
}

void TestReadWriteOptionBox::withoutDeviceNothingIsSent()
{
    QFETCH(bool, pulledOut);
    start(0x0103, {0, 1}, 1, pulledOut ? PageFixture::Link::Simulated : PageFixture::Link::Offline);
    if (pulledOut) {
        // The simulated device is removed first, then the program's side is closed, leaving the
        // box with the slots it had loaded.
        fx->rig().sim.remove();
        fx->device()->closeDevice();
    }
    DeviceRig& rig = fx->rig();
    // Agrees to every question, so a button that wrongly went ahead would not be stopped by a
    // refusal and would show up in the commands.
    rig.user.defaultAnswer = UserNotifier::Ok;

    const Ui::ReadWriteOptionBox_Style20* ui = box->form();
    // With slots 0 and 1 stored and 1 as default, the pulled-out row opens on position 2. That
    // scene is stored and not the only one, so all three buttons are enabled and can be clicked.
    // The row without a device tries Write alone.
    QList<QAbstractButton*> buttons{ui->m_pWriteBtn};
    if (pulledOut) // the slots it showed stay
        buttons << ui->m_pReadBtn << ui->m_pDelBtn;
    for (QAbstractButton* button : buttons) {
        QVERIFY(button->isEnabled());
        click(button);
    }
    QStringList disconnected;
    // One notice per click: one when never attached, three when pulled out.
    for (int i = 0; i < buttons.size(); ++i)
        disconnected << QStringLiteral("Dsp disconnect");
    QCOMPARE(rig.user.texts(), disconnected);
    QVERIFY(rig.user.questions.isEmpty());
    QVERIFY(fx->commands().isEmpty());
}

void TestReadWriteOptionBox::writeByProduct_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<bool>("refused"); // the device never answers the save
    QTest::addColumn<int>("answer");

    QTest::newRow("0x0103") << 0x0103 << false << int(UserNotifier::Ok);
    QTest::newRow("0x0101") << 0x0101 << false << int(UserNotifier::Ok);
    QTest::newRow("0x0103, refused") << 0x0103 << true << int(UserNotifier::Ok);
    QTest::newRow("0x0102") << 0x0102 << false << int(UserNotifier::Ok);
    QTest::newRow("0x0102, refused") << 0x0102 << true << int(UserNotifier::Ok);
    QTest::newRow("0x0103, cancelled") << 0x0103 << false << int(UserNotifier::Cancel);
}

void TestReadWriteOptionBox::writeByProduct()
{
    QFETCH(int, pid);
    QFETCH(bool, refused);
    QFETCH(int, answer);
    start(pid, {0, 1}, 0);
    DeviceRig& rig = fx->rig();
    // Slot 2 is position 3, the one written below; slots 0 and 1 are already taken, so it is the
    // next free position.
    if (refused)
        rig.state.setFailingSlot(2);
    rig.user.answers = {answer};

    click(position(3));
    click(box->form()->m_pWriteBtn);
    QCOMPARE(rig.user.questions, QStringList{QStringLiteral("Save scene 3?")});

    const QList<QByteArray> saves = fx->packets(Cmd::CmdSaveScene);
    const QList<QByteArray> partWrites = fx->packets(Cmd::CmdSelectScenePartWrite);
    // Cancelling ends it at the question: no packet and no notice.
    if (answer != UserNotifier::Ok) {
        QVERIFY(fx->commands().isEmpty());
        QVERIFY(rig.user.notices.isEmpty());
        return;
    }
    QVERIFY(!saves.isEmpty());
    // The payload's first integer is the slot, so position 3 sends 2. Only the first save is
    // examined; repeated ones do not fail the test.
    QCOMPARE(PageFixture::intAt(saves.first(), 0), 2);
    if (pid == 0x0102) {
        // The save, then the image in its six parts; the transfer reports for itself.
        QVERIFY(savingTexts().isEmpty());
        // The parts follow only a save that the device answered, so a refused one leaves none.
        QCOMPARE(partWrites.size(), refused ? 0 : 6);
        if (refused) // silently
            QCOMPARE(rig.user.texts(), QStringList());
        if (!refused) {
            // -1 stands for not seen yet. Only the first packet of each kind is kept, and the
            // check below fails if either is missing or the parts came before the save.
            int firstPart = -1, save = -1;
            for (const SimDevice::Packet& p : rig.sim.packets()) {
                if (p.valid && p.code == Cmd::CmdSaveScene && save < 0)
                    save = p.order;
                if (p.valid && p.code == Cmd::CmdSelectScenePartWrite && firstPart < 0)
                    firstPart = p.order;
            }
            QVERIFY(save >= 0 && firstPart > save);
            // Compares the bytes in the slot with the program's own image, so a part lost or put
            // in the wrong place would show.
            QCOMPARE(rig.state.scene(2), fx->device()->imageBytes());
        }
        return;
    }
    QVERIFY(partWrites.isEmpty());
    if (refused) {
        QCOMPARE(rig.user.texts(), QStringList{QStringLiteral("Failed to save current configuration !")});
        QVERIFY(rig.user.closeAfter.isEmpty());
        // Bits 0 and 1 for the two scenes from the start; the failed save must not add bit 2.
        QCOMPARE(rig.state.mask(), 0x3u);
        return;
    }
    QStringList expected;
    // A hundred notices from "Saving ... 1%" to "Saving ... 100%", each exactly once and in order.
    for (int percent = 1; percent <= 100; ++percent)
        expected << QStringLiteral("Saving ... %1%").arg(percent);
    QCOMPARE(savingTexts(), expected);
    QCOMPARE(rig.user.texts(), expected);
    // Every step can be closed by the program, and the last is, a second later.
    for (const NoticeLog::Notice& n : rig.user.notices)
        QVERIFY(n.showOk);
    // A single entry in the list means that only one notice was given a closing time.
    QCOMPARE(rig.user.closeAfter, QList<int>{1000});
    // Slot 2 adds its bit: 1 + 2 + 4 = 7.
    QCOMPARE(rig.state.mask(), 0x7u);
    // The stored scene is now the default and the loaded one; the next position opens.
    QCOMPARE(selected(), 3);
    QVERIFY(!position(3)->isFlat());
    QVERIFY(box->posButtons().at(2)->defaultMark());
    QVERIFY(box->form()->m_pDelBtn->isEnabled());
}

void TestReadWriteOptionBox::readRecallsAndReloads()
{
    start(0x0103, {0, 1}, 0);
    DeviceRig& rig = fx->rig();
    rig.user.answers = {UserNotifier::Ok};
    // Counted before the click, so the wait below cannot be satisfied by the load from start().
    const int loads = rig.loaded;

    click(position(2));
    click(box->form()->m_pReadBtn);
    QCOMPARE(rig.user.questions, QStringList{QStringLiteral("Read scene 2?")});
    const QList<QByteArray> recalls = fx->packets(Cmd::CmdLoadScene);
    QCOMPARE(recalls.size(), 1);
    // Position 2 is slot 1, in the packet as well as in loadedScene() below.
    QCOMPARE(PageFixture::intAt(recalls.first(), 0), 1);
    // value(0) gives an empty string if no notice came, so the comparison fails cleanly instead of
    // reading past the list.
    QCOMPARE(rig.user.texts().value(0), QStringLiteral("Loading ..."));
    QVERIFY(DeviceRig::waitFor([&] { return rig.loaded > loads; })); // the parameters are read again
    QCOMPARE(fx->facade()->loadedScene(), 1);
    QCOMPARE(selected(), 2);
    QVERIFY(box->posButtons().at(1)->loadedMark());
}

void TestReadWriteOptionBox::deleteMovesSelection_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("defaultScene");
    QTest::addColumn<int>("defaultAfterLoad"); // -1: left as loaded
    QTest::addColumn<int>("deleted");          // position, 1..10
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<quint32>("maskAfter");
    QTest::addColumn<bool>("reloads");

    // Each row deletes position 3, slot 2, from {0, 1, 2}, so the mask drops from 0x7 to 0x3. Here
    // slot 0 is default and loaded, so the selection returns to position 1.
    QTest::newRow("another scene: to the loaded one") << QList<int>{0, 1, 2} << 0 << -1 << 3 << 1 << 0x3u << false;
    // The default goes: the device recalls the one below it, which is loaded then.
    QTest::newRow("the default scene: to its successor") << QList<int>{0, 1, 2} << 2 << -1 << 3 << 2 << 0x3u << true;
    // Loaded but not the default: no scene is loaded any more, the selection stays.
    QTest::newRow("the loaded scene: stays") << QList<int>{0, 1, 2} << 2 << 0 << 3 << 3 << 0x3u << false;
}

void TestReadWriteOptionBox::deleteMovesSelection()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, defaultScene);
    QFETCH(int, defaultAfterLoad);
    QFETCH(int, deleted);
    QFETCH(int, selectedAfter);
    QFETCH(quint32, maskAfter);
    QFETCH(bool, reloads);
    start(0x0103, stored, defaultScene);
    // Moves the default away while the loaded scene stays, which is how the third row gets a scene
    // that is loaded but not the default.
    if (defaultAfterLoad >= 0)
        QVERIFY(fx->facade()->setDefaultScene(defaultAfterLoad));
    DeviceRig& rig = fx->rig();
    rig.user.answers = {UserNotifier::Ok};

    click(position(deleted));
    click(box->form()->m_pDelBtn);
    QCOMPARE(rig.user.questions, QStringList{QStringLiteral("Delete scene %1?").arg(deleted)});
    QCOMPARE(rig.user.texts(), (QStringList{QStringLiteral("Delete sence %1 ...").arg(deleted),
                                            QStringLiteral("Delete sence %1 successfully !").arg(deleted)}));
    QCOMPARE(rig.state.mask(), maskAfter);
    QCOMPARE(selected(), selectedAfter);
    QVERIFY(position(deleted)->isFlat());
    // Taken after the delete has returned, so the wait is for a load that finishes later.
    const int loads = rig.loaded;
    if (reloads)
        QVERIFY(DeviceRig::waitFor([&] { return rig.loaded > loads; }));
    // Checked again because a reload could move the selection; it must stay where the delete put
    // it.
    QCOMPARE(selected(), selectedAfter);
}

void TestReadWriteOptionBox::deleteKeyShowsOnlyItsPicture()
{
    start(0x0103, {0, 1}, 0);
    QAbstractButton* del = box->form()->m_pDelBtn;
    // Grabs afresh on every call, so each comparison sees the button's current state.
    const auto key = [del] {
        const QImage image = del->grab().toImage();
        // Between the arms of the cross.
        return image.pixelColor(image.width() / 2, image.height() / 4);
    };
    QVERIFY(del->text().isEmpty());

    // Position 3 is free, so Delete is disabled; position 2 is one of two scenes, so it is
    // enabled.
    click(position(3));
    QVERIFY(!del->isEnabled());
    QCOMPARE(key(), DeleteDisabledKey);
    click(position(2));
    QVERIFY(del->isEnabled());
    QVERIFY2(key() != DeleteDisabledKey, qPrintable(key().name()));

    // The form's texts come back on a language change, the delete key's stays empty.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the texts can be checked right after.
    QCoreApplication::sendEvent(box, &change);
    QVERIFY(del->text().isEmpty());
    QCOMPARE(box->form()->m_pWriteBtn->text(), QStringLiteral("Write"));
}

void TestReadWriteOptionBox::layoutFollowsRatios()
{
    start(0x0103, {0}, 0, PageFixture::Link::Offline);
    WindowScale::setRatios(1.5, 0.8, 0.8);
    // Must follow setRatios(), since the sizes are worked out from the ratios in force at the
    // call.
    box->resizeContents();
    const Ui::ReadWriteOptionBox_Style20* ui = box->form();
    // Heights use the vertical ratio and drop the fraction: 68 x 0.8 = 54.4 gives 54, and the 22
    // pixel delete key becomes 17.6, so 17.
    QCOMPARE(box->height(), 54);
    QCOMPARE(ui->m_pWriteBtn->size(), QSize(99, 17));
    QCOMPARE(ui->m_pReadBtn->size(), QSize(99, 17));
    QCOMPARE(ui->m_pDelBtn->size(), QSize(17, 17)); // square by the vertical ratio
    QCOMPARE(position(1)->height(), 20);
    QCOMPARE(ui->top_layout->contentsMargins(), QMargins(12, 3, 12, 3));
    QCOMPARE(ui->rw_h_layout->spacing(), 15);
    QCOMPARE(ui->m_pPosLabel->font().weight(), 75);
    // The ratios are static and outlive the box, so they are put back; the checks below also show
    // that resizing starts from the design sizes, not from the sizes last set.
    WindowScale::setRatios(1.0, 1.0, 1.0);
    box->resizeContents();
    QCOMPARE(box->height(), 68);
    QCOMPARE(ui->m_pDelBtn->size(), QSize(22, 22));
}

QTEST_MAIN(TestReadWriteOptionBox)
#include "tst_readwriteoptionbox.moc"
