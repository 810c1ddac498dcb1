/*
 * Picks the stored slot nearest a deleted one by scanning the mask downwards, then upwards.
 */
#include "device/SceneSlots.h"

int SceneSlots::successor(quint32 mask, int deleted)
{
    for (int s = qMin(deleted, Count) - 1; s >= 0; --s)
        if (isStored(mask, s))
            return s;
    for (int s = qMax(deleted, -1) + 1; s < Count; ++s)
        if (isStored(mask, s))
            return s;
    return -1;
}
