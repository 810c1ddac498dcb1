#pragma once

#include <QList>
#include <QtGlobal>

// The maker's models by id, with their names and every list of models that the program
// treats apart. The one place that writes a model id; the shell asks here.
// Model id: bits 28..31 input count, bits 24..27 output count.
namespace DeviceModels {

enum Id : quint32 {
    TQW210 = 0x22EDA101,
    TQX110 = 0x4600A101,
    TQZ310 = 0x4800A101,
    TQX150 = 0x4800A102,
    TQJ410 = 0x4800A103,
    TQX170S3S = 0x6800A102,
    TQX180S3 = 0x6800A103,
    TQX170LE = 0x6800A104,
    TQX170S5 = 0x6800A105,
    TQW220 = 0x68EDA103,
    TQX120 = 0x6A00A101,
    TQX160S = 0x8C00A101,
    TQX160S2 = 0x8C00A102,
    TQX130 = 0x8CEDA101,
    TQX140S2 = 0x8CEDA102,
};

// This model reports more scenes than it keeps: it holds six.
constexpr quint32 SixSceneModel = TQX110;
constexpr int SixSceneModelScenes = 6;
// This model's crossover boxes switch a side on at -12 dB/oct, every other's at -6.
constexpr quint32 SteepCrossoverModel = TQX110;
// The model whose about box shows the other logo.
constexpr quint32 OtherLogoModel = TQX170LE;

// The model's name (device-name fallback, start panel tiles); nullptr when unknown.
const char* name(quint32 modelId);
constexpr int inputCount(quint32 modelId) { return int(modelId >> 28); }
constexpr int outputCount(quint32 modelId) { return int((modelId >> 24) & 0xF); }
// 96 for the models that run at 96 kHz, 48 for every other id.
int sampleRateKHz(quint32 modelId);

// Models the main window works with (besides any device reporting itself compatible).
const QList<quint32>& supported();
// Models that mix a second source: the title bar shows the sub-mix selector for them.
const QList<quint32>& withSubMix();
// Models offered on the start panel, in tile order.
const QList<quint32>& offered();
// Before a device reports, the registry takes these features from the chosen id.
bool hasAuxInput(quint32 modelId);
bool hasSpdifInput(quint32 modelId); // id 0 (nothing chosen yet) counts as one with SPDIF
bool hasUsbInput(quint32 modelId);
// Models that offer six low-level inputs, whatever low-level input count they report.
bool hasSixLowInputs(quint32 modelId);

} // namespace DeviceModels
