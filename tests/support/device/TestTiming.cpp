#include "support/device/TestTiming.h"

#include "device/Timing.h"

#include <QEventLoop>
#include <QTimer>

TimingScope::TimingScope(double scale, double limitScale)
    : m_scale(Timing::scale())
    , m_limitScale(Timing::limitScale())
{
    Timing::setScale(scale);
    Timing::setLimitScale(limitScale);
}

TimingScope::~TimingScope()
{
    Timing::setScale(m_scale);
    Timing::setLimitScale(m_limitScale);
}

namespace {

// A coarse timer fires up to 5 % of its interval early or late; the marker's own timer
// is precise and waits that much longer, and a millisecond for the rounding.
void passAfter(int realMs)
{
    QEventLoop loop;
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&marker, &QTimer::timeout, &loop, [&loop] {
        // Posted behind whatever the timers that fired before posted.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    marker.start(realMs + realMs / 20 + 1);
    loop.exec();
}

} // namespace

void passTimers(int nominal) { passAfter(Timing::ms(nominal)); }

void passTimeouts(int nominal) { passAfter(Timing::limit(nominal)); }
