#include "device/I8O12Param.h"

#include "device/CmdCodes.h"
#include "device/HidWatcher.h"
#include "device/Timing.h"

#include <QPointer>
#include <QTimer>

I8O12Param::I8O12Param(QObject* parent)
    : DSPDevice(FamilyLayout::i8o12(), parent)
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
    case FamilyLayout::PidI8O12: startLoad(Cmd::CmdReadParams, layout().liveSize, Timing::LoadTimeout12); break;
    case FamilyLayout::PidI8O12Chunked: startLoad(Cmd::CmdStatus, layout().statusSize, Timing::LoadTimeout12); break;
    default: break;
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
    QPointer<I8O12Param> self(this);
    // A load that will be tried again keeps its failure to itself.
    m_scenes.setFailureNotices(!mayRetryLoad());
    const bool ok = readImage(image.data(), image.size(), m_params.defaultScene());
    if (!self)
        return;
    m_scenes.setFailureNotices(true);
    m_reloading = false;
    const bool replaced = ok && m_params.replaceImage(image.constData(), image.size());
    if (!replaced && retryLoad())
        return;
    loadEnded(replaced);
    if (replaced)
        emit dspParamLoaded();
}
