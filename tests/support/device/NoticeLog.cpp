/*
 * Logs the notices and questions a test's user receives and hands out scripted replies.
 */
#include "support/device/NoticeLog.h"

void NoticeLog::recordNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs)
{
    notices.append({text, title, showOk, closeAfterMs});
}

int NoticeLog::answer(const QString& question)
{
    questions.append(question);
    // Queued answers go first: {0} answers 0 once, then the default.
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QStringList NoticeLog::texts() const
{
    QStringList t;
    for (const Notice& n : notices)
        t << n.text;
    return t;
}
