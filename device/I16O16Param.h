#pragma once

#include "device/DSPDevice.h"

// Device 1: the 16-output family (product id 0x0103).
class I16O16Param : public DSPDevice
{
    Q_OBJECT

public:
    explicit I16O16Param(QObject* parent = nullptr);

protected:
    void doLoadDspConfigs() override;
};
