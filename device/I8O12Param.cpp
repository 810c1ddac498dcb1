#include "device/I8O12Param.h"

#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/HidWatcher.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstring>

I8O12Param::I8O12Param(QObject* parent) : DSPDevice(FamilyLayout::i8o12(), parent)
{
    if (HidWatcher* watcher = HidWatcher::instance()) {
        connect(watcher, &HidWatcher::i8o12DevConnected, this, &DSPDevice::connectDevice, Qt::QueuedConnection);
        connect(watcher, &HidWatcher::i8o12DevRemoved, this, &DSPDevice::closeDevice, Qt::QueuedConnection);
    }
    initDevice();
}

void I8O12Param::doLoadDspConfigs()
{
    switch (portPid()) {
    case FamilyLayout::PidI8O12:
        startLoad(Cmd::CmdReadParams, layout().liveSize, Timing::LoadTimeout12);
        break;
    case FamilyLayout::PidI8O12Chunked:
        startLoad(Cmd::CmdStatus, layout().statusSize, Timing::LoadTimeout12);
        break;
    default:
        break;
    }
}

void I8O12Param::onDataPacket(CmdCode cmd, const UCharBuffer& data)
{
    if (cmd != Cmd::CmdStatus) {
        DSPDevice::onDataPacket(cmd, data);
        return;
    }
    if (!m_params.replaceStatusBlock(data.data(), int(data.size())))
        return;
    // The default status block carries the family's model id (0): a device that
    // reports one of its own holds its parameters in its default scene. One without
    // has nothing more to read, and its load ends here.
    if (m_params.statusModelId() == m_params.defaultModelId()) {
        loadEnded(true);
        return;
    }
    setRememberedScene(m_params.defaultScene());
    // This runs inside the engine's announcement of the finished read; the reload
    // waits in nested loops, during which the device may go or identify again, so it
    // starts from the event loop instead.
    QTimer::singleShot(0, this, &I8O12Param::reloadScene);
}

// Reads into a copy, so that a failed or interrupted read leaves the live image as
// it was instead of partly replaced. The copy starts as the live image: the trailing
// word, which no part carries, keeps its content.
void I8O12Param::reloadScene()
{
    if (m_reloading)
        return;
    m_reloading = true;
    QByteArray image = m_params.imageBytes();
    const bool ok = readImage(image.data(), image.size(), m_params.defaultScene());
    m_reloading = false;
    const bool replaced = ok && m_params.replaceImage(image.constData(), image.size());
    loadEnded(replaced);
    if (replaced)
        emit dspParamLoaded();
}

bool I8O12Param::readImage(void* buf, int len, int scene)
{
    if (!holdsPort() || scene < 0 || portPid() != FamilyLayout::PidI8O12Chunked)
        return DSPDevice::readImage(buf, len, scene);
    return readSceneParts(static_cast<unsigned char*>(buf), len, scene);
}

bool I8O12Param::writeImage(const void* buf, int len, int scene)
{
    if (!holdsPort() || scene < 0 || portPid() != FamilyLayout::PidI8O12Chunked)
        return DSPDevice::writeImage(buf, len, scene);
    return writeSceneParts(static_cast<const unsigned char*>(buf), len, scene);
}

bool I8O12Param::readSceneParts(unsigned char* buf, int len, int scene)
{
    const int bytes = partBytes();
    // The parts fill all but the image's trailing word; the snapshot takes the whole image.
    if (!buf || len < imageSize()) {
        m_chunkProgress = 0;
        return false;
    }
    QByteArray part(ScenePartSize, 0);
    for (int p = 0; p < SceneParts; ++p) {
        if (!sendSelection(Cmd::CmdSelectScenePartRead, scene, p)) {
            m_chunkProgress = 0;
            return false;
        }
        QEventWaiter(Timing::ScenePartReadPause);
        part.fill(0);
        // A part other than the one asked for is as unusable as none; either way the
        // notice replaces the part's progress, which would otherwise stay on screen.
        if (!transfer()
            || !transfer()->read(Cmd::CmdReadScenePart, ScenePartSize, part.data(), true, Timing::CmdTimeout)
            || qFromLittleEndian<quint32>(part.constData() + 4) != quint32(p)) {
            UserNotifier::current()->showNotice(tr("Read data failed !"));
            m_chunkProgress = 0;
            return false;
        }
        std::memcpy(buf + p * bytes, part.constData() + ScenePartHead, size_t(bytes));
    }
    m_params.takeSnapshot(buf, imageSize());
    return true;
}

bool I8O12Param::writeSceneParts(const unsigned char* buf, int len, int scene)
{
    const int bytes = partBytes();
    if (!buf || len != imageSize()) {
        m_chunkProgress = 0;
        return false;
    }
    QByteArray part(ScenePartSize, 0);
    for (int p = 0; p < SceneParts; ++p) {
        if (!sendSelection(Cmd::CmdSelectScenePartWrite, scene, p)) {
            m_chunkProgress = 0;
            return false;
        }
        part.fill(0);
        qToLittleEndian<quint32>(quint32(scene), part.data());
        qToLittleEndian<quint32>(quint32(p), part.data() + 4);
        std::memcpy(part.data() + ScenePartHead, buf + p * bytes, size_t(bytes));
        QEventWaiter(Timing::ScenePartWritePause);
        if (!writeBulk(Cmd::CmdWriteScenePart, part.constData(), ScenePartSize, Timing::CmdTimeout)) {
            UserNotifier::current()->showNotice(tr("Write data failed !"));
            m_chunkProgress = 0;
            return false;
        }
    }
    m_params.takeSnapshot(buf, len);
    m_params.markSceneStored(scene);
    return true;
}
