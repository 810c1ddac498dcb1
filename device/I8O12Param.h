#pragma once

#include "device/DSPDevice.h"

// Device 0: the 12-output family, product id 0x0101 (whole live block in one read) or
// 0x0102 (status block read, then the default scene in six parts; scene images always
// travel in parts).
class I8O12Param : public DSPDevice
{
    Q_OBJECT

public:
    // One part of a chunked scene transfer: u32 scene, u32 part, two output records,
    // u32 spare. Six parts carry an image without its trailing word.
    static constexpr int ScenePartSize = 1996;
    static constexpr int ScenePartHead = 8;
    static constexpr int SceneParts = 6;
    static constexpr int RecordsPerPart = 2;

    explicit I8O12Param(QObject* parent = nullptr);

    bool readImage(void* buf, int len, int scene) override;
    bool writeImage(const void* buf, int len, int scene) override;

public slots:
    // Reads the device's default scene into the live image; dspParamLoaded() on success.
    void reloadScene();

protected:
    void doLoadDspConfigs() override;
    void onDataPacket(CmdCode cmd, const UCharBuffer& data) override;

private:
    bool readSceneParts(unsigned char* buf, int len, int scene);
    bool writeSceneParts(const unsigned char* buf, int len, int scene);
    int partBytes() const { return RecordsPerPart * layout().recordSize; }

    bool m_reloading = false;
};
