/*
 * Arithmetic for linked channel values and the level bar, free of state: callers pass stored
 * values or geometry in and get results back.
 */
#include "pages/output/GainPairRules.h"

#include "device/DataManager.h"

namespace GainPairRules {

namespace {

// The low bound is tested first, so a NaN never slips through as a value in range.
double clamp(double v, double lo, double hi)
{
    if (!(v > lo))
        return lo;
    return v > hi ? hi : v;
}

} // namespace

Pair follow(const Pair& stored, Side side, double value, bool linked)
{
    Pair next = stored;
    // Stored (-10, -20), linked, left set to -7: delta is 3, so right becomes -17.
    const double delta = value - stored[side];
    next[side] = value;
    if (linked)
        next[other(side)] = stored[other(side)] + delta;
    return next;
}

double clampVolume(double dB) { return clamp(dB, VolumeMinDb, VolumeMaxDb); }

double clampDelay(double ms) { return clamp(ms, DataManager::delayMinMs, DataManager::delayMaxMs); }

} // namespace GainPairRules

namespace VolumeLevel {

double scaleFor(int barWidth) { return barWidth > 0 ? barWidth / 100.0 : 0.0; }

bool startsDrag(const QPoint& pos, const QRect& bar, double scale) { return scale > 0.0 && bar.contains(pos); }

double percentAt(int x, const QRect& bar, double scale)
{
    if (!(scale > 0.0))
        return -1.0;
    // A drag past the right end is held at bar.width(), one column beyond QRect's right(), so a
    // full 100 is reachable: 200 / 2.0 for a bar 200 wide.
    int dx = x - bar.left();
    if (dx < 0)
        dx = 0;
    else if (dx > bar.width())
        dx = bar.width();
    return dx / scale;
}

int fillLeft(const QRect& bar, double percent, double scale) { return bar.left() + int(percent * scale); }

} // namespace VolumeLevel
