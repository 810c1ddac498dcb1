#pragma once

#include "device/HidTypes.h"

#include <array>

// The 64-byte report exchanged with the device, and the pure functions that build,
// check and cut transfers into it. No I/O here. All words are little-endian.
//
//   byte 0  u32 sequence   byte 4 u32 magic 0xBEEFFEE3
//   byte 8  u32 checksum   byte 12 u32 command
//   byte 16 48-byte payload
//
// Chunked payload: u32 word offset, u32 word count, up to 10 data words; firmware
// data carries up to 8 data words and the transfer's total word count at byte 40.
namespace HidPacket {

constexpr int PacketSize = 64;
constexpr int ReportSize = 65; // report id 0 + packet, as written to the device
constexpr int PayloadOffset = 16;
constexpr int PayloadSize = 48;
constexpr quint32 Magic = 0xBEEFFEE3;
constexpr int ChunkWords = 10;
constexpr int FirmwareChunkWords = 8;
constexpr int ChunkDataOffset = 8;      // within the payload
constexpr int FirmwareTotalOffset = 40; // within the payload

typedef std::array<unsigned char, PacketSize> Packet;
typedef std::array<unsigned char, PayloadSize> Payload;

quint32 readU32(const unsigned char* p);
void writeU32(unsigned char* p, quint32 v);

// Sum modulo 2^32 of the magic, the command and the twelve payload words.
quint32 checksum(const unsigned char* packet);

// Fills `out` with a packet; false (nothing built) when `size` exceeds the payload.
// A null `data` or a size of 0 or less gives an all-zero payload.
bool build(quint32 sequence, CmdCode code, const void* data, int size, Packet& out);

// A received report is sound when exactly 64 bytes came, the checksum matches and
// the sum is not zero (an all-zero report sums to zero).
bool isSound(const unsigned char* report, int received);

CmdCode command(const unsigned char* packet);

// Words needed for `len` bytes: (len + 3) / 4, at least 1.
int totalWords(int len);

// Words per chunk for a code: 8 for firmware data, else 10.
int chunkCapacity(CmdCode code);

// Payload of a write chunk at word `done` of `block` (`total` words, the block
// padded with zeros to whole words).
Payload writeChunk(CmdCode code, const unsigned char* block, int blockLen, int done, int total);

// Payload of a read chunk: offset `done`, count = capacity.
Payload readChunk(CmdCode code, int done);

// The program-wide sequence counter: starts at 1, one step per packet built
// (also for a packet refused as too long), wraps at 2^32. GUI thread only.
quint32 nextSequence();
void resetSequence(); // tests

} // namespace HidPacket
