#pragma once

#include "device/HidTypes.h"

#include <QByteArray>

class QEventLoop;

// One queued device command. Held by shared pointers: the command queue, the
// program-wide map of records not yet carried out and, for a synchronous sender, the
// sender's own.
struct CmdRecord
{
    QByteArray data; // the payload
    CmdCode cmd = 0;
    int id = 0;          // from the program-wide record counter
    bool result = false; // false until sent and answered
    bool waited = false; // a synchronous sender waits for it: never superseded
    // Carried out or given up; a synchronous sender waits in `waiter` until then.
    bool done = false;
    QEventLoop* waiter = nullptr;
};
