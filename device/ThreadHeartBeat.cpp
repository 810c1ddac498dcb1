/*
 * Emits a timestamp at a scaled interval from a single-shot timer that is armed again after each
 * beat until it is stopped.
 */
#include "device/ThreadHeartBeat.h"

#include "device/Timing.h"

#include <QDateTime>
#include <QTimer>

void ThreadHeartBeat::startTimer()
{
    if (!m_timer) {
        // Created here, the timer lives in the thread that runs this slot.
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &ThreadHeartBeat::onTimeOut);
    }
    m_timer->start(Timing::ms(Timing::HeartbeatInterval));
}

void ThreadHeartBeat::stopTimer()
{
    if (m_timer)
        m_timer->stop();
}

void ThreadHeartBeat::onTimeOut()
{
    emit heartbeat(QDateTime::currentMSecsSinceEpoch());
    m_timer->start(Timing::ms(Timing::HeartbeatInterval));
}
