#pragma once

#include <QByteArray>
#include <QObject>

class SimDevice;

// The firmware loader of a simulated signal processor (main processor or remote
// device): the reboot command makes the device leave the bus and come back after
// `reenumerateMs` (real time), after which its loader answers the ready poll; it takes
// firmware-data chunks (8 words, total at payload byte 40), answers the verify request
// with its own checksum of what it received, and takes the finish command.
class SimFirmware : public QObject
{
    Q_OBJECT

public:
    SimFirmware(SimDevice& sim, bool remote, int reenumerateMs = 20);

    // Faults
    void setNeverReady(bool on);
    void setWrongChecksum(bool on);

    // What arrived: the bytes as big as the verify record's file size (all received
    // bytes before a verify), the total word count the chunks carried, chunks that
    // carried another total or more than 8 words.
    QByteArray received() const;
    quint32 announcedTotal() const;
    int badChunks() const;
    // Size and checksum words of the last verify request and finish command.
    QByteArray verifyRecord() const;
    QByteArray finishRecord() const;

    // The device's own checksum of `bytes`: whole little-endian words only.
    static quint32 sum(const QByteArray& bytes);

private:
    SimDevice& m_sim;
    QString m_prefix;
};
