#include "DialogAnswerer.h"

#include "Dialog.h"
#include "MsgBox.h"
#include "OptionDialog.h"

#include <QTest>

DialogAnswerer::DialogAnswerer(int defaultAnswer)
    : m_defaultAnswer(defaultAnswer)
{
    OptionDialog::setAutoAnswer([this](const QString& text) {
        m_questions << text;
        return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
    });
    MsgBox::setObserver([this](const QString& text, const QString& title, bool showOk) {
        m_notices << Notice {text, title, showOk};
    });
}

DialogAnswerer::~DialogAnswerer()
{
    OptionDialog::setAutoAnswer(nullptr);
    MsgBox::setObserver(nullptr);
}

QStringList DialogAnswerer::noticeTexts() const
{
    QStringList texts;
    for (const Notice& n : m_notices)
        texts << n.text;
    return texts;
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
