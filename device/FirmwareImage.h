#pragma once

#include <QByteArray>
#include <QString>

// A firmware file on its way to the device, and the pure rules around it: which file
// names are accepted, the words actually sent, the checksum and the 28-byte upgrade
// record that the verify request and the finish command carry. No I/O but reading the
// file itself.
class FirmwareImage
{
public:
    enum Target { MainProcessor, RemoteDevice };
    enum NameCheck { Accepted, Mismatch };

    static constexpr quint32 UpgradeMagic = 0x013415F3;
    static constexpr quint32 RemoteUpgradeMagic = 0x0134642A;
    // Status version word of a status block never filled by a device.
    static constexpr quint32 NoDeviceVersion = 0x20180104;
    // Upgrade record: u32 magic, u32 0, u32 file size, u32 checksum, 12 bytes 0.
    static constexpr int RecordSize = 28;
    static constexpr int RecordSizeOffset = 8;
    static constexpr int RecordChecksumOffset = 12;

    // The part of a chosen path after its last "/".
    static QString fileNameOf(const QString& path);

    // Remote-device files: the name begins with "Remote" and contains ".bin".
    static bool isRemotePackageName(const QString& path);

    // Main-processor files. `deviceName` is the name the device reported (empty when it
    // reported none); `fixedPattern` is the family's own pattern, used only without a
    // name and when the model id is the family's own (empty otherwise). The version's
    // minor byte completes the pattern; a status never filled by a device accepts all.
    static NameCheck checkPackageName(const QString& path, const QString& deviceName, const QString& fixedPattern,
                                      quint32 statusVersion);

    FirmwareImage() = default;
    explicit FirmwareImage(const QByteArray& file);
    // Reads the whole file; an unreadable file gives an empty image.
    static FirmwareImage fromFile(const QString& path);

    bool isEmpty() const { return m_file.isEmpty(); }
    int size() const { return int(m_file.size()); } // bytes of the file
    const QByteArray& file() const { return m_file; }
    // The bytes sent: the file with its last word completed by zero bytes, so that the
    // transfer never reads past the file's end.
    const QByteArray& words() const { return m_words; }
    // Sum modulo 2^32 of the file's whole little-endian words; 1 to 3 trailing bytes
    // do not count.
    quint32 checksum() const { return m_checksum; }

    // The upgrade record for `target` carrying `checksum` (the verify request of the
    // remote device carries 0 there).
    QByteArray record(Target target, quint32 checksum) const;
    // The device's checksum in a verify answer; 0 for an answer too short to hold one.
    static quint32 answerChecksum(const QByteArray& answer);

private:
    QByteArray m_file;
    QByteArray m_words;
    quint32 m_checksum = 0;
};
