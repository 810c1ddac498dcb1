// libFuzzer over the two file readers. The first input byte picks the family whose
// image size the scene reader expects; the rest is the file. A reader must either refuse
// or give back exactly what the file holds, never read beyond it.
#include "device/FamilyLayout.h"
#include "device/KtvFile.h"
#include "device/SceneFile.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int payloadSize = ((data[0] & 1) ? FamilyLayout::i16o16() : FamilyLayout::i8o12()).imageSize;
    // A deep copy: QByteArray::fromRawData would let a reader's overrun go unseen.
    const QByteArray file(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const SceneFile::Contents scene = SceneFile::parse(file, payloadSize);
    if (scene.isValid() && scene.payload != file.mid(SceneFile::HeaderSize, payloadSize))
        std::abort();
    if (!scene.isValid() && scene.index != -1)
        std::abort();

    const KtvFile::Contents ktv = KtvFile::parse(file);
    if ((ktv.fault == KtvFile::NoFault) != (ktv.block.size() == KtvFile::BlockSize))
        std::abort();
    for (int at = 4; at < ktv.block.size(); at += 4) {
        float v;
        std::memcpy(&v, ktv.block.constData() + at, 4);
        if (!std::isfinite(v))
            std::abort();
    }
    return 0;
}
