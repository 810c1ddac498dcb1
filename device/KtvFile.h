#pragma once

#include <QByteArray>
#include <QString>

// The KTV file: the karaoke settings of a device (its sub-mix block's bytes 48..207)
// behind a magic word that a data stream writes big-endian (bytes AB CD 12 34): 164
// bytes in all; anything after them is ignored.
class KtvFile
{
public:
    static constexpr quint32 Magic = 0xABCD1234;
    static constexpr int MagicSize = 4;
    static constexpr int BlockSize = 160;
    static constexpr int Size = MagicSize + BlockSize;

    // Why a file is refused.
    enum Fault {
        NoFault,
        CannotOpen, // the file cannot be opened for reading
        BadMagic,   // no magic word, or another one
        Short,      // the magic, then fewer than 160 bytes
        NotFinite   // a value that is not a finite number
    };

    struct Contents
    {
        QByteArray block; // 160 bytes, empty when refused
        Fault fault = NoFault;
    };

    // ".ktvcfg" appended unless the path ends with it in any case.
    static QString withSuffix(const QString& path);

    // The whole file for a 160-byte block; empty for a block of any other size.
    static QByteArray build(const QByteArray& block);
    // Reads a file's first bytes. A block's microphone volume, treble and bass come back
    // clamped to -12..12 dB and its echo to -80..12 dB, as the setters clamp them, and
    // each band's values to the microphone's ranges (SubMixBlock): enable 0..1 (a slope
    // index 0..8 for the high- and low-pass bands), 20..20000 Hz, -12..12 dB, Q 0.7..9.
    // The on word and the band type words stay as they are, whatever their bits.
    static Contents parse(const QByteArray& bytes);

    // Reads at most the first 164 bytes of the file and parses them.
    static Contents read(const QString& path);
    // Writes the whole file in place of what `path` held; false, with the old file
    // untouched, on any failure.
    static bool write(const QString& path, const QByteArray& block);
};
