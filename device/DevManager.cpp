/*
 * Answers which model is in use and what it offers, from two sources that m_valid chooses between.
 * Once setDevInfo() or doDevInfoLoaded() has set it, the getters prefer the stored device record;
 * before that they use the chosen model id or a fixed default. Channel counts are capped on the
 * way out by the limits from setRecordLimits(), so the stored values stay as reported. A change of
 * model or record ends in DspDevChanged.
 */
#include "device/DevManager.h"

#include "device/DeviceModels.h"
#include "device/SceneSlots.h"

#include <algorithm>

namespace {

DevManager* s_instance = nullptr;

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
    // A registry built directly with the constructor never becomes s_instance, so its end must not
    // clear the pointer to the shared one.
    if (s_instance == this)
        s_instance = nullptr;
}

void DevManager::setCurrentModelIdSource(std::function<quint32()> source) { m_currentModelId = std::move(source); }

quint32 DevManager::currentModelId() const { return m_currentModelId ? m_currentModelId() : m_modelId; }

void DevManager::setRecordLimits(int maxOutputs, int maxInputs)
{
    // Keeping both limits at zero or above also keeps the later clamps valid: std::clamp is
    // undefined when its upper bound is below its lower one.
    m_maxOutputs = std::clamp(maxOutputs, 0, int(FamilyLayout::MaxOutputs));
    m_maxInputs = std::clamp(maxInputs, 0, int(FamilyLayout::MaxInputSlots));
}

int DevManager::capOutputs(int n) const { return std::clamp(n, 0, m_maxOutputs); }

int DevManager::capInputs(int n) const { return std::clamp(n, 0, m_maxInputs); }

int DevManager::inputCount() const { return capInputs(m_valid ? m_devInfo.inputCount : m_inputCount); }

int DevManager::lowInputCount() const { return capInputs(m_valid ? m_devInfo.lowInputCount : m_lowInputCount); }

int DevManager::maxInputCount() const { return std::max(inputCount(), lowInputCount()); }

int DevManager::outputCount() const { return capOutputs(m_valid ? m_devInfo.outputCount : m_outputCount); }

int DevManager::currentOutputCount() { return s_instance ? s_instance->outputCount() : FamilyLayout::MaxOutputs; }

bool DevManager::hasAux() const
{
    // Compares the count as reported, not the capped lowInputCount(), so a small family limit
    // cannot hide the input.
    if (m_valid)
        return m_devInfo.lowInputCount == DevInfo::AuxLowInputCount;
    return DeviceModels::hasAuxInput(currentModelId());
}

bool DevManager::hasSpdif() const
{
    if (m_valid)
        return m_devInfo.features & DevInfo::FeatureSpdif;
    return DeviceModels::hasSpdifInput(currentModelId());
}

// Until a device reports, DSD counts as present, while OTG, sub-mix and KTV count as absent.
bool DevManager::hasDsd() const { return m_valid ? (m_devInfo.features & DevInfo::FeatureDsd) != 0 : true; }

bool DevManager::hasUsb() const
{
    if (m_valid)
        return m_devInfo.features & DevInfo::FeatureUsb;
    return DeviceModels::hasUsbInput(currentModelId());
}

bool DevManager::hasOtg() const { return m_valid && (m_devInfo.features & DevInfo::FeatureOtg); }

bool DevManager::hasSubMix() const { return m_valid && (m_devInfo.featureWord & DevInfo::FeatureSubMix); }

bool DevManager::hasKtv() const { return m_valid && (m_devInfo.featureWord & DevInfo::FeatureKtv); }

bool DevManager::isCompatibleDevice() const { return m_valid && m_devInfo.isCompatible(); }

int DevManager::sceneCount() const
{
    if (currentModelId() == DeviceModels::SixSceneModel)
        return DeviceModels::SixSceneModelScenes;
    return std::clamp(m_devInfo.sceneCount, 0, SceneSlots::Count);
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
    // For 0x4600A101 the top four bits give 4 for both input kinds. The next shift leaves 0x46,
    // and the mask drops the input digit to give 6 outputs. m_valid is untouched, so these counts
    // show only while no device record has been stored.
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
