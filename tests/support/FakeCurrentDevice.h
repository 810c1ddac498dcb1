#pragma once

#include <QString>
#include <QtGlobal>

// Stands in for the current device object behind CurrentDeviceView: installs a source
// that reads these fields, and a model id source on the registry when one exists.
// Removes both again when destroyed.
struct FakeCurrentDevice
{
    FakeCurrentDevice();
    ~FakeCurrentDevice();
    FakeCurrentDevice(const FakeCurrentDevice&) = delete;
    FakeCurrentDevice& operator=(const FakeCurrentDevice&) = delete;

    bool connected = false;
    QString versionText = QStringLiteral("DSP Version: disconnected");
    // 0: the registry's chosen model, as a device object reports without a device.
    quint32 modelId = 0;
    // deviceName(id) answers "<namePrefix><id in hex>" unless a fixed name is set.
    QString namePrefix = QStringLiteral("Model-");
    QString fixedName;
};
