#pragma once

#include <QString>

class EqChannelCurve;
class OutputChannel;

// A response-view curve held against its channel's values designed afresh with the plain
// design functions: nothing the view caches takes part.
namespace FreshCurve {

// One band's response at F Hz from the channel's current values.
double bandDb(const OutputChannel* channel, int band, float F);

// Empty when every point of `curve` is the sum of its channel's sounding bands at that
// column (to within the rounding of the sum), else the first column that is not.
QString mismatch(const EqChannelCurve& curve, const OutputChannel* channel);

} // namespace FreshCurve
