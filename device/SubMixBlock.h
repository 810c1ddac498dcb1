#pragma once

#include "device/HidTypes.h"
#include "device/ParamCommand.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <vector>

// The device's 208-byte sub-mix, microphone and karaoke block, as the device object
// keeps it, and the pure payload building of its setters. No I/O here: every setter
// stores its value and returns the command to send (std::nullopt when it refuses, in
// which case nothing was stored and nothing is to be sent or announced).
//
// Layout, little-endian 32-bit words (f32 = float, u32/i32 = integer):
//
//   byte  field                                  byte  field
//     0   u32 first word (only stored)             48  u32 microphone on (1 on, 0 muted)
//     4   f32 sub-mix on (1.0 / 0.0)               52  f32 microphone volume, dB
//     8   i32 sub-mix source 0..5                  56  f32 echo, dB
//    12   f32 sub-mix gain 0..1                    60  f32 treble, dB
//    16   f32 sub-mix value A 0..1000              64  f32 bass, dB
//    20   f32 sub-mix value B 0..3000              68  7 microphone EQ bands x 20 bytes:
//    24   f32 sub-mix value C 0..1                     f32 enable (slope index for bands
//    28   u32 sub-mix last word (only stored)          5 and 6), frequency Hz, gain dB,
//    32   f32 mix record 2 switch 0..255               Q, type
//    36   f32 mix record 2 value 1, -100..0
//    40   f32 mix record 2 value 2, 50..3000     bytes 48..207 are the KTV settings.
//    44   f32 mix record 2 value 3, 50..3000
//
// The device object calls a setter, hands the command to sendCmd whatever the port
// state, and emits the setter's signal: micChanged() for the microphone record,
// micEQChanged(band) for a band.
class SubMixBlock
{
public:
    // One command a setter wants sent, with what it sets.
    using Command = ParamCommand;

    // What to do with an answer to CmdReadSubMixBlock. Only Done also keeps the answer
    // from the family's own answer handling; the others still pass it on.
    struct ReadDecision
    {
        enum Action {
            Fill,      // exactly one whole block: take it (fill()), then mixChnLoad(), micLoaded()
            ReadWords, // the answer announced a word count: read `words` x 4 bytes next
            Done,      // empty answer: the handling ends here
            Refuse     // wrong length, a count out of bounds, or a count chained too far: ignore
        };
        Action action = Refuse;
        int words = 0; // only for ReadWords, 1..BlockWords
    };

    // Offsets and sizes in bytes.
    static constexpr int Size = 208;
    static constexpr int BlockWords = Size / 4;
    static constexpr int FirstWord = 0;
    static constexpr int SubMixOn = 4;
    static constexpr int SubMixSource = 8;
    static constexpr int SubMixGain = 12;
    static constexpr int SubMixValueA = 16;
    static constexpr int SubMixValueB = 20;
    static constexpr int SubMixValueC = 24;
    static constexpr int SubMixLastWord = 28;
    static constexpr int Mix2Switch = 32;
    static constexpr int Mix2Value1 = 36;
    static constexpr int Mix2Value2 = 40;
    static constexpr int Mix2Value3 = 44;
    static constexpr int MicOn = 48;
    static constexpr int MicVolume = 52;
    static constexpr int MicEcho = 56;
    static constexpr int MicTreble = 60;
    static constexpr int MicBass = 64;
    static constexpr int MicBands = 68;
    static constexpr int BandSize = 20;
    static constexpr int BandCount = 7;
    static constexpr int HighPassBand = 5;
    static constexpr int LowPassBand = 6;
    // Within a band.
    static constexpr int BandEnable = 0;
    static constexpr int BandFreq = 4;
    static constexpr int BandGain = 8;
    static constexpr int BandQ = 12;
    static constexpr int BandType = 16;
    // Records a command carries whole.
    static constexpr int SubMixRecord = 4, SubMixRecordSize = 28;
    static constexpr int Mix2Record = 32, Mix2RecordSize = 16;
    static constexpr int MicMainRecord = 48, MicMainRecordSize = 20;
    static constexpr int KtvOffset = 48, KtvSize = 160;
    // A microphone band command.
    static constexpr int BandPayloadSize = 48;

    // The microphone's ranges. Its record's setters clamp to the first two; the band
    // setters take any number, but a KTV file's block is held to all of them and the
    // microphone page's fields take them as their ranges.
    static constexpr double MicLevelMin = -12.0, MicLevelMax = 12.0;         // volume, treble, bass, dB
    static constexpr double MicEchoMin = -80.0, MicEchoMax = 12.0;           // dB
    static constexpr double MicBandFreqMin = 20.0, MicBandFreqMax = 20000.0; // Hz
    static constexpr double MicBandGainMin = -12.0, MicBandGainMax = 12.0;   // dB
    static constexpr double MicBandQMin = 0.7, MicBandQMax = 9.0;
    static constexpr double MicPassSlopeMax = 8.0; // slope index of bands 5 and 6, 0 = off
    // Count reads that may follow one block read.
    static constexpr int MaxCountReads = 1;

    SubMixBlock(); // the values held before the first read

    const std::array<unsigned char, Size>& bytes() const { return m_bytes; }

    // Sub-mix.
    std::optional<Command> setSubChn(int source);
    std::optional<Command> setSubGain(float gain);
    std::optional<Command> setSubMixValue3(float valueA);
    std::optional<Command> setSubMixValue4(float valueB);
    std::optional<Command> setSubMixValue5(float valueC);
    int subChn() const;
    float subGain() const;
    bool isSubMixEnabled() const;

    // Second mix record.
    std::optional<Command> setMixBlock2Enable(int value);
    std::optional<Command> setMixBlock2Value1(float value);
    std::optional<Command> setMixBlock2Value2(float value);
    std::optional<Command> setMixBlock2Value3(float value);
    bool isMixBlock2Enabled() const;

    // Microphone record; the device object emits micChanged() after each.
    std::optional<Command> setMicOn(bool on);
    std::optional<Command> setMicVolume(float dB);
    std::optional<Command> setEchoVolume(float dB);
    std::optional<Command> setTrebleVolume(float dB);
    std::optional<Command> setBassVolume(float dB);
    bool isMicOn() const;
    float micVolume() const;
    float echoVolume() const;
    float trebleVolume() const;
    float bassVolume() const;

    // Microphone equaliser, bands 0..6 (5 high-pass, 6 low-pass); values are not
    // clamped. The device object emits micEQChanged(band) after each.
    std::optional<Command> setMicEQFreq(int band, float hz);
    std::optional<Command> setMicEQGain(int band, float dB);
    std::optional<Command> setMicEQQ(int band, float q);
    std::optional<Command> setMicEQEnabled(int band, int value);
    float micEQFreq(int band) const;    // 0 for a band out of range
    float micEQGain(int band) const;    // 0
    float micEQQ(int band) const;       // 0.7
    float micEQEnabled(int band) const; // 0; a slope index for bands 5 and 6
    float micEQType(int band) const;    // 0

    // KTV settings: bytes 48..207.
    QByteArray ktvBlock() const;
    // True for exactly KtvSize bytes whose values are all finite: the microphone record's
    // floats and each band's enable, frequency, gain and Q. The on word and the band
    // type words may hold any bits.
    static bool isValidKtvBlock(const QByteArray& ktv);
    // Stores the whole block and returns the eight commands in sending order: the
    // microphone record, then bands 0..6. The device object emits micChanged() after
    // the first and micEQChanged(band) after each band's. Empty, with nothing stored,
    // for a block isValidKtvBlock refuses.
    std::vector<Command> applyKtvBlock(const QByteArray& ktv);

    // Block read. `countReadsDone` counts the word-count reads already issued since
    // loadSubChnMix started the chain (0 for the answer to the block read itself).
    static ReadDecision nextRead(const unsigned char* answer, int len, int countReadsDone);
    static ReadDecision nextRead(const UCharBuffer& answer, int countReadsDone);
    // readSubChnMix accepts 1..Size bytes.
    static bool isValidReadLength(int len);
    // Takes a whole block answer; false (nothing changed) for any other length.
    bool fill(const unsigned char* answer, int len);
    bool fill(const UCharBuffer& answer);

    // The band command as sent: {i32 0, i32 band, 8 zero bytes, f32 enable, f32 Hz,
    // f32 dB, f32 Q, f32 type, 12 zero bytes}. The type word follows the band (0 for
    // bands 0..4, 3.0 high-pass, 4.0 low-pass), never the stored type.
    static Command micBandCommand(int band, float enable, float hz, float dB, float q);

private:
    float floatAt(int offset) const;
    void setFloatAt(int offset, float v);
    quint32 wordAt(int offset) const;
    void setWordAt(int offset, quint32 v);
    QByteArray slice(int offset, int size) const;

    // Clamps, stores and returns the command of the record holding `offset`; NaN refused.
    std::optional<Command> storeClamped(int offset, float v, float lo, float hi);
    Command recordCommand(int offset) const;
    std::optional<Command> storeBandField(int band, int field, float v);
    Command subMixCommand() const;
    Command mix2Command() const;
    Command micMainCommand() const;
    Command bandCommand(int band) const;

    std::array<unsigned char, Size> m_bytes;
};
