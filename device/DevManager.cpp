#include "DevManager.h"

#include <algorithm>
#include <initializer_list>

namespace {

DevManager* s_instance = nullptr;

bool isOneOf(quint32 id, std::initializer_list<quint32> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

DevManager* DevManager::createInstance()
{
    if (!s_instance)
        s_instance = new DevManager;
    return s_instance;
}

DevManager* DevManager::instance() { return s_instance; }

DevManager::DevManager() = default;

DevManager::~DevManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void DevManager::setCurrentModelIdSource(std::function<quint32()> source)
{
    m_currentModelId = std::move(source);
}

quint32 DevManager::currentModelId() const
{
    return m_currentModelId ? m_currentModelId() : m_modelId;
}

void DevManager::setRecordLimits(int maxOutputs, int maxInputs)
{
    m_maxOutputs = std::clamp(maxOutputs, 0, int(MaxOutputRecords));
    m_maxInputs = std::clamp(maxInputs, 0, int(MaxInputSlots));
}

int DevManager::capOutputs(int n) const { return std::clamp(n, 0, m_maxOutputs); }

int DevManager::capInputs(int n) const { return std::clamp(n, 0, m_maxInputs); }

int DevManager::inputCount() const
{
    return capInputs(m_valid ? m_devInfo.inputCount : m_inputCount);
}

int DevManager::lowInputCount() const
{
    return capInputs(m_valid ? m_devInfo.lowInputCount : m_lowInputCount);
}

int DevManager::maxInputCount() const { return std::max(inputCount(), lowInputCount()); }

int DevManager::outputCount() const
{
    return capOutputs(m_valid ? m_devInfo.outputCount : m_outputCount);
}

bool DevManager::hasAux() const
{
    if (m_valid)
        return m_devInfo.lowInputCount == DevInfo::AuxLowInputCount;
    return isOneOf(currentModelId(), {0x22EDA101, 0x4600A101, 0x6A00A101, 0x4800A101, 0x4800A102});
}

bool DevManager::hasSpdif() const
{
    if (m_valid)
        return m_devInfo.features & DevInfo::FeatureSpdif;
    // Model id 0 (nothing chosen yet) counts as a model with SPDIF.
    return isOneOf(currentModelId(), {0x6800A102, 0x6800A104, 0x6800A105, 0x8C00A101, 0x8C00A102,
                                      0x68EDA103, 0x8CEDA101, 0x8CEDA102, 0x6800A103, 0x6A00A101, 0});
}

bool DevManager::hasDsd() const { return m_valid ? (m_devInfo.features & DevInfo::FeatureDsd) != 0 : true; }

bool DevManager::hasUsb() const
{
    if (m_valid)
        return m_devInfo.features & DevInfo::FeatureUsb;
    return currentModelId() == 0x4800A102;
}

bool DevManager::hasOtg() const { return m_valid && (m_devInfo.features & DevInfo::FeatureOtg); }

bool DevManager::hasSubMix() const { return m_valid && (m_devInfo.featureWord & DevInfo::FeatureSubMix); }

bool DevManager::hasKtv() const { return m_valid && (m_devInfo.featureWord & DevInfo::FeatureKtv); }

bool DevManager::isCompatibleDevice() const { return m_valid && m_devInfo.isCompatible(); }

int DevManager::sceneCount() const
{
    // This model reports more scenes than it keeps.
    if (currentModelId() == 0x4600A101)
        return 6;
    return std::clamp(m_devInfo.sceneCount, 0, int(MaxScenes));
}

QString DevManager::versionText() const
{
    if (!m_valid)
        return QStringLiteral("V1.0.0");
    return QStringLiteral("V%1.%2.%3")
        .arg(m_devInfo.firmwareMajor)
        .arg(m_devInfo.firmwareMinor)
        .arg(m_devInfo.firmwarePatch);
}

void DevManager::setModel(quint32 id)
{
    m_modelId = id;
    m_inputCount = m_lowInputCount = int(id >> 28);
    m_outputCount = int((id >> 24) & 15);
    emit DspDevChanged();
}

void DevManager::setDevInfo(const DevInfo& info)
{
    m_valid = true;
    m_devInfo = info;
    emit DspDevChanged();
}

void DevManager::doDevInfoLoaded()
{
    // The current device has just handed its record over through setDevInfo(), so the
    // copy held here is the current device's record.
    m_outputCount = m_devInfo.outputCount;
    m_inputCount = m_devInfo.inputCount;
    m_lowInputCount = m_devInfo.lowInputCount;
    m_valid = true;
    emit DspDevChanged();
}
