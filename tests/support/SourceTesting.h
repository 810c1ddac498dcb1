#pragma once

#include "device/DevInfo.h"

#include <QString>
#include <QTranslator>

// What the tests of the input source widgets share: devices by their input sources, and a
// translation that shows which texts went through it.
namespace SourceTesting {

constexpr quint8 AllSources = DevInfo::FeatureSpdif | DevInfo::FeatureDsd | DevInfo::FeatureUsb | DevInfo::FeatureOtg;

// The device information of a 16-output device with the SPDIF/DSD/USB/OTG bits `features`
// and `lowInputs` low-level inputs (2: the low-level source is an AUX input).
inline DevInfo devInfo(quint8 features, int lowInputs)
{
    DevInfo info = DevInfo::defaults();
    info.outputCount = 16;
    info.features = features;
    info.lowInputCount = lowInputs;
    return info;
}

// Puts `prefix` before every text of one context and leaves the others alone.
class PrefixTranslator : public QTranslator
{
public:
    PrefixTranslator(const char* context, const QString& prefix) : m_context(context), m_prefix(prefix) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return qstrcmp(context, m_context) == 0 ? m_prefix + QString::fromUtf8(source) : QString();
    }

private:
    const char* m_context;
    QString m_prefix;
};

} // namespace SourceTesting
