/*
 * Answers the shell's question boxes and logs its notices through two static hooks, which the
 * constructor sets and the destructor clears. Both hooks capture this object, so they must not
 * outlive it. The static functions work separately, on the notice box that is open at the time.
 */
#include "support/DialogAnswerer.h"

#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"
#include "support/ScreenStack.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

DialogAnswerer::DialogAnswerer(int fallbackAnswer)
    : NoticeLog(fallbackAnswer)
{
    OptionDialog::setAutoAnswer([this](const QString& text) { return answer(text); });
    MsgBox::setObserver(
        [this](const QString& text, const QString& title, bool showOk) { recordNotice(text, title, showOk); });
}

DialogAnswerer::~DialogAnswerer()
{
    OptionDialog::setAutoAnswer(nullptr);
    MsgBox::setObserver(nullptr);
}

QString DialogAnswerer::currentNoticeText()
{
    MsgBox* box = MsgBox::current();
    return box ? box->text() : QString();
}

QStringList DialogAnswerer::noticeOnTop(const ScreenStack& screen)
{
    auto* frame = qobject_cast<Dialog*>(screen.top());
    auto* box = frame ? qobject_cast<MsgBox*>(frame->content()) : nullptr;
    // Being on top of the stack is not enough: the frame must also be the active modal widget, or
    // the notice is not the one taking input.
    if (!box || QApplication::activeModalWidget() != frame)
        return {};
    QList<QLabel*> labels = box->findChildren<QLabel*>();
    // findChildren() follows the object tree, not the layout, so the labels are sorted by their y
    // position to give reading order.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel* label : labels)
        if (label->isVisible())
            texts += label->text().split(QLatin1Char('\n'));
    return texts;
}

void DialogAnswerer::escapeNotice()
{
    if (MsgBox* box = MsgBox::current())
        QTest::keyClick(box->frame(), Qt::Key_Escape);
}
