#pragma once

#include "device/DevInfo.h"
#include "support/PageFixture.h"

#include <QString>
#include <QStringList>

// What the tests of the input source widgets share: devices by their input sources and
// the input commands' payloads.
namespace InputSourceTesting {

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

// CmdSetInputEnable: i32 output, i32 mask, three zero words, i32 source.
inline QByteArray enablePayload(int output, quint32 mask, int source)
{
    return PageFixture::words({quint32(output), mask, 0, 0, 0, quint32(source)});
}

// CmdSetInputVolume: i32 output, 0, i32 input (a stereo source's side), f32 dB, 0, i32 source.
inline QByteArray volumePayload(int output, int input, quint32 dB, int source)
{
    return PageFixture::words({quint32(output), 0, quint32(input), dB, 0, quint32(source)});
}

// "1 3 5" for rows {1, 3, 5}.
inline QString rowList(const QList<int>& rows)
{
    QStringList out;
    for (int r : rows)
        out << QString::number(r);
    return out.join(QLatin1Char(' '));
}

} // namespace InputSourceTesting
