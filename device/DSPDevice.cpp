/*
 * Joins one device's parameter model, port session, command queue and transfer engine in a single
 * object. A setter asks the model for a command and passes it through queue() and sendCmd() to the
 * command queue, which posts an event back here; its runner then writes the records one at a time
 * through writeRecord(). Answers, progress and failures return as signals of the engine. Answers
 * and progress count only while they carry the open port's product id, and go on to the session,
 * the measurement, the sub-mix block or the model. Parameter writes are held back until the
 * session reports the parameters as loaded.
 */
#include "device/DSPDevice.h"

#include "device/CmdCodes.h"
#include "device/CustomEvent.h"
#include "device/DataTransfer.h"
#include "device/DeviceScenes.h"
#include "device/DevManager.h"
#include "device/DspMeasurement.h"
#include "device/FirmwareUpgrader.h"
#include "device/HidPort.h"
#include "device/I16O16Param.h"
#include "device/I8O12Param.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtDebug>
#include <QtEndian>

namespace {

// Slot 0 holds the I8O12Param object and slot 1 the I16O16Param object. A device's destructor
// empties its own slot, so a slot never keeps a pointer to a deleted object.
DSPDevice* s_devices[2] = {nullptr, nullptr};
// Null until createDevices() has run or some object has called makeCurrent(), and null again after
// destroyDevices().
DSPDevice* s_current = nullptr;

// Every device object alive (tests build objects of their own beside the two
// program-wide ones).
QList<DSPDevice*> s_alive;

} // namespace

// The callbacks given to the session and the queue read m_transfer and the port state when they
// are called, not when they are built. That is how both notice that shutdown() has set the engine
// pointer to null.
DSPDevice::DSPDevice(const FamilyLayout& layout, QObject* parent)
    : QObject(parent)
    , m_params(layout)
    , m_session(layout.productIdList(),
                {[this] { return m_transfer; }, [this] { emit connectStateChanged(); }, [this] { doLoadDspConfigs(); },
                 [this] { return m_commands.size(); }, [this] { failQueued(); }})
    , m_transfer(new DataTransfer(this))
    , m_commands({[this] { return m_session.hasPort() && m_transfer; },
                  [this](const CmdRecord& r) { return writeRecord(r); },
                  [this] { QCoreApplication::postEvent(this, new CustomEvent(CustomEvent::RunQueue)); },
                  [this](const CmdRecord& r) { return sendAgain(r); }})
{
    // Registered here, and not in createDevices(), so that shutdownAll() also reaches objects
    // built outside the two slots.
    s_alive.append(this);
    m_models.append(int(layout.supportedModelId));
    // The first source gives the output count, the second the input count. Both look the manager
    // up on each call and fall back to the family's layout while there is none.
    m_params.setCountSources(
        [this] {
            DevManager* dm = DevManager::instance();
            // The "this->" is needed: the constructor's parameter, also called layout, hides the
            // method of that name.
            return dm ? dm->outputCount() : this->layout().outputs;
        },
        [this] {
            DevManager* dm = DevManager::instance();
            return dm ? dm->inputCount() : this->layout().inputSlots;
        });

    connect(m_transfer, &DataTransfer::dataRecieved, this, &DSPDevice::doDataRecieved);
    connect(m_transfer, &DataTransfer::progressChanged, this, &DSPDevice::doProgressChanged);
    connect(m_transfer, &DataTransfer::cmdSendError, this, &DSPDevice::doCmdSendError);
    connect(m_transfer, &DataTransfer::deaded, this, &DSPDevice::onDataTransferDead);
    connect(m_transfer, &DataTransfer::waitEnded, this, &DSPDevice::onWaitEnded);
    connect(m_transfer, &DataTransfer::readFailed, this, &DSPDevice::onReadFailed);
    connect(m_transfer, &DataTransfer::writeFailed, this, &DSPDevice::onWriteFailed);

    m_measure = new DspMeasurement(this);

    // The manager must exist before the device objects, or these two connections are never made.
    // They also come before the object's own connections below: directly connected slots run in
    // the order of connecting, so the manager handles the identification before the parameter load
    // is scheduled.
    if (DevManager* dm = DevManager::instance()) {
        connect(this, &DSPDevice::devInfoLoaded, dm, &DevManager::doDevInfoLoaded);
        connect(this, &DSPDevice::dataError, dm, &DevManager::DspDevDataError);
    }
    connect(this, &DSPDevice::devInfoLoaded, this, &DSPDevice::onDevInfoLoaded);
    connect(this, &DSPDevice::dataError, this, &DSPDevice::onDataError);
}

// The port is closed first, then every queued record ends with false, which wakes any synchronous
// sender still waiting for one.
DSPDevice::~DSPDevice()
{
    closeDevice();
    failQueued();
    s_alive.removeAll(this);
    // Taken by reference, since the slot itself has to be set to null. This must come before the
    // choice of a new current device below, which could otherwise pick the object being destroyed.
    for (DSPDevice*& d : s_devices)
        if (d == this)
            d = nullptr;
    if (s_current == this)
        s_current = s_devices[1] ? s_devices[1] : s_devices[0];
}

// ---------------------------------------------------------------------------
// Program-wide objects

void DSPDevice::createDevices()
{
    // One filled slot is enough to make the call do nothing, so a repeated call neither replaces
    // nor leaks a device.
    if (s_devices[0] || s_devices[1])
        return;
    s_devices[0] = new I8O12Param;
    s_devices[1] = new I16O16Param;
    // Until a device has identified itself, the 16-output family stands in as the current one.
    s_current = s_devices[1];
    if (DevManager* dm = DevManager::instance()) {
        dm->setRecordLimits(s_current->layout().outputs, s_current->layout().inputSlots);
        // The source reads s_current at each call, so it follows makeCurrent() without being set
        // again, and gives 0 while there is no current device.
        dm->setCurrentModelIdSource([] { return s_current ? quint32(s_current->modelId()) : 0u; });
    }
}

DSPDevice* DSPDevice::deviceAt(int index) { return index == 0 || index == 1 ? s_devices[index] : nullptr; }

DSPDevice* DSPDevice::currentDevice() { return s_current; }

// Ends the work of every object but deletes none: they stay registered, and their destructors
// still run later.
void DSPDevice::shutdownAll()
{
    for (DSPDevice* d : s_alive)
        d->shutdown();
}

void DSPDevice::destroyDevices()
{
    // Removed before the deletes, because s_current can point to a device whose destructor is
    // already running, and the source would call modelId() on it.
    if (DevManager* dm = DevManager::instance())
        dm->setCurrentModelIdSource(nullptr);
    // Each destructor empties its slot, so createDevices() could build a new pair afterwards.
    delete s_devices[0];
    delete s_devices[1];
    s_current = nullptr;
}

// May be called more than once: the second call finds no engine and returns. Afterwards the object
// stays usable but mute, since the sending and reading methods here check m_transfer before using
// it, and so does the queue's canSend callback.
void DSPDevice::shutdown()
{
    closeDevice();
    failQueued();
    if (!m_transfer)
        return;
    // Deleting the engine stops its worker thread in order.
    DataTransfer* transfer = m_transfer;
    // Cleared before the delete, so that whatever runs while the engine's thread stops finds no
    // engine instead of one half destroyed.
    m_transfer = nullptr;
    delete transfer;
}

// The record limits have to change together with the current device, as the two families differ in
// outputs and input slots.
void DSPDevice::makeCurrent()
{
    s_current = this;
    if (DevManager* dm = DevManager::instance())
        dm->setRecordLimits(layout().outputs, layout().inputSlots);
}

// Adds the little-endian 32-bit words modulo 2^32, on any host byte order and at any alignment.
// One to three bytes left at the end are not counted; null data or fewer than four bytes give 0.
// Example: the nine bytes 01 00 00 00 02 00 00 00 05 give 1 + 2 = 3, and the ninth is left out.
quint32 DSPDevice::wordChecksum(const void* data, int len)
{
    quint32 sum = 0;
    const auto* p = static_cast<const unsigned char*>(data);
    for (int i = 0; p && i + 4 <= len; i += 4)
        sum += qFromLittleEndian<quint32>(p + i);
    return sum;
}

// ---------------------------------------------------------------------------
// Command queue

namespace {
// One observer for all devices. It is empty until set, and a new one replaces the old.
DSPDevice::CommandObserver s_commandObserver;

// The senders call this before their own checks, so the observer also sees commands that are then
// refused for want of a port or of loaded parameters.
void observe(const DSPDevice* device, CmdCode cmd, const void* data, int len)
{
    if (s_commandObserver)
        s_commandObserver(device, cmd,
                          data && len > 0 ? QByteArray(static_cast<const char*>(data), len) : QByteArray());
}
} // namespace

void DSPDevice::setCommandObserver(CommandObserver observer) { s_commandObserver = std::move(observer); }

// True means only that the record was handed to the queue. Whether the device ever answers it is
// not reported to the caller; use sendCmdSync() where the result matters.
bool DSPDevice::sendCmd(CmdCode cmd, const void* data, int len, const CommandTarget& target)
{
    observe(this, cmd, data, len);
    if (!m_session.hasPort() || !m_transfer || !mayWrite(cmd))
        return false;
    m_commands.append(cmd, data, len, CommandQueue::NotWaited, target);
    return true;
}

// Blocks the caller in a nested event loop until the record has ended, so other slots and setters
// may run before it returns. The record is never superseded by a newer one, and it carries no
// target, so no later edit passes it in the queue.
bool DSPDevice::sendCmdSync(CmdCode cmd, void* data, int len)
{
    observe(this, cmd, data, len);
    if (!m_session.hasPort()) {
        qWarning("sendCmdSync %#x: no device", cmd);
        return false;
    }
    if (!m_transfer || !mayWrite(cmd))
        return false;
    // wait() is static and holds on to the record itself, so nothing of this object is touched
    // once the nested loop has returned.
    return CommandQueue::wait(m_commands.append(cmd, data, len, CommandQueue::Waited));
}

// Before the load, the model does not yet hold this device's values, and a setter's command would
// be built on others. Only parameter writes are stopped: CmdSetEqBand has to wait for the load,
// while a scene command such as CmdLoadScene passes.
bool DSPDevice::mayWrite(CmdCode cmd) const
{
    if (m_session.isParamLoaded() || !Cmd::isParameterWrite(cmd))
        return true;
    qWarning("parameter write %#x refused: the device's parameters are not loaded yet", cmd);
    return false;
}

// Checked again here: a record queued before a link restart would otherwise reach the
// device that answers after it, before that device's parameters were read.
RequestOutcome DSPDevice::writeRecord(const CmdRecord& record)
{
    // NotSent also keeps the record from coming back: the queue sends again only what was given up
    // or cut off.
    if (!mayWrite(record.cmd))
        return RequestOutcome::NotSent;
    // writeSync() waits in a nested event loop in which this object may be deleted. The session is
    // therefore told only if the object still exists, and the outcome is kept in a local variable.
    QPointer<DSPDevice> self(this);
    RequestOutcome outcome = RequestOutcome::NotSent;
    const bool ok = m_transfer->writeSync(record.cmd, record.data.constData(), record.data.size(), false,
                                          Timing::CmdTimeout, &outcome);
    if (self)
        m_session.writeEnded(ok);
    return outcome;
}

// The session decides by the command code alone; how often a record may go out again, and whether
// a newer value has replaced it, is checked by the queue.
bool DSPDevice::sendAgain(const CmdRecord& record) const { return m_session.sendsAgain(record.cmd); }

void DSPDevice::onWriteFailed(CmdCode cmd)
{
    qWarning("write %#x given up", cmd);
    m_session.writeFailed(cmd);
}

// Counts the records of all devices' queues, not just those of one object.
int DSPDevice::pendingRecordCount() { return CommandQueue::pendingCount(); }

bool DSPDevice::isQueueBusy() { return CommandQueue::isBusy(); }

// Type 1002 lies in Qt's user event range, which is why it arrives here. Requests are not merged:
// one that finds the queue empty, or another runner busy, does nothing, and the queues that still
// hold records are asked again when the link becomes free.
void DSPDevice::customEvent(QEvent* event)
{
    if (event->type() == QEvent::Type(CustomEvent::RunQueue))
        m_commands.run();
    else
        QObject::customEvent(event);
}

// Comes from the engine before writeSync() has returned to the runner. Ending the record here
// frees the link for a runner started further up the stack; waiting for the return could block a
// sender nested inside that wait.
void DSPDevice::onWaitEnded(CmdCode cmd, bool ok) { m_commands.writeEnded(cmd, ok); }

void DSPDevice::liveValuesReplaced() { m_commands.liveValuesReplaced(); }

// Records queued for a port that has gone end with false and are dropped: nothing
// queued for one device may reach the next one plugged in.
void DSPDevice::failQueued() { m_commands.failAll(); }

// A command that tests false has nothing to send and is skipped, so setters can pass on the
// model's answer unchecked.
void DSPDevice::queue(const ParamCommand& command)
{
    if (command)
        sendCmd(command.code, command.payload.constData(), command.payload.size(), command.target);
}

// Goes straight to the engine and waits there. It therefore keeps no order with records still in
// the queue, is never sent again by the queue's rules and does not ask mayWrite().
bool DSPDevice::writeBulk(CmdCode cmd, const void* data, int len, int timeout)
{
    observe(this, cmd, data, len);
    if (!m_session.hasPort() || !m_transfer)
        return false;
    return m_transfer->writeSync(cmd, data, len, true, timeout);
}

// ---------------------------------------------------------------------------
// Port life

bool DSPDevice::isPortOpen() const { return m_session.hasPort() && m_session.port()->isOpen(); }

int DSPDevice::portPid() const { return m_session.portPid(); }

void DSPDevice::attachPort() { m_session.attach(); }

void DSPDevice::initDevice() { m_session.open(); }

void DSPDevice::connectDevice() { initDevice(); }

void DSPDevice::closeDevice() { m_session.close(); }

void DSPDevice::resumeHid() { m_session.restartLink(); }

void DSPDevice::onDataTransferDead() { resumeHid(); }

// ---------------------------------------------------------------------------
// Identification and answers

void DSPDevice::loadDevInfo() { m_session.identify(); }

// Runs 1500 ms after every load, when a scene transfer or a new parameter load may be
// under way: only an earlier product model read of its own is ended.
void DSPDevice::loadProuctModel()
{
    if (m_session.isUpgrading() || !m_session.hasPort() || !m_transfer)
        return;
    // Cancels by code, so that other requests in the engine keep running; loadBootInfo() clears
    // the requests as a whole instead.
    m_transfer->cancelRequest(Cmd::CmdReadProductModel);
    m_transfer->read(Cmd::CmdReadProductModel, ProductModelSize, nullptr, false, Timing::CmdTimeout);
}

void DSPDevice::loadBootInfo()
{
    if (m_session.isUpgrading() || !m_session.hasPort() || !m_transfer)
        return;
    m_transfer->clearRequests();
    m_transfer->read(Cmd::CmdReadBootInfo, ProductModelSize, nullptr, false, Timing::CmdTimeout);
}

void DSPDevice::loadDspConfigs() { m_session.load(); }

bool DSPDevice::retryLoad() { return m_session.retryLoad(); }

// The parameter read is only scheduled here, LoadDelay after the identification, and does not
// start inside the handling of the answer.
void DSPDevice::onDevInfoLoaded()
{
    makeCurrent();
    m_session.scheduleLoad(Timing::LoadDelay);
}

// A device whose identity was refused still becomes the current one, so the current layout and
// record limits are those of its family.
void DSPDevice::onDataError() { makeCurrent(); }

// Takes what this class understands from an answer, then hands the answer on to onDataPacket().
// That includes refused or ignored identities and blocks of the wrong length; only an empty
// sub-mix answer stops before it.
void DSPDevice::doDataRecieved(CmdCode cmd, UCharBuffer dat, uint PID)
{
    // An answer may arrive after its port was closed or another device was plugged in; the product
    // id keeps it from being taken for the new one's.
    if (!isPortOpen() || int(PID) != portPid())
        return;
    const int len = int(dat.size());
    switch (cmd) {
    case Cmd::CmdReadDevInfo:
        switch (m_session.takeDevInfo(dat.data(), len)) {
        case DeviceSession::Identity::Accepted:
            // Done before the manager and the listeners hear of the device, so that
            // currentDevice() already returns this object when they ask.
            makeCurrent();
            if (DevManager* dm = DevManager::instance())
                dm->setDevInfo(m_session.devInfo());
            emit devInfoLoaded();
            break;
        case DeviceSession::Identity::Refused: emit dataError(); break;
        case DeviceSession::Identity::Ignored: break;
        }
        break;
    case Cmd::CmdReadProductModel:
        if (m_session.takeProductModel(dat.data(), len))
            emit modeInfoLoaded();
        break;
    case Cmd::CmdReadMicSpectrum: m_measure->takeSpectrumAnswer(dat); break;
    case Cmd::CmdReadSubMixBlock:
        if (!takeSubMixAnswer(dat))
            return; // an empty answer ends the handling
        break;
    case Cmd::CmdReadBootInfo:
        if (len == ProductModelSize) {
            QByteArray text;
            // Two lower-case hex digits and a space for each byte, the last one included: the
            // bytes 0x0A 0xFF become "0a ff ".
            for (unsigned char b : dat)
                text += QByteArray::number(b, 16).rightJustified(2, '0') + ' ';
            emit bootInfoLoaded(text);
        }
        break;
    default: break;
    }
    onDataPacket(cmd, dat);
}

void DSPDevice::onDataPacket(CmdCode cmd, const UCharBuffer& data)
{
    // An accepted block ends the load inside acceptLiveBlock(), so only a refused one needs its
    // notice closed here.
    if (cmd == Cmd::CmdReadParams && !acceptLiveBlock(data))
        closeLoadNotice(); // nothing more comes of this load
}

void DSPDevice::closeLoadNotice() { m_session.closeLoadNotice(); }

void DSPDevice::startLoad(CmdCode code, int len, int timeout) { m_session.startRead(code, len, timeout); }

// A block the model refuses changes nothing here: the loaded scene stays, the load is not reported
// as ended and no signal goes out.
bool DSPDevice::acceptLiveBlock(const UCharBuffer& data)
{
    if (!m_params.replaceLiveBlock(data.data(), int(data.size())))
        return false;
    // A live block does not come from a scene recall made here, so the default scene named in the
    // block is taken as the loaded one.
    m_loadedScene = m_params.defaultScene();
    // The session hears of the end before the listeners do, because mayWrite() asks the session
    // whether a parameter write made from such a listener may go out.
    loadEnded(true);
    emit dspParamLoaded();
    return true;
}

void DSPDevice::loadEnded(bool complete) { m_session.loadEnded(complete); }

void DSPDevice::doProgressChanged(CmdCode cmd, int cur, int total, uint PID)
{
    if (isPortOpen() && int(PID) == portPid())
        onProgress(cmd, cur, total);
}

void DSPDevice::doCmdSendError(CmdCode cmd) { qWarning("command %#x could not be sent", cmd); }

void DSPDevice::onReadFailed(CmdCode cmd)
{
    qWarning("read %#x failed", cmd);
    m_session.readFailed(cmd);
}

// The percentage has to be part of the text already; the number passed beside it only feeds the
// signal and the closing. A negative closeAfterMs leaves the notice open even at 100.
void DSPDevice::showProgress(const QString& text, int percent, int closeAfterMs, bool emitProgress)
{
    UserNotifier* notifier = UserNotifier::current();
    notifier->showProgress(text);
    if (emitProgress)
        emit processChanged(percent);
    if (percent >= 100 && closeAfterMs >= 0)
        notifier->closeCurrentAfter(closeAfterMs);
}

void DSPDevice::onProgress(CmdCode cmd, int cur, int total)
{
    // Also keeps the division below from dividing by zero.
    if (total <= 0)
        return;
    // The product is formed in 64 bits, as a 32-bit one would overflow from a count of 21,474,837
    // on. The division cuts off, so 3 of 8 gives 37, and 100 is not reached before the last step.
    const int percent = int(qint64(cur) * 100 / total);
    switch (cmd) {
    case Cmd::CmdReadParams:
        if (m_session.isQuietLoad()) {
            emit processChanged(percent);
        } else {
            // Closed by the load's end (loadEnded), not after a time.
            showProgress(tr("Loading ... %1%").arg(percent), percent, -1, true);
            // Lets the session know that there is a notice to close when the load ends; a quiet
            // load shows none.
            m_session.setLoadNoticeShown();
        }
        break;
    case Cmd::CmdReadSceneImage:
        showProgress(tr("Reading ... %1%").arg(percent), percent, Timing::LoadNoticeClose, false);
        break;
    case Cmd::CmdWriteSceneImage:
        showProgress(tr("Writing ... %1%").arg(percent), percent, Timing::WriteNoticeClose, false);
        break;
    case Cmd::CmdReadScenePart:
    case Cmd::CmdWriteScenePart: {
        const bool reading = cmd == Cmd::CmdReadScenePart;
        // m_chunkProgress holds 100 for each part already finished, which turns the progress of
        // one part into that of the whole scene. With four parts, for example, the third at 40
        // percent gives (200 + 40) / 4 = 60.
        const double overall = (m_chunkProgress + percent) / double(DeviceScenes::SceneParts);
        const QString text = reading ? tr("Reading ... %1%") : tr("Writing ... %1%");
        // Only a read can be quiet; a write always shows its notice.
        const bool quiet = reading && m_session.isQuietLoad();
        UserNotifier* notifier = UserNotifier::current();
        if (!quiet)
            notifier->showProgress(text.arg(overall, 0, 'f', 0));
        if (reading)
            emit processChanged(qRound(overall));
        // Counts a part as finished at its report of 100, so the sum is right only if each part
        // reports 100 exactly once.
        if (percent >= 100) {
            m_chunkProgress += 100;
            if (m_chunkProgress >= 100 * DeviceScenes::SceneParts) {
                // Back to zero for the next scene transfer, which would otherwise start at 100
                // percent.
                m_chunkProgress = 0;
                if (!quiet)
                    notifier->closeCurrentAfter(reading ? Timing::ChunkReadNoticeClose : Timing::WriteNoticeClose);
            }
        }
        break;
    }
    case Cmd::CmdUpgradeData:
    case Cmd::CmdRemoteUpgradeData: {
        const QString text = cmd == Cmd::CmdUpgradeData ? tr("Sending app ... %1%") : tr("Sending Remote app ... %1%");
        UserNotifier* notifier = UserNotifier::current();
        notifier->showProgress(text.arg(percent), tr("Upgrading"), false);
        // Every report below 100 starts the watchdog anew, so it measures the pause between two
        // chunks and not the length of the whole transfer. The last report stops it.
        if (percent < 100) {
            restartUpgradeWatchdog();
        } else {
            m_session.stopUpgradeWatchdog();
            notifier->closeCurrentAfter(Timing::UpgradeNoticeClose);
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Setters

void DSPDevice::setMainVolume(qreal src, qreal main, bool srcOn, bool mainOn)
{
    queue(m_params.setMainVolume(src, main, srcOn, mainOn));
}

void DSPDevice::setSourceVolume(qreal src, qreal main, bool srcOn, bool mainOn)
{
    queue(m_params.setSourceVolume(src, main, srcOn, mainOn));
}

void DSPDevice::setChnVolume(int ch, qreal dB, bool on) { queue(m_params.setChnVolume(ch, dB, on)); }

void DSPDevice::setChnDelay(int ch, qreal ms) { queue(m_params.setChnDelay(ch, ms)); }

void DSPDevice::setChnPhase(int ch, qreal degrees) { queue(m_params.setChnPhase(ch, degrees)); }

void DSPDevice::setEQBypass(int ch, bool on) { queue(m_params.setEQBypass(ch, on)); }

void DSPDevice::setInputVolume(int out, int in, qreal dB)
{
    const ParamCommand command = m_params.setInputVolume(out, in, dB);
    // Without a command there was no change to announce, so listeners get no signal either.
    if (!command)
        return;
    queue(command);
    emit inputVolChanged(out, in, m_params.inputSource());
}

void DSPDevice::setInputRelayMask(int mask) { queue(m_params.setInputRelayMask(mask)); }

void DSPDevice::setInputEnableMask(int out, int mask) { queue(m_params.setInputEnableMask(out, mask)); }

void DSPDevice::setEQEnabled(int ch, int band, qreal value) { queue(m_params.setEQEnabled(ch, band, value)); }

void DSPDevice::setEQBandType(int ch, int band, int type) { queue(m_params.setEQBandType(ch, band, type)); }

// The result says whether the model produced a command, not whether it was queued: sendCmd() may
// still refuse it. setDefaultScene() reports in the same way.
bool DSPDevice::setEQParam(int ch, int band, int freq, qreal gain, qreal q, int enable, bool send)
{
    const ParamCommand command = m_params.setEQParam(ch, band, freq, gain, q, enable, send);
    queue(command);
    return bool(command);
}

// Changes the model only. Nothing is queued, so the device does not learn of these values from
// this call.
void DSPDevice::storeEQGainAndType(int ch, int band, qreal gain, int type)
{
    m_params.storeBandGainAndType(ch, band, gain, type);
}

void DSPDevice::setChnType(int ch, int type, int type2) { queue(m_params.setChnType(ch, type, type2)); }

void DSPDevice::setInputSource(int src) { queue(m_params.setInputSource(src)); }

bool DSPDevice::setDefaultScene(int scene)
{
    const ParamCommand command = m_params.setDefaultScene(scene);
    queue(command);
    return bool(command);
}

void DSPDevice::setSourcePriority(int code) { queue(m_params.setSourcePriority(code)); }

void DSPDevice::setRemoutMs(int ms) { queue(m_params.setRemoutMs(ms)); }

bool DSPDevice::sendCmd56()
{
    const ParamCommand command = FamilyParams::unused56Command();
    // A copy, because sendCmdSync() takes a pointer to non-const data.
    QByteArray payload = command.payload;
    return sendCmdSync(command.code, payload.data(), payload.size());
}

// ---------------------------------------------------------------------------
// Identity

QString DSPDevice::manufacturerString() const
{
    return m_session.hasPort() ? m_session.port()->manufacturerString() : QString();
}

QString DSPDevice::productString() const { return m_session.hasPort() ? m_session.port()->productString() : QString(); }

QString DSPDevice::serialNumberString() const
{
    return m_session.hasPort() ? m_session.port()->serialNumberString() : QString();
}

int DSPDevice::productId() const { return portPid(); }

// While connected, the id comes from the status in the device's own parameters; otherwise from the
// manager, or 0 without one.
int DSPDevice::modelId() const
{
    if (isConnected())
        return int(m_params.statusModelId());
    DevManager* dm = DevManager::instance();
    return dm ? int(dm->modelId()) : 0;
}

QString DSPDevice::deviceName(int modelId) const
{
    // A name reported by the device wins, and the modelId argument is then ignored. The text ends
    // at the first zero byte, or after the whole field if there is none.
    if (m_session.isProductModelValid()) {
        const QByteArray model = m_session.productModel();
        return QString::fromLatin1(model.constData(), int(qstrnlen(model.constData(), uint(model.size()))));
    }
    const char* name = layout().modelName(quint32(modelId));
    return name ? QString::fromLatin1(name) : QString();
}

QString DSPDevice::versionText() const
{
    QString text = tr("DSP Version: ");
    if (!m_session.hasPort())
        return text + tr("disconnected");
    QString name;
    // The 0 is never looked up in the layout, since a valid product model answers first. If
    // neither branch applies, the name stays empty and the version follows alone.
    if (m_session.isProductModelValid())
        name = deviceName(0);
    else if (m_params.statusModelId() == layout().fallbackNameModelId)
        name = QString::fromLatin1(layout().fallbackName);
    // Three bytes of the status word make up the version, highest first, and the top byte is
    // ignored: 0x00010203 gives 1, 2 and 3.
    const quint32 v = m_params.statusVersion();
    // One multi-argument pass: a device-reported name holding "%2" stays as it is.
    return text
         + QString::fromLatin1(layout().versionFormat)
               .arg(name, QString::number((v >> 16) & 0xFF), QString::number((v >> 8) & 0xFF),
                    QString::number(v & 0xFF));
}

// ---------------------------------------------------------------------------
// Whole images

bool DSPDevice::readImage(void* buf, int len, int scene) { return m_scenes.readImage(buf, len, scene); }

bool DSPDevice::writeImage(const void* buf, int len, int scene) { return m_scenes.writeImage(buf, len, scene); }

// Writes the values held in the parameter model, edits included, without reading them from the
// device first.
bool DSPDevice::writeImageToScene(int scene)
{
    const QByteArray image = m_params.imageBytes();
    return writeImage(image.constData(), image.size(), scene);
}

bool DSPDevice::paraOperation(int op, int scene) { return m_scenes.paraOperation(op, scene); }

bool DSPDevice::factoryReset() { return m_scenes.factoryReset(); }

// ---------------------------------------------------------------------------
// Firmware upgrade

bool DSPDevice::firmwareUpgrde() { return FirmwareUpgrader(this, FirmwareImage::MainProcessor).run(); }

// Differs from the main upgrade only in the image kind. The upgrader is a temporary, so it exists
// only until run() returns.
bool DSPDevice::remoteFirmwareUpgrade() { return FirmwareUpgrader(this, FirmwareImage::RemoteDevice).run(); }

// Ends the resending of everything sent before the upgrade, as those values were meant for the
// state before it. Records that are queued but have never gone out stay in the queue. A scene
// recall or factory reset needs no such call, because the queue makes it as the record goes out.
void DSPDevice::beginUpgrade()
{
    liveValuesReplaced();
    m_session.beginUpgrade();
}

void DSPDevice::restartUpgradeWatchdog() { m_session.restartUpgradeWatchdog(); }

void DSPDevice::endUpgrade() { m_session.endUpgrade(); }

void DSPDevice::doUpgradeTimeout() { m_session.upgradeTimedOut(); }

// ---------------------------------------------------------------------------
// Measurements

void DSPDevice::startMicSpectrum() { m_measure->startMicSpectrum(); }

void DSPDevice::stopMicSpectrum() { m_measure->stopMicSpectrum(); }

void DSPDevice::readMicAmps() { m_measure->readMicAmps(); }

void DSPDevice::startFreqSweep(int output) { m_measure->startFreqSweep(output); }

void DSPDevice::notifyFreqSweepResult() { m_measure->notifyFreqSweepResult(); }

bool DSPDevice::startDelayPhaseTest(double gain) { return m_measure->startDelayPhaseTest(gain); }

double DSPDevice::toDb(float x) { return MeasureResults::toDb(x); }

const MeasureResults& DSPDevice::measureResults() const { return m_measure->results(); }

int DSPDevice::sweepChannel() const { return m_measure->sweepChannel(); }

bool DSPDevice::isMeasuring() const { return m_measure->isMeasuring(); }

// ---------------------------------------------------------------------------
// Sub-mix, microphone and karaoke block

void DSPDevice::loadSubChnMix() { startSubMixRead(SubMixBlock::Size, Timing::CmdTimeout, 0); }

void DSPDevice::readSubChnMix(int len) { startSubMixRead(len, Timing::CmdTimeout, 0); }

// Asks for a single word. takeSubMixAnswer() then lets nextRead() decide from the answer whether a
// longer read follows.
void DSPDevice::probeSubChnMixSize() { startSubMixRead(4, Timing::CmdTimeout, 0); }

// countReadsDone is the number of follow-up reads already made in this chain: 0 for a read started
// from outside, one more for each read that an answer sets off. During an upgrade, without a port
// or with an invalid length the call does nothing.
void DSPDevice::startSubMixRead(int len, int timeout, int countReadsDone)
{
    if (m_session.isUpgrading() || !m_session.hasPort() || !m_transfer || !SubMixBlock::isValidReadLength(len))
        return;
    // A read already pending goes out again in place of this one and keeps its chain.
    if (!m_transfer->isPending(Cmd::CmdReadSubMixBlock))
        m_subMixCountReads = countReadsDone;
    m_transfer->read(Cmd::CmdReadSubMixBlock, len, nullptr, true, timeout);
}

// False for an empty answer, which is not passed on to the family.
bool DSPDevice::takeSubMixAnswer(const UCharBuffer& data)
{
    const SubMixBlock::ReadDecision next = SubMixBlock::nextRead(data, m_subMixCountReads);
    switch (next.action) {
    case SubMixBlock::ReadDecision::Fill:
        // Filled before the two signals, so that their listeners read the new block.
        m_subMix.fill(data);
        emit mixChnLoad();
        emit micLoaded();
        break;
    case SubMixBlock::ReadDecision::ReadWords:
        // Lengths are in bytes and the decision is in words, so 12 words ask for 48 bytes. The
        // raised count tells nextRead() how far the chain has come.
        startSubMixRead(next.words * 4, Timing::CmdTimeout, m_subMixCountReads + 1);
        break;
    case SubMixBlock::ReadDecision::Done: return false;
    // A refused answer leaves the stored block as it was, but unlike an empty one it is still
    // passed on to onDataPacket().
    case SubMixBlock::ReadDecision::Refuse:
        qWarning("sub-mix block answer of %d bytes refused", int(data.size()));
        break;
    }
    return true;
}

// True says that the block produced a command, not that the device will get it. The microphone
// signals that depend on it therefore also go out while no device is connected.
bool DSPDevice::queueSubMix(const std::optional<SubMixBlock::Command>& command)
{
    if (!command)
        return false;
    queue(*command);
    return true;
}

void DSPDevice::setMicMain(const std::optional<SubMixBlock::Command>& command)
{
    if (queueSubMix(command))
        emit micChanged();
}

void DSPDevice::setMicBand(int band, const std::optional<SubMixBlock::Command>& command)
{
    if (queueSubMix(command))
        emit micEQChanged(band);
}

// This setter and those after it, up to the second mix block's, announce nothing; the microphone
// setters further down go through setMicMain() or setMicBand(), which emit a signal.
void DSPDevice::setSubChn(int source) { queueSubMix(m_subMix.setSubChn(source)); }

void DSPDevice::setSubGain(float gain) { queueSubMix(m_subMix.setSubGain(gain)); }

void DSPDevice::setSubMixValue3(float valueA) { queueSubMix(m_subMix.setSubMixValue3(valueA)); }

void DSPDevice::setSubMixValue4(float valueB) { queueSubMix(m_subMix.setSubMixValue4(valueB)); }

void DSPDevice::setSubMixValue5(float valueC) { queueSubMix(m_subMix.setSubMixValue5(valueC)); }

void DSPDevice::setMixBlock2Enable(int value) { queueSubMix(m_subMix.setMixBlock2Enable(value)); }

void DSPDevice::setMixBlock2Value1(float value) { queueSubMix(m_subMix.setMixBlock2Value1(value)); }

void DSPDevice::setMixBlock2Value2(float value) { queueSubMix(m_subMix.setMixBlock2Value2(value)); }

void DSPDevice::setMixBlock2Value3(float value) { queueSubMix(m_subMix.setMixBlock2Value3(value)); }

void DSPDevice::setMicOn(bool on) { setMicMain(m_subMix.setMicOn(on)); }

void DSPDevice::setMicVolume(float dB) { setMicMain(m_subMix.setMicVolume(dB)); }

void DSPDevice::setEchoVolume(float dB) { setMicMain(m_subMix.setEchoVolume(dB)); }

void DSPDevice::setTrebleVolume(float dB) { setMicMain(m_subMix.setTrebleVolume(dB)); }

void DSPDevice::setBassVolume(float dB) { setMicMain(m_subMix.setBassVolume(dB)); }

void DSPDevice::setMicEQFreq(int band, float hz) { setMicBand(band, m_subMix.setMicEQFreq(band, hz)); }

void DSPDevice::setMicEQGain(int band, float dB) { setMicBand(band, m_subMix.setMicEQGain(band, dB)); }

void DSPDevice::setMicEQQ(int band, float q) { setMicBand(band, m_subMix.setMicEQQ(band, q)); }

void DSPDevice::setMicEQEnabled(int band, int value) { setMicBand(band, m_subMix.setMicEQEnabled(band, value)); }

// The whole block is stored before the first command goes out, so every listener of
// the eight announcements already sees the complete new settings.
bool DSPDevice::applyKtvBlock(const QByteArray& ktv)
{
    const std::vector<SubMixBlock::Command> commands = m_subMix.applyKtvBlock(ktv);
    // A usable block gives one main command and one for each band. Any other number means it was
    // not accepted, and then nothing is sent or announced.
    if (commands.size() != size_t(1 + SubMixBlock::BandCount))
        return false;
    queueSubMix(commands.front());
    emit micChanged();
    for (int band = 0; band < SubMixBlock::BandCount; ++band) {
        // The main command sits at index 0, so the command for band 0 is at index 1.
        queueSubMix(commands[size_t(band + 1)]);
        emit micEQChanged(band);
    }
    return true;
}
