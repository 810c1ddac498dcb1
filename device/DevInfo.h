#pragma once

#include <array>
#include <QByteArray>
#include <QtGlobal>

// The 28-byte device information record a device returns for CmdReadDevInfo.
// Little-endian; the raw bytes are kept beside the decoded fields because the record is
// handed on and compared as a whole.
struct DevInfo
{
    static constexpr int Size = 28;
    static constexpr quint16 AcceptedVersion = 0x0100;

    // Feature bits of byte 19.
    static constexpr quint8 FeatureSpdif = 1u << 3;
    static constexpr quint8 FeatureDsd = 1u << 4;
    static constexpr quint8 FeatureUsb = 1u << 5;
    static constexpr quint8 FeatureOtg = 1u << 6;
    // Bits of the feature word at byte 24.
    static constexpr quint32 FeatureSubMix = 1u << 0;
    static constexpr quint32 FeatureKtv = 1u << 3;
    // A low-level input count of 2 means the low-level source is an AUX input.
    static constexpr int AuxLowInputCount = 2;

    std::array<quint8, Size> raw{};

    quint16 version = 0;      // bytes 2..3
    quint8 firmwarePatch = 0; // byte 4
    quint8 firmwareMinor = 0; // byte 5
    quint8 firmwareMajor = 0; // byte 6
    quint32 compatWord = 0;   // bytes 12..15; byte 14 == 8 marks a compatible device
    int outputCount = 0;      // byte 16, as reported (not capped)
    int inputCount = 0;       // byte 17, high-level inputs
    int lowInputCount = 0;    // byte 18
    quint8 features = 0;      // byte 19
    int sceneCount = 0;       // byte 23
    quint32 featureWord = 0;  // bytes 24..27

    bool isVersionAccepted() const { return version == AcceptedVersion; }
    bool isCompatible() const { return ((compatWord >> 16) & 0xFF) == 8; }

    // The record a device object starts with: 12 outputs, 10 and 10 inputs, every feature
    // bit of byte 19 set, 10 scenes, everything else zero.
    static DevInfo defaults();

    // Decodes a record; false (and out untouched) unless exactly Size bytes are given.
    // Counts are decoded as the device sent them: whoever indexes channel records with
    // them must cap them to its own record count (DevManager does).
    static bool parse(const quint8* data, int len, DevInfo& out);
    static bool parse(const QByteArray& bytes, DevInfo& out);
};
