/*
 * Decodes the fixed-size device record byte by byte, so the result does not depend on the host's
 * byte order, and builds the default record through the same decoder.
 */
#include "device/DevInfo.h"

#include <cstring>

namespace {

quint16 readU16(const quint8* p) { return quint16(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift: a plain int shifted by 24 could run into the sign bit.
quint32 readU32(const quint8* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

DevInfo DevInfo::defaults()
{
    // Going through parse keeps raw and the decoded fields in agreement.
    std::array<quint8, Size> bytes{};
    bytes[16] = 12;
    bytes[17] = 10;
    bytes[18] = 10;
    bytes[19] = 0xFF;
    bytes[23] = 10;
    DevInfo info;
    parse(bytes.data(), Size, info);
    return info;
}

bool DevInfo::parse(const quint8* data, int len, DevInfo& out)
{
    if (!data || len != Size)
        return false;
    DevInfo info;
    std::memcpy(info.raw.data(), data, Size);
    info.version = readU16(data + 2);
    info.firmwarePatch = data[4];
    info.firmwareMinor = data[5];
    info.firmwareMajor = data[6];
    info.compatWord = readU32(data + 12);
    info.outputCount = data[16];
    info.inputCount = data[17];
    info.lowInputCount = data[18];
    info.features = data[19];
    info.sceneCount = data[23];
    info.featureWord = readU32(data + 24);
    out = info;
    return true;
}

bool DevInfo::parse(const QByteArray& bytes, DevInfo& out)
{
    return parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(), out);
}
