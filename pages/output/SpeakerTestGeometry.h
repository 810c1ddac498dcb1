#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

// Where the speaker test views put things, as pure functions of the widget size and the
// window ratios: the test box's grid, its gain pad and the marker of each output, and
// the four slots of a result card.
namespace SpeakerTestGeometry {

constexpr int Rows = 6;
constexpr int Columns = 22;
// The distance that reaches the outer margin on either side of the pad.
constexpr double RulerMetres = 10.0;
// Distances come from the device unchecked. Beyond this a marker is far outside the box
// anyway; clamping here keeps every pixel position a finite, small int.
constexpr double MaxPlacedMetres = 100.0;

struct BoxLayout
{
    QRect inner; // inside the margins
    QRect pad;   // the gain pad: the box's full height, centred
    int rowHeight = 0;
    int columnWidth = 0;
    int markerSize = 0; // markers are square
    // The free width on each side of the pad over RulerMetres (the sides differ by a
    // pixel when the pad cannot sit exactly in the middle).
    double leftPixelsPerMetre = 0.0;
    double rightPixelsPerMetre = 0.0;
};

BoxLayout boxLayout(const QSize& size, double hRatio, double vRatio);

// The distance a marker is placed at: NaN and negative distances at 0 m, huge ones at
// MaxPlacedMetres; any other distance as it is.
double placedMetres(double metres);

// Odd outputs right of the pad, even ones left of it, one row per pair of outputs (so
// outputs 12..15 fall below the grid's six rows).
QRect markerRect(const BoxLayout& layout, int channel, double metres);

// The shading of a marker's row on its side of the pad, and the bar from the pad's centre
// to the marker's outer edge.
QRect rowBand(const BoxLayout& layout, int channel);
QRect markerBar(const BoxLayout& layout, const QRect& marker, int channel);

// The grid: Rows + 1 horizontal lines (their y) and Columns + 1 vertical lines (their x).
QVector<int> rowLines(const BoxLayout& layout);
QVector<int> columnLines(const BoxLayout& layout);

// A result card's children, in one row: the channel button and number, the delay button
// and its unit, the distance button and its unit, the polarity button. Cards on the left
// (`left`) run in that order from the left; cards on the right run mirrored, so that the
// channel sits at the outer edge of the panel on both sides.
struct CardSlots
{
    QRect channelButton;
    QRect number;
    QRect delayButton;
    QRect delayUnit;
    QRect distanceButton;
    QRect distanceUnit;
    QRect polarity;
};

CardSlots cardSlots(const QSize& size, bool left, double hRatio, double vRatio);

} // namespace SpeakerTestGeometry
