/*
 * Builds inputs for file readers: damaged variants of a valid file, and valid scene and KTV files
 * put together by hand. build() lists the exhaustive cases first, truncations and header bytes,
 * then the random ones. Those share one generator, so changing the number of draws in one step
 * changes the random files after it.
 */
#include "support/device/FileCorpus.h"

#include <QRandomGenerator>

namespace FileCorpus {

namespace {

// Stores the lowest byte first: 0x12345678 becomes 78 56 34 12. The caller makes sure that four
// bytes exist from `at` on.
void putLe(QByteArray& bytes, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

// Applies one to eight edits, each to the result of the one before. An edit can leave the bytes as
// they were, for example when a byte is overwritten by its own value, so a test must not expect a
// reader to refuse every mutation.
QByteArray mutate(const QByteArray& valid, QRandomGenerator& rng)
{
    QByteArray b = valid;
    const int edits = 1 + int(rng.bounded(8));
    for (int e = 0; e < edits; ++e) {
        // An empty array gives position 0, where inserting and removing still work; the cases that
        // index a byte check for it themselves.
        const int at = b.isEmpty() ? 0 : int(rng.bounded(quint32(b.size())));
        switch (rng.bounded(6)) {
        case 0: // one bit
            if (!b.isEmpty())
                b[at] = char(b[at] ^ char(1 << rng.bounded(8)));
            break;
        case 1: // one byte
            if (!b.isEmpty())
                b[at] = char(rng.bounded(256));
            break;
        case 2: // bytes inserted
            b.insert(at, QByteArray(1 + int(rng.bounded(8)), char(rng.bounded(256))));
            break;
        case 3: // bytes removed
            b.remove(at, 1 + int(rng.bounded(8)));
            break;
        case 4: // cut or lengthened
            b.resize(int(rng.bounded(quint32(valid.size() + 64))));
            break;
        default: // a word of all ones, as a NaN or a huge count would be
            // `at & ~3` rounds down to a word boundary, 10 to 8. Taking off less than 0x00800000
            // leaves 0xFF800000 to 0xFFFFFFFF, so the exponent bits stay all ones: a NaN or minus
            // infinity as a float, a huge number as a count.
            if (at + 4 <= b.size())
                putLe(b, at & ~3, 0xFFFFFFFFu - quint32(rng.bounded(0x00800000)));
            break;
        }
    }
    return b;
}

} // namespace

QList<QByteArray> build(const QByteArray& valid, const Options& options)
{
    QList<QByteArray> corpus;
    // Stops short of the full length, so the valid file itself is not listed: 3 bytes give the
    // lengths 0, 1 and 2.
    for (int n = 0; n < valid.size(); ++n)
        corpus << valid.left(n);
    for (int at = 0; at < options.headerSize && at < valid.size(); ++at) {
        for (int v = 0; v < 256; ++v) {
            // Skipping the value already there leaves 255 files for each header byte, none equal
            // to the valid one.
            if (char(v) == valid[at])
                continue;
            QByteArray b = valid;
            b[at] = char(v);
            corpus << b;
        }
    }
    QRandomGenerator rng(options.seed);
    for (int i = 0; i < options.mutations; ++i)
        corpus << mutate(valid, rng);
    const int maxSize = options.randomMaxSize > 0 ? options.randomMaxSize : 2 * valid.size();
    for (int i = 0; i < options.randoms; ++i) {
        // bounded() excludes its limit, so the + 1 makes lengths from 0 to `maxSize` possible.
        QByteArray b(int(rng.bounded(quint32(maxSize + 1))), '\0');
        for (char& c : b)
            c = char(rng.bounded(256));
        corpus << b;
    }
    return corpus;
}

QByteArray sceneFile(int payloadSize, int index, quint32 seed)
{
    // The 24-byte header: four magic bytes, four bytes left zero, then little-endian words at 8,
    // 12, 16 and 20.
    QByteArray file(24, '\0');
    file[0] = char(0x04);
    file[1] = char(0x01);
    file[2] = char(0x18);
    file[3] = char(0x20);
    putLe(file, 8, 8);
    putLe(file, 12, 16);
    putLe(file, 16, quint32(payloadSize));
    putLe(file, 20, quint32(index));
    QRandomGenerator rng(seed);
    QByteArray payload(payloadSize, '\0');
    for (char& c : payload)
        c = char(rng.bounded(256));
    // Every word a finite float (exponent bits not all ones), as a valid image holds.
    for (int at = 0; at + 4 <= payloadSize; at += 4)
        if ((uchar(payload[at + 3]) & 0x7f) == 0x7f && (uchar(payload[at + 2]) & 0x80))
            payload[at + 3] = char(uchar(payload[at + 3]) & ~0x40);
    return file + payload;
}

QByteArray ktvFile(const QByteArray& block) { return QByteArray("\xAB\xCD\x12\x34", 4) + block; }

} // namespace FileCorpus
