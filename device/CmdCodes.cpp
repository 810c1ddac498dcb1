/*
 * Keeps one constant table that gives a command code its name, kind and timeout, and answers
 * questions from it. info() searches it by code, table() hands out the whole array for walking,
 * and isParameterWrite() joins a test of the code's upper bits with the kind that info() finds.
 * The table does not change at run time, so the returned pointers stay valid while the program
 * runs and are not the caller's to free.
 */
#include "device/CmdCodes.h"

#include "device/Timing.h"

#include <iterator>

namespace Cmd {

// A row holds code, name, kind and timeout. A code left out is unknown to info(), and
// isParameterWrite() then judges it by its number alone. The timeout is 0 for the AnswerOnly rows
// and for four reads: CmdReadSubMixBlock, CmdReadDevInfo, CmdReadProductModel and CmdReadBootInfo.
static const Info s_table[] = {
    {CmdReadParams, "CmdReadParams", Kind::Read, Timing::LoadTimeout16}, // 12-output: LoadTimeout12
    {CmdUnused56, "CmdUnused56", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdLoadScene, "CmdLoadScene", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSaveScene, "CmdSaveScene", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSetDefaultScene, "CmdSetDefaultScene", Kind::Queued, Timing::CmdTimeout},
    {CmdDeleteScene, "CmdDeleteScene", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSelectScene, "CmdSelectScene", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdReadSceneImage, "CmdReadSceneImage", Kind::Read, Timing::CmdTimeout},
    {CmdWriteSceneImage, "CmdWriteSceneImage", Kind::BulkWrite, Timing::CmdTimeout},
    {CmdStatus, "CmdStatus", Kind::Read, Timing::LoadTimeout12},
    {CmdSelectScenePartRead, "CmdSelectScenePartRead", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSelectScenePartWrite, "CmdSelectScenePartWrite", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdReadScenePart, "CmdReadScenePart", Kind::Read, Timing::CmdTimeout},
    {CmdWriteScenePart, "CmdWriteScenePart", Kind::BulkWrite, Timing::CmdTimeout},
    {CmdReadSubMixBlock, "CmdReadSubMixBlock", Kind::Read, 0},
    {CmdFactoryReset, "CmdFactoryReset", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSetMainVolume, "CmdSetMainVolume", Kind::Queued, Timing::CmdTimeout},
    {CmdSetInputEnable, "CmdSetInputEnable", Kind::Queued, Timing::CmdTimeout},
    {CmdSetInputVolume, "CmdSetInputVolume", Kind::Queued, Timing::CmdTimeout},
    {CmdSetEqBand, "CmdSetEqBand", Kind::Queued, Timing::CmdTimeout},
    {CmdSetHighPass, "CmdSetHighPass", Kind::Queued, Timing::CmdTimeout},
    {CmdSetLowPass, "CmdSetLowPass", Kind::Queued, Timing::CmdTimeout},
    {CmdSetChannel, "CmdSetChannel", Kind::Queued, Timing::CmdTimeout},
    {CmdStartDelayPhaseTest, "CmdStartDelayPhaseTest", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdTestReply, "CmdTestReply", Kind::AnswerOnly, 0},
    {CmdReadTestDistance, "CmdReadTestDistance", Kind::Read, Timing::CmdTimeout},
    {CmdReadTestPolarity, "CmdReadTestPolarity", Kind::Read, Timing::CmdTimeout},
    {CmdStartFreqSweep, "CmdStartFreqSweep", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdSweepReplyA, "CmdSweepReplyA", Kind::AnswerOnly, 0},
    {CmdSweepReplyB, "CmdSweepReplyB", Kind::AnswerOnly, 0},
    {CmdReadSweepData, "CmdReadSweepData", Kind::Read, Timing::SweepDataTimeout},
    {CmdReadMicSpectrum, "CmdReadMicSpectrum", Kind::Read, Timing::CmdTimeout},
    {CmdSetInputRelay, "CmdSetInputRelay", Kind::Queued, Timing::CmdTimeout},
    {CmdSetInputSource, "CmdSetInputSource", Kind::Queued, Timing::CmdTimeout},
    {CmdSetChnType, "CmdSetChnType", Kind::Queued, Timing::CmdTimeout},
    {CmdSetSourceVolume, "CmdSetSourceVolume", Kind::Queued, Timing::CmdTimeout},
    {CmdSetSourcePriority, "CmdSetSourcePriority", Kind::Queued, Timing::CmdTimeout},
    {CmdSetSubMix, "CmdSetSubMix", Kind::Queued, Timing::CmdTimeout},
    {CmdSetMixBlock2, "CmdSetMixBlock2", Kind::Queued, Timing::CmdTimeout},
    {CmdSetRemoutMs, "CmdSetRemoutMs", Kind::Queued, Timing::CmdTimeout},
    {CmdSetMicMain, "CmdSetMicMain", Kind::Queued, Timing::CmdTimeout},
    {CmdSetMicEqBand, "CmdSetMicEqBand", Kind::Queued, Timing::CmdTimeout},
    {CmdSetMicHighPass, "CmdSetMicHighPass", Kind::Queued, Timing::CmdTimeout},
    {CmdSetMicLowPass, "CmdSetMicLowPass", Kind::Queued, Timing::CmdTimeout},
    {CmdUpgradeData, "CmdUpgradeData", Kind::BulkWrite, Timing::UpgradeDataTimeout},
    {CmdUpgradeFinish, "CmdUpgradeFinish", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdUpgradeVerify, "CmdUpgradeVerify", Kind::Read, Timing::CmdTimeout},
    {CmdUpgradeReset, "CmdUpgradeReset", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdUpgradeReady, "CmdUpgradeReady", Kind::Read, Timing::CmdTimeout},
    {CmdRemoteUpgradeData, "CmdRemoteUpgradeData", Kind::BulkWrite, Timing::UpgradeDataTimeout},
    {CmdRemoteUpgradeFinish, "CmdRemoteUpgradeFinish", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdRemoteUpgradeVerify, "CmdRemoteUpgradeVerify", Kind::Read, Timing::CmdTimeout},
    {CmdRemoteUpgradeReset, "CmdRemoteUpgradeReset", Kind::QueuedSync, Timing::CmdTimeout},
    {CmdRemoteUpgradeReady, "CmdRemoteUpgradeReady", Kind::Read, Timing::CmdTimeout},
    {CmdReadDevInfo, "CmdReadDevInfo", Kind::Read, 0},
    {CmdReadProductModel, "CmdReadProductModel", Kind::Read, 0},
    {CmdReadBootInfo, "CmdReadBootInfo", Kind::Read, 0},
};

// Searches from the front and returns the first match, so a second row with the same code would
// never be found. The result is null for a code without a row, which callers have to check.
const Info* info(CmdCode code)
{
    for (const Info& i : s_table)
        if (i.code == code)
            return &i;
    return nullptr;
}

// The mask ignores bit 16 and the low half of the code, so one comparison accepts both blocks:
// 0x20010004 masks to 0x20000000 and passes, while 0x20020000 keeps its bit 17 and is refused.
bool isParameterWrite(CmdCode code)
{
    // 0x2000xxxx: the parameter image; 0x2001xxxx: the microphone and karaoke block.
    if ((code & 0xFFFE0000u) != 0x20000000u)
        return false;
    const Info* i = info(code);
    // An unlisted code in these blocks counts as a parameter write. A listed one does so only as
    // Queued, so a QueuedSync, Read or BulkWrite row in the same range gives false.
    return !i || i->kind == Kind::Queued;
}

const Info* table(int* count)
{
    // The count is optional and a null pointer skips it. It is taken from the array itself, so a
    // new row needs no change here.
    if (count)
        *count = int(std::size(s_table));
    return s_table;
}

} // namespace Cmd
