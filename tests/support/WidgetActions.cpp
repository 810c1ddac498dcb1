/*
 * Simulates a user at real widgets, by key events and by acting on popups from inside their own
 * event loop. The typing helpers set the focus, select what is to be replaced, then send the keys
 * and Return. A popup is found by a timer that looks every 5 ms and belongs to the returned
 * PopupWait, so a caller must hold that object until the popup has come.
 */
#include "support/WidgetActions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>

namespace WidgetActions {

QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void typeAndReturn(QAbstractSpinBox* box, const QString& text)
{
    // The box holds the focus (its line edit passes the focus on to it), so a keyboard's
    // keys reach the box first, its step keys included.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void typeDigitsAfterSign(QAbstractSpinBox* box, const QString& digits)
{
    box->setFocus();
    // Position 1 is just behind the sign, so Shift+End selects the rest only: in "-12" the typed
    // digits replace "12" and "-" stays.
    box->findChild<QLineEdit*>()->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(box, digits);
    QTest::keyClick(box, Qt::Key_Return);
}

PopupWait::PopupWait(QTimer* poll)
    : m_poll(poll)
{
}

PopupWait::~PopupWait() { delete m_poll.data(); }

PopupWait whenPopupOpens(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            popup = QApplication::activeModalWidget();
        if (!popup)
            return;
        // Stopped before `act`, which may run an event loop of its own where another tick would
        // call it again; deleteLater() because this slot still runs on the timer.
        timer->stop();
        timer->deleteLater();
        act(popup);
    });
    timer->start();
    return PopupWait(timer);
}

} // namespace WidgetActions
