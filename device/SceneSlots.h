#pragma once

#include <QtGlobal>

// The device's ten scene slots and the scene mask (bit n = slot n holds a scene).
class SceneSlots
{
public:
    static constexpr int Count = 10;

    static bool isSlot(int scene) { return scene >= 0 && scene < Count; }
    static bool isStored(quint32 mask, int scene) { return isSlot(scene) && (mask >> scene) & 1u; }

    // The slot that takes over when the default scene `deleted` is gone: the nearest
    // stored slot below it, else the nearest above it; -1 when `mask` holds none.
    static int successor(quint32 mask, int deleted);
};
