#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/device/FileTools.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimWords.h"
#include "support/DialogAnswerer.h"
#include "support/FlowDriver.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"
#include "ui_ReadWriteOptionBox_Style20.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The user's values for CH01's level: the plug-in's cut, the level typed first (X), the
// one typed while X waits (Y), and the level a stored scene or a scene file holds.
constexpr double PluggedLevel = -3.0;
constexpr double FirstLevel = -6.5;
constexpr double NewerLevel = -7.5;
constexpr float SceneLevel = -9.5f;
// CH01's gain is the first word of the parameter image; a factory reset fills the image
// with the bytes (7 i + 3) & 0xFF, so that word holds 03 0A 11 18: about 1.9e-24 as a
// float, which the level field shows as 0.0.
constexpr quint32 FactoryGainWord = 0x18110A03;
constexpr double FactoryLevelShown = 0.0;
// A channel record's packet: the channel's index, then the record's first five words,
// its gain first.
constexpr int PacketChannel = 0;
constexpr int PacketGain = 4;

const QString WriteFailed = QStringLiteral("Write data failed !");

// What holds a nested event loop open while CH01's first level runs out of tries.
enum class Holder {
    Question, // the slot box's "Read" question, answered Cancel once the newer level landed
    FileMenu, // the title bar's File menu, left with Escape once the newer level landed
    SceneSave // the slot box's "Write": its question answered OK, the save and its progress notices
};

// A flow that puts other values on the device while CH01's level waits to go again.
enum class Flow {
    SlotRead,     // the slot box's "Read" on a stored scene, answered OK: recall, then reload
    SlotReadLost, // the same, every answer to the recall lost: the device recalls, the program never hears
    SceneFile,    // File > "Load Scene From File": a file written to a slot, recalled, reloaded
    FactoryReset  // File > "Factory Reset", answered OK
};

QString pidName(int pid) { return QStringLiteral("0x%1").arg(pid, 4, 16, QLatin1Char('0')); }

float floatWord(const QByteArray& bytes, int at) { return SimWords::floatOf(SimWords::word(bytes, at)); }

int fieldOffset(const SimDspState& state, const QString& name)
{
    for (const SimDspState::Field& f : state.fields())
        if (f.name == name)
            return f.offset;
    return -1;
}

// The parameter image with CH01's gain set to `level`.
QByteArray withLevel(const SimDspState& state, QByteArray image, float level)
{
    SimWords::putWord(image, fieldOffset(state, QStringLiteral("out0.gain")), SimWords::bitsOf(level));
    return image;
}

// Steps of the user taken while the program waits in nested event loops: each runs once
// its condition holds, checked by a timer that fires in whichever loop runs innermost. A
// step's action starts from a single-shot timer of its own, so that the checks go on
// inside a loop the action opens (a timer does not fire again while its slot runs).
class UserSteps : public QObject
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    UserSteps()
    {
        m_poll.setInterval(1);
        connect(&m_poll, &QTimer::timeout, this, &UserSteps::check);
    }

    void add(std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.append({std::move(ready), std::move(act)});
    }
    void start() { m_poll.start(); }
    // Every step taken and every action back.
    bool finished() const { return m_next == m_steps.size() && m_acting == 0; }

private:
    void check()
    {
        if (m_next == m_steps.size()) {
            m_poll.stop();
            return;
        }
        if (!m_steps.at(m_next).ready())
            return;
        const int step = m_next++;
        ++m_acting;
        QTimer::singleShot(0, this, [this, step] {
            m_steps.at(step).act();
            --m_acting;
        });
    }

    QTimer m_poll;
    QVector<Step> m_steps;
    int m_next = 0;
    int m_acting = 0;
};

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(Flow)

using WidgetActions::buttonWithText;
using WidgetActions::typeDigitsAfterSign;

// The whole program against the simulated device: CH01's level typed on the home page,
// and the device never confirms its record. A device whose load reads a stored scene
// (0x0102) gets such a record again in later rounds, the others are read back; either
// way a record must never land over what reached the device after it. Two ways it
// could: a newer level of the same channel sent by a runner inside a nested loop (a
// question, the File menu, a scene save) while the old record's write had yet to
// return, or a flow that replaced the device's live values (a scene recalled, a scene
// file loaded, a factory reset) meanwhile. The device must end with what the user did
// last, and the page must show what the device plays.
class TestStaleResend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void newerValueWins_data();
    void newerValueWins();
    void replacedValuesStand_data();
    void replacedValuesStand();

private:
    // A fresh device of `productId` plugged in (in place of the one before) and loaded,
    // CH01 at a cut; a device whose load reads a stored scene plays its default one.
    // `prepare` sets up more of the device before it is plugged in. True once it shows
    // on the main window: CH01's level field at the cut, the scene slot box in view.
    bool plugIn(int productId, const std::function<void(SimDspState&)>& prepare = {});
    // Before the plug-in: a slot other than the default scene stored, with CH01 at
    // `level`; its index in `slot`.
    static std::function<void(SimDspState&)> storeSlot(float level, int& slot);
    TitleBar* titleBar() const { return MainPanel::mainWindow()->wndTitleBar()->titleBar(); }
    ReadWriteOptionBox* slotBox() const
    {
        return MainPanel::mainWindow()->findChild<ReadWriteOptionBox*>(QStringLiteral("m_pRwOptionBox"));
    }
    // The File menu opened by a click on its button; `entry` triggered from it.
    void runFileEntry(const QString& entry);
    // CH01's gain in each channel record the device received, in order.
    QList<double> sentLevels() const;
    // The order of the first packet of `code`, -1 if none came.
    int firstOrder(CmdCode code) const;
    double deviceLevel() const { return double(floatWord(m_run->state().image(), 0)); }
    // "" when the page's parameters are what the device plays: the chunked variant,
    // whose transfers never carry the image's trailing word, compares the rest of the
    // image; the others the whole live block.
    QString pageDifference(DSPDevice* device) const;
    // Runs the event loop until nothing is under way on the device once every timer the
    // program starts after a flow (a reload's reads, a read-back after a lost write) has
    // had its turn.
    static bool settle(DSPDevice* device);
    // The question box shown for real from now on, instead of answered by the log.
    static void askForReal() { OptionDialog::setAutoAnswer(nullptr); }
    void answerFromLog();

    std::unique_ptr<SimulatedRun> m_run;
    QTemporaryDir m_dir;
};

void TestStaleResend::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SimulatedRun::Options options;
    options.seed = 31;
    options.attached = false;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
}

void TestStaleResend::cleanup()
{
    FlowDriver::cancelPending();
    answerFromLog();
    m_run->answerer().answers.clear();
    m_run->sim().clearFaults();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    DialogAnswerer::escapeNotice();
}

void TestStaleResend::cleanupTestCase() { m_run.reset(); }

void TestStaleResend::answerFromLog()
{
    NoticeLog* log = &m_run->answerer();
    OptionDialog::setAutoAnswer([log](const QString& text) { return log->answer(text); });
}

bool TestStaleResend::plugIn(int productId, const std::function<void(SimDspState&)>& prepare)
{
    const bool loaded = m_run->plugInLoaded(productId, [&prepare](SimDspState& state) {
        state.setImage(withLevel(state, state.image(), float(PluggedLevel)));
        if (prepare)
            prepare(state);
    });
    const DSPDevice* device = DSPDevice::currentDevice();
    const QDoubleSpinBox* field = SimulatedRun::levelField(0);
    const ReadWriteOptionBox* box = slotBox();
    return loaded && device && device->productId() == productId && field && field->value() == PluggedLevel && box
        && box->isVisible();
}

std::function<void(SimDspState&)> TestStaleResend::storeSlot(float level, int& slot)
{
    return [level, &slot](SimDspState& state) {
        slot = state.defaultScene() == 1 ? 2 : 1;
        state.setScene(slot, withLevel(state, state.image(), level));
    };
}

void TestStaleResend::runFileEntry(const QString& entry)
{
    QPushButton* file = titleBar()->findChild<QPushButton*>(QStringLiteral("File"));
    if (!file)
        return;
    const auto popupWait = WidgetActions::whenPopupOpens([entry](QWidget* popup) {
        // The menu closes as the entry is clicked; the entry's flow runs from there.
        popup->close();
        FlowDriver::trigger(popup, entry);
    });
    QTest::mouseClick(file, Qt::LeftButton);
}

QList<double> TestStaleResend::sentLevels() const
{
    QList<double> levels;
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.valid && p.code == Cmd::CmdSetChannel && SimWords::word(p.payload, PacketChannel) == 0)
            levels << double(floatWord(p.payload, PacketGain));
    return levels;
}

int TestStaleResend::firstOrder(CmdCode code) const
{
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.valid && p.code == code)
            return p.order;
    return -1;
}

QString TestStaleResend::pageDifference(DSPDevice* device) const
{
    const SimDspState& state = m_run->state();
    if (device->productId() != 0x0102)
        return state.firstDifference(device->liveBlockBytes());
    const int carried = state.imageSize() - 4;
    return device->imageBytes().left(carried) == state.image().left(carried) ? QString() : QStringLiteral("image");
}

bool TestStaleResend::settle(DSPDevice* device)
{
    // A load leaves timers behind, the product model's read the latest of them; a pass
    // may end where the next load begins (a read-back behind a reload).
    for (int pass = 0; pass < 4; ++pass)
        if (DeviceRig::idleAfter(device, Timing::ProductModelDelay))
            return true;
    return false;
}

// CH01's level typed (X), every answer to its first round of tries lost (two rounds on
// 0x0102 for the File menu: the failure notice, shown at the first give-up only, closes
// an open menu), a newer level (Y) typed while X waits, then the user holds a nested
// loop open across X's give-up, in which the newer record goes out and lands. Nothing
// may send X after Y: the device plays Y, the page shows Y, and the image is otherwise
// as it was. A device that reads its records back reads Y.
void TestStaleResend::newerValueWins_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<int>("lostRounds");
    for (int pid : {0x0102, 0x0101, 0x0103}) {
        const QString id = pidName(pid) + QStringLiteral(", ");
        QTest::newRow(qPrintable(id + "read question open")) << pid << Holder::Question << 1;
        QTest::newRow(qPrintable(id + "File menu open")) << pid << Holder::FileMenu << (pid == 0x0102 ? 2 : 1);
        QTest::newRow(qPrintable(id + "scene save with its notices")) << pid << Holder::SceneSave << 1;
    }
}

void TestStaleResend::newerValueWins()
{
    QFETCH(int, productId);
    QFETCH(Holder, holder);
    QFETCH(int, lostRounds);
    const bool chunked = productId == 0x0102;
    // The read question needs a stored slot to read; the save goes to the first.
    int slot = 0;
    QVERIFY(plugIn(productId, holder == Holder::Question ? storeSlot(float(PluggedLevel), slot) : nullptr));
    DSPDevice* device = DSPDevice::currentDevice();
    SimDspState& state = m_run->state();
    SimDevice& sim = m_run->sim();
    QDoubleSpinBox* field = SimulatedRun::levelField(0);
    ReadWriteOptionBox* box = slotBox();
    QPushButton* file = titleBar()->findChild<QPushButton*>(QStringLiteral("File"));
    QVERIFY(file);
    QTest::mouseClick(box->posButtons().at(slot), Qt::LeftButton);
    QVERIFY((holder == Holder::Question ? box->form()->m_pReadBtn : box->form()->m_pWriteBtn)->isEnabled());
    const QByteArray expectedImage = withLevel(state, state.image(), float(NewerLevel));

    const int tries = 1 + Timing::resends(Timing::Resend::LostAnswer);
    m_run->answerer().notices.clear();
    m_run->answerer().questions.clear();
    if (holder == Holder::SceneSave)
        m_run->answerer().answers = {UserNotifier::Ok};
    sim.clearPackets();
    sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, tries * lostRounds});
    FlowBound bound;

    bool closedByUser = false;
    auto newerLanded = [&] {
        return m_run->answerer().texts().contains(WriteFailed) && deviceLevel() == NewerLevel
            && !DSPDevice::isQueueBusy();
    };
    UserSteps steps;
    // X's last lost round on the link: Y typed, then the loop opened.
    steps.add(
        [&] { return sim.packetCount(Cmd::CmdSetChannel) > tries * (lostRounds - 1) && DSPDevice::isQueueBusy(); },
        [&] {
            typeDigitsAfterSign(field, QStringLiteral("7.5"));
            switch (holder) {
            case Holder::Question:
                askForReal();
                QTest::mouseClick(box->form()->m_pReadBtn, Qt::LeftButton);
                answerFromLog();
                break;
            case Holder::FileMenu: QTest::mouseClick(file, Qt::LeftButton); break;
            case Holder::SceneSave: QTest::mouseClick(box->form()->m_pWriteBtn, Qt::LeftButton); break;
            }
        });
    // Y has landed and X is given up: the user lets the loop go.
    if (holder == Holder::Question) {
        steps.add([&] { return FlowDriver::openBody<OptionDialog>() && newerLanded(); },
                  [&] {
                      closedByUser = true;
                      QTest::mouseClick(buttonWithText(FlowDriver::openBody<OptionDialog>(), QStringLiteral("Cancel")),
                                        Qt::LeftButton);
                  });
    } else if (holder == Holder::FileMenu) {
        steps.add(newerLanded, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                closedByUser = true;
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
    }
    typeDigitsAfterSign(field, QStringLiteral("6.5"));
    steps.start();
    QVERIFY(DeviceRig::waitFor([&] { return steps.finished(); }));
    QVERIFY(settle(device));
    QVERIFY(!bound.hasFired());

    // Where the loop is the user's, it stayed open across the give-up (the menu on a
    // device that reads its records back is closed by the failure notice).
    if (holder == Holder::Question || (holder == Holder::FileMenu && chunked))
        QVERIFY(closedByUser);
    QCOMPARE(deviceLevel(), NewerLevel);
    const QList<double> sent = sentLevels();
    const int newer = sent.indexOf(NewerLevel);
    QVERIFY2(newer >= 0, "the newer level never went out");
    QVERIFY2(sent.lastIndexOf(FirstLevel) < newer, "CH01's first level went out after the newer one");
    QCOMPARE(sent.count(FirstLevel), tries * lostRounds);
    QCOMPARE(sent.count(NewerLevel), 1);
    QCOMPARE(state.image(), expectedImage);
    QCOMPARE(field->value(), NewerLevel);
    QCOMPARE(pageDifference(device), QString());
    QCOMPARE(m_run->answerer().texts().count(WriteFailed), 1);
}

// CH01's level typed (X), its answers lost: while X waits, the user starts a flow that
// puts other values on the device, and the loss ends as the flow's replacing command
// goes out. Once the flow and its reload are over, no record of X may have gone out
// after that command: the device plays the recalled scene, the loaded file or its
// factory values, and the page shows them (a 0x0102 reset back to a status block that
// names no model of its own has no scene to read: its page is left as it was).
void TestStaleResend::replacedValuesStand_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<Flow>("flow");
    for (int pid : {0x0102, 0x0101, 0x0103}) {
        const QString id = pidName(pid) + QStringLiteral(", ");
        QTest::newRow(qPrintable(id + "slot read")) << pid << Flow::SlotRead;
        QTest::newRow(qPrintable(id + "slot read, the recall's answers lost")) << pid << Flow::SlotReadLost;
        QTest::newRow(qPrintable(id + "scene file loaded")) << pid << Flow::SceneFile;
        QTest::newRow(qPrintable(id + "factory reset")) << pid << Flow::FactoryReset;
    }
}

void TestStaleResend::replacedValuesStand()
{
    QFETCH(int, productId);
    QFETCH(Flow, flow);
    const bool chunked = productId == 0x0102;
    // The slot box reads a stored slot; a scene file goes to one that held CH01 at the
    // plug-in's cut.
    int slot = -1;
    const bool slotRead = flow == Flow::SlotRead || flow == Flow::SlotReadLost;
    QVERIFY(plugIn(productId, storeSlot(slotRead ? SceneLevel : float(PluggedLevel), slot)));
    const QByteArray sceneImage = withLevel(m_run->state(), m_run->state().image(), SceneLevel);
    DSPDevice* device = DSPDevice::currentDevice();
    SimDspState& state = m_run->state();
    SimDevice& sim = m_run->sim();
    QDoubleSpinBox* field = SimulatedRun::levelField(0);
    ReadWriteOptionBox* box = slotBox();

    ScriptedFiles files;
    CmdCode replacing = Cmd::CmdLoadScene;
    std::function<void()> startFlow;
    switch (flow) {
    case Flow::SlotRead:
    case Flow::SlotReadLost:
        QTest::mouseClick(box->posButtons().at(slot), Qt::LeftButton);
        QVERIFY(box->form()->m_pReadBtn->isEnabled());
        startFlow = [box] { QTest::mouseClick(box->form()->m_pReadBtn, Qt::LeftButton); };
        break;
    case Flow::SceneFile: {
        // A scene file by hand: magic, reserved, input and output counts, size, index,
        // then the image.
        const bool sixteen = productId == 0x0103;
        QByteArray bytes;
        for (quint32 w : {0x20180104u, 0u, sixteen ? 8u : 6u, sixteen ? 16u : 12u, quint32(state.imageSize()), 4u})
            bytes += SimWords::bytes(w);
        bytes += sceneImage;
        const QString path =
            m_dir.filePath(sixteen ? QStringLiteral("level.dspcfg3") : QStringLiteral("level.dspcfg2"));
        QVERIFY(FileTools::writeFile(path, bytes));
        FlowDriver::whenBodyOpens<SceneSelector>([slot](SceneSelector* selector) {
            auto* combo = selector->findChild<QComboBox*>();
            combo->setCurrentIndex(combo->findData(slot));
            QTest::mouseClick(buttonWithText(selector, QStringLiteral("OK")), Qt::LeftButton);
        });
        FlowDriver::whenBodyOpens<SceneFileSelctor>([&files, path](SceneFileSelctor* picker) {
            files.file = path;
            QTest::mouseClick(buttonWithText(picker, QStringLiteral("Look up ...")), Qt::LeftButton);
            QTest::mouseClick(buttonWithText(picker, QStringLiteral("OK")), Qt::LeftButton);
        });
        startFlow = [this] { runFileEntry(QStringLiteral("Load Scene From File")); };
        break;
    }
    case Flow::FactoryReset:
        replacing = Cmd::CmdFactoryReset;
        startFlow = [this] { runFileEntry(QStringLiteral("Factory Reset")); };
        break;
    }

    const int tries = 1 + Timing::resends(Timing::Resend::LostAnswer);
    m_run->answerer().notices.clear();
    m_run->answerer().questions.clear();
    m_run->answerer().answers = {UserNotifier::Ok};
    sim.clearPackets();
    sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, -1});
    if (flow == Flow::SlotReadLost)
        sim.addFault({SimDevice::LoseAnswer, replacing, 0, -1});
    FlowBound bound;

    UserSteps steps;
    steps.add([&] { return sim.packetCount(Cmd::CmdSetChannel) > 0 && DSPDevice::isQueueBusy(); }, startFlow);
    if (flow != Flow::SlotReadLost)
        steps.add([&] { return sim.packetCount(replacing) > 0; }, [&] { sim.clearFaults(); });
    typeDigitsAfterSign(field, QStringLiteral("6.5"));
    steps.start();
    QVERIFY(DeviceRig::waitFor([&] { return steps.finished(); }));
    QVERIFY(settle(device));
    QVERIFY(!bound.hasFired());

    const double shown = flow == Flow::FactoryReset ? FactoryLevelShown : double(SceneLevel);
    switch (flow) {
    case Flow::SlotRead:
    case Flow::SlotReadLost:
        QCOMPARE(deviceLevel(), double(SceneLevel));
        QCOMPARE(state.image(), sceneImage);
        break;
    case Flow::SceneFile:
        QCOMPARE(deviceLevel(), double(SceneLevel));
        QCOMPARE(state.image(), state.scene(slot));
        break;
    case Flow::FactoryReset:
        QCOMPARE(SimWords::word(state.image(), 0), FactoryGainWord);
        QCOMPARE(state.image(), state.factoryLive().left(state.imageSize()));
        break;
    }
    QCOMPARE(m_run->answerer().questions.size(), flow == Flow::SceneFile ? 0 : 1);
    // A recall never answered goes out in a whole round of tries, and the device acts on
    // each.
    QCOMPARE(sim.packetCount(replacing), flow == Flow::SlotReadLost ? tries : 1);
    const int replaced = firstOrder(replacing);
    int lastLevel = -1;
    for (const SimDevice::Packet& p : sim.packets())
        if (p.code == Cmd::CmdSetChannel)
            lastLevel = p.order;
    QVERIFY2(lastLevel < replaced, "CH01's old level went out after the live values were replaced");
    QList<double> firstRound;
    for (int i = 0; i < tries; ++i)
        firstRound << FirstLevel;
    QCOMPARE(sentLevels(), firstRound);
    QCOMPARE(m_run->answerer().texts().count(WriteFailed), 1);

    // The program never heard that a device that reads no scene back recalled one.
    if ((flow == Flow::FactoryReset || flow == Flow::SlotReadLost) && chunked)
        return;
    QCOMPARE(pageDifference(device), QString());
    QCOMPARE(field->value(), shown);
}

QTEST_MAIN(TestStaleResend)
#include "tst_staleresend.moc"
