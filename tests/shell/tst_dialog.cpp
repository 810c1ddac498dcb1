/*
 * Shows a Dialog around a small test body and checks its frame, its close button, the ways it can
 * end and moving it by the title. init builds and shows a new dialog for each test and data row,
 * with a spy on its finished signal. The body's closable flag decides whether the close button is
 * shown and whether the body's own OK goes through. A dialog that closes deletes itself, which is
 * why the test holds it in a QPointer.
 */
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/DialogContent.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A body whose permission to close the test switches, with buttons that ask for OK/Cancel.
class Body : public DialogContent
{
public:
    Body()
    {
        ok = new QPushButton(QStringLiteral("ok"), this);
        ok->move(20, 20);
        // Sends the request without looking at closable, so it is up to the frame to hold it back
        // when the body refuses.
        connect(ok, &QPushButton::clicked, this, [this] { emit closeRequest(Ok); });
    }
    bool canClose() override { return closable; }
    QSize contentSize() const override { return QSize(300, 200); }
    void setClosable(bool c)
    {
        // Set before the signal goes out, so that a receiver calling canClose at once gets the new
        // value.
        closable = c;
        emit stateChanged();
    }
    bool closable = true;
    QPushButton* ok;
};

// The frame's inner widgets are reached by object name only; if a name changes, findChild gives
// null.
QPushButton* closeButton(Dialog* d) { return d->findChild<QPushButton*>(QStringLiteral("DialogClose")); }
QLabel* titleLabel(Dialog* d) { return d->findChild<QLabel*>(QStringLiteral("DialogTitle")); }

} // namespace

class TestDialog : public QObject
{
    Q_OBJECT

    QPointer<Dialog> dialog;
    Body* body = nullptr;
    QSignalSpy* finished = nullptr;

private slots:
    void init()
    {
        body = new Body;
        dialog = new Dialog(body, QStringLiteral("Title"));
        finished = new QSignalSpy(dialog.data(), &QDialog::finished);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    void cleanup()
    {
        delete finished;
        // The QPointer becomes null when the dialog deletes itself, and deleting null does
        // nothing. A plain pointer would lead to a second delete here.
        delete dialog; // already gone when it closed (delete on close)
    }

    void frame()
    {
        QVERIFY(dialog->isWindow());
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // The body's content size becomes the size of the whole dialog; the 32 pixels of the title
        // are not added to it.
        QCOMPARE(dialog->size(), QSize(300, 200));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(titleLabel(dialog)->text(), QStringLiteral("Title"));
        QCOMPARE(titleLabel(dialog)->height(), 32);
        QVERIFY(closeButton(dialog)->isVisible());
        dialog->setTitle(QStringLiteral("Other"));
        QCOMPARE(dialog->title(), QStringLiteral("Other"));
    }

    // The close button shows the window-close picture, at 24 x 24 on a 20 x 20 button.
    void closeButtonPicture()
    {
        QPushButton* button = closeButton(dialog);
        QCOMPARE(button->size(), QSize(20, 20));
        QCOMPARE(button->iconSize(), QSize(24, 24));
        const QImage picture = QIcon(QStringLiteral("://images/window-close.png")).pixmap(24, 24).toImage();
        // Without this check a missing picture could pass, since two null images compare as equal.
        QVERIFY(!picture.isNull());
        QCOMPARE(button->icon().pixmap(24, 24).toImage(), picture);
    }

    // How the user or the body ends the frame, with the body allowing or refusing.
    void ending_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<int>("result"); // -1: stays open
        QTest::newRow("close button") << "closeButton" << true << 1;
        QTest::newRow("body OK") << "bodyOk" << true << 0;
        QTest::newRow("body OK refused") << "bodyOk" << false << -1;
        QTest::newRow("Escape") << "escape" << true << 1;
        // A refusing body holds back only its own OK, which leaves the dialog open without a
        // finished signal. Escape and closing the window still end it, with result 1.
        QTest::newRow("Escape while refusing") << "escape" << false << 1;
        QTest::newRow("window close while refusing") << "windowClose" << false << 1;
        QTest::newRow("Space on body OK") << "space" << true << 0;
    }
    void ending()
    {
        QFETCH(QString, how);
        QFETCH(bool, closable);
        QFETCH(int, result);
        body->setClosable(closable);
        QCOMPARE(closeButton(dialog)->isVisible(), closable);
        if (how == "closeButton") {
            QTest::mouseClick(closeButton(dialog), Qt::LeftButton);
        } else if (how == "bodyOk") {
            QTest::mouseClick(body->ok, Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (how == "space") {
            body->ok->setFocus();
            QTest::keyClick(body->ok, Qt::Key_Space);
        } else {
            dialog->close();
        }
        if (result < 0) {
            QCOMPARE(finished->count(), 0);
            QVERIFY(dialog->isVisible());
            return;
        }
        QCOMPARE(finished->count(), 1);
        QCOMPARE(finished->at(0).at(0).toInt(), result);
        QVERIFY(!dialog->isVisible());
        // Delete on close only posts a deletion event, which waits for the event loop. Sending it
        // by hand makes the deletion happen now, so the pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull()); // delete on close
    }

    void closeButtonFollowsBody()
    {
        body->setClosable(false);
        QVERIFY(!closeButton(dialog)->isVisible());
        body->setClosable(true);
        QVERIFY(closeButton(dialog)->isVisible());
    }

    void dragByTitle_data()
    {
        QTest::addColumn<bool>("inTitle");
        QTest::newRow("press in title moves") << true;
        QTest::newRow("press in body does not") << false;
    }
    void dragByTitle()
    {
        QFETCH(bool, inTitle);
        const QPoint start = dialog->pos();
        // (50, 10) lies within the title's height of 32, (150, 150) in the body below. Both are in
        // dialog coordinates and are mapped to the widget that gets the events.
        const QPoint press = inTitle ? QPoint(50, 10) : QPoint(150, 150);
        QWidget* target = inTitle ? static_cast<QWidget*>(titleLabel(dialog)) : body;
        const QPoint local = target->mapFrom(dialog, press);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        // Built by hand so that the move names the left button as held and carries a global
        // position 30 right and 20 down from the press, which is the distance the dialog must then
        // have moved.
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), target->mapToGlobal(local + QPoint(30, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(30, 20));
        if (inTitle)
            QCOMPARE(dialog->pos(), start + QPoint(30, 20));
        else
            QCOMPARE(dialog->pos(), start);
    }
};

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
