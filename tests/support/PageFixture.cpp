#include "PageFixture.h"

#include "ConfigManger.h"
#include "DSPDevice.h"
#include "DataManager.h"
#include "DevInfo.h"
#include "DevManager.h"
#include "SysManager.h"

#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>

void PageFixture::setUpProgram()
{
    DeviceRig::setUpProgram();
    // Settings of this run only; the folder goes when the program ends.
    static QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    SysManager::hRatio = SysManager::vRatio = SysManager::fontRatio = 1.0;
}

PageFixture::PageFixture(int pid)
    : m_rig(std::make_unique<DeviceRig>(pid))
{
    m_rig->sim.remove(); // no port: every edit stays in the local image
    m_rig->createDevices();
    m_image = device()->imageBytes();
    m_config = ConfigManger::instance(nullptr);
    m_data = new DataManager;
    DSPDevice::setCommandObserver([this](const DSPDevice* dev, CmdCode code, const QByteArray& payload) {
        commands.append({dev == DSPDevice::deviceAt(0) ? 0 : 1, code, payload});
    });
}

PageFixture::~PageFixture()
{
    DSPDevice::setCommandObserver({});
    delete m_data;
    m_rig.reset();
}

void PageFixture::reset()
{
    device()->writeImage(m_image.constData(), m_image.size(), -1);
    commands.clear();
}

void PageFixture::setCounts(int outputs, int inputs, int lowInputs)
{
    DevManager* registry = DevManager::instance();
    DevInfo info = DevInfo::defaults();
    info.version = DevInfo::AcceptedVersion;
    info.outputCount = outputs;
    info.inputCount = inputs;
    info.lowInputCount = lowInputs;
    {
        // Taking the record announces it too; the announcement that counts comes after
        // the counts are taken over.
        const QSignalBlocker quiet(registry);
        registry->setDevInfo(info);
    }
    registry->doDevInfoLoaded();
}

DSPDevice* PageFixture::device() const { return DSPDevice::currentDevice(); }
