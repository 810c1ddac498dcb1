#include "Timing.h"

#include <atomic>
#include <cmath>

namespace Timing {

static std::atomic<double> s_scale{1.0};

void setScale(double scale) { s_scale.store(scale > 0 ? scale : 1.0); }

double scale() { return s_scale.load(); }

int ms(int nominal)
{
    if (nominal <= 0)
        return nominal;
    const double scaled = std::lround(nominal * s_scale.load());
    return scaled < 1 ? 1 : int(scaled);
}

} // namespace Timing
