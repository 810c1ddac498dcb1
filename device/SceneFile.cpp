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

// Whether the image word at `offset` holds an integer: the trailing word, and in each
// output record the speaker-type words and the reserved word between the EQ bypass flag
// and the first mix volume (16-output family only). Every other word is a float.
bool isIntegerWord(const FamilyLayout& family, int offset)
{
    if (offset >= family.trailingWord())
        return true;
    const int inRecord = offset % family.recordSize;
    return inRecord == family.recChnType || inRecord == family.recChnType2
        || (inRecord > family.recBypass && inRecord < family.recSourceVolumes[0]);
}

// An image whose float words are all finite numbers. An image of no known family size
// is taken as it is.
bool hasFiniteFloats(const QByteArray& image)
{
    const FamilyLayout* family = nullptr;
    for (const FamilyLayout* f : {&FamilyLayout::i16o16(), &FamilyLayout::i8o12()})
        if (f->imageSize == image.size())
            family = f;
    if (!family)
        return true;
    for (int offset = 0; offset + 4 <= image.size(); offset += 4) {
        if (isIntegerWord(*family, offset))
            continue;
        const quint32 bits = wordAt(image, offset);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            return false;
    }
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
    // A NaN or an infinity would reach the device as it stands.
    if (!hasFiniteFloats(payload))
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
