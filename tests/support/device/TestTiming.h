#pragma once

// The tests' hold on the program's intervals (device/Timing), and the waits of the
// "nothing happened" checks: each ends on a marker that proves that whatever was due by
// then has been handled, never after a guessed span.

// Sets Timing's scale and limit scale for as long as it lives, then puts back what was
// there: a test that needs other intervals for one stretch leaves the next test the
// program's own.
class TimingScope
{
public:
    // As Timing::setScale() and Timing::setLimitScale() take them (a limit scale of 0
    // makes time-outs follow `scale`); Timing::limitScale() keeps the current one.
    TimingScope(double scale, double limitScale);
    ~TimingScope();
    TimingScope(const TimingScope&) = delete;
    TimingScope& operator=(const TimingScope&) = delete;

private:
    double m_scale;
    double m_limitScale;
};

// Runs the event loop until a marker timer, armed now with `nominal` scaled as the
// program's timers are (Timing::ms) and the slack a coarse timer may take on top, has
// fired, and a marker event it then posted has been delivered. By then every timer of
// at most that interval that was running at the call has fired, and every event its
// handler posted has been handled.
void passTimers(int nominal);
// The same for a time-out (Timing::limit): a request on the wire at the call has been
// answered or given up.
void passTimeouts(int nominal);
