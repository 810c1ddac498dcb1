#pragma once

#include "device/SceneSlots.h"

#include <QByteArray>
#include <QString>

// The scene file: one parameter image of one device family behind a 24-byte header of
// little-endian 32-bit words:
//
//   byte  field
//     0   magic 0x20180104
//     4   reserved, 0
//     8   input count when written
//    12   output count when written
//    16   payload size N (the family's image size: 11908 or 16452)
//    20   scene index, signed
//    24   the image, N bytes
//
// Nothing but the size word tells the family. Reading checks the magic, the size word,
// the length and that every value of the image (the float words the family layout names
// in its output records) is a finite number; the counts and anything after 24 + N bytes
// are ignored. The image's other words, integers and words the program only carries,
// are kept as read whatever their bits: a file saved from an image with anything in them
// reads back byte for byte.
class SceneFile
{
public:
    static constexpr quint32 Magic = 0x20180104;
    static constexpr int HeaderSize = 24;
    static constexpr int MagicOffset = 0;
    static constexpr int InputCountOffset = 8;
    static constexpr int OutputCountOffset = 12;
    static constexpr int PayloadSizeOffset = 16;
    static constexpr int IndexOffset = 20;

    // What a file holds: its index as stored (any value) and the image, or index -1 and
    // no payload for a file that is not a scene file of the expected family.
    struct Contents
    {
        int index = -1;
        QByteArray payload;

        bool isValid() const { return !payload.isEmpty(); }
        // A valid file whose index names a device scene slot 0..9.
        bool isUsable() const { return isValid() && SceneSlots::isSlot(index); }
    };

    // Reads a file's first bytes as a scene file of a family whose image has
    // `payloadSize` bytes (0 or less: no family, nothing is valid).
    static Contents parse(const QByteArray& bytes, int payloadSize);
    // The whole file of `payload` (its size becomes the size word).
    static QByteArray build(int index, quint32 inputCount, quint32 outputCount, const QByteArray& payload);

    // Reads at most 24 + payloadSize bytes of the file and parses them.
    static Contents read(const QString& path, int payloadSize);
    // Writes the whole file in place of what `path` held; false, with the old file
    // untouched, on any failure.
    static bool write(const QString& path, int index, quint32 inputCount, quint32 outputCount,
                      const QByteArray& payload);
};
