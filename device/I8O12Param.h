#pragma once

#include "device/DSPDevice.h"

// Device 0: the 12-output family, product id 0x0101 (whole live block in one read) or
// 0x0102 (status block read, then the default scene in six parts; scene images always
// travel in parts).
class I8O12Param : public DSPDevice
{
    Q_OBJECT

public:
    explicit I8O12Param(QObject* parent = nullptr);

public slots:
    // Reads the device's default scene into the live image; dspParamLoaded() on success.
    void reloadScene();

protected:
    void doLoadDspConfigs() override;
    void onDataPacket(CmdCode cmd, const UCharBuffer& data) override;

private:
    bool m_reloading = false;
};
