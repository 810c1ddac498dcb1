#pragma once

#include "device/HidTypes.h"

// Every command code of the device protocol.
namespace Cmd {
constexpr CmdCode CmdReadParams = 0x17120053;
constexpr CmdCode CmdUnused56 = 0x17120056;
constexpr CmdCode CmdLoadScene = 0x17120058;
constexpr CmdCode CmdSaveScene = 0x17120059;
constexpr CmdCode CmdSetDefaultScene = 0x1712005A;
constexpr CmdCode CmdDeleteScene = 0x1712005B;
constexpr CmdCode CmdSelectScene = 0x1712005C;
constexpr CmdCode CmdReadSceneImage = 0x1712005D;
constexpr CmdCode CmdWriteSceneImage = 0x1712005E;
constexpr CmdCode CmdStatus = 0x1712005F;
constexpr CmdCode CmdSelectScenePartRead = 0x17120060;
constexpr CmdCode CmdSelectScenePartWrite = 0x17120061;
constexpr CmdCode CmdReadScenePart = 0x17120062;
constexpr CmdCode CmdWriteScenePart = 0x17120063;
constexpr CmdCode CmdReadSubMixBlock = 0x17120064;
constexpr CmdCode CmdFactoryReset = 0x18000001;
constexpr CmdCode CmdSetMainVolume = 0x20000002;
constexpr CmdCode CmdSetInputEnable = 0x20000003;
constexpr CmdCode CmdSetInputVolume = 0x20000004;
constexpr CmdCode CmdSetEqBand = 0x20000005;
constexpr CmdCode CmdSetHighPass = 0x20000006;
constexpr CmdCode CmdSetLowPass = 0x20000007;
constexpr CmdCode CmdSetChannel = 0x20000009;
constexpr CmdCode CmdStartDelayPhaseTest = 0x2000000D;
constexpr CmdCode CmdTestReply = 0x2000000F;
constexpr CmdCode CmdReadTestDistance = 0x20000010;
constexpr CmdCode CmdReadTestPolarity = 0x20000011;
constexpr CmdCode CmdStartFreqSweep = 0x20000012;
constexpr CmdCode CmdSweepReplyA = 0x20000013;
constexpr CmdCode CmdSweepReplyB = 0x20000014;
constexpr CmdCode CmdReadSweepData = 0x20000015;
constexpr CmdCode CmdReadMicSpectrum = 0x20000016;
constexpr CmdCode CmdSetInputRelay = 0x20000019;
constexpr CmdCode CmdSetInputSource = 0x2000001A;
constexpr CmdCode CmdSetChnType = 0x2000001B;
constexpr CmdCode CmdSetSourceVolume = 0x2000001F;
constexpr CmdCode CmdSetSourcePriority = 0x20000020;
constexpr CmdCode CmdSetSubMix = 0x20000021;
constexpr CmdCode CmdSetMixBlock2 = 0x20000022;
constexpr CmdCode CmdSetRemoutMs = 0x20000025;
constexpr CmdCode CmdSetMicMain = 0x20010002;
constexpr CmdCode CmdSetMicEqBand = 0x20010004;
constexpr CmdCode CmdSetMicHighPass = 0x20010006;
constexpr CmdCode CmdSetMicLowPass = 0x20010007;
constexpr CmdCode CmdUpgradeData = 0x60000001;
constexpr CmdCode CmdUpgradeFinish = 0x60000002;
constexpr CmdCode CmdUpgradeVerify = 0x60000003;
constexpr CmdCode CmdUpgradeReset = 0x60000004;
constexpr CmdCode CmdUpgradeReady = 0x60000005;
constexpr CmdCode CmdRemoteUpgradeData = 0x60000100;
constexpr CmdCode CmdRemoteUpgradeFinish = 0x60000101;
constexpr CmdCode CmdRemoteUpgradeVerify = 0x60000102;
constexpr CmdCode CmdRemoteUpgradeReset = 0x60000103;
constexpr CmdCode CmdRemoteUpgradeReady = 0x60000104;
constexpr CmdCode CmdReadDevInfo = 0x60000300;
constexpr CmdCode CmdReadProductModel = 0x60000301;
constexpr CmdCode CmdReadBootInfo = 0x70000004;

// How a command travels.
enum class Kind {
    Queued,     // handed to the device object's queue, returned at once
    QueuedSync, // queued, the caller waits for the result
    BulkWrite,  // waiting multi-packet write
    Read,       // read through the request engine (waiting or async)
    AnswerOnly  // only ever seen as an answer code
};

struct Info
{
    CmdCode code;
    const char* name;
    Kind kind;
    int timeoutMs; // per-packet time-out; 0 = none (never resent)
};

// The entry for a code, or nullptr for a code the protocol does not know.
const Info* info(CmdCode code);
// The whole table, in code order.
const Info* table(int* count);

// A write of the device's parameters, the state a parameter load reads back: a queued
// command of the 0x2000xxxx range or of the microphone and karaoke range 0x2001xxxx (an
// unknown one counts too). The measurement starts share the first range but change no
// parameter; scenes, reset, firmware and reads lie outside both.
bool isParameterWrite(CmdCode code);

// A command that puts other values in place of all the device's live parameters: a
// scene recall or a factory reset. Once it has gone out, what the device was told before
// no longer stands, whether or not its answer comes back.
constexpr bool replacesLiveValues(CmdCode code) { return code == CmdLoadScene || code == CmdFactoryReset; }

// A single packet the device may get twice without harm: it only chooses which part of
// a scene the next chunked read returns.
constexpr bool isRepeatable(CmdCode code) { return code == CmdSelectScenePartRead; }

// Firmware-data chunks carry 8 words and the transfer's total at payload byte 40.
constexpr bool isFirmwareData(CmdCode code) { return code == CmdUpgradeData || code == CmdRemoteUpgradeData; }

} // namespace Cmd
