#pragma once

#include <QByteArray>
#include <QList>

class SimDevice;

// The sub-mix, microphone and karaoke block of a simulated device (208 bytes, block
// "submix"), served to chunked reads of its read code. Its first word is the block's own
// word count, so a 4-byte read answers with the count; a test may set any count there.
class SimSubMix
{
public:
    static constexpr int Size = 208;

    // Installs the read handler and a block of recognisable bytes with the count 52.
    explicit SimSubMix(SimDevice& sim);

    QByteArray block() const;
    void setBlock(const QByteArray& bytes);
    void setWordCount(quint32 count);

    // Word offset asked for by each read packet, in arrival order (a read asks for a
    // whole chunk whatever its length, so an offset of 0 starts a read).
    QList<int> reads() const;

private:
    SimDevice& m_sim;
};
