#pragma once

#include "device/SceneFile.h"

#include <QString>

// The scene-file picker's home; for now only the one scene-file reader.
class SceneFileSelctor
{
public:
    // Reads a scene file of the current device object's family: {index as stored, image},
    // or {-1, empty} for anything else. Callers use it only when isUsable() (index 0..9).
    // Reports nothing itself.
    static SceneFile::Contents readSceneFile(const QString& path);
};
