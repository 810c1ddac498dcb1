#pragma once

#include <QEventLoop>
#include <QObject>

// A pause of `ms` milliseconds (nominal, scaled by Timing) in a local event loop: the
// constructor itself waits while events, timers and input keep running. A negative
// time returns at once, 0 after one pass of the event loop. Everything a nested loop
// can reach may run during the pause, so callers must expect the world to change.
// Once the program's end has begun (ProgramEnd) no pause starts, and one under way
// ends with the application's event loop.
class QEventWaiter : public QObject
{
    Q_OBJECT

public:
    explicit QEventWaiter(int ms, QObject* parent = nullptr);

private:
    QEventLoop m_loop;
};
