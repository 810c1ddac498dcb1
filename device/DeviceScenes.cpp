/*
 * Moves whole parameter images between a buffer and either the local copy or a device scene, and
 * runs the scene commands and the factory reset. A device transfer first sends a selection, then
 * pauses, then moves the data, because the bulk command itself is not given the scene number. The
 * chunked product repeats these three steps for each part. The local bookkeeping of stored,
 * default and loaded scenes changes only after the device command or transfer has succeeded.
 */
#include "device/DeviceScenes.h"

#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/FamilyLayout.h"
#include "device/QEventWaiter.h"
#include "device/SceneSlots.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QPointer>
#include <QtEndian>

#include <cstring>

DeviceScenes::DeviceScenes(DSPDevice& device)
    : m_device(device)
{
}

bool DeviceScenes::isChunked() const
{
    return m_device.m_session.hasPort() && m_device.portPid() == FamilyLayout::PidI8O12Chunked;
}

// The part layout leaves 1996 - 8 - 4 = 1984 bytes for two records, so a record of 992 bytes fills
// it exactly. Head and records together must stay within ScenePartSize, or the copies below would
// run past the part buffer.
int DeviceScenes::partBytes() const { return RecordsPerPart * m_device.layout().recordSize; }

// ---------------------------------------------------------------------------
// Whole images

bool DeviceScenes::readImage(void* buf, int len, int scene)
{
    DSPDevice& d = m_device;
    const QByteArray image = d.m_params.imageBytes();
    // A negative length becomes 0 and one beyond the image becomes the image size; bytes of the
    // buffer past that point are left as they were.
    const int n = qBound(0, len, image.size());
    if (!d.m_session.hasPort() || scene < 0) {
        if (buf)
            std::memcpy(buf, image.constData(), size_t(n));
        // Without a port the buffer still receives the local image, but the result is false, so
        // false does not mean that the buffer is unchanged.
        return d.m_session.hasPort();
    }
    if (isChunked())
        return readSceneParts(static_cast<unsigned char*>(buf), len, scene);
    if (!buf || len < 0)
        return false;
    if (!sendSelection(Cmd::CmdSelectScene, scene))
        return false;
    QEventWaiter{Timing::SceneSelectReadPause};
    if (!d.m_transfer || !d.m_transfer->read(Cmd::CmdReadSceneImage, len, buf, true, Timing::CmdTimeout)) {
        UserNotifier::current()->showNotice(DSPDevice::tr("Read data failed !"));
        return false;
    }
    return true;
}

bool DeviceScenes::writeImage(const void* buf, int len, int scene)
{
    DSPDevice& d = m_device;
    if (scene < 0) {
        // A buffer of any other size is not an image of this family.
        if (!buf || len != d.imageSize() || !d.m_params.replaceImage(buf, d.imageSize()))
            return false;
        emit d.dspParamLoaded();
        return true;
    }
    if (isChunked())
        return writeSceneParts(static_cast<const unsigned char*>(buf), len, scene);
    if (!d.m_session.hasPort() || !buf || len < 0)
        return false;
    if (!sendSelection(Cmd::CmdSelectScene, scene))
        return false;
    QEventWaiter{Timing::SceneSelectWritePause};
    if (!d.writeBulk(Cmd::CmdWriteSceneImage, buf, len, Timing::CmdTimeout)) {
        UserNotifier::current()->showNotice(DSPDevice::tr("Write data failed !"));
        return false;
    }
    // Only a completed write marks the scene; a failed selection or transfer leaves the mask as it
    // was.
    d.m_params.markSceneStored(scene);
    return true;
}

bool DeviceScenes::sendSelection(CmdCode cmd, int scene, int part)
{
    unsigned char sel[8];
    qToLittleEndian<quint32>(quint32(scene), sel);
    qToLittleEndian<quint32>(quint32(part), sel + 4);
    // Scene 3, part 2 goes out as 03 00 00 00 02 00 00 00. With the default part of -1 only the
    // first four bytes are sent, so the converted -1 never reaches the device.
    if (m_device.sendCmdSync(cmd, sel, part < 0 ? 4 : 8))
        return true;
    notifyFailure(DSPDevice::tr("Send request failed !"));
    return false;
}

void DeviceScenes::notifyFailure(const QString& text) const
{
    if (m_failureNotices)
        UserNotifier::current()->showNotice(text);
}

bool DeviceScenes::readSceneParts(unsigned char* buf, int len, int scene)
{
    DSPDevice& d = m_device;
    const int bytes = partBytes();
    // The parts fill all but the image's trailing word; the snapshot takes the whole image.
    if (!buf || len < d.imageSize()) {
        d.m_chunkProgress = 0;
        return false;
    }
    QByteArray part(ScenePartSize, 0);
    for (int p = 0; p < SceneParts; ++p) {
        if (!sendSelection(Cmd::CmdSelectScenePartRead, scene, p)) {
            d.m_chunkProgress = 0;
            return false;
        }
        QEventWaiter{Timing::ScenePartReadPause};
        // One buffer serves all parts, so the previous part's bytes are wiped before each read.
        part.fill(0);
        // A part other than the one asked for is as unusable as none; either way the
        // notice replaces the part's progress, which would otherwise stay on screen.
        if (!d.transfer()
            || !d.transfer()->read(Cmd::CmdReadScenePart, ScenePartSize, part.data(), true, Timing::CmdTimeout)
            || qFromLittleEndian<quint32>(part.constData() + 4) != quint32(p)) {
            notifyFailure(DSPDevice::tr("Read data failed !"));
            d.m_chunkProgress = 0;
            return false;
        }
        // With 1984 bytes a part, part 3 lands at offset 5952. A failure at a later part leaves
        // the earlier ones already written to the caller's buffer.
        std::memcpy(buf + p * bytes, part.constData() + ScenePartHead, size_t(bytes));
    }
    // Reached only when all six parts arrived, so a broken read never touches the local
    // parameters. The image's trailing word comes from whatever the caller's buffer held, since no
    // part carries it.
    d.m_params.takeSnapshot(buf, d.imageSize());
    return true;
}

bool DeviceScenes::writeSceneParts(const unsigned char* buf, int len, int scene)
{
    DSPDevice& d = m_device;
    const int bytes = partBytes();
    // Writing needs the exact image size, where reading also accepts a larger buffer.
    if (!buf || len != d.imageSize()) {
        d.m_chunkProgress = 0;
        return false;
    }
    QByteArray part(ScenePartSize, 0);
    for (int p = 0; p < SceneParts; ++p) {
        if (!sendSelection(Cmd::CmdSelectScenePartWrite, scene, p)) {
            d.m_chunkProgress = 0;
            return false;
        }
        // Zeroing also gives the spare word after the records a fixed value.
        part.fill(0);
        qToLittleEndian<quint32>(quint32(scene), part.data());
        qToLittleEndian<quint32>(quint32(p), part.data() + 4);
        std::memcpy(part.data() + ScenePartHead, buf + p * bytes, size_t(bytes));
        QEventWaiter{Timing::ScenePartWritePause};
        if (!d.writeBulk(Cmd::CmdWriteScenePart, part.constData(), ScenePartSize, Timing::CmdTimeout)) {
            UserNotifier::current()->showNotice(DSPDevice::tr("Write data failed !"));
            d.m_chunkProgress = 0;
            return false;
        }
    }
    d.m_params.takeSnapshot(buf, len);
    d.m_params.markSceneStored(scene);
    return true;
}

// ---------------------------------------------------------------------------
// Device scenes and factory reset

bool DeviceScenes::paraOperation(int op, int scene)
{
    // Indexed by op, so the order must stay save, recall, delete; the range check below comes
    // before the lookup.
    static const CmdCode codes[] = {Cmd::CmdSaveScene, Cmd::CmdLoadScene, Cmd::CmdDeleteScene};
    if (!SceneSlots::isSlot(scene) || op < 0 || op > 2)
        return false;
    DSPDevice& d = m_device;
    quint32 payload = qToLittleEndian(quint32(scene));
    // Each wait may end with the device object (and this, its part) deleted.
    QPointer<DSPDevice> self(&d);
    // The pointer is tested after the command because the wait happens inside it. From here on d
    // may be used only while self is set.
    if (!d.sendCmdSync(codes[op], &payload, sizeof payload) || !self)
        return false;
    if (op == 0)
        d.m_params.markSceneStored(scene);
    // Saving and recalling both leave this scene as the default and the loaded one.
    if (op != 2) {
        d.m_params.setDefaultSceneLocal(scene);
        d.m_loadedScene = scene;
        return true;
    }
    // Taken before the bookkeeping changes, since only the loss of the default scene calls for a
    // replacement.
    const bool wasDefault = d.m_params.defaultScene() == scene;
    d.m_params.clearSceneStored(scene);
    if (d.m_loadedScene == scene)
        d.m_loadedScene = -1;
    if (!wasDefault)
        return true;
    const int next = SceneSlots::successor(d.m_params.sceneMask(), scene);
    // With no scene left to take over there is nothing more to do, and the deletion itself has
    // succeeded. The later exits return true for the same reason, even if the follow-up recall
    // fails.
    if (next < 0)
        return true;
    QEventWaiter{Timing::SceneStepPause};
    if (!self)
        return true;
    d.setDefaultScene(next);
    QEventWaiter{Timing::SceneStepPause};
    // The recursion ends after one level, because op 1 returns before the deletion branch. If
    // scene 4 is the successor, it becomes the default, is recalled, and its parameters are then
    // loaded through the session timer.
    if (self && paraOperation(1, next) && self)
        d.m_session.scheduleLoad(Timing::SceneReloadDelay);
    return true;
}

bool DeviceScenes::factoryReset()
{
    DSPDevice& d = m_device;
    UserNotifier* user = UserNotifier::current();
    if (user->ask(DSPDevice::tr("The device will be restored to the factory settings and all configurations will be "
                                "erased. Do you want to continue?"))
        != UserNotifier::Ok)
        return false;
    // Each wait may end with the device object (and this, its part) deleted.
    QPointer<DSPDevice> self(&d);
    if (!d.sendCmdSync(Cmd::CmdFactoryReset, nullptr, 0)) {
        UserNotifier::current()->showNotice(DSPDevice::tr("Factory reset failed !"));
        return false;
    }
    if (!self)
        return false;
    UserNotifier::current()->showNotice(DSPDevice::tr("Factory reseting, please wait ..."), QString(), false, 0);
    // The wait is a fixed time chosen by family, not an answer from the device: the success notice
    // means that the command was confirmed and this time has passed.
    QEventWaiter{d.familyIndex() == 1 ? Timing::FactoryResetWait16 : Timing::FactoryResetWait12};
    if (!self)
        return false;
    UserNotifier::current()->showNotice(DSPDevice::tr("Factory reset success !"));
    QEventWaiter{Timing::FactoryResetNotice};
    if (!self)
        return false;
    // The parameters held here date from before the reset, so they are loaded again from the
    // device.
    d.loadDspConfigs();
    return true;
}
