#include "shell/dialogs/SceneFileSelctor.h"

#include "device/DataManager.h"

SceneFile::Contents SceneFileSelctor::readSceneFile(const QString& path)
{
    return SceneFile::read(path, DataManager::instance() ? DataManager::instance()->imageSize() : 0);
}
