/*
 * Keeps two atomic factors and multiplies nominal intervals by them, so one thread may set a
 * factor while others read it.
 */
#include "device/Timing.h"

#include <atomic>
#include <cmath>

namespace Timing {

static std::atomic<double> s_scale{1.0};
static std::atomic<double> s_limitScale{0.0}; // 0: follows s_scale

void setScale(double scale) { s_scale.store(scale > 0 ? scale : 1.0); }

double scale() { return s_scale.load(); }

static int scaled(int nominal, double scale)
{
    if (nominal <= 0)
        return nominal;
    // Rounding may give 0, which is raised to 1: a nominal 4 at scale 0.1 returns 1.
    const double value = std::lround(nominal * scale);
    return value < 1 ? 1 : int(value);
}

int ms(int nominal) { return scaled(nominal, s_scale.load()); }

void setLimitScale(double scale) { s_limitScale.store(scale > 0 ? scale : 0.0); }

double limitScale() { return s_limitScale.load(); }

int limit(int nominal)
{
    const double own = s_limitScale.load();
    return own > 0 ? scaled(nominal, own) : ms(nominal);
}

} // namespace Timing
