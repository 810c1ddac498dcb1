/*
 * Typed accessors all funnel into u32 and setU32, where the bounds check and the byte order
 * conversion sit, so floats, signed integers and flags share both rules.
 */
#include "device/LiveBlock.h"

#include <cstring>
#include <QtEndian>

// The layout is kept by address and must outlive this object; the buffer takes its size from it
// and is not resized afterwards.
LiveBlock::LiveBlock(const FamilyLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.liveSize, '\0')
{
}

void LiveBlock::clear() { m_bytes.fill('\0'); }

bool LiveBlock::copyIn(int offset, const void* src, int len)
{
    if (!src || !fits(offset, len))
        return false;
    std::memcpy(m_bytes.data() + offset, src, size_t(len));
    return true;
}

quint32 LiveBlock::u32(int offset) const
{
    if (!fits(offset, 4))
        return 0;
    return qFromLittleEndian<quint32>(m_bytes.constData() + offset);
}

void LiveBlock::setU32(int offset, quint32 v)
{
    if (fits(offset, 4))
        qToLittleEndian<quint32>(v, m_bytes.data() + offset);
}

qint32 LiveBlock::i32(int offset) const { return qint32(u32(offset)); }

void LiveBlock::setI32(int offset, qint32 v) { setU32(offset, quint32(v)); }

float LiveBlock::f32(int offset) const
{
    const quint32 bits = u32(offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void LiveBlock::setF32(int offset, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    setU32(offset, bits);
}

// Negative zero reads as off because it compares equal to 0, while NaN reads as on.
bool LiveBlock::flag(int offset) const { return f32(offset) != 0.0f; }

void LiveBlock::setFlag(int offset, bool on) { setF32(offset, on ? 1.0f : 0.0f); }
