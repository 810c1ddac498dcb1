#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a test's stand-in for the user saw and how it answers: every notice and question
// in order, answers for the next questions from a queue, then a default one
// (UserNotifier's and OptionDialog's codes alike: 0 = OK, 1 = Cancel).
class NoticeLog
{
public:
    struct Notice
    {
        QString text;
        QString title;
        bool showOk;
        int closeAfterMs;
    };

    explicit NoticeLog(int fallbackAnswer)
        : defaultAnswer(fallbackAnswer)
    {
    }

    void recordNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs = 0);
    // Records the question and gives the next answer.
    int answer(const QString& question);
    QStringList texts() const;

    QList<Notice> notices;
    QStringList questions;
    QList<int> answers;
    int defaultAnswer;
};
