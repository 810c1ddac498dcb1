#include "device/CmdCodes.h"
#include "device/DataReader.h"
#include "device/DSPDevice.h"
#include "device/ProgramEnd.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SignalQuitter.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/ChildRun.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimFirmware.h"
#include "support/device/SimWords.h"
#include "support/DialogAnswerer.h"
#include "support/FlowDriver.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

// Set for a child run: the state the program is in when it is asked to end, and the
// product id of the device plugged in before it starts.
const char* const ChildState = "VUSK_QUIT_STATE";
const char* const ChildPid = "VUSK_QUIT_PID";
constexpr int ChildPatience = 120000; // ms, one whole program run
// From a quit request (SIGTERM, or the window's close once its questions are answered)
// to the end of the program's shut-down.
constexpr qint64 EndWithinUs = 1000 * 1000;

enum class State {
    Idle,            // loaded, nothing under way
    Loading,         // the parameter load half done
    LossyEdit,       // a typed level on the link, one answer in three lost
    Unanswered,      // a typed level the device never answers, going out again
    SceneFlow,       // "Save Whole Scene" reading the device's scenes
    FirmwareUpgrade, // firmware data on its way to the loader
    WindowClosed,    // as Unanswered, then the window's close button (0x0102: saved to a scene first)
};

const QList<QPair<State, const char*>> StateNames{
    {State::Idle, "idle"},
    {State::Loading, "mid-load"},
    {State::LossyEdit, "mid-edit under loss"},
    {State::Unanswered, "record unanswered"},
    {State::SceneFlow, "mid scene flow"},
    {State::FirmwareUpgrade, "mid firmware upgrade"},
    {State::WindowClosed, "window closed"},
};

qint64 nowUs() { return DataReader::monotonicUs(); }

} // namespace

Q_DECLARE_METATYPE(State)

using WidgetActions::typeDigitsAfterSign;

// One run of the whole program in a process of its own, with the program's own signal
// handling: it is brought into one state and asked to end there. Its event loop must
// return and its shut-down end within a second of the request, and the device must
// receive nothing from the moment the program began to end.
class QuitRun : public QObject
{
    Q_OBJECT

public:
    QuitRun(State state, int productId)
        : m_state(state)
        , m_productId(productId)
    {
    }

private slots:
    void endsOnRequest();

private:
    void prepare();
    // Runs from the program's event loop: brings the program into the state, then asks
    // it to end.
    void drive();
    void typeLevel();
    // Runs `act` as soon as `ready` holds (checked every millisecond, also inside the
    // program's nested waits); the state is reached then.
    void actWhen(std::function<bool()> ready, std::function<void()> act);
    // Sends SIGTERM to this process as soon as `ready` holds.
    void terminateWhen(std::function<bool()> ready);
    void terminate();
    bool loadedAndQuiet();
    DSPDevice* device() const { return DSPDevice::deviceAt(m_productId == 0x0103 ? 1 : 0); }
    bool chunked() const { return m_productId == 0x0102; }

    const State m_state;
    const int m_productId;
    std::unique_ptr<SimulatedRun> m_run;
    std::unique_ptr<ScriptedFiles> m_files;
    std::unique_ptr<SimFirmware> m_loader;
    QTemporaryDir m_dir;
    QTimer m_poll;
    qint64 m_requestedUs = -1; // SIGTERM sent; for a window's close, when the end began
    bool m_inState = false;    // the state held when the request went
    QString m_failure;         // the state was not reached
};

void QuitRun::prepare()
{
    SimulatedRun::Options options;
    options.productId = m_productId;
    options.seed = 11;
    m_run = SimulatedRun::prepareForTest(options, true);
    SimDevice& sim = m_run->sim();
    SimDspState& state = m_run->state();
    switch (m_state) {
    case State::Loading:
        // Every chunk answered a little late, so that the load is under way for a while.
        sim.addFault({SimDevice::LateAnswer, chunked() ? Cmd::CmdReadScenePart : Cmd::CmdReadParams, 0, -1, 2});
        break;
    case State::SceneFlow:
        for (int slot : {1, 4})
            state.setScene(slot, state.image());
        sim.addFault({SimDevice::LateAnswer, chunked() ? Cmd::CmdReadScenePart : Cmd::CmdReadSceneImage, 0, -1, 2});
        break;
    case State::FirmwareUpgrade:
        m_loader = std::make_unique<SimFirmware>(sim, false);
        // The rebooting device leaves the bus and comes back, as the watcher would tell.
        connect(
            &sim, &SimDevice::removed, this, [this] { m_run->remove(); }, Qt::QueuedConnection);
        connect(
            &sim, &SimDevice::attached, this, [this] { m_run->attach(); }, Qt::QueuedConnection);
        m_run->answerer().defaultAnswer = UserNotifier::Ok;
        break;
    default: break;
    }
    // CH01 at a cut, whose digits the user changes.
    state.setLiveWord(QStringLiteral("out0.gain"), SimWords::bitsOf(-3.0f));
    if (chunked())
        state.setScene(state.defaultScene(), state.image());
}

bool QuitRun::loadedAndQuiet()
{
    DSPDevice* d = device();
    return SimulatedRun::waitLoadedAndShown(m_productId == 0x0103 ? 1 : 0)
        && DeviceRig::waitFor([this] { return m_run->sim().packetCount(Cmd::CmdReadProductModel) > 0; })
        && DeviceRig::waitFor([] { return !QApplication::activeModalWidget(); }) && DeviceRig::drain(d);
}

// CH01's level, typed: one channel record.
void QuitRun::typeLevel()
{
    QDoubleSpinBox* level = SimulatedRun::levelField(0);
    if (!level) {
        m_failure = QStringLiteral("no level field");
        return;
    }
    typeDigitsAfterSign(level, level->value() == -6.5 ? QStringLiteral("7.5") : QStringLiteral("6.5"));
}

void QuitRun::terminate()
{
    m_poll.stop();
    m_requestedUs = nowUs();
    ::kill(::getpid(), SIGTERM);
}

void QuitRun::actWhen(std::function<bool()> ready, std::function<void()> act)
{
    m_poll.disconnect();
    connect(&m_poll, &QTimer::timeout, this, [this, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        m_poll.stop();
        m_inState = true;
        act();
    });
    m_poll.start(1);
}

void QuitRun::terminateWhen(std::function<bool()> ready)
{
    actWhen(std::move(ready), [this] { terminate(); });
}

void QuitRun::drive()
{
    // The stored language is shared with the tests running beside this one: the menu's
    // entries are found by their source texts.
    SysManager::instance()->setLanguage(2);
    SimDevice& sim = m_run->sim();
    DSPDevice* d = device();
    if (m_state == State::Loading) {
        // The device was there from launch: its load starts by itself.
        const CmdCode code = chunked() ? Cmd::CmdReadScenePart : Cmd::CmdReadParams;
        terminateWhen([&sim, d, code] { return sim.packetCount(code) >= 10 && !d->isParamLoaded(); });
        return;
    }
    if (!loadedAndQuiet()) {
        m_failure = QStringLiteral("the device did not load");
        QCoreApplication::exit(2);
        return;
    }
    switch (m_state) {
    case State::Idle: terminateWhen([] { return true; }); break;
    case State::LossyEdit:
        sim.setRandomLoss(1.0 / 3, 7, Cmd::CmdSetChannel);
        typeLevel();
        terminateWhen([] { return DSPDevice::isQueueBusy(); });
        break;
    case State::Unanswered:
    case State::WindowClosed: {
        sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, -1});
        typeLevel();
        // In its second round where it goes out again, else in its first.
        const int sends = chunked() ? 2 + Timing::resends(Timing::Resend::LostAnswer) : 2;
        auto waiting = [&sim, sends] {
            return sim.packetCount(Cmd::CmdSetChannel) >= sends && DSPDevice::isQueueBusy();
        };
        if (m_state == State::Unanswered) {
            terminateWhen(waiting);
            break;
        }
        // The user closes the window while the record waits. A device whose load reads a
        // stored scene asks to save the unsaved scene first: slot 3 is picked. The end is
        // measured from the quit that follows.
        actWhen(waiting, [this, d] {
            if (chunked() && !d->isModified())
                m_failure = QStringLiteral("no unsaved scene to ask about");
            FlowDriver::whenBodyOpens<SceneSelector>([](SceneSelector* selector) {
                auto* combo = selector->findChild<QComboBox*>();
                combo->setCurrentIndex(combo->findData(2));
                QTest::mouseClick(WidgetActions::buttonWithText(selector, QStringLiteral("OK")), Qt::LeftButton);
            });
            auto* window = qobject_cast<MainWindow*>(MainPanel::mainWindow());
            QTest::mouseClick(window->wndTitleBar()->findChild<QPushButton*>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
        });
        break;
    }
    case State::SceneFlow:
    case State::FirmwareUpgrade: {
        const bool scenes = m_state == State::SceneFlow;
        m_files = std::make_unique<ScriptedFiles>();
        m_files->directory = m_dir.path();
        if (!scenes) {
            QFile file(m_dir.filePath(QStringLiteral("app.bin")));
            QByteArray image(64 * 1024, 0);
            for (int i = 0; i < image.size(); ++i)
                image[i] = char((i * 131 + 7) & 0xff);
            if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
                m_failure = QStringLiteral("no firmware file");
                break;
            }
            file.close();
            m_files->file = file.fileName();
        }
        const CmdCode code =
            scenes ? (chunked() ? Cmd::CmdReadScenePart : Cmd::CmdReadSceneImage) : Cmd::CmdUpgradeData;
        // A load of the chunked variant reads scene parts too: only the flow's count.
        const int before = sim.packetCount(code);
        terminateWhen([&sim, code, before] { return sim.packetCount(code) >= before + 10; });
        // The File menu's entry, as a click on it triggers it.
        const QString entry = scenes ? QStringLiteral("Save Whole Scene") : QStringLiteral("Firmware Upgrade");
        auto* window = qobject_cast<MainWindow*>(MainPanel::mainWindow());
        QMenu menu;
        window->wndTitleBar()->titleBar()->buildFileMenu(menu);
        if (!FlowDriver::trigger(&menu, entry))
            m_failure = QStringLiteral("no menu entry ") + entry;
        break;
    }
    case State::Loading: break;
    }
    if (!m_failure.isEmpty() && !ProgramEnd::hasBegun())
        QCoreApplication::exit(2);
}

void QuitRun::endsOnRequest()
{
    SignalQuitter quitter;
    QVERIFY(m_dir.isValid());
    prepare();
    m_run->startProgram(*qApp);
    QTimer::singleShot(0, this, &QuitRun::drive);
    const int code = QCoreApplication::exec();
    const qint64 returnedUs = nowUs();
    SysManager::instance()->shutdown();
    const qint64 endedUs = nowUs();

    FlowDriver::cancelPending();
    QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));
    QCOMPARE(code, 0);
    QVERIFY(m_inState);
    QVERIFY(ProgramEnd::hasBegun());
    const qint64 begunUs = ProgramEnd::begunAtUs();
    const qint64 fromUs = m_state == State::WindowClosed ? begunUs : m_requestedUs;
    QVERIFY(fromUs > 0);
    qInfo(
        "from the quit request to the end's start %lld us, the event loop's return %lld us, the program's end %lld us",
        begunUs - fromUs, returnedUs - fromUs, endedUs - fromUs);
    QVERIFY2(endedUs - fromUs <= EndWithinUs, qPrintable(QString::number((endedUs - fromUs) / 1000) + " ms"));
    int after = 0;
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.steadyUs >= begunUs)
            ++after;
    QCOMPARE(after, 0);
    m_run.reset();
}

// Each row runs the program in a child process: the program's end is the end of its
// event loop, which happens once per process.
class TestQuit : public QObject
{
    Q_OBJECT

private slots:
    void endsWithinASecond_data();
    void endsWithinASecond();
};

void TestQuit::endsWithinASecond_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("productId");
    for (const auto& s : StateNames)
        for (int pid : {0x0103, 0x0101, 0x0102})
            QTest::newRow(qPrintable(QStringLiteral("%1, 0x%2").arg(s.second).arg(pid, 4, 16, QLatin1Char('0'))))
                << QString::fromLatin1(s.second) << pid;
}

void TestQuit::endsWithinASecond()
{
    QFETCH(QString, state);
    QFETCH(int, productId);
    const QString failure = runSelfAsChild(
        {{QString::fromLatin1(ChildState), state}, {QString::fromLatin1(ChildPid), QString::number(productId)}},
        ChildPatience);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray state = qgetenv(ChildState);
    if (!state.isEmpty()) {
        for (const auto& s : StateNames) {
            if (state == s.second) {
                QuitRun run(s.first, qgetenv(ChildPid).toInt());
                return QTest::qExec(&run, 1, argv);
            }
        }
        return 3;
    }
    TestQuit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quit.moc"
