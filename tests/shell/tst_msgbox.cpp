#include "device/Timing.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/ScreenStack.h"
#include "support/WidgetActions.h"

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
    // answered, unless the program closed it meanwhile (or a later notice replaced it).
    // The question's own answer to what the user did in it goes over it at once.
    void noticeWhileQuestionOpen_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("after"); // the notice on top once the question is answered
        QTest::newRow("a notice") << "notice"
                                  << "Write data failed !";
        QTest::newRow("a notice, then a later one") << "notice,later"
                                                    << "later";
        QTest::newRow("a notice the program closes") << "notice,close"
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
