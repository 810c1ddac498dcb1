#pragma once

#include "device/BandNumbers.h"

#include <QList>
#include <QtGlobal>

// Byte layout and constants of one device family's parameter block. The two
// families behave alike and differ only in the numbers held here, so everything
// that reads or writes a parameter block takes one of these two tables.
//
// Live block = parameter image (output records, then one trailing u32) followed
// by the status block. All words are 32-bit little-endian.
struct FamilyLayout
{
    // The most output records and mix input slots any family has: the program keeps
    // this many output channel handles, channel boxes, curves and measurement results,
    // whatever the device reports.
    static constexpr int MaxOutputs = 16;
    static constexpr int MaxInputSlots = 16;

    // USB product ids (vendor MakerVendorId). The 12-output family answers under two:
    // one reads its live block whole, the other its status block and then the default
    // scene in parts.
    static constexpr int PidI8O12 = 0x0101;
    static constexpr int PidI8O12Chunked = 0x0102;
    static constexpr int PidI16O16 = 0x0103;

    int familyIndex; // 1 = 16-output family, 0 = 12-output family
    const char* cfgFileSuffix;

    int outputs;    // output records in the image
    int inputSlots; // mix slots of sources 0 and 1 per output record
    int relaySlots; // input relay flags in the status block
    int recordSize; // one output record
    int imageSize;  // output records + trailing word
    int statusSize;
    int liveSize; // image + status block

    // Output record, offsets from the record's first byte.
    int recGain;
    int recDelay;
    int recPhase;
    int recOn;
    int recBypass;
    int recSourceVolumes[2]; // f32 per input slot, sources 0 and 1
    int recSourceEnables[2]; // f32 flag per input slot
    int recStereoGroups;     // source 2 group; source s at +16 x (s - 2), fifth group after source 5
    int recChnType;          // i32
    int recChnType2;         // i32
    int recBands;            // 33 band records of 20 bytes

    // Status block, offsets from the status block's first byte.
    int stSourceVolume;
    int stMainVolume;
    int stSourceOn;
    int stMainOn;
    int stRelay;          // f32 flag per relay slot
    int stRemoteTime;     // i32 ms
    int stSourcePriority; // i32
    int stInputSource;    // i32
    int stDefaultScene;   // i32
    int stSceneMask;      // u32, bit n = scene slot n stored
    int stModelId;        // u32
    int stVersion;        // u32

    quint32 defaultModelId;   // model id of the default status block
    quint32 supportedModelId; // seeded into the device object's model list
    quint32 defaultVersion;
    int defaultRoutedInputs; // inputs 0..n-1 of sources 0 and 1 routed 1:1 by default

    // The 12-output firmware gets a band command only when a value moved by 0.01 or more.
    bool eqSkipsUnchanged;

    quint16 productIds[2];       // opened in this order; 0 = unused entry
    const char* versionFormat;   // %1 name, %2.%3.%4 version bytes 2, 1, 0
    const char* fallbackName;    // shown when the device sent no name ...
    quint32 fallbackNameModelId; // ... and reports this model id

    bool namesModels; // the device-name fallback knows the maker's model names

    static constexpr int BandSize = 20;
    static constexpr int BandEnable = 0; // slope index 0..8 for bands 31 and 32
    static constexpr int BandFreq = 4;
    static constexpr int BandGain = 8;
    static constexpr int BandQ = 12;
    static constexpr int BandType = 16;
    static constexpr int StereoGroupSize = 16; // vol L, vol R, enable L, enable R
    static constexpr int StereoGroups = 5;     // sources 2..5 and one spare group
    static constexpr int Sources = 6;

    // A run of consecutive 32-bit words, offsets from the output record's first byte.
    struct WordRun
    {
        int offset;
        int words;
    };
    // The output record's float words that the program shows or sends to the device: the
    // channel's gain, delay, phase, on and EQ bypass words, the mix volumes and enables of
    // sources 0 and 1 in every input slot, the groups of the stereo sources 2..5 and every
    // word of the 33 bands. The rest of the record is the two speaker-type integers and the
    // words only carried as read (the spare stereo group, and in the 16-output family the
    // reserved word at 20); behind the records the trailing word is carried too.
    QList<WordRun> recordValueRuns() const;

    int trailingWord() const { return outputs * recordSize; }
    // The family's product ids in the order they are opened.
    QList<int> productIdList() const;

    // Model name for the device-name fallback of this family; nullptr if unknown.
    const char* modelName(quint32 modelId) const;

    static const FamilyLayout& i16o16();
    static const FamilyLayout& i8o12();
};
