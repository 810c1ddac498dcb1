/*
 * Checks both ends of the UserNotifier seam that device code talks through: the built-in default,
 * which shows nothing and declines questions, and the MsgBox-backed one. The installed notifier is
 * process-wide state, so each case installs the one it needs before calling current().
 */
#include "device/Timing.h"
#include "device/UserNotifier.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/MsgBoxNotifier.h"
#include "support/DialogAnswerer.h"

#include <QtTest>

class TestMsgBoxNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Timing::setScale(0.01); }

    // Device code run without a shell: notices go nowhere, questions are declined.
    void silentDefault()
    {
        UserNotifier::install(nullptr);
        UserNotifier* n = UserNotifier::current();
        QVERIFY(n);
        n->showNotice(QStringLiteral("Data error, please re-burn the firmware!"));
        QVERIFY(!MsgBox::current());
        QCOMPARE(n->ask(QStringLiteral("Continue?")), int(UserNotifier::Cancel));
    }

    void routesToTheSharedBoxes()
    {
        MsgBoxNotifier::install();
        UserNotifier* n = UserNotifier::current();
        DialogAnswerer answerer;
        // One scripted answer for two questions: the 0 makes the first ask() return Ok, and with
        // the list used up the second returns Cancel.
        answerer.answers += QList<int>{0};

        n->showNotice(QStringLiteral("Reading ... 5%"), QString(), false);
        QCOMPARE(DialogAnswerer::currentNoticeText(), QStringLiteral("Reading ... 5%"));
        QCOMPARE(MsgBox::current()->frame()->title(), QStringLiteral("Notice"));
        n->closeCurrent(); // refused: no OK button
        QVERIFY(MsgBox::current());

        // With OK shown the box may close itself; 1000 nominal ms at scale 0.01 is about 10 ms, so
        // the check polls.
        n->showNotice(QStringLiteral("Success"), QStringLiteral("Tips"), true, 1000);
        QTRY_VERIFY(!MsgBox::current());

        QCOMPARE(n->ask(QStringLiteral("Upgrade?")), int(UserNotifier::Ok));
        QCOMPARE(n->ask(QStringLiteral("Again?")), int(UserNotifier::Cancel));
        QCOMPARE(answerer.questions, QStringList({"Upgrade?", "Again?"}));
        // Puts the silent default back, so no later code reaches the boxes.
        UserNotifier::install(nullptr);
    }
};

QTEST_MAIN(TestMsgBoxNotifier)
#include "tst_msgboxnotifier.moc"
