#pragma once

#include <QtGlobal>

// Lets a held key step a control at most once per gate interval (UiClock milliseconds).
class KeyStepGate
{
public:
    static constexpr int DefaultGateMs = 200;

    explicit KeyStepGate(int gateMs = DefaultGateMs)
        : m_gateMs(gateMs)
    {
    }

    // True, and the gate closes for the next interval, when a step may be taken now.
    // A clock that reads earlier than the last step (a test clock set back) opens the
    // gate rather than holding it shut until the clock catches up.
    bool take();

private:
    int m_gateMs;
    qint64 m_lastStepMs = 0;
    bool m_stepTaken = false;
};
