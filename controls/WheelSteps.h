#pragma once

#include <QWheelEvent>

namespace WheelSteps {

// Whole notches in a wheel turn of `angleDelta` eighths of a degree, toward zero. The
// truncation is meant: what is left of a notch is dropped, not carried to the next turn,
// so a fine-resolution wheel's part turns (and half a notch of any wheel) step nothing,
// and two and a half notches are two steps.
constexpr int notches(int angleDelta) { return angleDelta / QWheelEvent::DefaultDeltasPerStep; }

} // namespace WheelSteps
