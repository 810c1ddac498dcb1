/*
 * Makes the current device view, and the model registry if there is one, read this object's
 * fields. The installed lambdas capture `this` and read at call time, so a test may change the
 * fields later, and the destructor must replace them with empty sources.
 */
#include "support/FakeCurrentDevice.h"

#include "device/DevManager.h"
#include "shell/CurrentDeviceView.h"

FakeCurrentDevice::FakeCurrentDevice()
{
    CurrentDeviceView::Source source;
    source.isConnected = [this] { return connected; };
    source.versionText = [this] { return versionText; };
    source.deviceName = [this](quint32 id) {
        // Id 0x1a2b gives "Model-1A2B" by default. The test is for null, so a fixedName set to ""
        // still counts as fixed.
        return fixedName.isNull() ? namePrefix + QString::number(id, 16).toUpper() : fixedName;
    };
    CurrentDeviceView::instance()->setSource(source);
    if (DevManager* registry = DevManager::instance()) {
        registry->setCurrentModelIdSource([this, registry] { return modelId != 0 ? modelId : registry->modelId(); });
    }
}

FakeCurrentDevice::~FakeCurrentDevice()
{
    CurrentDeviceView::instance()->setSource({});
    if (DevManager* registry = DevManager::instance())
        registry->setCurrentModelIdSource({});
}
