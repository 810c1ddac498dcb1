#include "device/CmdCodes.h"
#include "device/DataReader.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimWords.h"
#include "support/DialogAnswerer.h"
#include "support/FlowDriver.h"
#include "support/ScreenStack.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"
#include "ui_ReadWriteOptionBox_Style20.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using WidgetActions::buttonWithText;

namespace {

const QString WriteFailed = QStringLiteral("Write data failed !");

// Where the question held open across the give-up comes from.
enum class Asker {
    SlotWrite,   // the scene slot box's "Write": "Save scene 1?", then the scene saved in parts
    SlotRead,    // its "Read": "Read scene 1?", then the scene recalled and read back
    FactoryReset // File > "Factory Reset", then the reset and the reload
};

} // namespace

Q_DECLARE_METATYPE(Asker)

// The whole program against the simulated device, with real question boxes: CH01's level
// typed, every answer to its record lost for one round of tries, and a question opened
// while the record waits: the close's "Save to scene ..." (the device whose load reads a
// stored scene keeps unsaved edits) or the scene box's "Read scene 1?". The record is
// given up while the question is open, and its "Write data failed !" comes then. The user
// clicks whatever box is on top, as on screen: the question must still be on top and take
// the click, and the notice come on top after it; then the flow goes on: the scene is
// saved and the program ends, or the scene is recalled and read back.
class TestNoticeOnTop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void noticeWhileQuestionOpen_data();
    void noticeWhileQuestionOpen();
    void failureStaysAfterAnswer_data();
    void failureStaysAfterAnswer();

private:
    std::unique_ptr<SimulatedRun> m_run;
};

void TestNoticeOnTop::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    options.attached = false;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
}

void TestNoticeOnTop::cleanupTestCase()
{
    WndTitleBar::setQuitAction(nullptr);
    m_run.reset();
}

void TestNoticeOnTop::noticeWhileQuestionOpen_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("close"); // the window's close; else the scene box's "Read"
    QTest::newRow("0x0102, the close's question") << 0x0102 << true;
    for (int pid : {0x0102, 0x0101, 0x0103})
        QTest::newRow(qPrintable(QStringLiteral("0x%1, the scene box's question").arg(pid, 4, 16, QLatin1Char('0'))))
            << pid << false;
}

void TestNoticeOnTop::noticeWhileQuestionOpen()
{
    QFETCH(int, productId);
    QFETCH(bool, close);
    // CH01 at a cut, whose digits the user changes.
    QVERIFY(m_run->plugInLoaded(productId, [](SimDspState& state) {
        state.setLiveWord(QStringLiteral("out0.gain"), SimWords::bitsOf(-3.0f));
    }));
    DSPDevice* device = DSPDevice::currentDevice();
    QCOMPARE(device->productId(), productId);
    SimDevice& sim = m_run->sim();
    auto* window = qobject_cast<MainWindow*>(MainPanel::mainWindow());
    auto* scenes = window->findChild<ReadWriteOptionBox*>(QStringLiteral("m_pRwOptionBox"));
    QVERIFY(scenes && scenes->isVisible());
    QTest::mouseClick(scenes->posButtons().at(0), Qt::LeftButton);
    QVERIFY(scenes->form()->m_pReadBtn->isEnabled());
    QDoubleSpinBox* level = SimulatedRun::levelField(0);
    QVERIFY(level);

    // Real question boxes from here on; notices are still logged.
    OptionDialog::setAutoAnswer(nullptr);
    const auto autoAnswer = qScopeGuard([this] {
        OptionDialog::setAutoAnswer([this](const QString& text) { return m_run->answerer().answer(text); });
    });
    qint64 quitAtUs = -1;
    WndTitleBar::setQuitAction([&quitAtUs] { quitAtUs = DataReader::monotonicUs(); });
    ScreenStack screen;
    m_run->answerer().notices.clear();
    sim.clearPackets();
    sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, 3});
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    constexpr int Slot = 2;

    // What the user saw when the notice came, and every box that came on top after.
    bool questionOpened = false;
    bool noticeCame = false;
    bool questionOnTopThen = false;
    bool noticeAfterQuestion = false;
    QStringList clicked;
    QTimer user;
    user.setInterval(1);
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* top = screen.top();
        auto* frame = qobject_cast<Dialog*>(top);
        if (!questionOpened) {
            if (sim.packetCount(Cmd::CmdSetChannel) == 0 || !DSPDevice::isQueueBusy())
                return;
            // The record waits: the user opens the question, from inside its wait.
            questionOpened = true;
            QTimer::singleShot(0, this, [&] {
                if (close)
                    screen.clickAsUser(window->wndTitleBar()->findChild<QPushButton*>(QStringLiteral("CloseButton")));
                else
                    screen.clickAsUser(scenes->form()->m_pReadBtn);
            });
            return;
        }
        if (!frame)
            return;
        auto* notice = qobject_cast<MsgBox*>(frame->content());
        if (!notice && !noticeCame) {
            // The question is open: the user reads it until the record has been given up.
            if (!m_run->answerer().texts().contains(QStringLiteral("Write data failed !")))
                return;
            noticeCame = true;
            questionOnTopThen = QApplication::activeModalWidget() == frame;
        }
        if (notice) {
            noticeAfterQuestion = noticeAfterQuestion || (noticeCame && clicked.contains(QStringLiteral("question")));
            if (!notice->okButton()->isVisible())
                return; // progress: the program goes on by itself
            clicked << notice->text();
            screen.clickAsUser(notice->okButton());
            return;
        }
        clicked << QStringLiteral("question");
        if (auto* selector = qobject_cast<SceneSelector*>(frame->content())) {
            auto* combo = selector->findChild<QComboBox*>();
            for (int i = 0; combo && i < Slot; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
        }
        QTimer::singleShot(0, this, [&screen, frame = QPointer<Dialog>(frame)] {
            if (frame)
                screen.clickAsUser(buttonWithText(frame, QStringLiteral("OK")));
        });
    });
    user.start();
    WidgetActions::typeDigitsAfterSign(level, level->value() == -6.5 ? QStringLiteral("7.5") : QStringLiteral("6.5"));

    if (close) {
        QVERIFY(DeviceRig::waitFor([&] { return quitAtUs >= 0; }, SimulatedRun::LoadPatience));
    } else {
        QVERIFY(DeviceRig::waitFor([&] { return sim.packetCount(Cmd::CmdLoadScene) > 0 && loaded.count() > 0; },
                                   SimulatedRun::LoadPatience));
    }
    QVERIFY(DeviceRig::drain(device));
    user.stop();
    sim.clearFaults();

    QVERIFY(questionOpened);
    QVERIFY(noticeCame);
    QVERIFY2(questionOnTopThen, qPrintable(clicked.join(QStringLiteral(", "))));
    QCOMPARE(clicked.value(0), QStringLiteral("question"));
    QVERIFY(noticeAfterQuestion);
    QVERIFY(clicked.contains(QStringLiteral("Write data failed !")));
    QCOMPARE(m_run->answerer().texts().count(QStringLiteral("Write data failed !")), 1);
    if (close) {
        // Saved, and the end asked for within a second of the save's last part.
        QCOMPARE(m_run->state().scene(Slot), device->imageBytes());
        qint64 savedAtUs = -1;
        for (const SimDevice::Packet& p : sim.packets())
            if (p.code == Cmd::CmdWriteScenePart)
                savedAtUs = p.steadyUs;
        QVERIFY(savedAtUs > 0);
        QVERIFY(quitAtUs - savedAtUs < 1000 * 1000);
    } else {
        QCOMPARE(quitAtUs, qint64(-1));
    }
    DialogAnswerer::escapeNotice();
}

// The same give-up with the question answered, as the user answers it: the failure must
// reach the screen once the question has gone and stay readable, whatever the answer's
// flow shows (a save's or a read's progress, a reset's wait and result, a reload) and
// closes, until the user closes the box. Nothing brings it back after that.
void TestNoticeOnTop::failureStaysAfterAnswer_data()
{
    QTest::addColumn<Asker>("asker");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<QStringList>("last"); // the box once the flow is over, top to bottom
    const QStringList alone{WriteFailed};
    QTest::newRow("the slot box's Write, OK") << Asker::SlotWrite << true << alone;
    QTest::newRow("the slot box's Read, OK: a recall") << Asker::SlotRead << true << alone;
    QTest::newRow("File > Factory Reset, OK")
        << Asker::FactoryReset << true << QStringList{WriteFailed, QStringLiteral("Factory reset success !")};
    QTest::newRow("the slot box's Read, Cancel") << Asker::SlotRead << false << alone;
}

void TestNoticeOnTop::failureStaysAfterAnswer()
{
    QFETCH(Asker, asker);
    QFETCH(bool, answerOk);
    QFETCH(QStringList, last);
    QVERIFY(m_run->plugInLoaded(
        0x0102, [](SimDspState& state) { state.setLiveWord(QStringLiteral("out0.gain"), SimWords::bitsOf(-3.0f)); }));
    DSPDevice* device = DSPDevice::currentDevice();
    SimDevice& sim = m_run->sim();
    auto* window = qobject_cast<MainWindow*>(MainPanel::mainWindow());
    auto* scenes = window->findChild<ReadWriteOptionBox*>(QStringLiteral("m_pRwOptionBox"));
    QVERIFY(scenes && scenes->isVisible());
    QTest::mouseClick(scenes->posButtons().at(0), Qt::LeftButton);
    QPushButton* slotButton = asker == Asker::SlotWrite ? scenes->form()->m_pWriteBtn : scenes->form()->m_pReadBtn;
    QVERIFY(slotButton->isEnabled());
    QPushButton* file = window->wndTitleBar()->titleBar()->findChild<QPushButton*>(QStringLiteral("File"));
    QVERIFY(file);
    QDoubleSpinBox* level = SimulatedRun::levelField(0);
    QVERIFY(level);

    OptionDialog::setAutoAnswer(nullptr);
    const auto autoAnswer = qScopeGuard([this] {
        OptionDialog::setAutoAnswer([this](const QString& text) { return m_run->answerer().answer(text); });
        DialogAnswerer::escapeNotice(); // left open by a failed check
    });
    ScreenStack screen;
    m_run->answerer().notices.clear();
    sim.clearPackets();
    sim.addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, 1 + Timing::resends(Timing::Resend::LostAnswer)});
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    FlowBound bound;

    enum Phase { Typed, Asking, Answered };
    Phase phase = Typed;
    bool flowReturned = false;
    bool noticeOverQuestion = false;
    // After the answer: the reads of the screen, and the first that showed the failure.
    QList<QStringList> reads;
    int firstSeen = -1;
    QTimer user;
    user.setInterval(1);
    connect(&user, &QTimer::timeout, this, [&] {
        switch (phase) {
        case Typed:
            if (sim.packetCount(Cmd::CmdSetChannel) == 0 || !DSPDevice::isQueueBusy())
                return;
            // The record waits: the user asks, from inside its wait.
            phase = Asking;
            QTimer::singleShot(0, this, [&] {
                if (asker == Asker::FactoryReset) {
                    const auto popupWait = WidgetActions::whenPopupOpens([](QWidget* popup) {
                        popup->close();
                        FlowDriver::trigger(popup, QStringLiteral("Factory Reset"));
                    });
                    screen.clickAsUser(file); // the menu's loop runs the entry's flow
                } else {
                    screen.clickAsUser(slotButton);
                }
                flowReturned = true;
            });
            return;
        case Asking: {
            auto* frame = qobject_cast<Dialog*>(screen.top());
            if (!frame || !qobject_cast<OptionDialog*>(frame->content()))
                return;
            noticeOverQuestion = noticeOverQuestion || !DialogAnswerer::noticeOnTop(screen).isEmpty();
            // The user reads the question until the record has been given up.
            if (!m_run->answerer().texts().contains(WriteFailed))
                return;
            phase = Answered;
            screen.clickAsUser(buttonWithText(frame, answerOk ? QStringLiteral("OK") : QStringLiteral("Cancel")));
            return;
        }
        case Answered:
            reads << DialogAnswerer::noticeOnTop(screen);
            if (firstSeen < 0 && reads.last().contains(WriteFailed))
                firstSeen = reads.size() - 1;
            return;
        }
    });
    user.start();
    WidgetActions::typeDigitsAfterSign(level, QStringLiteral("6.5"));
    QVERIFY(DeviceRig::waitFor([&] { return flowReturned; }, SimulatedRun::LoadPatience));
    // A recall's flow ends as its reload starts.
    if (asker == Asker::SlotRead && answerOk)
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }, SimulatedRun::LoadPatience));
    // Every timer the flow left has run: the program has closed its own notices.
    bool idle = false;
    for (int pass = 0; pass < 4 && !idle; ++pass)
        idle = DeviceRig::idleAfter(device, Timing::WriteNoticeClose);
    QVERIFY(idle);
    user.stop();
    sim.clearFaults();
    QVERIFY(!bound.hasFired());

    QVERIFY(!noticeOverQuestion);
    QCOMPARE(m_run->answerer().texts().count(WriteFailed), 1);
    switch (asker) {
    case Asker::SlotWrite: QCOMPARE(sim.packetCount(Cmd::CmdSelectScenePartWrite), answerOk ? 6 : 0); break;
    case Asker::SlotRead: QCOMPARE(sim.packetCount(Cmd::CmdLoadScene), answerOk ? 1 : 0); break;
    case Asker::FactoryReset: QCOMPARE(sim.packetCount(Cmd::CmdFactoryReset), answerOk ? 1 : 0); break;
    }
    // On screen from its first read on, at every read, as the user saw the box.
    QVERIFY2(firstSeen >= 0, "the failure never reached the screen");
    for (int i = firstSeen; i < reads.size(); ++i)
        QVERIFY2(reads.at(i).contains(WriteFailed), qPrintable(QStringLiteral("read %1 of %2 shows: %3")
                                                                   .arg(i)
                                                                   .arg(reads.size())
                                                                   .arg(reads.at(i).join(QStringLiteral(" / ")))));
    // Still there, with its OK: the user closes it, and it stays closed.
    QCOMPARE(DialogAnswerer::noticeOnTop(screen), last);
    MsgBox* box = MsgBox::current();
    QVERIFY(box && box->okButton()->isVisible());
    screen.clickAsUser(box->okButton());
    QVERIFY(!MsgBox::current());
    QVERIFY(DeviceRig::idleAfter(device, Timing::WriteNoticeClose));
    QCOMPARE(DialogAnswerer::noticeOnTop(screen), QStringList());
}

QTEST_MAIN(TestNoticeOnTop)
#include "tst_noticeontop.moc"
