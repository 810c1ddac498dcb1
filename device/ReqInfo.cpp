#include "device/ReqInfo.h"

#include <QTimer>

#include <atomic>

static std::atomic<int> s_live{0};
static quint64 s_serials = 0; // GUI thread only

ReqInfo::ReqInfo(int timeoutMs)
    : timer(new QTimer(this))
    , timeout(timeoutMs)
    , serial(++s_serials)
{
    ++s_live;
    timer->setSingleShot(true);
    // Short waits last a few milliseconds; a coarse timer could add a fifth to each.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &ReqInfo::reload);
}

ReqInfo::~ReqInfo() { --s_live; }

int ReqInfo::liveCount() { return s_live.load(); }
