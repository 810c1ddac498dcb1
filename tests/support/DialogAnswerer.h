#pragma once

#include "support/device/NoticeLog.h"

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
    // The user presses Escape on the open notice box, if any.
    static void escapeNotice();
};
