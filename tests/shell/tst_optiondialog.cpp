/*
 * Runs the OK/Cancel question box for real and answers it from inside its own modal loop. Because
 * ask() blocks until the box ends, each test that shows a box first queues a zero-delay timer. Its
 * callback runs once the box's event loop spins, finds the frame through activeModalWidget(),
 * notes what it shows and ends it; the checks on the returned answer follow. The last test puts a
 * DialogAnswerer in place instead, so its questions are answered without a box.
 */
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/OptionDialog.h"
#include "support/DialogAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// The text must match exactly, so under a translator the caller has to pass the translated word.
// The result is nullptr when no button matches, which translatedTexts() uses to tell a wrong text
// from a right one.
QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestOptionDialog : public QObject
{
    Q_OBJECT

private slots:
    // The user answers the real box, which runs modally inside ask().
    void userAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("close button") << "closeButton" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("window close") << "windowClose" << false;
    }
    void userAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QString seenTitle;
        QString seenText;
        QSize seenSize;
        // Must be queued before ask(), which returns only after the box has ended. The captured
        // references stay valid because the callback runs while ask() still holds this function.
        QTimer::singleShot(0, [&] {
            auto* frame = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(frame);
            seenTitle = frame->title();
            seenSize = frame->size();
            seenText = frame->content()->findChild<QLabel*>()->text();
            if (how == "ok")
                QTest::mouseClick(buttonWithText(frame, "OK"), Qt::LeftButton);
            else if (how == "cancel")
                QTest::mouseClick(buttonWithText(frame, "Cancel"), Qt::LeftButton);
            else if (how == "closeButton")
                QTest::mouseClick(frame->findChild<QPushButton*>("DialogClose"), Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(frame, Qt::Key_Escape);
            else
                frame->close();
        });
        QCOMPARE(OptionDialog::ask(QStringLiteral("Do you want to exit?")), accepted);
        QCOMPARE(seenTitle, QStringLiteral("Notice"));
        QCOMPARE(seenText, QStringLiteral("Do you want to exit?"));
        QCOMPARE(seenSize, QSize(360, 190));
        // A box left open here would be the one the next row's callback finds.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void titledQuestion()
    {
        QTimer::singleShot(0, [] {
            auto* frame = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(frame);
            QCOMPARE(frame->title(), QStringLiteral("Upgrade"));
            QTest::mouseClick(buttonWithText(frame, "OK"), Qt::LeftButton);
        });
        // askResult() gives the number of the answer, 0 for OK, where ask() gives true.
        QCOMPARE(OptionDialog::askResult(QStringLiteral("Go on?"), QStringLiteral("Upgrade")), 0);
    }

    void translatedTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts"); // title, OK, Cancel
        // The capitals in the title show that the file was used: with no translator the box says
        // "Notice", as userAnswers() expects.
        QTest::newRow("English") << ":/language/lang_en_us.qm" << QStringList({"NOTICE", "OK", "Cancel"});
        QTest::newRow("Chinese") << ":/language/lang_zh_cn.qm" << QStringList({"提示", "确定", "取消"});
    }
    void translatedTexts()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        QTranslator translator;
        QVERIFY(translator.load(file));
        QCoreApplication::installTranslator(&translator);
        QString seenTitle;
        bool cancelShown = false;
        QTimer::singleShot(0, [&] {
            // Always ends the box, so a wrong text fails the checks below instead of hanging.
            auto* frame = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!frame)
                return;
            seenTitle = frame->title();
            // Looked up before the click below, which ends the box.
            cancelShown = buttonWithText(frame, texts.at(2)) != nullptr;
            if (QPushButton* ok = buttonWithText(frame, texts.at(1)))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(frame, Qt::Key_Escape);
        });
        const bool accepted = OptionDialog::ask(QStringLiteral("?"));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(accepted); // the translated OK was there and clicked
        QVERIFY(cancelShown);
        QCOMPARE(seenTitle, texts.at(0));
    }

    // Flows under test answer through the seam (a shown box would block here), in order.
    void answeredBySeam()
    {
        DialogAnswerer answerer(0);
        // Answers are taken from the front: 1 makes the first ask() false and 0 makes the second
        // true. The third question finds the list used up and gets the 0 given to the constructor.
        answerer.answers += QList<int>{1, 0};
        QVERIFY(!OptionDialog::ask(QStringLiteral("first")));
        QVERIFY(OptionDialog::ask(QStringLiteral("second")));
        QCOMPARE(OptionDialog::askResult(QStringLiteral("third")), 0); // default answer
        QCOMPARE(answerer.questions, QStringList({"first", "second", "third"}));
    }
};

QTEST_MAIN(TestOptionDialog)
#include "tst_optiondialog.moc"
