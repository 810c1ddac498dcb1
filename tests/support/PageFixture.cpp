#include "support/PageFixture.h"

#include "controls/PageHub.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "support/device/DeviceRig.h"

#include <QSettings>
#include <QtEndian>

PageFixture::PageFixture()
    : m_commands(std::make_shared<QList<Command>>())
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    if (!DevManager::instance())
        DeviceRig::setUpProgram();
    m_rig = std::make_unique<DeviceRig>(0x0103);
    m_rig->sim.remove(); // both device objects stay without a port
    m_rig->createDevices();
    for (int i = 0; i < 2; ++i) {
        m_defaultImages << DSPDevice::deviceAt(i)->imageBytes();
        m_defaultKtv << DSPDevice::deviceAt(i)->ktvBlock();
    }
    std::weak_ptr<QList<Command>> log = m_commands;
    DSPDevice::setCommandObserver([log](const DSPDevice* device, CmdCode cmd, const QByteArray& payload) {
        if (auto commands = log.lock())
            commands->append({device, cmd, payload});
    });
    WindowScale::hRatio = WindowScale::vRatio = WindowScale::fontRatio = 1.0;
    reset();
}

PageFixture::~PageFixture()
{
    DSPDevice::setCommandObserver(nullptr);
    m_facade.reset();
    m_rig.reset();
}

void PageFixture::reset()
{
    m_facade.reset();
    for (int i = 0; i < 2; ++i) {
        DSPDevice* device = DSPDevice::deviceAt(i);
        device->writeImage(m_defaultImages[i].constData(), m_defaultImages[i].size(), -1);
        device->applyKtvBlock(m_defaultKtv[i]);
    }
    m_facade = std::make_unique<DataManager>();
    PageHub::instance()->attach(m_facade.get(), DevManager::instance());
    setModel(0);
    setOutputCount(16);
    clearCommands();
}

DSPDevice* PageFixture::device() const { return DSPDevice::currentDevice(); }

void PageFixture::setOutputCount(int outputs)
{
    const DevInfo defaults = DevInfo::defaults();
    setCounts(outputs, defaults.inputCount, defaults.lowInputCount);
}

void PageFixture::setCounts(int outputs, int inputs, int lowInputs)
{
    DevInfo info = DevInfo::defaults();
    info.outputCount = outputs;
    info.inputCount = inputs;
    info.lowInputCount = lowInputs;
    DevManager::instance()->setDevInfo(info);
}

void PageFixture::load()
{
    const QByteArray image = device()->imageBytes();
    device()->writeImage(image.constData(), image.size(), -1);
}

void PageFixture::linkChannels(const QList<int>& ids, int current)
{
    m_facade->selectChannel(current);
    QList<OutputChannel*> set;
    for (int id : ids)
        set << m_facade->channel(id);
    m_facade->setEQChannels(set);
}

void PageFixture::setModel(quint32 modelId) { DevManager::instance()->setModel(modelId); }

QList<PageFixture::Command> PageFixture::commands(CmdCode code) const
{
    QList<Command> out;
    for (const Command& c : *m_commands)
        if (c.code == code)
            out << c;
    return out;
}

void PageFixture::clearCommands() { m_commands->clear(); }

QByteArray PageFixture::words(std::initializer_list<quint32> values)
{
    QByteArray out;
    for (quint32 v : values) {
        char bytes[4];
        qToLittleEndian<quint32>(v, bytes);
        out.append(bytes, 4);
    }
    return out;
}

qint32 PageFixture::intAt(const QByteArray& payload, int offset)
{
    if (offset < 0 || offset + 4 > payload.size())
        return 0;
    return qFromLittleEndian<qint32>(payload.constData() + offset);
}

float PageFixture::floatAt(const QByteArray& payload, int offset)
{
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    return qFromLittleEndian<float>(payload.constData() + offset);
}

QByteArray PageFixture::bandPayload(int channel, int band, float enable, float freq, float gain, float q, float type)
{
    QByteArray p(48, '\0');
    char* d = p.data();
    qToLittleEndian<qint32>(channel, d);
    qToLittleEndian<qint32>(band, d + 4);
    qToLittleEndian<float>(enable, d + 16);
    qToLittleEndian<float>(freq, d + 20);
    qToLittleEndian<float>(gain, d + 24);
    qToLittleEndian<float>(q, d + 28);
    qToLittleEndian<float>(type, d + 32);
    return p;
}
