/*
 * Returns a running timer's milliseconds or, while g_manual is set, a number that setManual() and
 * advance() move.
 */
#include "controls/UiClock.h"

#include <QElapsedTimer>

namespace {

bool g_manual = false;
qint64 g_manualNow = 0;

QElapsedTimer& monotonic()
{
    // Started by the first reading, so automatic time begins near 0.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

namespace UiClock {

qint64 nowMs() { return g_manual ? g_manualNow : monotonic().elapsed(); }

void setManual(qint64 now)
{
    g_manual = true;
    g_manualNow = now;
}

void advance(qint64 ms) { g_manualNow += ms; }

void setAutomatic() { g_manual = false; }

} // namespace UiClock
