/*
 * Looks the colour up in a table built once, on the first call.
 */
#include "controls/ChannelColor.h"

QColor channelColor(int channel)
{
    static const QColor colors[16] = {
        {66, 117, 191}, {160, 217, 246}, {0, 155, 76},  {172, 206, 34}, {240, 133, 25}, {245, 177, 147},
        {228, 0, 130},  {213, 153, 97},  {232, 59, 39}, {254, 225, 54}, {98, 189, 234}, {194, 121, 180},
        {100, 100, 20}, {255, 70, 70},   {255, 0, 255}, {150, 100, 60},
    };
    // Must precede the lookup: index 16 would already read past the table.
    if (channel < 0 || channel >= 16)
        return QColor();
    return colors[channel];
}
