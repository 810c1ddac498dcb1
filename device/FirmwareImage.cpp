/*
 * Decides whether a chosen file name fits the device, loads the file and builds the record that
 * goes with it. The name checks work on the path and the device's reported values alone, so they
 * need no loaded image. A loaded image keeps the raw bytes beside a zero-padded copy for sending,
 * and its size and checksum come from the raw bytes.
 */
#include "device/FirmwareImage.h"

#include "device/DSPDevice.h"
#include "device/WholeFile.h"

#include <QtEndian>

#include <limits>

namespace {

const char* const RemotePrefix = "Remote";
const char* const BinSuffix = ".bin";
const char* const NamePattern = "%1_APP_V%2.";
constexpr int NamePatternDigits = 10;

} // namespace

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
QString FirmwareImage::fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool FirmwareImage::isRemotePackageName(const QString& path)
{
    const QString name = fileNameOf(path);
    return name.startsWith(QLatin1String(RemotePrefix)) && name.contains(QLatin1String(BinSuffix));
}

FirmwareImage::NameCheck FirmwareImage::checkPackageName(const QString& path, const QString& deviceName,
                                                         const QString& fixedPattern, quint32 statusVersion)
{
    if (statusVersion == NoDeviceVersion)
        return Accepted;
    const QString name = fileNameOf(path);
    const QString minor = QString::number((statusVersion >> 8) & 0xFF);
    bool tested = false;
    // Any digit 0 to 9 may follow "_APP_V", but the text after the dot must begin with the
    // device's minor byte in decimal. For a device named X with version 0x00010203 the minor is 2,
    // so a name containing "X_APP_V1.2" is accepted at t = 1.
    for (int t = 0; t < NamePatternDigits; ++t) {
        QString pattern;
        // One arg() pass, so a name reported by the device is taken literally.
        if (!deviceName.isEmpty())
            pattern = QString::fromLatin1(NamePattern).arg(deviceName, QString::number(t));
        else
            pattern = fixedPattern;
        if (pattern.isEmpty())
            continue;
        tested = true;
        if (name.contains(pattern + minor, Qt::CaseSensitive))
            return Accepted;
    }
    // With neither a device name nor a fixed pattern there was nothing to compare, and the name
    // passes.
    return tested ? Mismatch : Accepted;
}

FirmwareImage::FirmwareImage(const QByteArray& file)
    : m_file(file)
    , m_words(file)
    , m_checksum(DSPDevice::wordChecksum(file.constData(), file.size()))
{
    // A 10-byte file gets 2 zero bytes and is sent as 12; a length divisible by 4, zero included,
    // stays as it is.
    if (m_words.size() % 4)
        m_words.append(QByteArray(4 - m_words.size() % 4, '\0'));
}

FirmwareImage FirmwareImage::fromFile(const QString& path)
{
    // Only a regular file is read, so a named pipe or a device node chosen in the file
    // dialog cannot hold the program; a regular file is read whole, as it stands.
    bool opened = false;
    const QByteArray bytes = WholeFile::readHead(path, std::numeric_limits<int>::max(), &opened);
    return opened ? FirmwareImage(bytes) : FirmwareImage();
}

QByteArray FirmwareImage::record(Target target, quint32 checksum) const
{
    // The zero fill supplies bytes 4 to 7 and 16 to 27, which are not written below.
    QByteArray rec(RecordSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(rec.data());
    qToLittleEndian<quint32>(target == RemoteDevice ? RemoteUpgradeMagic : UpgradeMagic, p);
    qToLittleEndian<quint32>(quint32(m_file.size()), p + RecordSizeOffset);
    qToLittleEndian<quint32>(checksum, p + RecordChecksumOffset);
    return rec;
}

quint32 FirmwareImage::answerChecksum(const QByteArray& answer)
{
    if (answer.size() < RecordChecksumOffset + 4)
        return 0;
    return qFromLittleEndian<quint32>(reinterpret_cast<const unsigned char*>(answer.constData())
                                      + RecordChecksumOffset);
}
