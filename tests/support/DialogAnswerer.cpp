#include "support/DialogAnswerer.h"

#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"

#include <QTest>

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

void DialogAnswerer::escapeNotice()
{
    if (MsgBox* box = MsgBox::current())
        QTest::keyClick(box->frame(), Qt::Key_Escape);
}
