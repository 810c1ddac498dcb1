/*
 * Turns page-level requests into calls on the device that is current at that moment, and falls
 * back to zero, false, -1 or an empty value when there is none. Signals travel the other way: the
 * constructor wires both devices, so their changes reach listeners through this one object, and a
 * parameter load also schedules two follow-up reads. Relative EQ edits measure a change on one
 * channel, write it to the channels of the linked set, then announce it once with
 * eqParamChanged(). They rest on three pieces of state kept here: the selected channel, the linked
 * set and the EQ mode.
 */
#include "device/DataManager.h"

#include "device/BothDevices.h"
#include "device/DSPDevice.h"
#include "device/FloatCompare.h"
#include "device/OutputChannel.h"
#include "device/SpeakerTypes.h"
#include "device/Timing.h"

#include <QTimer>

#include <cmath>

namespace {

// Set by the constructor and cleared by the destructor; instance() gives null outside that span.
DataManager* s_instance = nullptr;

// Master volume scale, dB. The percent constants are single-precision values, so
// 86.95652 % (not exactly 0 dB) is the percent of 0 dB.
constexpr double VolumeMinDb = -40.0;
// The top of the scale follows from the two values: -40 + 46 = +6 dB.
constexpr double VolumeSpanDb = 46.0;
constexpr float ZeroDbPercent = 86.95652f;

// Crossover bands: gain limits and the fixed values a speaker type's default writes.
constexpr double CrossoverGainMin = -48.0;
constexpr double CrossoverGainMax = 0.0;
constexpr double CrossoverGain = -3.0;
constexpr float CrossoverQ = float(BandNumbers::FamilyQBase); // 1/sqrt 2: the first filter family

// EQ reset values.
constexpr double ResetQ = 3.0;
constexpr float ResetNear = 0.01f;

// Below lo gives lo, else above hi gives hi (NaN passes unchanged either way).
double clampLowFirst(double v, double lo, double hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

} // namespace

const QList<int>& DataManager::isoBandFrequencies()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. Index i holds the centre frequency of band i.
    static const QList<int> freqs = [] {
        QList<int> f;
        for (int band = 0; band < BandNumbers::EqCount; ++band)
            f << BandNumbers::isoFrequency(band);
        return f;
    }();
    return freqs;
}

DataManager::DataManager(QObject* parent)
    : QObject(parent)
{
    // The instance constructed last takes over the global handle.
    s_instance = this;
    // Listeners and spies take the handle of selectedChannelChanged() by name.
    qRegisterMetaType<OutputChannel*>("OutputChannel*");
    m_channels.reserve(ChannelCount);
    // Handles are created in id order, so a handle's position in m_channels equals the id it was
    // given; channel() relies on this when it indexes directly.
    for (int id = 0; id < ChannelCount; ++id)
        m_channels.push_back(new OutputChannel(id, this, this));
    m_currentChannel = m_channels.front();
    // The linked set starts with the selected channel in it, so an EQ edit has a target before any
    // page has chosen one.
    m_eqChannels = {m_currentChannel};
    // Both devices stay connected: a signal of the device that is not current is
    // passed on too.
    connectBothDevices(&DSPDevice::dspParamLoaded, this, &DataManager::doDspParamLoaded);
    // From here on device signals are connected straight to signals of the same name, with no code
    // in between. dspParamLoaded goes through a slot instead because it also has to start the
    // delayed reads.
    connectBothDevices(&DSPDevice::micSpectrumChanged, this, &DataManager::micSpectrumChanged);
    connectBothDevices(&DSPDevice::micLoaded, this, &DataManager::micLoaded);
    connectBothDevices(&DSPDevice::micChanged, this, &DataManager::micChanged);
    connectBothDevices(&DSPDevice::micEQChanged, this, &DataManager::micEQChanged);
    connectBothDevices(&DSPDevice::freqSweepChanged, this, &DataManager::freqSweepChanged);
    connectBothDevices(&DSPDevice::speakerStateChanged, this, &DataManager::speakerStateChanged);
    connectBothDevices(&DSPDevice::mixChnLoad, this, &DataManager::mixChnLoad);
    connectBothDevices(&DSPDevice::connectStateChanged, this, &DataManager::connectStateChanged);
    connectBothDevices(&DSPDevice::processChanged, this, &DataManager::processChanged);
    connectBothDevices(&DSPDevice::inputVolChanged, this, &DataManager::inputVolChanged);
    connectBothDevices(&DSPDevice::dataError, this, &DataManager::dataError);
}

DataManager::~DataManager()
{
    // A later instance may have taken the handle meanwhile. Clearing it unconditionally would make
    // instance() return null while that one is still alive.
    if (s_instance == this)
        s_instance = nullptr;
}

DataManager* DataManager::instance() { return s_instance; }

// Looked up afresh on each call and may be null, hence the check in each caller. Setters keep the
// result in a local, so the reads and writes of one edit go to the same device object.
DSPDevice* DataManager::dev() { return DSPDevice::currentDevice(); }

// ---------------------------------------------------------------------------
// Load chain

void DataManager::doDspParamLoaded()
{
    // Listeners run inside these emits, so pages have refreshed from the new image before the
    // timers below are even started.
    emit dspParamLoaded();
    emit eqParamChanged();
    emit sourceChanged();
    // Not merged: two loads close together give two reads of each kind.
    QTimer::singleShot(Timing::ms(Timing::SubMixReadDelay), this, &DataManager::startLoadSubInfo);
    // With this object as the timer's context, a pending call is dropped if the manager is
    // destroyed first.
    QTimer::singleShot(Timing::ms(Timing::ProductModelDelay), this, &DataManager::startLoadProductModel);
}

void DataManager::startLoadSubInfo()
{
    // The device may be gone by the time the timer fires; the read is then skipped without a
    // retry.
    if (DSPDevice* d = dev())
        d->loadSubChnMix();
}

void DataManager::startLoadProductModel()
{
    if (DSPDevice* d = dev())
        d->loadProuctModel();
}

// ---------------------------------------------------------------------------
// Master volumes

double DataManager::percentToDb(double percent)
{
    // The second test is written as a negated comparison so that NaN also lands on 0 %, the
    // quietest end, instead of being passed to the device as a level.
    if (percent > 100.0)
        percent = 100.0;
    else if (!(percent > 0.0))
        percent = 0.0;
    // Worked example: 50 % gives (50 - 86.95652) / 100 * 46 = -17 dB. The distance is measured
    // from the 0 dB point, so percentages below it come out negative.
    return (percent - double(ZeroDbPercent)) / 100.0 * VolumeSpanDb;
}

// Rounded and not clamped, so it is no exact inverse of percentToDb(): 0 dB gives 40 / 46 * 100 =
// 86.96, rounded to 87, and 87 % converts back to about +0.02 dB. A level of +10 dB gives 109.
double DataManager::dbToPercent(double dB) { return std::round((dB - VolumeMinDb) / VolumeSpanDb * 100.0); }

void DataManager::setSourceVolumePercent(double percent, bool on)
{
    // The main level and flag are read back and handed over unchanged, so moving the source volume
    // leaves the main side as it was. Both setters take the source level, main level, source flag
    // and main flag in that order.
    if (DSPDevice* d = dev())
        d->setSourceVolume(percentToDb(percent), d->mainVolume(), on, d->isMainOn());
}

void DataManager::setMainVolumePercent(double percent, bool on)
{
    if (DSPDevice* d = dev())
        d->setMainVolume(d->sourceVolume(), percentToDb(percent), d->isSourceOn(), on);
}

double DataManager::sourceVolumePercent() const
{
    DSPDevice* d = dev();
    return d ? dbToPercent(d->sourceVolume()) : 0.0;
}

double DataManager::mainVolumePercent() const
{
    DSPDevice* d = dev();
    return d ? dbToPercent(d->mainVolume()) : 0.0;
}

bool DataManager::isSourceOn() const { return dev() && dev()->isSourceOn(); }

bool DataManager::isMainOn() const { return dev() && dev()->isMainOn(); }

void DataManager::setSourceOn(bool on)
{
    if (DSPDevice* d = dev())
        d->setSourceVolume(d->sourceVolume(), d->mainVolume(), on, d->isMainOn());
}

void DataManager::setMainOn(bool on)
{
    if (DSPDevice* d = dev())
        d->setMainVolume(d->sourceVolume(), d->mainVolume(), d->isSourceOn(), on);
}

// ---------------------------------------------------------------------------
// Output channel head

void DataManager::setChnVolume(int chn, double dB, bool on)
{
    DSPDevice* d = dev();
    if (!d)
        return;
    // Has to be read before the write below, which replaces the flag it is compared with.
    const bool wasOn = d->isChnOn(chn);
    d->setChnVolume(chn, dB, on);
    // Listeners hear about the on/off state when it flips; a change of level alone emits nothing
    // here.
    if (wasOn != on)
        emit outputEnableChanged();
}

void DataManager::setChnDelay(int chn, double ms, bool notify)
{
    DSPDevice* d = dev();
    if (!d)
        return;
    // Taken before the write, since the announced delta is relative to the old delay: going from
    // 2.0 to 3.5 ms announces +1.5.
    const double before = d->chnDelay(chn);
    d->setChnDelay(chn, ms);
    emit chnDelayChanged(chn);
    // The requested change, not what the device kept after its own limits.
    if (notify)
        emit chnDelayDeltaChanged(chn, ms - before);
}

void DataManager::setChnPhase(int chn, double degrees)
{
    if (DSPDevice* d = dev())
        d->setChnPhase(chn, degrees);
    // Emitted without a device too, so a control that was moved reads the value back; chnPhase()
    // then gives 0.
    emit chnPhaseChanged(chn);
}

void DataManager::setEQBypass(int chn, bool on)
{
    if (DSPDevice* d = dev())
        d->setEQBypass(chn, on);
    emit eqParamChanged();
}

void DataManager::shiftChnDelay(const QList<int>& ids, float delta)
{
    DSPDevice* d = dev();
    if (!d)
        return;
    for (int id : ids) {
        // Starts from the delay the device holds for this channel, so linked channels keep their
        // offsets until one meets a limit. At 14.5 ms a shift of +1 gives 15.5, which is cut to
        // 15, while a channel at 3 ms moves to 4.
        float shifted = float(d->chnDelay(id) + double(delta));
        if (shifted > delayMaxMs)
            shifted = float(delayMaxMs);
        else if (!(shifted > float(delayMinMs)))
            shifted = float(delayMinMs);
        // Written to the device directly instead of through setChnDelay(), whose notify flag could
        // start a further round of shifts.
        d->setChnDelay(id, shifted);
        emit chnDelayChanged(id);
    }
}

double DataManager::chnVolume(int chn) const { return dev() ? dev()->chnVolume(chn) : 0.0; }

double DataManager::chnDelay(int chn) const { return dev() ? dev()->chnDelay(chn) : 0.0; }

bool DataManager::isChnOn(int chn) const { return dev() && dev()->isChnOn(chn); }

double DataManager::chnPhase(int chn) const { return dev() ? dev()->chnPhase(chn) : 0.0; }

bool DataManager::isEQBypass(int chn) const { return dev() && dev()->isEQBypass(chn); }

// ---------------------------------------------------------------------------
// Input mix

void DataManager::setChnInputVolume(int out, int in, double dB)
{
    // Nothing is emitted here: inputVolChanged() is relayed from the device. The enable mask
    // differs, as setChnInputEnable() emits its own signal.
    if (DSPDevice* d = dev())
        d->setInputVolume(out, in, dB);
}

void DataManager::setChnInputEnable(int out, int mask)
{
    // The mask replaces the enable state of all inputs of this output at once, so a caller that
    // wants to change one input has to pass the others' bits as well.
    if (DSPDevice* d = dev())
        d->setInputEnableMask(out, mask);
    emit inputEnableChanged(out);
}

double DataManager::chnInputVolume(int out, int in) const { return dev() ? dev()->inputVolume(out, in) : 0.0; }

bool DataManager::isChnInputEnabled(int out, int in) const { return dev() && dev()->isInputEnabled(out, in); }

double DataManager::chnSourceInputVolume(int out, int in, int source) const
{
    return dev() ? dev()->sourceInputVolume(out, in, source) : 0.0;
}

bool DataManager::isChnSourceInputEnabled(int out, int in, int source) const
{
    return dev() && dev()->isSourceInputEnabled(out, in, source);
}

void DataManager::setInputVolume(int in, double dB)
{
    // The selected channel's id serves as the output number, so these shortcuts follow the
    // selection without the page having to know it.
    if (m_currentChannel)
        setChnInputVolume(m_currentChannel->id, in, dB);
}

void DataManager::setInputEnable(int mask)
{
    if (m_currentChannel)
        setChnInputEnable(m_currentChannel->id, mask);
}

double DataManager::inputVolume(int in) const
{
    return m_currentChannel ? chnInputVolume(m_currentChannel->id, in) : 0.0;
}

bool DataManager::isInputEnabled(int in) const
{
    return m_currentChannel && isChnInputEnabled(m_currentChannel->id, in);
}

void DataManager::setInputRelay(int input, int high)
{
    DSPDevice* d = dev();
    // The input number becomes a bit position in a 32-bit mask, and shifting by a negative amount
    // or by 32 and more is undefined in C++.
    if (!d || input < 0 || input > 31)
        return;
    // Read, change one bit, write back: the other relays keep their state. With mask 5 (bits 0 and
    // 2), setting input 1 gives 7, and clearing input 2 gives 1.
    int mask = d->inputRelayMask();
    // Exactly 1 sets the bit; any other value, not just 0, clears it.
    if (high == 1)
        mask |= 1 << input;
    else
        mask &= ~(1 << input);
    d->setInputRelayMask(mask);
}

bool DataManager::isInputRelayHigh(int input) const { return dev() && dev()->isInputRelayHigh(input); }

// ---------------------------------------------------------------------------
// Source and sub-mix

void DataManager::setInputSource(int source)
{
    if (DSPDevice* d = dev())
        d->setInputSource(source);
    // Sent for each call, also when the source is the one already active or no device is there, so
    // the pages re-read inputSource().
    emit sourceChanged();
}

int DataManager::inputSource() const { return dev() ? dev()->inputSource() : 0; }

void DataManager::setSourcePriority(int code)
{
    if (DSPDevice* d = dev())
        d->setSourcePriority(code);
}

int DataManager::sourcePriority() const { return dev() ? dev()->sourcePriority() : 0; }

void DataManager::setSubChn(int source)
{
    if (DSPDevice* d = dev())
        d->setSubChn(source);
    // Like sourceChanged(), this does not depend on a device being present. setSubGain() below has
    // no such announcement.
    emit subChnChanged();
}

void DataManager::setSubGain(float gain)
{
    if (DSPDevice* d = dev())
        d->setSubGain(gain);
}

int DataManager::subChn() const { return dev() ? dev()->subChn() : 0; }

float DataManager::subGain() const { return dev() ? dev()->subGain() : 0.0f; }

bool DataManager::isSubMixEnabled() const { return dev() && dev()->isSubMixEnabled(); }

void DataManager::setRemoutMs(int ms)
{
    if (DSPDevice* d = dev())
        d->setRemoutMs(ms);
}

int DataManager::remoutMs() const { return dev() ? dev()->remoutMs() : 0; }

// ---------------------------------------------------------------------------
// Microphone and karaoke

void DataManager::setMicOn(bool on)
{
    // The microphone setters emit nothing themselves. micChanged() and micEQChanged() come from
    // the device through the connections made in the constructor.
    if (DSPDevice* d = dev())
        d->setMicOn(on);
}

void DataManager::setMicVolume(float dB)
{
    if (DSPDevice* d = dev())
        d->setMicVolume(dB);
}

void DataManager::setEchoVolume(float dB)
{
    if (DSPDevice* d = dev())
        d->setEchoVolume(dB);
}

void DataManager::setTrebleVolume(float dB)
{
    if (DSPDevice* d = dev())
        d->setTrebleVolume(dB);
}

void DataManager::setBassVolume(float dB)
{
    if (DSPDevice* d = dev())
        d->setBassVolume(dB);
}

bool DataManager::isMicOn() const { return dev() && dev()->isMicOn(); }
float DataManager::micVolume() const { return dev() ? dev()->micVolume() : 0.0f; }
float DataManager::echoVolume() const { return dev() ? dev()->echoVolume() : 0.0f; }
float DataManager::trebleVolume() const { return dev() ? dev()->trebleVolume() : 0.0f; }
float DataManager::bassVolume() const { return dev() ? dev()->bassVolume() : 0.0f; }
QByteArray DataManager::ktvBlock() const { return dev() ? dev()->ktvBlock() : QByteArray(); }

bool DataManager::applyKtvBlock(const QByteArray& ktv)
{
    DSPDevice* d = dev();
    return d && d->applyKtvBlock(ktv);
}

void DataManager::setMicEQFreq(int band, float hz)
{
    if (DSPDevice* d = dev())
        d->setMicEQFreq(band, hz);
}

void DataManager::setMicEQGain(int band, float dB)
{
    if (DSPDevice* d = dev())
        d->setMicEQGain(band, dB);
}

void DataManager::setMicEQQ(int band, float q)
{
    if (DSPDevice* d = dev())
        d->setMicEQQ(band, q);
}

void DataManager::setMicEQEnabled(int band, int value)
{
    if (DSPDevice* d = dev())
        d->setMicEQEnabled(band, value);
}

float DataManager::micEQFreq(int band) const { return dev() ? dev()->micEQFreq(band) : 0.0f; }
float DataManager::micEQGain(int band) const { return dev() ? dev()->micEQGain(band) : 0.0f; }
float DataManager::micEQQ(int band) const { return dev() ? dev()->micEQQ(band) : 0.0f; }
float DataManager::micEQEnabled(int band) const { return dev() ? dev()->micEQEnabled(band) : 0.0f; }

// ---------------------------------------------------------------------------
// Speaker type

void DataManager::setChnType(int chn, int type, int type2)
{
    DSPDevice* d = dev();
    // An invalid channel or a missing device ends the call before anything is written or
    // announced, so the type and its crossover change together or not at all.
    if (!isChannelId(chn) || !d)
        return;
    d->setChnType(chn, type, type2);
    const CrossoverDefault x = defaultCrossover(type);
    // The sixth argument is the band's enable value, which for the two crossover bands holds the
    // slope index; one call thus sets frequency and slope together. Crossover settings made
    // earlier for this channel are overwritten.
    d->setEQParam(chn, BandNumbers::HighPass, x.highPassFreq, CrossoverGain, double(CrossoverQ), x.highPassSlope, true);
    d->setEQParam(chn, BandNumbers::LowPass, x.lowPassFreq, CrossoverGain, double(CrossoverQ), x.lowPassSlope, true);
    emit speakerTypeChanged();
    emit eqParamChanged();
}

void DataManager::setChnTypeOnly(int chn, int type)
{
    DSPDevice* d = dev();
    if (!isChannelId(chn) || !d)
        return;
    // The second type is reset to 0. The crossover is not written, so eqParamChanged() is not
    // needed.
    d->setChnType(chn, type, 0);
    emit speakerTypeChanged();
}

int DataManager::chnType(int chn) const { return dev() ? dev()->chnType(chn) : 0; }

int DataManager::chnType2(int chn) const { return dev() ? dev()->chnType2(chn) : 0; }

// ---------------------------------------------------------------------------
// EQ mode and band values

void DataManager::setEQType(int type)
{
    if (type == m_eqType)
        return;
    // The mode lives in this object and is not sent to the device. It decides which frequencies
    // setEQFreq() and setEQParam() may move and what resetEQ() restores.
    m_eqType = type;
    emit eqTypeChanged();
}

double DataManager::eqGain(int chn, int band) const { return dev() ? dev()->eqGain(chn, band) : 0.0; }

double DataManager::eqQ(int chn, int band) const { return dev() ? dev()->eqQ(chn, band) : 0.0; }

int DataManager::eqFreq(int chn, int band) const { return dev() ? dev()->eqFreq(chn, band) : 0; }

int DataManager::eqBandType(int chn, int band) const { return dev() ? dev()->eqBandType(chn, band) : 0; }

double DataManager::eqEnable(int chn, int band) const { return dev() ? dev()->eqEnable(chn, band) : 0.0; }

// ---------------------------------------------------------------------------
// Channel handles, selection, EQ channel set

OutputChannel* DataManager::channel(int index) const
{
    // The range check comes first because the vector's index operator does no checking of its own.
    return isChannelId(index) ? m_channels[size_t(index)] : nullptr;
}

void DataManager::setEQChannels(const QList<OutputChannel*>& set)
{
    m_eqChannels = set;
    // Moves the selected channel to the end: with B selected, {A, B, C} becomes {A, C, B}. A set
    // without the selected channel is stored as given; it is not added.
    if (m_eqChannels.removeOne(m_currentChannel))
        m_eqChannels.append(m_currentChannel);
    emit eqChannelChanged();
}

void DataManager::setSelectedChannel(OutputChannel* channel)
{
    // Ignoring a repeated selection keeps the linked set as it is and spares listeners two
    // signals.
    if (!channel || channel == m_currentChannel)
        return;
    // Assigned before the signal so that listeners see the new selection, and before
    // setEQChannels(), which orders the set by it.
    m_currentChannel = channel;
    // At this point eqChannels() still returns the previous set. Code that needs both the
    // selection and the set should wait for eqChannelChanged(), emitted by the call below.
    emit selectedChannelChanged(channel);
    // setEQChannels moves the new selection to the end of a set that holds it.
    setEQChannels(m_eqChannels.contains(channel) ? m_eqChannels : QList<OutputChannel*>{channel});
}

void DataManager::selectChannel(int index)
{
    if (isChannelId(index))
        setSelectedChannel(channel(index));
}

// ---------------------------------------------------------------------------
// Relative EQ edits

// The current channel's change is carried over to every linked channel, each clamped
// on its own; the current channel's frequency and on/off state go to all of them.
void DataManager::setEQGain(int band, double gain)
{
    DSPDevice* d = dev();
    if (!d || m_eqChannels.isEmpty() || !m_currentChannel)
        return;
    const int cur = m_currentChannel->id;
    // Measured before the loop, because the loop also rewrites the current channel when it is in
    // the set; a delta computed inside would shrink to zero for the channels after it. Example:
    // from 2 to 5 dB is +3, so a linked channel at -1 goes to 2 and one at 10 stops at 12.
    const double delta = gain - d->eqGain(cur, band);
    const int freq = d->eqFreq(cur, band);
    // The enable value is read as a double but written as an integer, and for a crossover band it
    // is the slope index. Rounding keeps a value stored slightly below a whole number from
    // dropping to the next lower one.
    const int enable = int(std::round(d->eqEnable(cur, band)));
    // Bands above the last EQ band belong to the crossover, whose gain runs from -48 to 0 dB
    // instead of -12 to +12.
    const bool crossover = band > BandNumbers::EqCount - 1;
    const double lo = crossover ? CrossoverGainMin : gainMin;
    const double hi = crossover ? CrossoverGainMax : gainMax;
    for (OutputChannel* m : m_eqChannels) {
        const int id = m->id;
        // Frequency and enable come from the current channel, while Q is the linked channel's own.
        // Linking thus aligns where the band sits but not its width.
        d->setEQParam(id, band, freq, clampLowFirst(d->eqGain(id, band) + delta, lo, hi), d->eqQ(id, band), enable,
                      true);
    }
    emit eqParamChanged();
}

void DataManager::setEQQ(int band, double q)
{
    DSPDevice* d = dev();
    if (!d || m_eqChannels.isEmpty() || !m_currentChannel)
        return;
    const int cur = m_currentChannel->id;
    // As with the gain, the change is fixed before any channel is written. From Q 3 to 4 is +1, so
    // a linked channel at 8.5 ends at the limit of 9.
    const double delta = q - d->eqQ(cur, band);
    const int freq = d->eqFreq(cur, band);
    for (OutputChannel* m : m_eqChannels) {
        const int id = m->id;
        // The channel's own gain and enable value are passed back in because a band is written as
        // a whole; leaving them out of the picture would overwrite them.
        d->setEQParam(id, band, freq, d->eqGain(id, band), clampLowFirst(d->eqQ(id, band) + delta, qMin, qMax),
                      int(d->eqEnable(id, band)), true);
    }
    emit eqParamChanged();
}

void DataManager::setEQFreq(int band, int freq, bool /*send*/)
{
    DSPDevice* d = dev();
    // The graphic EQ keeps its bands on their fixed frequencies; the crossover moves.
    if (!d || (m_eqType == 1 && band <= BandNumbers::EqCount - 1) || m_eqChannels.isEmpty())
        return;
    // The frequency is absolute, not a delta: all linked channels end on the same value, limited
    // to 20..20000 Hz. That is why no current channel is needed here.
    const int f = int(clampLowFirst(freq, freqMin, freqMax));
    for (OutputChannel* m : m_eqChannels) {
        const int id = m->id;
        d->setEQParam(id, band, f, d->eqGain(id, band), d->eqQ(id, band), int(d->eqEnable(id, band)), true);
    }
    emit eqParamChanged();
}

// A drag on the response view. The frequency is the view's, already within range.
void DataManager::setEQParam(int chn, int band, int freq, double gain, double q, int enable, bool send)
{
    DSPDevice* d = dev();
    // The dragged channel must be in the linked set: the deltas are measured on it, and it
    // receives its own new values in the same loop as the others.
    if (!d || !isChannelId(chn) || !m_eqChannels.contains(channel(chn)))
        return;
    // Both deltas are taken before the loop overwrites this channel. Frequency and enable need
    // none, as they are passed on as absolute values.
    const double deltaGain = gain - d->eqGain(chn, band);
    const double deltaQ = q - d->eqQ(chn, band);
    // True for an EQ band outside the parametric mode. A drag then changes gain and enable alone,
    // and each channel keeps its own frequency and Q. The two crossover bands take the other
    // branch in either mode.
    const bool keepShape = m_eqType != 0 && band <= BandNumbers::EqCount - 1;
    for (OutputChannel* m : m_eqChannels) {
        const int id = m->id;
        const double g = clampLowFirst(d->eqGain(id, band) + deltaGain, gainMin, gainMax);
        if (keepShape)
            d->setEQParam(id, band, d->eqFreq(id, band), g, d->eqQ(id, band), enable, send);
        else
            d->setEQParam(id, band, freq, g, clampLowFirst(d->eqQ(id, band) + deltaQ, qMin, qMax), enable, send);
    }
    emit eqParamChanged();
}

void DataManager::setEQEnabled(int band, double value)
{
    DSPDevice* d = dev();
    if (!d || m_eqChannels.isEmpty())
        return;
    // The value is written as it is to each linked channel, with no delta and no limits applied
    // here.
    for (OutputChannel* m : m_eqChannels)
        d->setEQEnabled(m->id, band, value);
    emit eqParamChanged();
}

void DataManager::setEQBandType(int band, int type)
{
    DSPDevice* d = dev();
    if (!d || m_eqChannels.isEmpty())
        return;
    for (OutputChannel* m : m_eqChannels)
        d->setEQBandType(m->id, band, type);
    emit eqParamChanged();
}

void DataManager::storeEQGainAndType(int chn, int band, double gain, int type)
{
    if (DSPDevice* d = dev())
        d->storeEQGainAndType(chn, band, gain, type);
}

// Bands already at their reset values are not sent again; the crossover is kept.
void DataManager::resetEQ()
{
    DSPDevice* d = dev();
    if (!d || m_eqChannels.isEmpty())
        return;
    for (OutputChannel* m : m_eqChannels) {
        const int id = m->id;
        for (int band = 0; band < BandNumbers::EqCount; ++band) {
            // All four values are read per channel, since linked channels may differ: one may need
            // writing while its neighbour is skipped.
            const double gain = d->eqGain(id, band);
            const double q = d->eqQ(id, band);
            const int freq = d->eqFreq(id, band);
            const double enable = d->eqEnable(id, band);
            // The values are compared as floats with a tolerance, so one that has picked up a
            // small rounding error still counts as reset.
            if (fuzzyEqual(float(gain), 0.0f, ResetNear) && fuzzyEqual(float(q), float(ResetQ), ResetNear)
                && fuzzyEqual(float(freq), float(BandNumbers::isoFrequency(band)), ResetNear)
                && fuzzyEqual(float(enable), 1.0f, ResetNear))
                continue;
            // The parametric mode restores the band completely: ISO frequency, 0 dB, Q 3, enabled.
            if (m_eqType == 0)
                d->setEQParam(id, band, BandNumbers::isoFrequency(band), 0.0, ResetQ, 1, true);
            else
                d->setEQParam(id, band, freq, 0.0, q, 1, true);
        }
    }
    emit eqParamChanged();
}

// ---------------------------------------------------------------------------
// Scenes and whole-device operations

bool DataManager::isConnected() const { return dev() && dev()->isConnected(); }

int DataManager::productId() const { return dev() ? dev()->productId() : 0; }

bool DataManager::setDefaultScene(int scene)
{
    const bool ok = dev() && dev()->setDefaultScene(scene);
    // Announced on failure as well, so a page that has already shown the new choice goes back to
    // what the device reports.
    emit paramStateChanged();
    return ok;
}

bool DataManager::saveScene(int scene)
{
    // Saving, loading and deleting share this device call and differ in its first argument: 0
    // here, 1 in loadScene() and 2 in deleteScene().
    const bool ok = dev() && dev()->paraOperation(0, scene);
    emit paramStateChanged();
    return ok;
}

bool DataManager::loadScene(int scene)
{
    const bool ok = dev() && dev()->paraOperation(1, scene);
    emit paramStateChanged();
    return ok;
}

bool DataManager::deleteScene(int scene)
{
    const bool ok = dev() && dev()->paraOperation(2, scene);
    emit paramStateChanged();
    return ok;
}

bool DataManager::readImage(void* buf, int len, int scene) { return dev() && dev()->readImage(buf, len, scene); }

// Only a device scene that was really written changes the slot box.
bool DataManager::writeImage(const void* buf, int len, int scene)
{
    const bool ok = dev() && dev()->writeImage(buf, len, scene);
    // A negative scene number does not name a stored scene, so a successful write with one leaves
    // the scene list unannounced.
    if (ok && scene >= 0)
        emit paramStateChanged();
    return ok;
}

bool DataManager::writeImageToScene(int scene)
{
    const bool ok = dev() && dev()->writeImageToScene(scene);
    if (ok && scene >= 0)
        emit paramStateChanged();
    return ok;
}

// -1 stands for "no scene" here, since 0 and up are taken as scene numbers and a fallback of 0
// could be mistaken for one.
int DataManager::defaultScene() const { return dev() ? dev()->defaultScene() : -1; }

int DataManager::loadedScene() const { return dev() ? dev()->loadedScene() : -1; }

QByteArray DataManager::sceneFlags() const { return dev() ? dev()->sceneFlags() : QByteArray(); }

int DataManager::imageSize() const { return dev() ? dev()->imageSize() : 0; }

void DataManager::loadDspConfigs()
{
    if (DSPDevice* d = dev())
        d->loadDspConfigs();
}

bool DataManager::factoryReset() { return dev() && dev()->factoryReset(); }

bool DataManager::firmwareUpgrade() { return dev() && dev()->firmwareUpgrde(); }

bool DataManager::remoteFirmwareUpgrade() { return dev() && dev()->remoteFirmwareUpgrade(); }

// ---------------------------------------------------------------------------
// Measurements

void DataManager::startMicSpectrum()
{
    if (DSPDevice* d = dev())
        d->startMicSpectrum();
}

void DataManager::stopMicSpectrum()
{
    if (DSPDevice* d = dev())
        d->stopMicSpectrum();
}

QVector<double> DataManager::micSpectrum() const
{
    // Without a device the list still has its full length, filled with zeros, so a view can index
    // it without checking the size.
    return dev() ? dev()->measureResults().spectrum() : QVector<double>(MeasureResults::SpectrumValues, 0.0);
}

void DataManager::startFreqSweep(int chn)
{
    if (DSPDevice* d = dev())
        d->startFreqSweep(chn);
}

bool DataManager::startDelayPhaseTest(double gain) { return dev() && dev()->startDelayPhaseTest(gain); }

const MeasureResults* DataManager::measure(int chn) const
{
    // The condition groups as (device present and valid output) ? address : null. The address
    // refers to results read through the current device, so callers use it at once and do not
    // store it.
    return dev() && MeasureResults::isOutput(chn) ? &dev()->measureResults() : nullptr;
}

MeasureResults::SweepCurve DataManager::chnSweepResult(int chn) const
{
    const MeasureResults* r = measure(chn);
    // A null from measure() becomes an empty curve here and 0 in the three test getters below, so
    // a 0 can also mean that there is no device or no such output.
    return r ? r->sweep(chn) : MeasureResults::SweepCurve();
}

double DataManager::chnTestDelay(int chn) const
{
    const MeasureResults* r = measure(chn);
    return r ? r->test(chn).delay : 0.0;
}

double DataManager::chnTestPolarity(int chn) const
{
    const MeasureResults* r = measure(chn);
    return r ? r->test(chn).polarity : 0.0;
}

double DataManager::chnTestDistance(int chn) const
{
    const MeasureResults* r = measure(chn);
    return r ? r->test(chn).distance : 0.0;
}
