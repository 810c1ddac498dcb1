/*
 * Holds the block as raw bytes and turns changes to it into commands. A setter checks or clamps
 * its value, writes it into the bytes, then builds the command from those bytes, so the store has
 * to come before the command. The mix and microphone records are sent as whole slices, while a
 * band's command is assembled field by field, with its code and type word derived from the band
 * number. Device answers replace the block through fill, and applyKtvBlock replaces its part from
 * byte 48 on; nextRead only classifies an answer and changes nothing.
 */
#include "device/SubMixBlock.h"

#include "device/BandNumbers.h"
#include "device/CmdCodes.h"
#include "device/HidPacket.h"

#include <cmath>
#include <cstring>

namespace {

struct DefaultBand
{
    float enable, freq, gain, q;
};

constexpr float ButterworthQ = float(BandNumbers::FamilyQBase); // 1/sqrt(2)

// Bands 0..4 peaking at Q 3; band 5 a 20 Hz high-pass, band 6 a 20 kHz low-pass,
// both Butterworth at -3 dB. Each band's type word is its band's (bandTypeWord).
constexpr DefaultBand DefaultBands[SubMixBlock::BandCount] = {
    {1.0f, 70.0f, 0.0f, 3.0f},
    {1.0f, 100.0f, 0.0f, 3.0f},
    {1.0f, 600.0f, 0.0f, 3.0f},
    {1.0f, 1000.0f, 0.0f, 3.0f},
    {1.0f, 8000.0f, 0.0f, 3.0f},
    {1.0f, 20.0f, -3.0f, ButterworthQ},
    {1.0f, 20000.0f, -3.0f, ButterworthQ},
};

// Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000, not 1. A
// pointer cast in place of memcpy would break the aliasing rules.
quint32 floatBits(float v)
{
    quint32 w;
    std::memcpy(&w, &v, 4);
    return w;
}

float bitsFloat(quint32 w)
{
    float v;
    std::memcpy(&v, &w, 4);
    return v;
}

// NaN passes both comparisons of a clamp unchanged, so it is refused before.
float clampTo(float v, float lo, float hi)
{
    if (v > hi)
        return hi;
    if (v < lo)
        return lo;
    return v;
}

bool isBand(int band) { return band >= 0 && band < SubMixBlock::BandCount; }

// The two pass filters have command codes of their own; the five peaking bands share one and are
// told apart by the band number in the payload.
CmdCode bandCode(int band)
{
    if (band == SubMixBlock::HighPassBand)
        return Cmd::CmdSetMicHighPass;
    if (band == SubMixBlock::LowPassBand)
        return Cmd::CmdSetMicLowPass;
    return Cmd::CmdSetMicEqBand;
}

float bandTypeWord(int band)
{
    if (band == SubMixBlock::HighPassBand)
        return float(BandNumbers::HighPassType);
    if (band == SubMixBlock::LowPassBand)
        return float(BandNumbers::LowPassType);
    return float(BandNumbers::PeakType);
}

// Valid only for bands 0 to 6. Band 5 starts at 68 + 5 * 20 = 168, and band 6 ends at 208, exactly
// the block's size.
int bandOffset(int band) { return SubMixBlock::MicBands + band * SubMixBlock::BandSize; }

} // namespace

SubMixBlock::SubMixBlock()
{
    // The array has no initialiser of its own, so this gives the words not set below, such as the
    // two that are only stored, a defined value.
    m_bytes.fill(0);
    // The source is an integer word; setFloatAt here would store the bits of 2.0f, which subChn
    // would read back as a huge number.
    setWordAt(SubMixSource, 2); // BT
    // These three start at the lower limits their setters clamp to, because zero would lie outside
    // the range of values 2 and 3.
    setFloatAt(Mix2Value1, -100.0f);
    setFloatAt(Mix2Value2, 50.0f);
    setFloatAt(Mix2Value3, 50.0f);
    for (int b = 0; b < BandCount; ++b) {
        const int o = bandOffset(b);
        setFloatAt(o + BandEnable, DefaultBands[b].enable);
        setFloatAt(o + BandFreq, DefaultBands[b].freq);
        setFloatAt(o + BandGain, DefaultBands[b].gain);
        setFloatAt(o + BandQ, DefaultBands[b].q);
        setFloatAt(o + BandType, bandTypeWord(b));
    }
}

float SubMixBlock::floatAt(int offset) const { return bitsFloat(wordAt(offset)); }

void SubMixBlock::setFloatAt(int offset, float v) { setWordAt(offset, floatBits(v)); }

quint32 SubMixBlock::wordAt(int offset) const { return HidPacket::readU32(m_bytes.data() + offset); }

void SubMixBlock::setWordAt(int offset, quint32 v) { HidPacket::writeU32(m_bytes.data() + offset, v); }

QByteArray SubMixBlock::slice(int offset, int size) const
{
    // This constructor copies the bytes, so the returned array keeps its content when a later
    // setter changes the block.
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()) + offset, size);
}

SubMixBlock::Command SubMixBlock::subMixCommand() const
{
    return {Cmd::CmdSetSubMix, slice(SubMixRecord, SubMixRecordSize), CommandTarget::whole()};
}

SubMixBlock::Command SubMixBlock::mix2Command() const
{
    return {Cmd::CmdSetMixBlock2, slice(Mix2Record, Mix2RecordSize), CommandTarget::whole()};
}

SubMixBlock::Command SubMixBlock::micMainCommand() const
{
    return {Cmd::CmdSetMicMain, slice(MicMainRecord, MicMainRecordSize), CommandTarget::whole()};
}

SubMixBlock::Command SubMixBlock::bandCommand(int band) const
{
    const int o = bandOffset(band);
    // The stored type word is left out on purpose: micBandCommand derives the type from the band,
    // whatever a device answer or KTV block put there.
    return micBandCommand(band, floatAt(o + BandEnable), floatAt(o + BandFreq), floatAt(o + BandGain),
                          floatAt(o + BandQ));
}

SubMixBlock::Command SubMixBlock::micBandCommand(int band, float enable, float hz, float dB, float q)
{
    // Zero-filled first, because bytes 0 to 3, 8 to 15 and 36 to 47 are not written below and go
    // out as zeros.
    QByteArray p(BandPayloadSize, 0);
    auto* d = reinterpret_cast<unsigned char*>(p.data());
    HidPacket::writeU32(d + 4, quint32(band));
    HidPacket::writeU32(d + 16, floatBits(enable));
    HidPacket::writeU32(d + 20, floatBits(hz));
    HidPacket::writeU32(d + 24, floatBits(dB));
    HidPacket::writeU32(d + 28, floatBits(q));
    HidPacket::writeU32(d + 32, floatBits(bandTypeWord(band)));
    return {bandCode(band), p, CommandTarget::whole(band)};
}

// The command that carries the record holding `offset`.
SubMixBlock::Command SubMixBlock::recordCommand(int offset) const
{
    // The tests rely on the records lying in ascending order: offset 20 gives the sub-mix record,
    // 40 the second mix record and 52 the microphone record. Band offsets would also end in the
    // last case, so band setters use bandCommand instead.
    if (offset < Mix2Record)
        return subMixCommand();
    if (offset < MicMainRecord)
        return mix2Command();
    return micMainCommand();
}

std::optional<SubMixBlock::Command> SubMixBlock::storeClamped(int offset, float v, float lo, float hi)
{
    // Only NaN is refused. An infinity is clamped like any other number that is out of range, so
    // it ends up as one of the limits.
    if (std::isnan(v))
        return std::nullopt;
    setFloatAt(offset, clampTo(v, lo, hi));
    return recordCommand(offset);
}

// ---- sub-mix

std::optional<SubMixBlock::Command> SubMixBlock::setSubChn(int source)
{
    if (source < 0 || source > 5)
        return std::nullopt;
    setWordAt(SubMixSource, quint32(source));
    return subMixCommand();
}

std::optional<SubMixBlock::Command> SubMixBlock::setSubGain(float gain)
{
    if (std::isnan(gain))
        return std::nullopt;
    // The switch below is derived from the clamped gain, so the two words change together and
    // travel in one command. A gain of 1.5 is stored as 1 with the switch on; -1 is stored as 0
    // with it off.
    gain = clampTo(gain, 0.0f, 1.0f);
    setFloatAt(SubMixGain, gain);
    setFloatAt(SubMixOn, gain > 0.00001 ? 1.0f : 0.0f);
    return subMixCommand();
}

std::optional<SubMixBlock::Command> SubMixBlock::setSubMixValue3(float valueA)
{
    return storeClamped(SubMixValueA, valueA, 0.0f, 1000.0f);
}

std::optional<SubMixBlock::Command> SubMixBlock::setSubMixValue4(float valueB)
{
    return storeClamped(SubMixValueB, valueB, 0.0f, 3000.0f);
}

std::optional<SubMixBlock::Command> SubMixBlock::setSubMixValue5(float valueC)
{
    return storeClamped(SubMixValueC, valueC, 0.0f, 1.0f);
}

// Returns the word as held. Only setSubChn limits it to 0 to 5; fill copies the device's value
// without looking at it.
int SubMixBlock::subChn() const { return int(wordAt(SubMixSource)); }

float SubMixBlock::subGain() const { return floatAt(SubMixGain); }

bool SubMixBlock::isSubMixEnabled() const { return floatAt(SubMixOn) != 0.0f; }

// ---- second mix record

std::optional<SubMixBlock::Command> SubMixBlock::setMixBlock2Enable(int value)
{
    // Keeps the low byte and never refuses: 1 stores 1.0, 256 stores 0.0 and so switches off, and
    // -1 stores 255.0.
    setFloatAt(Mix2Switch, float(value & 0xff));
    return mix2Command();
}

std::optional<SubMixBlock::Command> SubMixBlock::setMixBlock2Value1(float value)
{
    return storeClamped(Mix2Value1, value, -100.0f, 0.0f);
}

std::optional<SubMixBlock::Command> SubMixBlock::setMixBlock2Value2(float value)
{
    return storeClamped(Mix2Value2, value, 50.0f, 3000.0f);
}

std::optional<SubMixBlock::Command> SubMixBlock::setMixBlock2Value3(float value)
{
    return storeClamped(Mix2Value3, value, 50.0f, 3000.0f);
}

bool SubMixBlock::isMixBlock2Enabled() const { return floatAt(Mix2Switch) != 0.0f; }

// ---- microphone record

std::optional<SubMixBlock::Command> SubMixBlock::setMicOn(bool on)
{
    // Stored as an integer, unlike the float switches of the two mix records, and isMicOn reads it
    // back the same way.
    setWordAt(MicOn, on ? 1 : 0);
    return micMainCommand();
}

std::optional<SubMixBlock::Command> SubMixBlock::setMicVolume(float dB)
{
    return storeClamped(MicVolume, dB, MicLevelMin, MicLevelMax);
}

std::optional<SubMixBlock::Command> SubMixBlock::setEchoVolume(float dB)
{
    return storeClamped(MicEcho, dB, MicEchoMin, MicEchoMax);
}

std::optional<SubMixBlock::Command> SubMixBlock::setTrebleVolume(float dB)
{
    return storeClamped(MicTreble, dB, MicLevelMin, MicLevelMax);
}

std::optional<SubMixBlock::Command> SubMixBlock::setBassVolume(float dB)
{
    return storeClamped(MicBass, dB, MicLevelMin, MicLevelMax);
}

bool SubMixBlock::isMicOn() const { return wordAt(MicOn) != 0; }

float SubMixBlock::micVolume() const { return floatAt(MicVolume); }

float SubMixBlock::echoVolume() const { return floatAt(MicEcho); }

float SubMixBlock::trebleVolume() const { return floatAt(MicTreble); }

float SubMixBlock::bassVolume() const { return floatAt(MicBass); }

// ---- microphone equaliser

std::optional<SubMixBlock::Command> SubMixBlock::storeBandField(int band, int field, float v)
{
    // The band has to be checked before its offset is used: band 7 would start at byte 208, just
    // past the array.
    if (!isBand(band) || std::isnan(v))
        return std::nullopt;
    setFloatAt(bandOffset(band) + field, v);
    return bandCommand(band);
}

std::optional<SubMixBlock::Command> SubMixBlock::setMicEQFreq(int band, float hz)
{
    return storeBandField(band, BandFreq, hz);
}

std::optional<SubMixBlock::Command> SubMixBlock::setMicEQGain(int band, float dB)
{
    return storeBandField(band, BandGain, dB);
}

std::optional<SubMixBlock::Command> SubMixBlock::setMicEQQ(int band, float q) { return storeBandField(band, BandQ, q); }

std::optional<SubMixBlock::Command> SubMixBlock::setMicEQEnabled(int band, int value)
{
    return storeBandField(band, BandEnable, float(value));
}

float SubMixBlock::micEQFreq(int band) const { return isBand(band) ? floatAt(bandOffset(band) + BandFreq) : 0.0f; }

float SubMixBlock::micEQGain(int band) const { return isBand(band) ? floatAt(bandOffset(band) + BandGain) : 0.0f; }

float SubMixBlock::micEQQ(int band) const { return isBand(band) ? floatAt(bandOffset(band) + BandQ) : 0.7f; }

float SubMixBlock::micEQEnabled(int band) const { return isBand(band) ? floatAt(bandOffset(band) + BandEnable) : 0.0f; }

float SubMixBlock::micEQType(int band) const { return isBand(band) ? floatAt(bandOffset(band) + BandType) : 0.0f; }

// ---- KTV settings

QByteArray SubMixBlock::ktvBlock() const { return slice(KtvOffset, KtvSize); }

bool SubMixBlock::isValidKtvBlock(const QByteArray& ktv)
{
    // The exact size comes first, since the loop below reads up to byte 159 without further
    // checks.
    if (ktv.size() != KtvSize)
        return false;
    const auto* d = reinterpret_cast<const unsigned char*>(ktv.constData());
    // Word 0 is the integer on flag, and a band's type word is only carried: its band
    // command sends a type of its own. Every other word is a value that is sent.
    constexpr int FirstBand = MicBands - KtvOffset;
    // Offsets here count from the start of the KTV part, so the bands begin at 68 - 48 = 20 and
    // the skipped type words lie at 36, 56 and so on up to 156.
    for (int o = 4; o < KtvSize; o += 4) {
        if (o >= FirstBand && (o - FirstBand) % BandSize == BandType)
            continue;
        if (!std::isfinite(bitsFloat(HidPacket::readU32(d + o))))
            return false;
    }
    return true;
}

std::vector<SubMixBlock::Command> SubMixBlock::applyKtvBlock(const QByteArray& ktv)
{
    std::vector<SubMixBlock::Command> cmds;
    if (!isValidKtvBlock(ktv))
        return cmds;
    // Copied before the commands are built, because they read their values back from m_bytes.
    std::memcpy(m_bytes.data() + KtvOffset, ktv.constData(), KtvSize);
    cmds.reserve(1 + BandCount);
    cmds.push_back(micMainCommand());
    for (int b = 0; b < BandCount; ++b)
        cmds.push_back(bandCommand(b));
    return cmds;
}

// ---- block read

SubMixBlock::ReadDecision SubMixBlock::nextRead(const unsigned char* answer, int len, int countReadsDone)
{
    // Starts as Refuse, so an answer that matches no branch below is refused without a branch of
    // its own.
    SubMixBlock::ReadDecision d;
    // Tested before the pointer, so an empty answer counts as Done even when the pointer is null.
    if (len == 0) {
        d.action = SubMixBlock::ReadDecision::Done;
    } else if (len == Size && answer) {
        d.action = SubMixBlock::ReadDecision::Fill;
    } else if (len == 4 && answer && countReadsDone >= 0 && countReadsDone < MaxCountReads) {
        // Bounded as a word count before any multiplication: a huge count must not
        // wrap into a small, plausible byte length.
        const quint32 count = HidPacket::readU32(answer);
        // With 52 words in a block, a count of 52 asks for all 208 bytes, while 0 and 53 are
        // refused. Once one count read has been made, another four-byte answer no longer gets this
        // far, which ends the chain.
        if (count >= 1 && count <= quint32(BlockWords)) {
            d.action = SubMixBlock::ReadDecision::ReadWords;
            d.words = int(count);
        }
    }
    return d;
}

SubMixBlock::ReadDecision SubMixBlock::nextRead(const UCharBuffer& answer, int countReadsDone)
{
    return nextRead(answer.data(), int(answer.size()), countReadsDone);
}

bool SubMixBlock::isValidReadLength(int len) { return len >= 1 && len <= Size; }

bool SubMixBlock::fill(const unsigned char* answer, int len)
{
    // Anything but a whole block is refused before the copy, so the block is never left partly
    // overwritten.
    if (len != Size || !answer)
        return false;
    std::memcpy(m_bytes.data(), answer, Size);
    return true;
}

bool SubMixBlock::fill(const UCharBuffer& answer) { return fill(answer.data(), int(answer.size())); }
