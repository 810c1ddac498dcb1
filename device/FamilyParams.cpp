/*
 * Keeps a local copy of one device's parameter block and turns each change into the command that
 * brings the device in line. A setter checks its arguments, writes the live block and returns a
 * command with its payload, or an empty one when there is nothing to send; sending is left to the
 * caller. Getters read the same block, except that the EQ of a bypassed channel is shown from a
 * second block of family defaults. A snapshot of the image answers whether anything was modified,
 * and a mirror of the band values last put into commands lets the 12-output family skip needless
 * ones. Whatever replaces the image must refresh that mirror.
 */
#include "device/FamilyParams.h"

#include "device/CmdCodes.h"
#include "device/DefaultParams.h"
#include "device/SceneSlots.h"
#include "device/StereoInputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <QtEndian>

namespace {

// A strict bound: a gain moved by 0.005 counts as unchanged, while frequencies are whole numbers
// here, so a step of 1 always counts as a change.
constexpr float EqSkipTolerance = 0.01f;

// Little-endian payload under construction.
struct PayloadWriter
{
    QByteArray bytes;

    // Returning the writer lets a payload be chained in wire order on one temporary, which lives
    // until the full expression ends.
    PayloadWriter& i32(qint32 v)
    {
        char b[4];
        qToLittleEndian<qint32>(v, b);
        bytes.append(b, 4);
        return *this;
    }
    // Passes the bit pattern, not the value, on to i32(): 1.0f is 0x3F800000 and becomes 00 00 80
    // 3F.
    PayloadWriter& f32(float v)
    {
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return i32(qint32(bits));
    }
    // On the wire a flag is a float, 1.0 or 0.0, not an integer.
    PayloadWriter& flag(bool on) { return f32(on ? 1.0f : 0.0f); }
    PayloadWriter& zeros(int n)
    {
        bytes.append(n, '\0');
        return *this;
    }
    ParamCommand command(CmdCode code, const CommandTarget& target) const { return ParamCommand{code, bytes, target}; }
};

// |a - b| < eps on single-precision values.
bool fuzzyEqual(float a, float b, float eps) { return std::fabs(a - b) < eps; }

// Truncation toward zero that stays defined for any value the device may have
// stored (NaN, infinities, out-of-range magnitudes).
int truncToInt(double v)
{
    // Must come first: every comparison with NaN is false, so it would slip past both range checks
    // into a cast that is undefined for it.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Only values strictly between the int limits get here, so the cast is defined: 99.9 gives 99
    // and -3.7 gives -3.
    return int(v);
}

CmdCode bandCode(int band)
{
    // The two crossover bands have commands of their own; the payload bandCommand() builds is the
    // same for all three codes.
    if (band == BandNumbers::HighPass)
        return Cmd::CmdSetHighPass;
    if (band == BandNumbers::LowPass)
        return Cmd::CmdSetLowPass;
    return Cmd::CmdSetEqBand;
}

} // namespace

FamilyParams::FamilyParams(const FamilyLayout& layout)
    : m_live(layout)
    , m_bypass(layout)
{
    // The defaults are built in the bypass block and copied to the live one, so both start equal.
    // The snapshot and the mirror are taken from the live block and must come after the copy; a
    // new object thus reads as unmodified.
    DefaultParams::initFamilyDefaults(m_bypass);
    m_live = m_bypass;
    m_snapshot = imageBytes();
    resyncSent();
}

// ---------------------------------------------------------------------------
// Limits

void FamilyParams::setCountSources(CountSource outputs, CountSource inputs)
{
    m_outputs = std::move(outputs);
    m_inputs = std::move(inputs);
}

void FamilyParams::setReportedCounts(int outputs, int inputs)
{
    // Fixes both counts by capturing them by value, whereas setCountSources() takes callbacks that
    // are asked again at each use.
    setCountSources([outputs] { return outputs; }, [inputs] { return inputs; });
}

int FamilyParams::outputLimit() const
{
    // Without a callback the family's own count applies. A reported count may lower it but not
    // raise it, since records beyond layout().outputs do not exist in the block: for the 12-output
    // family 16 gives 12, 8 gives 8 and a negative count gives 0.
    const int reported = m_outputs ? m_outputs() : layout().outputs;
    return std::max(0, std::min(reported, layout().outputs));
}

int FamilyParams::inputLimit() const
{
    const int reported = m_inputs ? m_inputs() : layout().inputSlots;
    return std::max(0, std::min(reported, layout().inputSlots));
}

int FamilyParams::relayLimit() const
{
    // Relays are bounded by the reported input count, but against their own slot number: 16
    // reported inputs still give 15 relays in the 16-output family.
    const int reported = m_inputs ? m_inputs() : layout().relaySlots;
    return std::max(0, std::min(reported, layout().relaySlots));
}

bool FamilyParams::validOutput(int ch) const { return ch >= 0 && ch < outputLimit(); }

bool FamilyParams::validBand(int band) { return band >= 0 && band < BandNumbers::Count; }

// The word just as the device stored it, possibly out of range. Code that addresses mix words uses
// this and refuses a bad value; inputSource() replaces it for display.
int FamilyParams::rawInputSource() const { return m_live.i32(statusOffset(layout().stInputSource)); }

// Finds the byte offset of one mix volume or enable in the live block, or -1 when there is no such
// word; callers must test for that before they read or write. In the 16-output family the enable
// of input 3 for source 1 lies at 216 + 4 x 3 = 228 in its record.
int FamilyParams::mixOffset(int out, int in, int src, bool enable) const
{
    if (!validOutput(out) || in < 0 || src < 0 || src >= FamilyLayout::Sources)
        return -1;
    // Stereo sources must leave here, because the offset arrays used below have entries for
    // sources 0 and 1 only. A stereo group holds volume left and right, then enable left and
    // right, so only the parity of the input matters: input 5 gives +4 for its volume and +12 for
    // its enable.
    if (StereoInputs::isStereo(src))
        return m_live.stereoGroup(out, src) + 4 * (in & 1) + (enable ? 8 : 0);
    if (in >= inputLimit())
        return -1;
    const int base = enable ? layout().recSourceEnables[src] : layout().recSourceVolumes[src];
    return m_live.record(out) + base + 4 * in;
}

const LiveBlock& FamilyParams::eqSource(int ch, int band) const
{
    // Bypass covers the EQ bands alone; the crossover bands are read from the live block in either
    // state.
    if (band < BandNumbers::EqCount && isEQBypass(ch))
        return m_bypass;
    return m_live;
}

// ---------------------------------------------------------------------------
// Whole blocks

QByteArray FamilyParams::imageBytes() const { return m_live.bytes().left(layout().imageSize); }

// Takes over a whole block read from a device. Any length but the exact one is refused before a
// byte is written, and the mirror is rebuilt because the bands have been replaced.
bool FamilyParams::replaceLiveBlock(const void* data, int len)
{
    if (len != layout().liveSize || !m_live.copyIn(0, data, len))
        return false;
    resyncSent();
    return true;
}

bool FamilyParams::replaceStatusBlock(const void* data, int len)
{
    // The status block holds no band values, so the mirror stays valid and needs no refresh.
    return len == layout().statusSize && m_live.copyIn(layout().imageSize, data, len);
}

bool FamilyParams::replaceImage(const void* data, int len)
{
    // Replaces the output records and the trailing word; the status block behind them keeps its
    // values.
    if (len != layout().imageSize || !m_live.copyIn(0, data, len))
        return false;
    resyncSent();
    return true;
}

void FamilyParams::takeSnapshot() { m_snapshot = imageBytes(); }

bool FamilyParams::takeSnapshot(const void* image, int len)
{
    // The length must match exactly, since isModified() compares imageSize bytes without looking
    // at the snapshot's own size.
    if (!image || len != layout().imageSize)
        return false;
    m_snapshot = QByteArray(static_cast<const char*>(image), len);
    return true;
}

bool FamilyParams::isModified() const
{
    // Compares bytes of the image only, so changes to the status block, such as main volume or
    // input source, do not count. A value set back to its former bits reads as unmodified again.
    return std::memcmp(m_snapshot.constData(), m_live.data(), size_t(layout().imageSize)) != 0;
}

quint32 FamilyParams::statusModelId() const { return m_live.u32(statusOffset(layout().stModelId)); }

quint32 FamilyParams::statusVersion() const { return m_live.u32(statusOffset(layout().stVersion)); }

quint32 FamilyParams::defaultModelId() const { return m_bypass.u32(m_bypass.status(layout().stModelId)); }

void FamilyParams::markSceneStored(int scene)
{
    // The range check also keeps the shift below defined. Storing scene 3 sets bit 3, that is 0x8,
    // in the local mask; no command results.
    if (scene < 0 || scene >= SceneSlots::Count)
        return;
    const int off = statusOffset(layout().stSceneMask);
    m_live.setU32(off, m_live.u32(off) | (1u << scene));
}

void FamilyParams::clearSceneStored(int scene)
{
    if (scene < 0 || scene >= SceneSlots::Count)
        return;
    const int off = statusOffset(layout().stSceneMask);
    m_live.setU32(off, m_live.u32(off) & ~(1u << scene));
}

quint32 FamilyParams::sceneMask() const { return m_live.u32(statusOffset(layout().stSceneMask)); }

void FamilyParams::setDefaultSceneLocal(int scene)
{
    // Changes the local word only, whereas setDefaultScene() also returns the command for the
    // device.
    if (scene >= 0 && scene < SceneSlots::Count)
        m_live.setI32(statusOffset(layout().stDefaultScene), scene);
}

QByteArray FamilyParams::sceneFlags() const
{
    QByteArray flags(SceneSlots::Count, '\0');
    for (int n = 0; n < SceneSlots::Count; ++n)
        flags[n] = isSceneStored(n) ? 1 : 0;
    return flags;
}

bool FamilyParams::isSceneStored(int scene) const
{
    if (scene < 0 || scene >= SceneSlots::Count)
        return false;
    return (m_live.u32(statusOffset(layout().stSceneMask)) >> scene) & 1u;
}

// An out-of-range number counts as not stored and therefore gives -1 as well.
int FamilyParams::loadedScene(int remembered) const { return isSceneStored(remembered) ? remembered : -1; }

// ---------------------------------------------------------------------------
// Sent-band mirror

float& FamilyParams::sent(int ch, int band, SentWord w)
{
    // The mirror is one flat array ordered by channel, band and word: channel 1, band 2 is entry 1
    // x 33 + 2 = 35, times SentWords. Nothing is checked here, so callers must pass a valid
    // channel and band.
    return m_sent[size_t((ch * BandNumbers::Count + band) * SentWords + w)];
}

void FamilyParams::resyncSent()
{
    // Sized by the family's outputs and not by outputLimit(), because the reported count may grow
    // later and the index must still fit.
    m_sent.assign(size_t(layout().outputs * BandNumbers::Count * SentWords), 0.0f);
    for (int ch = 0; ch < layout().outputs; ++ch) {
        for (int b = 0; b < BandNumbers::Count; ++b) {
            const int off = m_live.band(ch, b);
            // The band type is not mirrored: setEQParam(), which does the comparing, leaves the
            // type as it is.
            sent(ch, b, SentEnable) = m_live.f32(off + FamilyLayout::BandEnable);
            sent(ch, b, SentFreq) = m_live.f32(off + FamilyLayout::BandFreq);
            sent(ch, b, SentGain) = m_live.f32(off + FamilyLayout::BandGain);
            sent(ch, b, SentQ) = m_live.f32(off + FamilyLayout::BandQ);
        }
    }
}

// ---------------------------------------------------------------------------
// Command builders

ParamCommand FamilyParams::volumeCommand(CmdCode code, qreal src, qreal main, bool srcOn, bool mainOn)
{
    // Serves both volume setters, whose commands carry the same four words and differ in their
    // code. If all four already match the stored ones, the empty result means there is nothing to
    // send.
    const FamilyLayout& l = layout();
    if (m_live.f32(statusOffset(l.stSourceVolume)) == src && m_live.f32(statusOffset(l.stMainVolume)) == main
        && isSourceOn() == srcOn && isMainOn() == mainOn)
        return {};
    m_live.setF32(statusOffset(l.stSourceVolume), float(src));
    m_live.setF32(statusOffset(l.stMainVolume), float(main));
    m_live.setFlag(statusOffset(l.stSourceOn), srcOn);
    m_live.setFlag(statusOffset(l.stMainOn), mainOn);
    return PayloadWriter()
        .f32(float(src))
        .f32(float(main))
        .flag(srcOn)
        .flag(mainOn)
        .command(code, CommandTarget::whole());
}

// The whole record head as now stored: channel, gain, delay, phase, on, bypass.
ParamCommand FamilyParams::channelCommand(int ch)
{
    // Reads everything from the live block, so a setter must store its new value before calling
    // this. One changed field sends the whole head, and the latest command for a channel therefore
    // carries the earlier changes too.
    const int rec = m_live.record(ch);
    const FamilyLayout& l = layout();
    return PayloadWriter()
        .i32(ch)
        .f32(m_live.f32(rec + l.recGain))
        .f32(m_live.f32(rec + l.recDelay))
        .f32(m_live.f32(rec + l.recPhase))
        .flag(m_live.flag(rec + l.recOn))
        .flag(m_live.flag(rec + l.recBypass))
        .command(Cmd::CmdSetChannel, CommandTarget::ofChannel(ch));
}

ParamCommand FamilyParams::bandCommand(int ch, int band, float enable, float freq, float gain, float q, float type)
{
    // The values count as sent from the moment the command is built. They are the arguments, not
    // the stored words, because setEQBandType() may send an enable that differs from the stored
    // one.
    sent(ch, band, SentEnable) = enable;
    sent(ch, band, SentFreq) = freq;
    sent(ch, band, SentGain) = gain;
    sent(ch, band, SentQ) = q;
    // The payload is 48 bytes: channel and band, 8 zero bytes, five floats, 12 zero bytes.
    return PayloadWriter()
        .i32(ch)
        .i32(band)
        .zeros(8)
        .f32(enable)
        .f32(freq)
        .f32(gain)
        .f32(q)
        .f32(type)
        .zeros(12)
        .command(bandCode(band), CommandTarget::ofChannel(ch, band));
}

// ---------------------------------------------------------------------------
// Setters

ParamCommand FamilyParams::setMainVolume(qreal src, qreal main, bool srcOn, bool mainOn)
{
    return volumeCommand(Cmd::CmdSetMainVolume, src, main, srcOn, mainOn);
}

ParamCommand FamilyParams::setSourceVolume(qreal src, qreal main, bool srcOn, bool mainOn)
{
    return volumeCommand(Cmd::CmdSetSourceVolume, src, main, srcOn, mainOn);
}

ParamCommand FamilyParams::setChnVolume(int ch, qreal dB, bool on)
{
    // Both values travel in one command, so it is left out only when neither has changed. Setting
    // -12.5 twice with the same switch state gives an empty result the second time.
    if (!validOutput(ch) || (chnVolume(ch) == dB && isChnOn(ch) == on))
        return {};
    m_live.setF32(m_live.record(ch) + layout().recGain, float(dB));
    m_live.setFlag(m_live.record(ch) + layout().recOn, on);
    return channelCommand(ch);
}

ParamCommand FamilyParams::setChnDelay(int ch, qreal ms)
{
    if (!validOutput(ch) || chnDelay(ch) == ms)
        return {};
    m_live.setF32(m_live.record(ch) + layout().recDelay, float(ms));
    return channelCommand(ch);
}

ParamCommand FamilyParams::setChnPhase(int ch, qreal degrees)
{
    if (!validOutput(ch) || chnPhase(ch) == degrees)
        return {};
    m_live.setF32(m_live.record(ch) + layout().recPhase, float(degrees));
    return channelCommand(ch);
}

ParamCommand FamilyParams::setEQBypass(int ch, bool on)
{
    if (!validOutput(ch) || isEQBypass(ch) == on)
        return {};
    m_live.setFlag(m_live.record(ch) + layout().recBypass, on);
    return channelCommand(ch);
}

ParamCommand FamilyParams::setInputVolume(int out, int in, qreal dB)
{
    const int src = rawInputSource();
    if (!validOutput(out) || in < 0 || src < 0 || src >= FamilyLayout::Sources)
        return {};
    int inputWord = in;
    if (StereoInputs::isStereo(src)) {
        // A stereo source accepts only the rows that belong to it; any other row changes nothing
        // and sends nothing.
        if (!StereoInputs::ownsRow(src, in))
            return {};
        // For a stereo source the command carries the side instead of the row number.
        inputWord = StereoInputs::sideOf(in);
    }
    const int off = mixOffset(out, in, src, false);
    // A negative offset here means an input beyond the reported count of a source with one word
    // per input.
    if (off < 0 || double(m_live.f32(off)) == dB)
        return {};
    m_live.setF32(off, float(dB));
    // The target names output, input word and source, so that commands for different inputs of one
    // output are told apart.
    return PayloadWriter().i32(out).i32(0).i32(inputWord).f32(float(dB)).i32(0).i32(src).command(
        Cmd::CmdSetInputVolume, CommandTarget::ofChannel(out, inputWord, src));
}

ParamCommand FamilyParams::setInputRelayMask(int mask)
{
    const int flags = relayLimit();
    // Bits above the relay limit are not stored, though the command carries the mask whole. Mask 5
    // switches relays 0 and 2 on and the other stored ones off.
    for (int i = 0; i < flags; ++i)
        m_live.setFlag(statusOffset(layout().stRelay) + 4 * i, (mask >> i) & 1);
    return PayloadWriter().i32(mask).command(Cmd::CmdSetInputRelay, CommandTarget::whole());
}

ParamCommand FamilyParams::setInputEnableMask(int out, int mask)
{
    const int src = rawInputSource();
    if (!validOutput(out) || src < 0 || src >= FamilyLayout::Sources)
        return {};
    if (StereoInputs::isStereo(src)) {
        const int group = m_live.stereoGroup(out, src);
        // A stereo source has two enables per output, at +8 and +12 in its group, and each takes
        // its state from the mask bit that stands for that source and side.
        m_live.setFlag(group + 8, (mask >> StereoInputs::maskBit(src, StereoInputs::Left)) & 1);
        m_live.setFlag(group + 12, (mask >> StereoInputs::maskBit(src, StereoInputs::Right)) & 1);
    } else {
        const int inputs = inputLimit();
        // Output, source and input are all within their limits here, so mixOffset() cannot return
        // -1.
        for (int i = 0; i < inputs; ++i)
            m_live.setFlag(mixOffset(out, i, src, true), (mask >> i) & 1);
    }
    return PayloadWriter().i32(out).i32(mask).i32(0).i32(0).i32(0).i32(src).command(Cmd::CmdSetInputEnable,
                                                                                    CommandTarget::ofChannel(out, src));
}

ParamCommand FamilyParams::setEQEnabled(int ch, int band, qreal value)
{
    if (!validOutput(ch) || !validBand(band))
        return {};
    const int off = m_live.band(ch, band);
    // The value is stored as a number and not as a flag, because bands 31 and 32 keep their slope
    // index in this word. There is no test for an unchanged value: each valid call yields a
    // command.
    m_live.setF32(off + FamilyLayout::BandEnable, float(value));
    return bandCommand(ch, band, float(value), m_live.f32(off + FamilyLayout::BandFreq),
                       m_live.f32(off + FamilyLayout::BandGain), m_live.f32(off + FamilyLayout::BandQ),
                       m_live.f32(off + FamilyLayout::BandType));
}

ParamCommand FamilyParams::setEQBandType(int ch, int band, int type)
{
    if (!validOutput(ch) || !validBand(band))
        return {};
    const int off = m_live.band(ch, band);
    m_live.setF32(off + FamilyLayout::BandType, float(type));
    // An EQ band whose type changes is switched on at the device; the stored enable
    // stays as it was. The crossover bands keep their slope.
    const float enable = band < BandNumbers::EqCount ? 1.0f : m_live.f32(off + FamilyLayout::BandEnable);
    // The mirror now holds enable 1 for an EQ band even if the stored word is 0. A later
    // setEQParam() with enable 0 therefore differs from the mirror and is sent.
    return bandCommand(ch, band, enable, m_live.f32(off + FamilyLayout::BandFreq),
                       m_live.f32(off + FamilyLayout::BandGain), m_live.f32(off + FamilyLayout::BandQ), float(type));
}

void FamilyParams::storeBandGainAndType(int ch, int band, qreal gain, int type)
{
    if (!validOutput(ch) || !validBand(band))
        return;
    // Stores without building a command and leaves the mirror alone, so the new gain still counts
    // as unsent when setEQParam() next compares.
    const int off = m_live.band(ch, band);
    m_live.setF32(off + FamilyLayout::BandGain, float(gain));
    m_live.setF32(off + FamilyLayout::BandType, float(type));
}

ParamCommand FamilyParams::setEQParam(int ch, int band, int freq, qreal gain, qreal q, int enable, bool send)
{
    if (!validOutput(ch) || !validBand(band))
        return {};
    // While a channel is bypassed, the getters show the default gain, Q and frequency of its EQ
    // bands. Storing what is shown would overwrite the channel's own values, so the call is
    // refused; the crossover bands pass.
    if (band < BandNumbers::EqCount && isEQBypass(ch))
        return {};
    const float fEnable = float(enable);
    const float fFreq = float(freq);
    const float fGain = float(gain);
    const float fQ = float(q);

    const int off = m_live.band(ch, band);
    // Stored before the send decision, so the local block follows every accepted call, sent or
    // not.
    m_live.setF32(off + FamilyLayout::BandEnable, fEnable);
    m_live.setF32(off + FamilyLayout::BandFreq, fFreq);
    m_live.setF32(off + FamilyLayout::BandGain, fGain);
    m_live.setF32(off + FamilyLayout::BandQ, fQ);
    // If the last command carried gain 3.0 and a drag has stored 5.0 this way, the closing call
    // with 5.0 equals the stored gain but differs from the mirror's 3.0, and so it goes out.
    if (!send)
        return {};

    // The 12-output firmware is spared commands that would not move a band. The
    // test is against what the device last received, not against the stored value:
    // a drag stores without sending, so its final value may equal the stored one
    // and still be news to the device.
    if (layout().eqSkipsUnchanged && fuzzyEqual(sent(ch, band, SentFreq), fFreq, EqSkipTolerance)
        && fuzzyEqual(sent(ch, band, SentGain), fGain, EqSkipTolerance)
        && fuzzyEqual(sent(ch, band, SentQ), fQ, EqSkipTolerance)
        && fuzzyEqual(sent(ch, band, SentEnable), fEnable, EqSkipTolerance))
        return {};
    return bandCommand(ch, band, fEnable, fFreq, fGain, fQ, m_live.f32(off + FamilyLayout::BandType));
}

ParamCommand FamilyParams::setChnType(int ch, int type, int type2)
{
    if (!validOutput(ch))
        return {};
    // The two speaker types are integers, unlike the float words in the rest of the record head.
    m_live.setI32(m_live.record(ch) + layout().recChnType, type);
    m_live.setI32(m_live.record(ch) + layout().recChnType2, type2);
    return PayloadWriter().i32(ch).i32(type).i32(type2).command(Cmd::CmdSetChnType, CommandTarget::ofChannel(ch));
}

ParamCommand FamilyParams::setInputSource(int src)
{
    if (src < 0 || src >= FamilyLayout::Sources)
        return {};
    // From here on the getters and setters that work on the current source address the new
    // source's mix words; those of the old source stay stored.
    m_live.setI32(statusOffset(layout().stInputSource), src);
    return PayloadWriter().i32(src).command(Cmd::CmdSetInputSource, CommandTarget::whole());
}

ParamCommand FamilyParams::setDefaultScene(int scene)
{
    if (scene < 0 || scene >= SceneSlots::Count)
        return {};
    m_live.setI32(statusOffset(layout().stDefaultScene), scene);
    // Not replaceable: every choice of a default scene reaches the device.
    return PayloadWriter().i32(scene).command(Cmd::CmdSetDefaultScene, CommandTarget());
}

ParamCommand FamilyParams::setSourcePriority(int code)
{
    if (code < 0 || code >= FamilyLayout::Sources)
        return {};
    m_live.setI32(statusOffset(layout().stSourcePriority), code);
    return PayloadWriter().i32(code).command(Cmd::CmdSetSourcePriority, CommandTarget::whole());
}

ParamCommand FamilyParams::setRemoutMs(int ms)
{
    // Zero is accepted; only negative times are refused.
    if (ms < 0)
        return {};
    m_live.setI32(statusOffset(layout().stRemoteTime), ms);
    return PayloadWriter().i32(ms).command(Cmd::CmdSetRemoutMs, CommandTarget::whole());
}

ParamCommand FamilyParams::unused56Command() { return ParamCommand{Cmd::CmdUnused56, QByteArray(), CommandTarget()}; }

// ---------------------------------------------------------------------------
// Getters

qreal FamilyParams::sourceVolume() const { return m_live.f32(statusOffset(layout().stSourceVolume)); }

qreal FamilyParams::mainVolume() const { return m_live.f32(statusOffset(layout().stMainVolume)); }

bool FamilyParams::isSourceOn() const { return m_live.flag(statusOffset(layout().stSourceOn)); }

bool FamilyParams::isMainOn() const { return m_live.flag(statusOffset(layout().stMainOn)); }

qreal FamilyParams::chnVolume(int ch) const
{
    // An output outside the reported count reads as 0.0 even when the block holds a record for it;
    // the other per-channel getters likewise return zero or false.
    return validOutput(ch) ? m_live.f32(m_live.record(ch) + layout().recGain) : 0.0;
}

qreal FamilyParams::chnDelay(int ch) const
{
    return validOutput(ch) ? m_live.f32(m_live.record(ch) + layout().recDelay) : 0.0;
}

bool FamilyParams::isChnOn(int ch) const { return validOutput(ch) && m_live.flag(m_live.record(ch) + layout().recOn); }

qreal FamilyParams::chnPhase(int ch) const
{
    return validOutput(ch) ? m_live.f32(m_live.record(ch) + layout().recPhase) : 0.0;
}

bool FamilyParams::isEQBypass(int ch) const
{
    return validOutput(ch) && m_live.flag(m_live.record(ch) + layout().recBypass);
}

qreal FamilyParams::inputVolume(int out, int in) const { return sourceInputVolume(out, in, rawInputSource()); }

qreal FamilyParams::sourceInputVolume(int out, int in, int src) const
{
    const int off = mixOffset(out, in, src, false);
    return off < 0 ? 0.0 : m_live.f32(off);
}

float FamilyParams::eqWord(int ch, int band, int field, bool bypassable) const
{
    if (!validOutput(ch) || !validBand(band))
        return 0.0f;
    // With bypassable set, a bypassed channel's EQ bands come from the defaults; otherwise the
    // channel's own stored word is returned.
    const LiveBlock& b = bypassable ? eqSource(ch, band) : m_live;
    return b.f32(b.band(ch, band) + field);
}

qreal FamilyParams::eqGain(int ch, int band) const { return eqWord(ch, band, FamilyLayout::BandGain, true); }

qreal FamilyParams::eqQ(int ch, int band) const { return eqWord(ch, band, FamilyLayout::BandQ, true); }

qreal FamilyParams::eqTypeValue(int ch, int band) const { return eqWord(ch, band, FamilyLayout::BandType, true); }

// The frequency is stored as a float and cut to a whole number: 1000.9 reads as 1000, and NaN as
// 0.
int FamilyParams::eqFreq(int ch, int band) const { return truncToInt(eqWord(ch, band, FamilyLayout::BandFreq, true)); }

int FamilyParams::eqBandType(int ch, int band) const
{
    // Gives the stored type even under bypass, whereas eqTypeValue() then gives the default one.
    return truncToInt(eqWord(ch, band, FamilyLayout::BandType, false));
}

qreal FamilyParams::eqEnable(int ch, int band) const { return eqWord(ch, band, FamilyLayout::BandEnable, false); }

bool FamilyParams::isInputEnabled(int out, int in) const { return isSourceInputEnabled(out, in, rawInputSource()); }

bool FamilyParams::isSourceInputEnabled(int out, int in, int src) const
{
    const int off = mixOffset(out, in, src, true);
    // The offset test must come first, as -1 is not a position in the block.
    return off >= 0 && m_live.flag(off);
}

int FamilyParams::inputRelayMask() const
{
    int mask = 0;
    const int flags = relayLimit();
    // Reverses setInputRelayMask() for the relays within the limit. That limit is at most 15, so
    // the shift stays clear of the sign bit.
    for (int i = 0; i < flags; ++i) {
        if (m_live.flag(statusOffset(layout().stRelay) + 4 * i))
            mask |= 1 << i;
    }
    return mask;
}

bool FamilyParams::isInputRelayHigh(int in) const
{
    return in >= 0 && in < relayLimit() && m_live.flag(statusOffset(layout().stRelay) + 4 * in);
}

int FamilyParams::inputSource() const
{
    const int src = rawInputSource();
    // A stored value outside 0 to 5 is reported as source 1, but the block is not corrected:
    // setInputVolume() and setInputEnableMask() still see the raw word and refuse to act.
    return src >= 0 && src < FamilyLayout::Sources ? src : 1;
}

// Returned unchecked, unlike inputSource() and defaultScene(), so a value read from a device may
// lie outside the range setSourcePriority() accepts.
int FamilyParams::sourcePriority() const { return m_live.i32(statusOffset(layout().stSourcePriority)); }

int FamilyParams::chnType(int ch) const
{
    return validOutput(ch) ? m_live.i32(m_live.record(ch) + layout().recChnType) : 0;
}

int FamilyParams::chnType2(int ch) const
{
    return validOutput(ch) ? m_live.i32(m_live.record(ch) + layout().recChnType2) : 0;
}

int FamilyParams::defaultScene() const
{
    const int scene = m_live.i32(statusOffset(layout().stDefaultScene));
    // An out-of-range number reads as scene 0; whether that scene is stored is not looked at.
    return scene >= 0 && scene < SceneSlots::Count ? scene : 0;
}

int FamilyParams::remoutMs() const { return m_live.i32(statusOffset(layout().stRemoteTime)); }
