#include "device/QEventWaiter.h"

#include "device/ProgramEnd.h"
#include "device/Timing.h"

#include <QTimer>

QEventWaiter::QEventWaiter(int ms, QObject* parent)
    : QObject(parent)
{
    if (ms < 0 || ProgramEnd::hasBegun())
        return;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    timer.start(Timing::ms(ms));
    m_loop.exec();
    // Only the application's exit ends the pause before its time.
    if (timer.isActive())
        ProgramEnd::begin();
}
