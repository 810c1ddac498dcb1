#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstring>

// Little-endian words and f32 bit patterns as the simulated device's handlers and the
// device tests read and write them, apart from the program's own packet code.
class SimWords
{
public:
    static quint32 word(const QByteArray& b, int at)
    {
        return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
    }
    static void putWord(QByteArray& b, int at, quint32 v)
    {
        if (at >= 0 && at + 4 <= b.size())
            qToLittleEndian<quint32>(v, b.data() + at);
    }
    static QByteArray bytes(quint32 v)
    {
        QByteArray b(4, '\0');
        putWord(b, 0, v);
        return b;
    }
    static quint32 bitsOf(float f)
    {
        quint32 v;
        std::memcpy(&v, &f, sizeof v);
        return v;
    }
    static float floatOf(quint32 v)
    {
        float f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    // Reproducible noise: a scene image or a firmware file.
    static QByteArray random(int size, quint32 seed)
    {
        QRandomGenerator rng(seed);
        QByteArray b(size, '\0');
        for (char& c : b)
            c = char(rng.bounded(256));
        return b;
    }
};
