#include "device/KtvFile.h"

#include "device/SubMixBlock.h"
#include "device/WholeFile.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const QLatin1String Suffix(".ktvcfg");

// Offsets in the block: the microphone record's values, each with the range its setter
// clamps to.
struct Range {
    int offset;
    float lo, hi;
};
constexpr int K = SubMixBlock::KtvOffset;
constexpr Range Clamped[] = {
    {SubMixBlock::MicVolume - K, -12.0f, 12.0f},
    {SubMixBlock::MicEcho - K, -80.0f, 12.0f},
    {SubMixBlock::MicTreble - K, -12.0f, 12.0f},
    {SubMixBlock::MicBass - K, -12.0f, 12.0f},
};

float floatAt(const QByteArray& block, int offset)
{
    const quint32 w = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + offset);
    float v;
    std::memcpy(&v, &w, 4);
    return v;
}

void putFloat(QByteArray& block, int offset, float v)
{
    quint32 w;
    std::memcpy(&w, &v, 4);
    qToLittleEndian<quint32>(w, reinterpret_cast<uchar*>(block.data()) + offset);
}

} // namespace

QString KtvFile::withSuffix(const QString& path)
{
    return path.endsWith(Suffix, Qt::CaseInsensitive) ? path : path + Suffix;
}

QByteArray KtvFile::build(const QByteArray& block)
{
    if (block.size() != BlockSize)
        return QByteArray();
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out << quint32(Magic);
    out.writeRawData(block.constData(), BlockSize);
    if (out.status() != QDataStream::Ok || file.size() != Size)
        return QByteArray();
    return file;
}

KtvFile::Contents KtvFile::parse(const QByteArray& bytes)
{
    Contents c;
    QDataStream in(bytes);
    quint32 magic = 0;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != Magic) {
        c.fault = BadMagic;
        return c;
    }
    QByteArray block(BlockSize, '\0');
    if (in.readRawData(block.data(), BlockSize) != BlockSize) {
        c.fault = Short;
        return c;
    }
    if (!SubMixBlock::isValidKtvBlock(block)) {
        c.fault = NotFinite;
        return c;
    }
    for (const Range& r : Clamped)
        putFloat(block, r.offset, std::min(std::max(floatAt(block, r.offset), r.lo), r.hi));
    c.block = block;
    return c;
}

KtvFile::Contents KtvFile::read(const QString& path)
{
    bool opened = false;
    const QByteArray head = WholeFile::readHead(path, Size, &opened);
    if (!opened) {
        Contents c;
        c.fault = CannotOpen;
        return c;
    }
    return parse(head);
}

bool KtvFile::write(const QString& path, const QByteArray& block)
{
    const QByteArray file = build(block);
    return !file.isEmpty() && WholeFile::replace(path, file);
}
