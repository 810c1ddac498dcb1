#include "device/Timing.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/ScreenStack.h"
#include "support/WidgetActions.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

QPushButton* closeButton(Dialog* d) { return d->findChild<QPushButton*>(QStringLiteral("DialogClose")); }

// Lets a closed frame be destroyed, as the event loop would.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Timing::setScale(0.01); }

    void cleanup()
    {
        // Leave no box behind for the next case: the user escapes whatever is open.
        DialogAnswerer::escapeNotice();
        flushDeletes();
    }

    void firstNoticeThenTitledNoticeWithoutOk()
    {
        MsgBox::showMsg(QStringLiteral("first"));
        MsgBox* box = MsgBox::current();
        QVERIFY(box);
        Dialog* frame = box->frame();
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->title(), QStringLiteral("Notice"));
        QCOMPARE(frame->size(), QSize(360, 190));
        QVERIFY(box->okButton()->isVisible());
        QVERIFY(closeButton(frame)->isVisible());
        QCOMPARE(box->text(), QStringLiteral("first"));

        MsgBox::showMsg(QStringLiteral("second"), QStringLiteral("Busy"), false);
        QCOMPARE(MsgBox::current(), box);
        QCOMPARE(box->frame(), frame);
        QCOMPARE(frame->title(), QStringLiteral("Busy"));
        QCOMPARE(box->text(), QStringLiteral("second"));
        QVERIFY(!box->okButton()->isVisible());
        QVERIFY(!closeButton(frame)->isVisible());

        // The program cannot close it now: neither closeCurrent() nor the timer.
        MsgBox::closeCurrent();
        QVERIFY(frame->isVisible());
        MsgBox::closeCurrentAfter(1000);
        passTimers(1000);
        QVERIFY(frame->isVisible());
        QCOMPARE(MsgBox::current(), box);

        // Only the user's Escape.
        QSignalSpy finished(frame, &QDialog::finished);
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QVERIFY(!MsgBox::current());
    }

    // Each way of closing a notice shown with its OK button.
    void closingWithOk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK button") << "ok";
        QTest::newRow("close button") << "closeButton";
        QTest::newRow("closeCurrent") << "closeCurrent";
        QTest::newRow("close timer") << "timer";
        QTest::newRow("Escape") << "escape";
    }
    void closingWithOk()
    {
        QFETCH(QString, how);
        MsgBox::showMsg(QStringLiteral("done"), QString(), true);
        QPointer<Dialog> frame = MsgBox::current()->frame();
        QSignalSpy finished(frame.data(), &QDialog::finished);
        if (how == "ok")
            QTest::mouseClick(MsgBox::current()->okButton(), Qt::LeftButton);
        else if (how == "closeButton")
            QTest::mouseClick(closeButton(frame), Qt::LeftButton);
        else if (how == "closeCurrent")
            MsgBox::closeCurrent();
        else if (how == "timer")
            MsgBox::closeCurrentAfter(1000);
        else
            QTest::keyClick(frame, Qt::Key_Escape);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QVERIFY(frame.isNull() || !frame->isVisible());
        flushDeletes();
        QVERIFY(frame.isNull());
        QVERIFY(!MsgBox::current());
    }

    void nextNoticeStopsCloseTimer()
    {
        MsgBox::showMsg(QStringLiteral("saved"));
        MsgBox::closeCurrentAfter(1000);
        MsgBox::showMsg(QStringLiteral("next"));
        passTimers(1000);
        QVERIFY(MsgBox::current());
        QVERIFY(MsgBox::current()->frame()->isVisible());
        QCOMPARE(MsgBox::current()->text(), QStringLiteral("next"));
    }

    void progressTextsReplaceEachOther()
    {
        DialogAnswerer answerer;
        for (int percent : {0, 50, 100})
            MsgBox::showMsg(QStringLiteral("Loading ... %1%").arg(percent), QString(), false);
        QCOMPARE(answerer.texts(), QStringList({"Loading ... 0%", "Loading ... 50%", "Loading ... 100%"}));
        QCOMPARE(DialogAnswerer::currentNoticeText(), QStringLiteral("Loading ... 100%"));
        QCOMPARE(answerer.notices.at(0).title, QStringLiteral("Notice"));
        QVERIFY(!answerer.notices.at(0).showOk);
        int visibleFrames = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visibleFrames += qobject_cast<Dialog*>(w) && w->isVisible();
        QCOMPARE(visibleFrames, 1);
    }

    // A notice shown right after the user closed the previous one, before the closed
    // frame has been destroyed, must reach the screen and stay there.
    void closedBoxDoesNotSwallowNextNotice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "ok";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("closeCurrent") << "closeCurrent";
    }
    void closedBoxDoesNotSwallowNextNotice()
    {
        QFETCH(QString, how);
        MsgBox::showMsg(QStringLiteral("Saved"));
        MsgBox* first = MsgBox::current();
        if (how == "ok")
            QTest::mouseClick(first->okButton(), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(first->frame(), Qt::Key_Escape);
        else
            MsgBox::closeCurrent();
        MsgBox::showMsg(QStringLiteral("Loading ... 0%"), QString(), false);
        flushDeletes();
        MsgBox* box = MsgBox::current();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Loading ... 0%"));
        QVERIFY(box->frame()->isVisible());
    }

    void nothingOpen()
    {
        QVERIFY(!MsgBox::current());
        MsgBox::closeCurrent();
        MsgBox::closeCurrentAfter(10);
        passTimers(10);
        QVERIFY(!MsgBox::current());
    }

    void translatedTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::newRow("English") << ":/language/lang_en_us.qm"
                                 << "NOTICE"
                                 << "OK";
        QTest::newRow("Chinese") << ":/language/lang_zh_cn.qm"
                                 << "提示"
                                 << "确定";
    }
    void translatedTexts()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, ok);
        QTranslator translator;
        QVERIFY(translator.load(file));
        QCoreApplication::installTranslator(&translator);
        MsgBox::showMsg(QStringLiteral("x"));
        QCOMPARE(MsgBox::current()->frame()->title(), title);
        QCOMPARE(MsgBox::current()->okButton()->text(), ok);
        MsgBox::showMsg(QStringLiteral("y"), QStringLiteral("Tips"));
        QCOMPARE(MsgBox::current()->frame()->title(), QStringLiteral("Tips"));
        QCoreApplication::removeTranslator(&translator);
        // The open box follows the language back to the source texts.
        QTRY_COMPARE(MsgBox::current()->okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(MsgBox::current()->frame()->title(), QStringLiteral("Tips"));
    }

    // A notice that comes while a question is open never covers it: the question stays
    // on top and takes the user's click, and the notice comes on top once it is
    // answered, unless its own close timer ran out meanwhile (or, for progress, the
    // program closed it or a later notice replaced it).
    // The question's own answer to what the user did in it goes over it at once.
    void noticeWhileQuestionOpen_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("after"); // the notice on top once the question is answered
        QTest::newRow("a notice") << "notice"
                                  << "Write data failed !";
        QTest::newRow("a notice, then a later one") << "notice,later"
                                                    << "later";
        QTest::newRow("a notice the program closes: it waits on") << "notice,close"
                                                                  << "Write data failed !";
        QTest::newRow("progress the program closes") << "progress,close"
                                                     << "";
        QTest::newRow("a notice whose close timer runs out") << "notice,timer"
                                                             << "";
        QTest::newRow("a notice without OK: the program cannot close it") << "busy,close"
                                                                          << "busy";
        QTest::newRow("a notice shown before, updated") << "before,notice"
                                                        << "Write data failed !";
        QTest::newRow("the question's own notice") << "own"
                                                   << "";
    }
    void noticeWhileQuestionOpen()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        const QStringList steps = meanwhile.split(QLatin1Char(','));
        ScreenStack screen;
        if (steps.first() == "before") {
            // A notice on screen when the question opens: the question goes over it.
            MsgBox::showMsg(QStringLiteral("Reading ... 100%"));
            QCOMPARE(screen.top(), MsgBox::current()->frame());
        }
        // Observed inside the question's loop; checked once it has returned.
        bool isQuestion = false;
        bool onTopAtOpen = false;
        bool onTopMeanwhile = false; // on top of the screen and of the modal boxes
        bool ownOnTop = false;
        QTimer::singleShot(0, [&] {
            const QPointer<QWidget> question = QApplication::activeModalWidget();
            auto* questionFrame = qobject_cast<Dialog*>(question);
            isQuestion = questionFrame && qobject_cast<OptionDialog*>(questionFrame->content());
            onTopAtOpen = question && screen.top() == question;
            for (const QString& step : steps) {
                if (step == "notice") {
                    MsgBox::showMsg(QStringLiteral("Write data failed !"));
                } else if (step == "later") {
                    MsgBox::showMsg(QStringLiteral("later"));
                } else if (step == "progress") {
                    MsgBox::showProgress(QStringLiteral("Loading ... 40%"));
                } else if (step == "busy") {
                    MsgBox::showMsg(QStringLiteral("busy"), QString(), false);
                } else if (step == "close") {
                    MsgBox::closeCurrent();
                } else if (step == "timer") {
                    MsgBox::closeCurrentAfter(1000);
                    passTimers(1000);
                } else if (step == "own") {
                    const MsgBox::OwnNotice own(question);
                    MsgBox::showMsg(QStringLiteral("Invalid scene file !"));
                    MsgBox* box = MsgBox::current();
                    ownOnTop = box && screen.top() == box->frame() && QApplication::activeModalWidget() == box->frame();
                    if (box)
                        screen.clickAsUser(box->okButton());
                }
            }
            onTopMeanwhile = screen.top() == question && QApplication::activeModalWidget() == question;
            // The user answers: a click on the OK of whatever box is on top, until the
            // question has gone.
            for (int click = 0; click < 3 && question && question->isVisible(); ++click) {
                QWidget* top = screen.top();
                auto* frame = qobject_cast<Dialog*>(top);
                if (!frame)
                    break;
                if (auto* notice = qobject_cast<MsgBox*>(frame->content()); notice && !notice->okButton()->isVisible())
                    QTest::keyClick(frame, Qt::Key_Escape);
                else
                    screen.clickAsUser(WidgetActions::buttonWithText(frame, QStringLiteral("OK")));
            }
            if (question && question->isVisible())
                QTest::keyClick(question, Qt::Key_Escape);
        });
        const int answer = OptionDialog::askResult(QStringLiteral("Read scene 1?"));
        QVERIFY(isQuestion);
        QVERIFY(onTopAtOpen);
        if (steps.contains("own"))
            QVERIFY(ownOnTop);
        // The question stayed on top and took the click.
        QVERIFY(onTopMeanwhile);
        QCOMPARE(answer, int(DialogContent::Ok));
        passTimers(0);
        MsgBox* box = MsgBox::current();
        if (after.isEmpty()) {
            QVERIFY(!box);
            QVERIFY(!MsgBox::hasWaitingNotice());
            return;
        }
        // Now the notice is on top and takes the click.
        QVERIFY(box);
        QCOMPARE(box->text(), after);
        QCOMPARE(screen.top(), box->frame());
        QCOMPARE(QApplication::activeModalWidget(), box->frame());
        if (!box->okButton()->isVisible())
            return; // left to the user's Escape (cleanup)
        screen.clickAsUser(box->okButton());
        QVERIFY(!MsgBox::current());
    }

    // A result that waited behind a question reaches the user once it is answered, and
    // stays readable until the user closes the box, whatever the answer's flow shows and
    // closes: above the flow's notices while they come, alone once the program closed
    // the last of them. `after` are the flow's steps once the question has returned,
    // `seen` what the box on top shows after each, top to bottom: "text" or
    // "held line | text", "-" when no notice is on top.
    void heldResultAfterAnswer_data()
    {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("seen");
        const QString failed = QStringLiteral("Write data failed !");
        const QStringList notice{QStringLiteral("result:") + failed};
        QTest::newRow("the flow's progress at once, closed after a time")
            << notice << QStringList{"progress:Writing ... 1%", "progress:Writing ... 100%", "timer", "loop", "ok"}
            << QStringList{failed + " | Writing ... 1%", failed + " | Writing ... 100%", failed, failed, "-"};
        QTest::newRow("the hand-over first, then the flow's progress")
            << notice << QStringList{"loop", "progress:Loading ... 0%", "close", "ok"}
            << QStringList{failed, failed + " | Loading ... 0%", failed, "-"};
        QTest::newRow("a flow without OK, then its result the user closes")
            << notice
            << QStringList{"busy:Factory reseting, please wait ...", "close", "result:Factory reset success !", "ok",
                           "loop"}
            << QStringList{failed + " | Factory reseting, please wait ...",
                           failed + " | Factory reseting, please wait ...", failed + " | Factory reset success !", "-",
                           "-"};
        QTest::newRow("escaped while the flow's progress shows")
            << notice << QStringList{"progress:Reading ... 50%", "escape", "progress:Reading ... 100%", "close"}
            << QStringList{failed + " | Reading ... 50%", "-", "Reading ... 100%", "-"};
        QTest::newRow("the program closes at once")
            << notice << QStringList{"close", "loop", "ok"} << QStringList{failed, failed, "-"};
        QTest::newRow("the same result again from the flow")
            << notice << QStringList{"result:" + failed, "close", "ok"} << QStringList{failed, failed, "-"};
        QTest::newRow("waiting progress: the flow's next notice replaces it")
            << QStringList{"progress:Loading ... 40%"} << QStringList{"progress:Loading ... 50%", "close"}
            << QStringList{"Loading ... 50%", "-"};
        QTest::newRow("progress, then a result: the result")
            << QStringList{"progress:Loading ... 40%", "result:" + failed} << QStringList{"loop", "ok"}
            << QStringList{failed, "-"};
        QTest::newRow("a result, then progress: the progress under the result")
            << QStringList{"result:" + failed, "progress:Loading ... 40%"} << QStringList{"loop", "close", "ok"}
            << QStringList{failed + " | Loading ... 40%", failed, "-"};
        QTest::newRow("two results: the later below the earlier")
            << QStringList{"result:" + failed, "result:Read data failed !"} << QStringList{"loop", "close", "ok"}
            << QStringList{failed + " | Read data failed !", failed + " | Read data failed !", "-"};
    }
    void heldResultAfterAnswer()
    {
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, after);
        QFETCH(QStringList, seen);
        QCOMPARE(after.size(), seen.size());
        ScreenStack screen;
        // What the user reads on the box on top, top to bottom.
        auto onTop = [&screen] {
            const QStringList texts = DialogAnswerer::noticeOnTop(screen);
            return texts.isEmpty() ? QStringLiteral("-") : texts.join(QStringLiteral(" | "));
        };
        auto act = [&](const QString& step) {
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith("result:"))
                MsgBox::showMsg(arg);
            else if (step.startsWith("progress:"))
                MsgBox::showProgress(arg);
            else if (step.startsWith("busy:"))
                MsgBox::showMsg(arg, QString(), false);
            else if (step == "close")
                MsgBox::closeCurrent();
            else if (step == "timer") {
                MsgBox::closeCurrentAfter(1000);
                passTimers(1000);
            } else if (step == "loop")
                passTimers(0);
            else if (step == "ok" && MsgBox::current())
                screen.clickAsUser(MsgBox::current()->okButton());
            else if (step == "escape" && MsgBox::current())
                QTest::keyClick(MsgBox::current()->frame(), Qt::Key_Escape);
        };
        QTimer::singleShot(0, [&] {
            QWidget* question = QApplication::activeModalWidget();
            for (const QString& step : meanwhile)
                act(step);
            screen.clickAsUser(WidgetActions::buttonWithText(question, QStringLiteral("OK")));
        });
        QCOMPARE(OptionDialog::askResult(QStringLiteral("Save scene 1?")), int(DialogContent::Ok));
        // The answer's flow goes on at once, before the event loop runs again.
        QStringList shown;
        for (const QString& step : after) {
            act(step);
            shown << onTop();
        }
        QCOMPARE(shown, seen);
        if (seen.last() == QLatin1String("-"))
            QVERIFY(!MsgBox::current());
    }

    // A result given a close timer of its own while it waited goes when that runs out,
    // also from above the flow's notices, and also while another question covers the
    // box: the flow's notice stays, and the question stays on top. A box the user closed
    // before stays closed.
    void heldResultsOwnTimer_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the box on top") << "";
        QTest::newRow("another question over the box") << "question";
        QTest::newRow("the user closes the box first: it stays closed") << "ok";
    }
    void heldResultsOwnTimer()
    {
        QFETCH(QString, meanwhile);
        constexpr int Own = 50000; // nominal ms: half a second at this test's scale
        ScreenStack screen;
        QElapsedTimer since;
        QTimer::singleShot(0, [&] {
            QWidget* question = QApplication::activeModalWidget();
            since.start(); // before the timer: while this has not run out, neither has it
            MsgBox::showMsg(QStringLiteral("Write data failed !"));
            MsgBox::closeCurrentAfter(Own);
            screen.clickAsUser(WidgetActions::buttonWithText(question, QStringLiteral("OK")));
        });
        QCOMPARE(OptionDialog::askResult(QStringLiteral("Save scene 1?")), int(DialogContent::Ok));
        MsgBox::showProgress(QStringLiteral("Writing ... 1%"));
        MsgBox* box = MsgBox::current();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Writing ... 1%"));
        // A machine too slow to answer the question within the timer shows no held line.
        if (!since.hasExpired(Timing::ms(Own)))
            QCOMPARE(box->heldText(), QStringLiteral("Write data failed !"));
        if (meanwhile == "ok") {
            QPointer<Dialog> frame = box->frame();
            screen.clickAsUser(box->okButton());
            passTimers(Own); // a nested loop: the closed frame is not destroyed yet
            QVERIFY(!MsgBox::current());
            QVERIFY(frame.isNull() || !frame->isVisible());
            return;
        }
        if (meanwhile == "question") {
            bool questionOnTop = false;
            QTimer::singleShot(0, [&] {
                QWidget* question = QApplication::activeModalWidget();
                passTimers(Own);
                questionOnTop = screen.top() == question && QApplication::activeModalWidget() == question;
                screen.clickAsUser(WidgetActions::buttonWithText(question, QStringLiteral("OK")));
            });
            QCOMPARE(OptionDialog::askResult(QStringLiteral("Read scene 1?")), int(DialogContent::Ok));
            QVERIFY(questionOnTop);
        } else {
            passTimers(Own);
        }
        QCOMPARE(MsgBox::current(), box);
        QCOMPARE(DialogAnswerer::noticeOnTop(screen), QStringList{QStringLiteral("Writing ... 1%")});
        // Nothing is held any more: the program's close closes the box.
        MsgBox::closeCurrent();
        QVERIFY(!MsgBox::current());
    }

    void information()
    {
        QTimer::singleShot(0, [] {
            auto* frame = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(frame);
            QCOMPARE(frame->title(), QStringLiteral("Notice"));
            QVERIFY(!frame->testAttribute(Qt::WA_DeleteOnClose));
            QVERIFY(!MsgBox::current()); // not the shared box
            QTest::mouseClick(static_cast<MsgBox*>(frame->content())->okButton(), Qt::LeftButton);
        });
        MsgBox::information(QStringLiteral("about"));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
