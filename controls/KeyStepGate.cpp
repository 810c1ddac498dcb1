/*
 * Measures each interval from the last granted step, so refused calls never prolong the wait.
 */
#include "controls/KeyStepGate.h"

#include "controls/UiClock.h"

bool KeyStepGate::take()
{
    const qint64 now = UiClock::nowMs();
    if (m_stepTaken && now >= m_lastStepMs && now - m_lastStepMs < m_gateMs)
        return false;
    m_stepTaken = true;
    m_lastStepMs = now;
    return true;
}
