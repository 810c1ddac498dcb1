#pragma once

#include "UserNotifier.h"

#include <QList>
#include <QStringList>

// The person in front of the device layer's notices, questions and file dialog, for
// device tests: installs itself while it lives, records every notice and question,
// answers questions from a queue (then with a default) and picks a given file.
class ScriptedUser : public UserNotifier
{
public:
    struct Notice
    {
        QString text;
        QString title;
        bool showOk;
    };

    explicit ScriptedUser(int defaultAnswer = Ok);
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    void showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs) override;
    void closeCurrent() override {}
    void closeCurrentAfter(int) override {}
    int ask(const QString& text, const QString& title) override;
    QString chooseFile(const QString& caption, const QString& filter) override;

    QList<int> answers;
    int defaultAnswer;
    QString file;           // what the file dialog returns
    QStringList captions;   // "caption|filter" of every file dialog
    QStringList questions;
    QList<Notice> notices;
    QStringList texts() const;
};
