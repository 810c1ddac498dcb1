/*
 * Answers the device layer's dialogs from preset members and logs each call, opening no window;
 * the constructor remembers the notifier it replaces and the destructor puts it back.
 */
#include "support/device/ScriptedUser.h"

ScriptedUser::ScriptedUser(int fallbackAnswer)
    : NoticeLog(fallbackAnswer)
    , m_previous(UserNotifier::current())
{
    UserNotifier::install(this);
}

ScriptedUser::~ScriptedUser()
{
    // Restores only while this is still the current notifier, so one installed later stays in
    // place.
    if (UserNotifier::current() == this)
        UserNotifier::install(m_previous);
}

void ScriptedUser::showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs)
{
    recordNotice(text, title, showOk, closeAfterMs);
}

QString ScriptedUser::chooseFile(const QString& caption, const QString& filter, const QString& dir)
{
    captions << caption + QLatin1Char('|') + filter;
    dialogs << QStringList{QStringLiteral("open"), caption, dir, filter}.join(QLatin1Char('|'));
    // The call is logged first and `file` is read last, so the callback can inspect the entry and
    // still change the result.
    if (whileChoosing)
        whileChoosing();
    return file;
}

QString ScriptedUser::chooseSaveFile(const QString& caption, const QString& filter, const QString& dir)
{
    captions << caption + QLatin1Char('|') + filter;
    dialogs << QStringList{QStringLiteral("save"), caption, dir, filter}.join(QLatin1Char('|'));
    return file;
}

QStringList ScriptedUser::chooseFiles(const QString& caption, const QString& filter, const QString& dir)
{
    captions << caption + QLatin1Char('|') + filter;
    dialogs << QStringList{QStringLiteral("files"), caption, dir, filter}.join(QLatin1Char('|'));
    return files;
}

QString ScriptedUser::chooseDirectory(const QString& caption, const QString& dir)
{
    // There is no filter here; the bar keeps the entry in the same form as the others.
    captions << caption + QLatin1Char('|');
    dialogs << QStringList{QStringLiteral("dir"), caption, dir}.join(QLatin1Char('|'));
    return directory;
}
