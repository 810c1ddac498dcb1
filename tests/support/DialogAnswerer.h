#pragma once

#include "support/device/NoticeLog.h"

#include <QStringList>

class ScreenStack;

// Stands in for the person in front of the shell's notice and question boxes while it
// lives: every OptionDialog question is answered as the log says, every notice shown is
// logged. Only one may live at a time.
class DialogAnswerer : public NoticeLog
{
public:
    explicit DialogAnswerer(int defaultAnswer = 1);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // What the open notice box shows; empty when none is open.
    static QString currentNoticeText();
    // The texts of the notice box on top of `screen` that takes the user's input, as the
    // user reads them top to bottom (held results first); empty when no notice is on top.
    static QStringList noticeOnTop(const ScreenStack& screen);
    // The user presses Escape on the open notice box, if any.
    static void escapeNotice();
};
