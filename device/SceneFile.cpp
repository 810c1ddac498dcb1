#include "device/SceneFile.h"

#include "device/WholeFile.h"

#include <QtEndian>

namespace {

quint32 wordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

void putWord(QByteArray& bytes, int offset, quint32 v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar*>(bytes.data()) + offset);
}

} // namespace

SceneFile::Contents SceneFile::parse(const QByteArray& bytes, int payloadSize)
{
    Contents c;
    if (payloadSize <= 0 || bytes.size() < HeaderSize + payloadSize)
        return c;
    if (wordAt(bytes, MagicOffset) != Magic || wordAt(bytes, PayloadSizeOffset) != quint32(payloadSize))
        return c;
    c.index = int(qint32(wordAt(bytes, IndexOffset)));
    c.payload = bytes.mid(HeaderSize, payloadSize);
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
