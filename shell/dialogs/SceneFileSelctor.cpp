#include "shell/dialogs/SceneFileSelctor.h"

SceneFile::Contents SceneFileSelctor::readSceneFile(const QString& path)
{
    return SceneFile::read(path, SceneFile::currentPayloadSize());
}
