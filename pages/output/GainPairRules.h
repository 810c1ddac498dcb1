#pragma once

#include <QPoint>
#include <QRect>

// How the two channels of a gain box move together, and how the master level strip turns
// mouse positions into percent. Plain functions, so the rules are checked without widgets.
namespace GainPairRules {

// Field and fader ranges of a channel pair (the delay's are the facade's limits).
constexpr double VolumeMinDb = -40.0;
constexpr double VolumeMaxDb = 0.0;

enum Side { Left = 0, Right = 1 };

struct Pair
{
    double left;
    double right;

    double& operator[](Side side) { return side == Left ? left : right; }
    double operator[](Side side) const { return side == Left ? left : right; }
};

inline Side other(Side side) { return side == Left ? Right : Left; }

// Both values after the user set `side` to `value`: a linked partner moves by the same
// difference from its stored value, an unlinked one keeps its stored value. Nothing is
// clamped here; the caller clamps each side to its field's range before sending.
Pair follow(const Pair& stored, Side side, double value, bool linked);

double clampVolume(double dB);
double clampDelay(double ms);

} // namespace GainPairRules

// The level bar of a master volume box: 100 percent over the bar's width. `scale` is
// pixels per percent; a bar of no width has scale 0 and takes no clicks or drags.
namespace VolumeLevel {

double scaleFor(int barWidth);
// A press at pixel column x starts a drag only inside the bar (edges included).
bool startsDrag(const QPoint& pos, const QRect& bar, double scale);
// Percent for a press or drag at column x: the distance from the bar's left edge, held
// within the bar. -1 when the scale is 0.
double percentAt(int x, const QRect& bar, double scale);
// First column of the dark fill right of the level.
int fillLeft(const QRect& bar, double percent, double scale);

} // namespace VolumeLevel
