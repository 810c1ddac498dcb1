#include "device/Timing.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"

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
