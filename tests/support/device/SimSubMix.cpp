/*
 * Keeps the simulated sub-mix bytes in a named block of the SimDevice, which serves the reads
 * itself, and recovers the requested offsets from its packet log.
 */
#include "support/device/SimSubMix.h"

#include "support/device/SimDevice.h"

namespace {

constexpr CmdCode ReadCode = 0x17120064;
const QString BlockName = QStringLiteral("submix");

} // namespace

SimSubMix::SimSubMix(SimDevice& sim)
    : m_sim(sim)
{
    QByteArray bytes(Size, 0);
    // Starts after the count word; 37 is odd, so none of these 204 values repeats. Byte 4 is 159.
    for (int i = 4; i < Size; ++i)
        bytes[i] = char((i * 37 + 11) & 0xff);
    m_sim.setBlock(BlockName, bytes);
    // Patches the stored block, so it must follow setBlock().
    setWordCount(Size / 4);
    m_sim.serveReadBlock(ReadCode, BlockName);
}

QByteArray SimSubMix::block() const { return m_sim.block(BlockName); }

void SimSubMix::setBlock(const QByteArray& bytes) { m_sim.setBlock(BlockName, bytes); }

void SimSubMix::setWordCount(quint32 count)
{
    QByteArray bytes = block();
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((count >> (8 * i)) & 0xff);
    setBlock(bytes);
}

QList<int> SimSubMix::reads() const
{
    QList<int> out;
    for (const SimDevice::Packet& p : m_sim.packets())
        if (p.valid && p.code == ReadCode)
            out.append(int(SimDevice::wordAt(p.payload, 0)));
    return out;
}
