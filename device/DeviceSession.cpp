#include "device/DeviceSession.h"

#include "device/CmdCodes.h"
#include "device/CommandQueue.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/FamilyLayout.h"
#include "device/HidPort.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QtDebug>

DeviceSession::DeviceSession(const QList<int>& productIds, Link link)
    : m_productIds(productIds)
    , m_link(std::move(link))
{
    m_openRetryTimer.setSingleShot(true);
    connect(&m_openRetryTimer, &QTimer::timeout, this, &DeviceSession::tryOpen);
    m_identifyTimer.setSingleShot(true);
    connect(&m_identifyTimer, &QTimer::timeout, this, &DeviceSession::identify);
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, &DeviceSession::load);
    m_loadRetryTimer.setSingleShot(true);
    connect(&m_loadRetryTimer, &QTimer::timeout, this, [this] {
        if (!m_upgrading && m_port)
            m_link.load();
    });
    m_upgradeTimer.setSingleShot(true);
    connect(&m_upgradeTimer, &QTimer::timeout, this, &DeviceSession::upgradeTimedOut);
}

DeviceSession::~DeviceSession() = default;

// ---------------------------------------------------------------------------
// Port

int DeviceSession::portPid() const { return m_port ? m_port->pid() : 0; }

bool DeviceSession::readsBackScene() const { return portPid() == FamilyLayout::PidI8O12Chunked; }

void DeviceSession::attach()
{
    if (DataTransfer* t = transfer())
        t->setHidPort(m_port);
    m_link.portChanged();
}

void DeviceSession::open()
{
    if (m_port || !transfer())
        return;
    m_resumed.reset(); // an arrival is a new device
    startOpening();
}

// Up to PortOpenAttempts attempts PortOpenRetryDelay apart: the first at once, the
// others from a timer, so that the window keeps running while no device answers. An
// arrival during the attempts starts them afresh.
void DeviceSession::startOpening()
{
    if (m_port || !transfer())
        return;
    m_openRetryTimer.stop();
    m_openAttempts = 0;
    tryOpen();
}

void DeviceSession::tryOpen()
{
    if (m_port || !transfer())
        return;
    ++m_openAttempts;
    auto port = std::make_shared<HidPort>();
    port->open(MakerVendorId, m_productIds);
    if (port->isOpen()) {
        m_port = port;
        if (m_resumed && m_resumed->pid == port->pid())
            onLinkResumed();
        else
            onPortOpened();
    } else if (m_openAttempts < Timing::PortOpenAttempts) {
        m_openRetryTimer.start(Timing::ms(Timing::PortOpenRetryDelay));
    } else {
        m_link.failQueued(); // records of a restarted link that found no port
    }
}

// After a plug-in, and after a link restart that cut off the identification or the
// load (both run again then). Only a plug-in closes the notice on screen: a restart
// happens in the middle of whatever the user started.
void DeviceSession::onPortOpened()
{
    const bool restart = bool(m_resumed);
    m_resumed.reset();
    resetLoadState();
    m_devInfoValid = false; // until this port's device identifies itself
    if (!m_upgrading && !restart)
        UserNotifier::current()->closeCurrent();
    attach();
    if (!m_upgrading)
        m_identifyTimer.start(Timing::ms(Timing::IdentifyDelay));
    CommandQueue::requestWaitingRuns();
}

// The link of a device that was identified and loaded came back after a restart: the
// same device, which kept its settings. Nothing is identified or loaded again (a load
// of the chunked variant would read a stored scene over the user's edits); the records
// queued meanwhile go out, and a device whose load reads its live block is then read
// back quietly, as after a given-up write, since the restart may have cut off a write.
void DeviceSession::onLinkResumed()
{
    m_resumed.reset();
    attach();
    if (!readsBackScene())
        m_readBackWanted = true;
    CommandQueue::requestWaitingRuns();
    readBackIfIdle();
}

void DeviceSession::close()
{
    m_identifyTimer.stop();
    m_loadTimer.stop();
    m_openRetryTimer.stop();
    m_resumed.reset();
    DataTransfer* t = transfer();
    if (m_port) {
        if (t)
            t->clearRequests();
        qInfo("device closed, pid %#06x", m_port->pid());
        // The link's worker may still hold the port inside a read; closing it here
        // frees the program-wide port at once, so a device plugged straight back in
        // can be opened.
        m_port->close();
        m_port.reset();
    }
    m_link.failQueued();
    resetLoadState();
    attach();
}

void DeviceSession::restartLink()
{
    DataTransfer* t = transfer();
    if (!t)
        return;
    if (m_port) {
        qInfo("link restarted, pid %#06x", m_port->pid());
        // A device whose load has not ended is identified and loaded afresh.
        if (m_paramsLoaded && !m_identifyTimer.isActive() && !m_loadTimer.isActive())
            m_resumed = Resumed{m_port->pid()};
        else
            m_resumed.reset();
        m_identifyTimer.stop();
        m_loadTimer.stop();
        m_loadRetryTimer.stop();
        t->clearRequests();
        t->restartThread();
        m_port->close();
        m_port.reset();
    }
    startOpening();
}

void DeviceSession::resetLoadState()
{
    m_loadRetryTimer.stop();
    m_loadRetriesLeft = 0;
    m_paramsLoaded = false;
    m_writeFailureShown = false;
    m_readBackWanted = false;
    m_quietLoad = false;
    m_loadNoticeShown = false;
}

// ---------------------------------------------------------------------------
// Identification

void DeviceSession::identify()
{
    DataTransfer* t = transfer();
    if (m_upgrading || !m_port || !t)
        return;
    t->clearRequests();
    t->read(Cmd::CmdReadDevInfo, DevInfo::Size, nullptr, false, Timing::CmdTimeout);
}

DeviceSession::Identity DeviceSession::takeDevInfo(const quint8* data, int len)
{
    DevInfo info;
    if (!DevInfo::parse(data, len, info))
        return Identity::Ignored;
    m_devInfo = info;
    m_devInfoValid = info.isVersionAccepted();
    if (m_devInfoValid)
        return Identity::Accepted;
    qWarning("device information version %#06x refused", info.version);
    UserNotifier::current()->showNotice(DSPDevice::tr("Data error, please re-burn the firmware!"));
    return Identity::Refused;
}

bool DeviceSession::takeProductModel(const quint8* data, int len)
{
    if (len != ProductModelSize)
        return false;
    m_productModel = QByteArray(reinterpret_cast<const char*>(data), len);
    if (m_productModel.at(0) == '\0')
        return false;
    m_productModelValid = true;
    return true;
}

// ---------------------------------------------------------------------------
// Parameter load

void DeviceSession::scheduleLoad(int nominal) { m_loadTimer.start(Timing::ms(nominal)); }

void DeviceSession::load()
{
    m_quietLoad = false;
    m_loadRetryTimer.stop();
    m_loadRetriesLeft = Timing::LoadRetries;
    m_link.load();
}

void DeviceSession::startRead(CmdCode code, int len, int timeout)
{
    DataTransfer* t = transfer();
    if (m_upgrading || !m_port || !t)
        return;
    t->clearRequests();
    t->read(code, len, nullptr, true, timeout);
}

// A lossy link fails a load now and then; the next try usually gets through, and until
// then the pages would show parameters the device does not hold.
bool DeviceSession::retryLoad()
{
    if (m_loadRetriesLeft <= 0 || m_upgrading || !m_port) {
        m_loadRetriesLeft = 0;
        return false;
    }
    --m_loadRetriesLeft;
    qInfo("parameter load failed; trying again (%d more after this)", m_loadRetriesLeft);
    m_loadRetryTimer.start(Timing::ms(Timing::LoadDelay));
    return true;
}

// The progress notice goes as the values arrive: the pages show them in this same pass.
void DeviceSession::loadEnded(bool complete)
{
    closeLoadNotice();
    m_loadRetriesLeft = 0;
    m_quietLoad = false;
    if (complete)
        m_paramsLoaded = true;
}

void DeviceSession::closeLoadNotice()
{
    if (!m_loadNoticeShown)
        return;
    m_loadNoticeShown = false;
    UserNotifier::current()->closeCurrent();
}

// Identification and the parameter load leave a progress notice or a start panel on
// screen that would otherwise stay as if work went on. A load is first tried again a
// few times.
void DeviceSession::readFailed(CmdCode cmd)
{
    switch (cmd) {
    case Cmd::CmdReadParams:
    case Cmd::CmdStatus:
        if (retryLoad())
            break;
        loadEnded(false);
        UserNotifier::current()->showNotice(DSPDevice::tr("Read data failed !"));
        break;
    case Cmd::CmdReadDevInfo: UserNotifier::current()->showNotice(DSPDevice::tr("Read data failed !")); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Writes and read-back

// A parameter write that the device never confirmed leaves the pages showing a value
// the device may not hold. The user hears of it once per burst of such failures, and
// once the queue has run dry the parameters are read back: the records still queued
// go out first, so the read-back sees the last of them. A device whose load would read
// a stored scene instead of what it plays gets the write again (sendsAgain).
void DeviceSession::writeFailed(CmdCode cmd)
{
    if (!Cmd::isParameterWrite(cmd) || !m_port)
        return;
    if (!readsBackScene())
        m_readBackWanted = true;
    if (m_writeFailureShown)
        return;
    m_writeFailureShown = true;
    UserNotifier::current()->showNotice(DSPDevice::tr("Write data failed !"));
}

void DeviceSession::writeEnded(bool ok)
{
    if (ok && readsBackScene() && m_link.queuedCount() == 0)
        m_writeFailureShown = false; // the burst of failures is over: the next one is news
    readBackIfIdle();
}

// A device whose load reads a stored scene has no way to show what it plays: a write it
// never confirmed goes out again a few times, at its turn in the queue. Each record
// carries the whole state of what it sets, so a second copy of one the device did take
// (its answer lost) changes nothing, and the page, the local image and the device keep
// agreeing. Once the resends are used up the record is dropped: the page keeps the
// user's value and the scene stays marked unsaved, and the user has been told.
bool DeviceSession::sendsAgain(CmdCode cmd) const
{
    return readsBackScene() && m_port && transfer() && m_paramsLoaded && !m_upgrading && Cmd::isParameterWrite(cmd);
}

void DeviceSession::readBackIfIdle()
{
    if (!m_readBackWanted || m_link.queuedCount() > 0)
        return;
    m_readBackWanted = false;
    // This runs inside the queue runner, and a load ends every pending request: the
    // load starts from the event loop.
    QTimer::singleShot(0, this, &DeviceSession::readBack);
}

// A port opened since the failure brings a load of its own.
void DeviceSession::readBack()
{
    if (m_upgrading || !m_port || !transfer() || !m_paramsLoaded || readsBackScene())
        return;
    // Failures from here on are news again.
    m_writeFailureShown = false;
    load();
    m_quietLoad = true; // the load's answers and progress arrive from the event loop
}

// ---------------------------------------------------------------------------
// Firmware upgrade

void DeviceSession::beginUpgrade()
{
    m_upgrading = true;
    m_upgradeTimedOut = false;
    restartUpgradeWatchdog();
}

void DeviceSession::restartUpgradeWatchdog() { m_upgradeTimer.start(Timing::limit(Timing::UpgradeWatchdog)); }

void DeviceSession::endUpgrade()
{
    m_upgrading = false;
    m_upgradeTimedOut = false;
    m_upgradeTimer.stop();
}

void DeviceSession::upgradeTimedOut()
{
    m_upgradeTimedOut = true;
    UserNotifier::current()->showNotice(
        DSPDevice::tr("Upgrade timeout, please re-plug the USB, and then try to upgrade again!"));
}
