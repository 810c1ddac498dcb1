#include "device/SceneFile.h"

#include "device/FamilyLayout.h"
#include "device/WholeFile.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

quint32 wordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

void putWord(QByteArray& bytes, int offset, quint32 v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar*>(bytes.data()) + offset);
}

bool isFiniteFloat(const QByteArray& bytes, int offset)
{
    const quint32 bits = wordAt(bytes, offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v);
}

// An image whose values, the float words the family layout names in each output record,
// are all finite numbers. The other words are taken with any bits: integers, and words
// the program only carries (a device may have left anything in them). An image of no
// known family size is taken as it is.
bool hasFiniteValues(const QByteArray& image)
{
    const FamilyLayout* family = nullptr;
    for (const FamilyLayout* f : {&FamilyLayout::i16o16(), &FamilyLayout::i8o12()})
        if (f->imageSize == image.size())
            family = f;
    if (!family)
        return true;
    const QList<FamilyLayout::WordRun> runs = family->recordValueRuns();
    for (int record = 0; record < family->trailingWord(); record += family->recordSize)
        for (const FamilyLayout::WordRun& run : runs)
            for (int w = 0; w < run.words; ++w)
                if (!isFiniteFloat(image, record + run.offset + 4 * w))
                    return false;
    return true;
}

} // namespace

SceneFile::Contents SceneFile::parse(const QByteArray& bytes, int payloadSize)
{
    Contents c;
    if (payloadSize <= 0 || bytes.size() < HeaderSize + payloadSize)
        return c;
    if (wordAt(bytes, MagicOffset) != Magic || wordAt(bytes, PayloadSizeOffset) != quint32(payloadSize))
        return c;
    const QByteArray payload = bytes.mid(HeaderSize, payloadSize);
    // A NaN or an infinity would reach the device or the pages as it stands.
    if (!hasFiniteValues(payload))
        return c;
    c.index = int(qint32(wordAt(bytes, IndexOffset)));
    c.payload = payload;
    return c;
}

QByteArray SceneFile::build(int index, quint32 inputCount, quint32 outputCount, const QByteArray& payload)
{
    QByteArray file(HeaderSize, '\0');
    putWord(file, MagicOffset, Magic);
    putWord(file, InputCountOffset, inputCount);
    putWord(file, OutputCountOffset, outputCount);
    putWord(file, PayloadSizeOffset, quint32(payload.size()));
    putWord(file, IndexOffset, quint32(qint32(index)));
    return file + payload;
}

SceneFile::Contents SceneFile::read(const QString& path, int payloadSize)
{
    if (payloadSize <= 0)
        return Contents();
    return parse(WholeFile::readHead(path, HeaderSize + payloadSize), payloadSize);
}

bool SceneFile::write(const QString& path, int index, quint32 inputCount, quint32 outputCount,
                      const QByteArray& payload)
{
    return WholeFile::replace(path, build(index, inputCount, outputCount, payload));
}
