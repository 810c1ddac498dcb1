/*
 * Builds and checks the fixed-size packets and cuts longer blocks into chunk payloads for them. A
 * sender gets the word total from totalWords, makes one payload per chunk with writeChunk or
 * readChunk, and wraps it with build. The sequence counter is the only state kept here.
 */
#include "device/HidPacket.h"

#include "device/CmdCodes.h"

#include <algorithm>
#include <cstring>

namespace HidPacket {

static quint32 s_sequence = 1;

quint32 readU32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

void writeU32(unsigned char* p, quint32 v)
{
    p[0] = v & 0xff;
    p[1] = (v >> 8) & 0xff;
    p[2] = (v >> 16) & 0xff;
    p[3] = (v >> 24) & 0xff;
}

quint32 checksum(const unsigned char* packet)
{
    quint32 sum = readU32(packet + 4);
    // Starting at 12 steps over the checksum's own field at 8; the sequence at 0 is left out too,
    // so renumbering a packet keeps its sum.
    for (int off = 12; off < PacketSize; off += 4)
        sum += readU32(packet + off);
    return sum;
}

bool build(quint32 sequence, CmdCode code, const void* data, int size, Packet& out)
{
    if (size > PayloadSize)
        return false;
    out.fill(0);
    writeU32(out.data(), sequence);
    writeU32(out.data() + 4, Magic);
    writeU32(out.data() + 12, code);
    if (data && size > 0)
        std::memcpy(out.data() + PayloadOffset, data, size_t(size));
    // Comes last because the sum covers the magic, command and payload written above.
    writeU32(out.data() + 8, checksum(out.data()));
    return true;
}

bool isSound(const unsigned char* report, int received)
{
    if (received != PacketSize)
        return false;
    const quint32 sum = checksum(report);
    return sum != 0 && sum == readU32(report + 8);
}

CmdCode command(const unsigned char* packet) { return readU32(packet + 12); }

int totalWords(int len)
{
    // Widened to 64 bits so that adding 3 cannot overflow near the int limit; 5 bytes give 2
    // words.
    const int words = len > 0 ? int((qint64(len) + 3) / 4) : 0;
    return words > 0 ? words : 1;
}

int chunkCapacity(CmdCode code) { return Cmd::isFirmwareData(code) ? FirmwareChunkWords : ChunkWords; }

Payload writeChunk(CmdCode code, const unsigned char* block, int blockLen, int done, int total)
{
    Payload p{};
    // With a capacity of 10, total 23 and done 20 this gives 3; a position past the end gives 0.
    const int count = std::max(0, std::min(chunkCapacity(code), total - done));
    writeU32(p.data(), quint32(done));
    writeU32(p.data() + 4, quint32(count));
    // Copy only bytes that exist: the last word of an odd-sized block is zero-padded.
    const qint64 from = qint64(done) * 4;
    // A 5-byte block of 2 words asks for 8 bytes but copies 5, leaving the zeros of p as padding.
    const qint64 bytes = std::min<qint64>(qint64(count) * 4, std::max<qint64>(0, blockLen - from));
    if (block && bytes > 0)
        std::memcpy(p.data() + ChunkDataOffset, block + from, size_t(bytes));
    if (Cmd::isFirmwareData(code))
        writeU32(p.data() + FirmwareTotalOffset, quint32(total));
    return p;
}

Payload readChunk(CmdCode code, int done)
{
    Payload p{};
    writeU32(p.data(), quint32(done));
    // Asks for full capacity even when fewer words remain.
    writeU32(p.data() + 4, quint32(chunkCapacity(code)));
    return p;
}

quint32 nextSequence() { return s_sequence++; }

void resetSequence() { s_sequence = 1; }

} // namespace HidPacket
