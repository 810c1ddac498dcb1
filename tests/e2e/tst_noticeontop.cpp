#include "device/CmdCodes.h"
#include "device/DataReader.h"
#include "device/DSPDevice.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimWords.h"
#include "support/DialogAnswerer.h"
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

QTEST_MAIN(TestNoticeOnTop)
#include "tst_noticeontop.moc"
