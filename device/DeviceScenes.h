#pragma once

#include "device/HidTypes.h"

class QString;

class DSPDevice;

// The long operations of one device object on whole parameter images: reading and
// writing a scene's image (in six parts on the chunked 12-output product), saving,
// recalling and deleting device scenes, and the factory reset. Each waits in nested
// event loops (synchronous commands and pauses), so the device object may go away under
// it: every wait is followed by a check before the object is touched again.
class DeviceScenes
{
public:
    // One part of a chunked scene transfer: u32 scene, u32 part, two output records,
    // u32 spare. Six parts carry an image without its trailing word.
    static constexpr int ScenePartSize = 1996;
    static constexpr int ScenePartHead = 8;
    static constexpr int SceneParts = 6;
    static constexpr int RecordsPerPart = 2;

    explicit DeviceScenes(DSPDevice& device);

    // A scene's image into `buf` / from `buf`; scene < 0 is the local image.
    bool readImage(void* buf, int len, int scene);
    bool writeImage(const void* buf, int len, int scene);
    // Op 0 saves, 1 recalls, 2 deletes scene 0..9.
    bool paraOperation(int op, int scene);
    bool factoryReset();
    // Sends the selection {scene} or {scene, part} (u32 each) synchronously; on failure
    // tells the user and returns false.
    bool sendSelection(CmdCode cmd, int scene, int part = -1);
    // While off, a failed read or selection tells the user nothing: a parameter load
    // that will be tried again says so only once it has given up.
    void setFailureNotices(bool on) { m_failureNotices = on; }

private:
    bool isChunked() const;
    int partBytes() const;
    bool readSceneParts(unsigned char* buf, int len, int scene);
    bool writeSceneParts(const unsigned char* buf, int len, int scene);
    void notifyFailure(const QString& text) const;

    DSPDevice& m_device;
    bool m_failureNotices = true;
};
