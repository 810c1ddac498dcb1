#pragma once

#include "UserNotifier.h"

#include <QList>
#include <QStringList>

// A UserNotifier for device tests: installs itself while it lives and records every
// notice and close request; questions are answered from a queue (then Cancel).
class RecordingNotifier : public UserNotifier
{
public:
    struct Notice
    {
        QString text;
        QString title;
        bool showOk;
        int closeAfterMs;
    };

    RecordingNotifier();
    ~RecordingNotifier() override;

    void showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs) override;
    void closeCurrent() override;
    void closeCurrentAfter(int ms) override;
    int ask(const QString& text, const QString& title) override;

    QList<Notice> notices;
    QStringList texts() const;
    QList<int> closeAfter; // every closeCurrentAfter(ms)
    int closes = 0;        // closeCurrent() calls
    QStringList questions;
    QList<int> answers;
};
