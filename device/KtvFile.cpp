/*
 * Turns a 160-byte block into a file image, a magic word followed by the block, and back again.
 * Writing goes through build, whose empty result on a wrong size keeps write from touching the old
 * file. Reading goes through parse, which checks magic, length and finiteness in that order and
 * only then clamps the values, so a refused file yields a fault and an empty block.
 */
#include "device/KtvFile.h"

#include "device/SubMixBlock.h"
#include "device/WholeFile.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

const QLatin1String Suffix(".ktvcfg");

// Offsets in the block and the range each value is held to: the microphone record's
// values as their setters clamp them, and every band's enable (a flag, or for the high-
// and low-pass bands a slope index), frequency, gain and Q. The type word is never sent.
struct Range
{
    int offset;
    float lo, hi;
    Range(int at, double low, double high)
        : offset(at)
        , lo(float(low))
        , hi(float(high))
    {
    }
};
// SubMixBlock counts its offsets from the start of the whole sub-mix block; subtracting K makes
// them relative to the part the file holds.
constexpr int K = SubMixBlock::KtvOffset;
const Range RecordRanges[] = {
    {SubMixBlock::MicVolume - K, SubMixBlock::MicLevelMin, SubMixBlock::MicLevelMax},
    {SubMixBlock::MicEcho - K, SubMixBlock::MicEchoMin, SubMixBlock::MicEchoMax},
    {SubMixBlock::MicTreble - K, SubMixBlock::MicLevelMin, SubMixBlock::MicLevelMax},
    {SubMixBlock::MicBass - K, SubMixBlock::MicLevelMin, SubMixBlock::MicLevelMax},
};

std::vector<Range> heldRanges()
{
    std::vector<Range> ranges(std::begin(RecordRanges), std::end(RecordRanges));
    for (int band = 0; band < SubMixBlock::BandCount; ++band) {
        const int at = SubMixBlock::MicBands - K + band * SubMixBlock::BandSize;
        // Holding these two bands to 1 like the others would turn a stored slope index of 5 into
        // 1.
        const bool pass = band == SubMixBlock::HighPassBand || band == SubMixBlock::LowPassBand;
        ranges.push_back({at + SubMixBlock::BandEnable, 0.0f, pass ? SubMixBlock::MicPassSlopeMax : 1.0});
        ranges.push_back({at + SubMixBlock::BandFreq, SubMixBlock::MicBandFreqMin, SubMixBlock::MicBandFreqMax});
        ranges.push_back({at + SubMixBlock::BandGain, SubMixBlock::MicBandGainMin, SubMixBlock::MicBandGainMax});
        ranges.push_back({at + SubMixBlock::BandQ, SubMixBlock::MicBandQMin, SubMixBlock::MicBandQMax});
    }
    return ranges;
}

// Goes through an integer so that the bytes are read as little-endian on any host. The caller
// keeps offset + 4 within the block.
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
    // Must come before writeRawData, which reads BlockSize bytes from the pointer whatever the
    // array's real length.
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
    // Input of fewer than four bytes fails the stream's status, so it counts as BadMagic, not
    // Short.
    if (in.status() != QDataStream::Ok || magic != Magic) {
        c.fault = BadMagic;
        return c;
    }
    QByteArray block(BlockSize, '\0');
    if (in.readRawData(block.data(), BlockSize) != BlockSize) {
        c.fault = Short;
        return c;
    }
    // Has to precede the clamping: NaN fails both comparisons and would pass through min and max
    // unchanged, while an infinity would silently become a limit.
    if (!SubMixBlock::isValidKtvBlock(block)) {
        c.fault = NotFinite;
        return c;
    }
    // Built on the first block that gets this far, then reused by later calls.
    static const std::vector<Range> held = heldRanges();
    // A microphone volume of 20 passes the lower limit and is cut to 12; one of -30 is raised to
    // -12.
    for (const Range& r : held)
        putFloat(block, r.offset, std::min(std::max(floatAt(block, r.offset), r.lo), r.hi));
    c.block = block;
    return c;
}

KtvFile::Contents KtvFile::read(const QString& path)
{
    bool opened = false;
    const QByteArray head = WholeFile::readHead(path, Size, &opened);
    // An empty head from a file that did open goes on to parse and comes back as BadMagic.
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
