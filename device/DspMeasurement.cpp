/*
 * Runs the analyser poll, the frequency sweep and the delay/phase test over the device's request
 * engine. The poll is timer driven and asynchronous: a tick sends a read and the answer comes back
 * through takeSpectrumAnswer(). The sweep and the test send a start command, set m_measuring,
 * collect their answers in calls that return once the data is in or has failed, and end in
 * finish(). While they wait, events keep running, so poll ticks arrive in between and the object
 * itself may be destroyed; hence the flag and the QPointer checks after the waits. A second timer
 * reveals sweep points at its own pace, independent of how fast blocks arrive.
 */
#include "device/DspMeasurement.h"

#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QPointer>
#include <QtEndian>

#include <cstring>

namespace {

constexpr float SweepStartLevel = 50.0f;
constexpr float TestStartConstant = 1000.0f;
// Both start commands send this many bytes: two floats, the rest zero.
constexpr int StartPayload = 48;

// Copies the bit pattern with memcpy, since reading a float through an integer pointer is
// undefined, and then writes it low byte first whatever the host order. The sweep level 50.0f is
// 0x42480000 and goes out as 00 00 48 42.
void putFloat(unsigned char* p, float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    qToLittleEndian<quint32>(bits, p);
}

} // namespace

DspMeasurement::DspMeasurement(DSPDevice* device)
    : QObject(device)
    , m_device(device)
{
    connect(&m_spectrumTimer, &QTimer::timeout, this, &DspMeasurement::readMicAmps);
    connect(&m_sweepTimer, &QTimer::timeout, this, &DspMeasurement::notifyFreqSweepResult);
}

void DspMeasurement::startMicSpectrum() { m_spectrumTimer.start(Timing::ms(Timing::SpectrumPoll)); }

void DspMeasurement::stopMicSpectrum()
{
    // The engine is null after shut-down, so the cancel is conditional while the timer is stopped
    // either way.
    if (DataTransfer* t = m_device->transfer())
        t->cancelRequest(Cmd::CmdReadMicSpectrum);
    m_spectrumTimer.stop();
}

void DspMeasurement::readMicAmps()
{
    // The poll timer is not stopped for a sweep or a test, so ticks also fire inside their waits.
    // Without the m_measuring check a spectrum read would get between their requests.
    if (m_device->isUpgrading() || m_measuring || !m_device->isConnected() || !m_device->transfer())
        return;
    m_device->transfer()->read(Cmd::CmdReadMicSpectrum, MeasureResults::SpectrumAnswerSize, nullptr, false,
                               Timing::CmdTimeout);
}

void DspMeasurement::takeSpectrumAnswer(const UCharBuffer& data)
{
    if (m_results.takeSpectrum(data.data(), int(data.size())))
        emit m_device->micSpectrumChanged();
}

// secondAt is the byte offset of the second float: 4 puts it right behind the first (sweep), 8
// leaves bytes 4 to 7 zero (test). It must not exceed StartPayload - 4 = 44.
bool DspMeasurement::sendStart(CmdCode cmd, float first, float second, int secondAt)
{
    unsigned char payload[StartPayload] = {};
    putFloat(payload, first);
    putFloat(payload + secondAt, second);
    return m_device->sendCmdSync(cmd, payload, StartPayload);
}

bool DspMeasurement::readBlock(const QList<CmdCode>& codes, const QByteArray& params, int len, unsigned char* buf,
                               int timeout)
{
    // The engine pointer is tested before use, and a missing engine or port gives false just as an
    // unanswered request does, so callers need one failure path.
    DataTransfer* t = m_device->transfer();
    return t && m_device->isConnected() && t->request(codes, params, false, len, buf, nullptr, false, timeout);
}

void DspMeasurement::finish(const QString& text)
{
    // Clearing the flag lets the analyser poll and the next measurement run again, so every path
    // that has set it must come here while the object lives, failed reads included.
    m_measuring = false;
    UserNotifier* notifier = UserNotifier::current();
    notifier->showNotice(text, QString(), true, 0);
    notifier->closeCurrentAfter(Timing::MeasureNoticeClose);
}

void DspMeasurement::startFreqSweep(int ch)
{
    if (m_measuring || !MeasureResults::isOutput(ch))
        return;
    m_sweepChannel = ch;
    m_results.resetSweep(ch);
    // This object is a child of the device and dies with it, which can happen during any wait
    // below. Once self is null no member may be touched.
    QPointer<DspMeasurement> self(this);
    if (!sendStart(Cmd::CmdStartFreqSweep, SweepStartLevel, float(ch), 4) || !self)
        return;
    m_measuring = true;
    UserNotifier::current()->showNotice(tr("Frequency sweep in progress ..."), QString(), false, 0);
    QEventWaiter{Timing::SweepStartPause};

    const QList<CmdCode> codes{Cmd::CmdReadSweepData, Cmd::CmdSweepReplyA, Cmd::CmdSweepReplyB};
    int repeats = 0;
    while (self) {
        // Fetched in each round, after the loop has checked self, because the reference points
        // into this object's own results.
        MeasureResults::SweepCurve& curve = m_results.sweep(ch);
        unsigned char params[8];
        // Asks for the data from the first point not yet held, followed by the full point count,
        // both as little-endian words.
        qToLittleEndian<quint32>(quint32(curve.valid), params);
        qToLittleEndian<quint32>(quint32(MeasureResults::SweepPoints), params + 4);
        unsigned char answer[MeasureResults::SweepAnswerSize] = {};
        if (!readBlock(codes, QByteArray(reinterpret_cast<const char*>(params), sizeof params), sizeof answer, answer,
                       Timing::SweepDataTimeout)
            || !self)
            break;
        if (!m_results.takeSweepBlock(ch, answer, sizeof answer)) {
            // Counts damaged blocks in a row, as a good block resets it. With an allowance of 3,
            // the fourth damaged answer running ends the sweep.
            if (++repeats > Timing::resends(Timing::Resend::SweepBlock)) {
                qWarning("sweep of output %d: block at point %d stays damaged", ch, curve.valid);
                break;
            }
            QEventWaiter{Timing::SweepBadBlockPause};
            continue;
        }
        repeats = 0;
        if (curve.valid >= MeasureResults::SweepPoints)
            break;
        // The first good block that does not complete the curve starts the reveal; later blocks
        // find the timer active and leave its position alone.
        if (!m_sweepTimer.isActive()) {
            curve.shown = 0;
            m_sweepTimer.start(Timing::ms(Timing::SweepReveal));
        }
        QEventWaiter{Timing::SweepNextBlockPause};
    }
    if (self)
        finish(tr("Frequency sweep is complete!"));
}

void DspMeasurement::notifyFreqSweepResult()
{
    if (!MeasureResults::isOutput(m_sweepChannel)) {
        m_sweepTimer.stop();
        return;
    }
    MeasureResults::SweepCurve& curve = m_results.sweep(m_sweepChannel);
    // The reveal stops one short of the valid count and waits there: with 10 valid points shown
    // rises to 9, and later ticks do nothing until another block arrives.
    if (curve.shown >= curve.valid - 1)
        return;
    ++curve.shown;
    if (curve.shown >= MeasureResults::SweepPoints - 1)
        m_sweepTimer.stop();
    emit m_device->freqSweepChanged();
}

bool DspMeasurement::startDelayPhaseTest(double gain)
{
    if (m_measuring)
        return false;
    QPointer<DspMeasurement> self(this);
    if (!sendStart(Cmd::CmdStartDelayPhaseTest, float(gain), TestStartConstant, 8) || !self)
        return false;
    m_measuring = true;
    UserNotifier::current()->showNotice(tr("Delay and phase testing is in progress ..."), QString(), false, 0);
    unsigned char distance[MeasureResults::TestAnswerSize] = {};
    unsigned char polarity[MeasureResults::TestAnswerSize] = {};
    const bool gotDistance = readBlock({Cmd::CmdReadTestDistance, Cmd::CmdTestReply}, QByteArray(), sizeof distance,
                                       distance, Timing::CmdTimeout);
    // Checked before the pause and again after it, since either wait can outlive the object; the
    // two answer buffers are locals and stay usable.
    if (!self)
        return false;
    QEventWaiter{Timing::TestReadPause};
    if (!self)
        return false;
    const bool gotPolarity = readBlock({Cmd::CmdReadTestPolarity, Cmd::CmdTestReply}, QByteArray(), sizeof polarity,
                                       polarity, Timing::CmdTimeout);
    if (!self)
        return false;
    // A read that failed leaves a zero buffer, which would read as a sound 180-degree
    // result at 0 m: such outputs are marked unmeasured instead.
    m_results.takeTestResults(gotDistance ? distance : nullptr, sizeof distance, gotPolarity ? polarity : nullptr,
                              sizeof polarity);
    // Emitted after failed reads too, so that outputs marked unmeasured also reach the display.
    emit m_device->speakerStateChanged();
    finish(tr("Delay and phase testing is complete!"));
    return gotDistance && gotPolarity;
}
