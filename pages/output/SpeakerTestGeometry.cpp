/*
 * Turns a widget size and the window ratios into pixel rectangles, keeping no state between calls.
 * For the test box, boxLayout() has to run first: the marker, band and line functions work from
 * its result, and markerBar() also needs the rectangle from markerRect(). cardSlots() stands apart
 * and divides up one result card.
 */
#include "pages/output/SpeakerTestGeometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace SpeakerTestGeometry {

namespace {

int scaled(double design, double ratio) { return int(design * ratio); }

// A rectangle of `height` centred vertically in the band top..top+span.
QRect centred(int x, int width, int top, int span, int height)
{
    // A height larger than the band is cut to it; otherwise the offset below would be negative and
    // the rectangle would start above the band.
    height = std::min(height, span);
    return QRect(x, top + (span - height) / 2, width, height);
}

} // namespace

BoxLayout boxLayout(const QSize& size, double hRatio, double vRatio)
{
    BoxLayout l;
    const int mx = scaled(10, hRatio);
    const int my = scaled(10, vRatio);
    l.inner = QRect(mx, my, std::max(0, size.width() - 2 * mx), std::max(0, size.height() - 2 * my));
    const int padWidth = scaled(58, hRatio);
    l.pad = QRect((size.width() - padWidth) / 2, 0, padWidth, size.height());
    // At ratios of 1, a 400 x 200 box has a 380 x 180 inner area and its pad at x = 171, so rows
    // are 181 / 6 = 30 high, columns 381 / 22 = 17 wide, and each side gets 161 / 10 = 16.1 pixels
    // per metre.
    l.rowHeight = (l.inner.height() + 1) / Rows;
    l.columnWidth = (l.inner.width() + 1) / Columns;
    l.markerSize = scaled(16, vRatio);
    l.leftPixelsPerMetre = std::max(0, l.pad.left() - l.inner.left()) / RulerMetres;
    l.rightPixelsPerMetre = std::max(0, l.inner.right() + 1 - (l.pad.left() + l.pad.width())) / RulerMetres;
    return l;
}

double placedMetres(double metres)
{
    if (!(metres > 0.0)) // NaN too
        return 0.0;
    return std::min(metres, MaxPlacedMetres);
}

QRect markerRect(const BoxLayout& l, int channel, double metres)
{
    const bool right = channel % 2;
    const double scale = right ? l.rightPixelsPerMetre : l.leftPixelsPerMetre;
    // At 0 m a marker touches the pad's edge. In a 400 x 200 box at ratios of 1, channel 3 at 2.5
    // m gets lround(40.25) = 40 and x = 229 + 40 = 269; on the left the marker's own width comes
    // off too, since x is its left edge.
    const int offset = int(std::lround(scale * placedMetres(metres)));
    const int s = l.markerSize;
    const int x = right ? l.pad.left() + l.pad.width() + offset : l.pad.left() - offset - s;
    const int y = l.inner.top() + l.rowHeight * (channel / 2) + (l.rowHeight - s) / 2 + 1;
    return QRect(x, y, s, s);
}

QRect rowBand(const BoxLayout& l, int channel)
{
    const int top = l.inner.top() + l.rowHeight * (channel / 2);
    const int padEnd = l.pad.left() + l.pad.width();
    if (channel % 2)
        return QRect(padEnd, top, std::max(0, l.inner.right() + 1 - padEnd), l.rowHeight);
    return QRect(l.inner.left(), top, std::max(0, l.pad.left() - l.inner.left()), l.rowHeight);
}

QRect markerBar(const BoxLayout& l, const QRect& marker, int channel)
{
    const int centre = l.pad.left() + l.pad.width() / 2;
    // QRect includes both corner points, so ending the left bar at centre - 1 keeps it from
    // sharing a pixel column with a right bar.
    if (channel % 2)
        return QRect(QPoint(centre, marker.top()), QPoint(marker.right(), marker.bottom()));
    return QRect(QPoint(marker.left(), marker.top()), QPoint(centre - 1, marker.bottom()));
}

QVector<int> rowLines(const BoxLayout& l)
{
    QVector<int> ys;
    for (int i = 0; i <= Rows; ++i)
        ys << l.inner.top() + i * l.rowHeight;
    return ys;
}

QVector<int> columnLines(const BoxLayout& l)
{
    QVector<int> xs;
    for (int i = 0; i <= Columns; ++i)
        xs << l.inner.left() + i * l.columnWidth;
    return xs;
}

CardSlots cardSlots(const QSize& size, bool left, double hRatio, double vRatio)
{
    const int mx = scaled(6, hRatio);
    const int my = scaled(3, vRatio);
    const int gap = scaled(5, hRatio);
    const int top = my;
    const int span = std::max(0, size.height() - 2 * my);
    const int channelWidth = scaled(48, hRatio);
    const int delayWidth = scaled(66, hRatio);
    const int polarityWidth = scaled(24, hRatio);
    const int distanceWidth = std::max(0, size.width() - 2 * mx - channelWidth - delayWidth - polarityWidth - 3 * gap);
    const int buttonWidth = scaled(42, hRatio);
    const int buttonHeight = scaled(20, vRatio);

    // Slot x positions, from the left edge in the card's order.
    const int widths[4] = {channelWidth, delayWidth, distanceWidth, polarityWidth};
    int x[4];
    int at = mx;
    for (int k = 0; k < 4; ++k) {
        // Cards on the right are filled from polarity back to channel. In a card 300 wide at a
        // ratio of 1 the distance slot takes the remaining 135, so channel, delay, distance and
        // polarity start at 6, 59, 130, 270 on the left and at 246, 175, 35, 6 on the right.
        const int slot = left ? k : 3 - k;
        x[slot] = at;
        at += widths[slot] + gap;
    }

    CardSlots c;
    c.channelButton = centred(x[0], scaled(23, hRatio), top, span, scaled(13, vRatio));
    c.number = QRect(c.channelButton.right() + 1, top, channelWidth - c.channelButton.width(), span);
    c.delayButton = centred(x[1], buttonWidth, top, span, buttonHeight);
    c.delayUnit = QRect(c.delayButton.right() + 1, top, std::max(0, delayWidth - buttonWidth), span);
    c.distanceButton = centred(x[2], std::min(buttonWidth, distanceWidth), top, span, buttonHeight);
    c.distanceUnit = QRect(c.distanceButton.right() + 1, top, std::max(0, distanceWidth - buttonWidth), span);
    c.polarity = centred(x[3], polarityWidth, top, span, buttonHeight);
    return c;
}

} // namespace SpeakerTestGeometry
