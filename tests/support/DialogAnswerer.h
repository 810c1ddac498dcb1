#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the person in front of the notice and question boxes while it lives:
// answers every OptionDialog question from a queue (then with a default answer), and
// records every question and every notice shown. Only one may live at a time.
class DialogAnswerer
{
public:
    struct Notice
    {
        QString text;
        QString title;
        bool showOk;
    };

    explicit DialogAnswerer(int defaultAnswer = 1);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // Answers for the next questions, in order: 0 = OK, 1 = Cancel.
    void queueAnswers(const QList<int>& answers) { m_answers += answers; }
    void setDefaultAnswer(int answer) { m_defaultAnswer = answer; }

    const QStringList& questions() const { return m_questions; }
    const QList<Notice>& notices() const { return m_notices; }
    QStringList noticeTexts() const;

    // What the open notice box shows; empty when none is open.
    static QString currentNoticeText();
    // The user presses Escape on the open notice box, if any.
    static void escapeNotice();

private:
    QList<int> m_answers;
    int m_defaultAnswer;
    QStringList m_questions;
    QList<Notice> m_notices;
};
