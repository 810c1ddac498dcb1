#pragma once

#include <QByteArray>
#include <QList>

// Deterministic damaged files for the scene-file and KTV-file readers: every truncation
// of a valid file, every one-byte change to its first `headerSize` bytes, then seeded
// mutations of the valid file (flipped, overwritten, inserted and removed bytes, changed
// length) and seeded random strings. The same seed gives the same corpus everywhere.
namespace FileCorpus {

struct Options
{
    int headerSize = 0;    // bytes whose every one-byte change is listed
    int mutations = 2000;  // seeded mutations of the valid file
    int randoms = 500;     // seeded random strings
    int randomMaxSize = 0; // longest random string; 0: twice the valid file
    quint32 seed = 1;
};

QList<QByteArray> build(const QByteArray& valid, const Options& options);

// A valid scene file by hand: magic 04 01 18 20, counts 8 and 16, size word, index, then
// `payloadSize` bytes of a seeded pattern whose every 32-bit word is a finite float.
QByteArray sceneFile(int payloadSize, int index, quint32 seed = 7);
// A valid KTV file by hand: AB CD 12 34, then the block.
QByteArray ktvFile(const QByteArray& block);

} // namespace FileCorpus
