/*
 * Fills one constant table for each of the two device families and hands them out by reference.
 * Code that handles a parameter block takes its offsets from such a table, so the numbers must
 * agree with each other: each field begins where the previous one ends, and the sizes follow from
 * the last field. The remaining functions derive lists and names from a table's values.
 */
#include "device/FamilyLayout.h"

#include "device/DeviceModels.h"
#include "device/StereoInputs.h"

namespace {

// The record head and the first status words lie alike in both families.
void setCommonOffsets(FamilyLayout& l)
{
    // These five words take bytes 0 to 19 of the record and of the status block; the families part
    // at record byte 20.
    l.recGain = 0;
    l.recDelay = 4;
    l.recPhase = 8;
    l.recOn = 12;
    l.recBypass = 16;
    l.stSourceVolume = 0;
    l.stMainVolume = 4;
    l.stSourceOn = 8;
    l.stMainOn = 12;
    l.stRelay = 16;
}

FamilyLayout make16()
{
    // Value-initialised, so a field left out below would read as zero instead of garbage.
    FamilyLayout l{};
    l.familyIndex = 1;
    l.cfgFileSuffix = ".dspcfg3";
    l.outputs = FamilyLayout::MaxOutputs;
    l.inputSlots = FamilyLayout::MaxInputSlots;
    l.relaySlots = 15;
    // The bands start at 368 and take 33 x 20 = 660 bytes, which gives 1028. The image is 16 x
    // 1028 + 4 = 16452, and with 104 status bytes the live block is 16556.
    l.recordSize = 1028;
    l.imageSize = 16452;
    l.statusSize = 104;
    l.liveSize = 16556;

    setCommonOffsets(l);
    // record 20: reserved word, carried only
    l.recSourceVolumes[0] = 24;
    l.recSourceEnables[0] = 88;
    l.recSourceVolumes[1] = 152;
    l.recSourceEnables[1] = 216;
    l.recStereoGroups = 280;
    l.recChnType = 360;
    l.recChnType2 = 364;
    l.recBands = 368;

    l.stRemoteTime = 76;
    l.stSourcePriority = 80;
    l.stInputSource = 84;
    l.stDefaultScene = 88;
    l.stSceneMask = 92;
    l.stModelId = 96;
    l.stVersion = 100;

    l.defaultModelId = 0xCC00B101;
    l.supportedModelId = 0xCC00B101;
    l.defaultVersion = 0x20180104;
    l.defaultRoutedInputs = 16;
    l.eqSkipsUnchanged = false;
    l.productIds[0] = FamilyLayout::PidI16O16;
    l.productIds[1] = 0;
    l.versionFormat = "%1 V%2.%3.%4";
    l.fallbackName = "TQB_610";
    l.fallbackNameModelId = 0xCC00B101;
    l.namesModels = false;
    return l;
}

FamilyLayout make12()
{
    FamilyLayout l{};
    l.familyIndex = 0;
    l.cfgFileSuffix = ".dspcfg2";
    l.outputs = 12;
    l.inputSlots = 14;
    l.relaySlots = 12;
    // Here 332 + 660 = 992, the image is 12 x 992 + 4 = 11908, and with 96 status bytes the live
    // block is 12004.
    l.recordSize = 992;
    l.imageSize = 11908;
    l.statusSize = 96;
    l.liveSize = 12004;

    setCommonOffsets(l);
    l.recSourceVolumes[0] = 20;
    l.recSourceEnables[0] = 76;
    l.recSourceVolumes[1] = 132;
    l.recSourceEnables[1] = 188;
    l.recStereoGroups = 244;
    l.recChnType = 324;
    l.recChnType2 = 328;
    l.recBands = 332;

    // The relay flags start at 16 and take 12 x 4 bytes, hence 64.
    l.stRemoteTime = 64;
    // 68: reserved word, carried only
    l.stSourcePriority = 72;
    l.stInputSource = 76;
    l.stDefaultScene = 80;
    l.stSceneMask = 84;
    l.stModelId = 88;
    l.stVersion = 92;

    l.defaultModelId = 0;
    l.supportedModelId = 0x6800BB31;
    l.defaultVersion = 0x20180104;
    l.defaultRoutedInputs = 8;
    l.eqSkipsUnchanged = true;
    l.productIds[0] = FamilyLayout::PidI8O12;
    l.productIds[1] = FamilyLayout::PidI8O12Chunked;
    l.versionFormat = "%1 DSP V%2.%3.%4";
    l.fallbackName = "TQF-510";
    l.fallbackNameModelId = 0x6800BB31;
    l.namesModels = true;
    return l;
}

} // namespace

const char* FamilyLayout::modelName(quint32 modelId) const
{
    return namesModels ? DeviceModels::name(modelId) : nullptr;
}

QList<FamilyLayout::WordRun> FamilyLayout::recordValueRuns() const
{
    // Lengths are in words, not bytes: the 33 bands of 20 bytes make one run of 165.
    return {
        {recGain, 1},
        {recDelay, 1},
        {recPhase, 1},
        {recOn, 1},
        {recBypass, 1},
        {recSourceVolumes[0], inputSlots},
        {recSourceEnables[0], inputSlots},
        {recSourceVolumes[1], inputSlots},
        {recSourceEnables[1], inputSlots},
        {recStereoGroups, StereoInputs::Pairs * StereoGroupSize / 4},
        {recBands, BandNumbers::Count * BandSize / 4},
    };
}

QList<int> FamilyLayout::productIdList() const
{
    QList<int> pids;
    // Skips the unused entry: the 16-output family yields one id, the 12-output family two, the
    // unchunked one first.
    for (quint16 pid : productIds)
        if (pid)
            pids.append(pid);
    return pids;
}

const FamilyLayout& FamilyLayout::i16o16()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const FamilyLayout layout = make16();
    return layout;
}

const FamilyLayout& FamilyLayout::i8o12()
{
    static const FamilyLayout layout = make12();
    return layout;
}
