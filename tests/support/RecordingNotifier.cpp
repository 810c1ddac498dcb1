/*
 * Appends each request to public lists for a test to read; nothing is displayed and ask() returns
 * at once.
 */
#include "RecordingNotifier.h"

RecordingNotifier::RecordingNotifier() { UserNotifier::install(this); }

RecordingNotifier::~RecordingNotifier()
{
    // A notifier installed later stays in place.
    if (UserNotifier::current() == this)
        UserNotifier::install(nullptr);
}

void RecordingNotifier::showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs)
{
    notices.append({text, title, showOk, closeAfterMs});
}

void RecordingNotifier::closeCurrent() { ++closes; }

void RecordingNotifier::closeCurrentAfter(int ms) { closeAfter.append(ms); }

int RecordingNotifier::ask(const QString& text, const QString&)
{
    questions.append(text);
    // Answers are used from the front: with two queued, the third question gets Cancel.
    return answers.isEmpty() ? Cancel : answers.takeFirst();
}

QStringList RecordingNotifier::texts() const
{
    QStringList t;
    for (const Notice& n : notices)
        t << n.text;
    return t;
}
