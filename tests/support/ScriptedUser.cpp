/*
 * Stands in for the notifier while it lives, logging what the program shows and asks and replying
 * from values the test has set beforehand.
 */
#include "ScriptedUser.h"

ScriptedUser::ScriptedUser(int defaultAnswer) : defaultAnswer(defaultAnswer) { UserNotifier::install(this); }

ScriptedUser::~ScriptedUser()
{
    // A notifier installed later stays in place; only this object's own registration is cleared.
    if (UserNotifier::current() == this)
        UserNotifier::install(nullptr);
}

void ScriptedUser::showNotice(const QString& text, const QString& title, bool showOk, int)
{
    notices << Notice {text, title, showOk};
}

int ScriptedUser::ask(const QString& text, const QString&)
{
    questions << text;
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QString ScriptedUser::chooseFile(const QString& caption, const QString& filter)
{
    captions << caption + QLatin1Char('|') + filter;
    return file;
}

QStringList ScriptedUser::texts() const
{
    QStringList t;
    for (const Notice& n : notices)
        t << n.text;
    return t;
}
