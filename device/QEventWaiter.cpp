#include "device/QEventWaiter.h"

#include "device/Timing.h"

#include <QTimer>

QEventWaiter::QEventWaiter(int ms, QObject* parent)
    : QObject(parent)
{
    if (ms < 0)
        return;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    timer.start(Timing::ms(ms));
    m_loop.exec();
}
