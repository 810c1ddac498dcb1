#pragma once

#include <QString>
#include <QStringList>

// How the device layer reaches the user: the shell's shared notice box and its OK/Cancel
// question box, behind an interface so that device code and its tests need no widgets.
// The shell installs its implementation at start-up; until then (and in device tests
// that install nothing) notices go nowhere and every question is answered Cancel.
class UserNotifier
{
public:
    enum Answer { Ok = 0, Cancel = 1 };

    virtual ~UserNotifier() = default;

    // Shows text in the one shared notice box, replacing whatever it showed. An empty
    // title gives the default one. Without the OK button the program cannot close the
    // notice later (only the user can), so a notice meant to be closed by closeCurrent()
    // or closeAfterMs must be shown with showOk. closeAfterMs > 0 closes it after that
    // many (nominal, Timing-scaled) milliseconds.
    virtual void showNotice(const QString& text, const QString& title = QString(), bool showOk = true,
                            int closeAfterMs = 0) = 0;
    // A progress text: the next notice replaces it, even while it waits for a question to
    // be answered (a result waiting there is kept for the user). By default as
    // showNotice().
    virtual void showProgress(const QString& text, const QString& title = QString(), bool showOk = true);
    virtual void closeCurrent() = 0;
    virtual void closeCurrentAfter(int ms) = 0;
    // Asks an OK/Cancel question and waits (nested event loop) for the answer.
    virtual int ask(const QString& text, const QString& title = QString()) = 0;
    // Lets the user pick an existing file (filter as in a file dialog, empty: all files),
    // starting in `dir` (empty: the process's current directory); an empty path when
    // none was chosen. Without a shell nothing can be chosen.
    virtual QString chooseFile(const QString& caption, const QString& filter, const QString& dir = QString());
    // Lets the user name a file to write, new or existing, likewise.
    virtual QString chooseSaveFile(const QString& caption, const QString& filter, const QString& dir = QString());
    // Lets the user pick several existing files, in the order the dialog gives them.
    virtual QStringList chooseFiles(const QString& caption, const QString& filter, const QString& dir = QString());
    // Lets the user pick an existing directory.
    virtual QString chooseDirectory(const QString& caption, const QString& dir = QString());

    // Never null: the silent default when nothing is installed. The caller keeps
    // ownership of what it installs; install(nullptr) restores the default.
    static void install(UserNotifier* notifier);
    static UserNotifier* current();
};
