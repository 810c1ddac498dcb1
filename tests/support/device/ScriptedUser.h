#pragma once

#include "device/UserNotifier.h"
#include "support/device/NoticeLog.h"

#include <functional>

// The person in front of the device layer's notices, questions and file dialog, for
// device tests: installs itself while it lives (then the one it stood in for takes over
// again), records every notice, close request and question, answers questions as its
// log says and picks a given file.
class ScriptedUser : public UserNotifier, public NoticeLog
{
public:
    explicit ScriptedUser(int defaultAnswer = Cancel);
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    void showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs) override;
    void closeCurrent() override { ++closes; }
    void closeCurrentAfter(int ms) override { closeAfter.append(ms); }
    int ask(const QString& text, const QString&) override { return answer(text); }
    QString chooseFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseSaveFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QStringList chooseFiles(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseDirectory(const QString& caption, const QString& dir = QString()) override;

    QList<int> closeAfter;               // every closeCurrentAfter(ms)
    int closes = 0;                      // closeCurrent() calls
    std::function<void()> whileChoosing; // runs while a file dialog is open
    QString file;                        // what the file dialog returns
    QStringList files;                   // what the several-files dialog returns
    QString directory;                   // what the directory dialog returns
    QStringList captions;                // "caption|filter" of every file dialog
    QStringList dialogs; // "open|caption|dir|filter", "save|...", "files|..." or "dir|caption|dir" of every file dialog

private:
    UserNotifier* m_previous;
};
