#pragma once

#include <QColor>

// The fixed colour of output channel 0..15 (curves, switches, measurement views);
// an invalid colour for any other index.
QColor channelColor(int channel);
