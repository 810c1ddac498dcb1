#pragma once

#include <QtGlobal>

// One millisecond clock for the controls' time gates: the key-step gate of sliders and
// number fields, and the drag bursts of the response view. It is monotonic, so a wall
// clock set backwards never freezes a gate. Tests switch it to manual and step it.
namespace UiClock {

qint64 nowMs();

// Test hooks: while manual, nowMs() returns the value set here and never moves by itself.
void setManual(qint64 nowMs);
void advance(qint64 ms);
void setAutomatic();

} // namespace UiClock
