#pragma once

#include <QEvent>

// Base of the link's posted events. Type 1002 on its own: a device object asks itself
// to run its command queue.
class CustomEvent : public QEvent
{
public:
    enum EventType {
        DspPack = 1000,   // one report for the writer
        HidChange = 1001, // the port the workers use from now on
        RunQueue = 1002
    };

    explicit CustomEvent(int type = RunQueue)
        : QEvent(QEvent::Type(type))
    {
    }
};
