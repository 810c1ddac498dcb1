#pragma once

#include "device/FamilyLayout.h"

#include <QByteArray>

// One family's live block (parameter image followed by the status block) as raw
// bytes, with typed little-endian access at the layout's offsets. Access outside
// the block reads 0 and writes nothing, so a bad offset can never corrupt memory.
class LiveBlock
{
public:
    explicit LiveBlock(const FamilyLayout& layout);

    const FamilyLayout& layout() const { return *m_layout; }
    int size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_bytes.constData()); }

    void clear();
    // Copies `len` bytes at `offset`; false (nothing copied) when they do not fit.
    bool copyIn(int offset, const void* src, int len);

    float f32(int offset) const;
    void setF32(int offset, float v);
    qint32 i32(int offset) const;
    void setI32(int offset, qint32 v);
    quint32 u32(int offset) const;
    void setU32(int offset, quint32 v);
    // Flags are f32: any non-zero value reads as set; writes are exactly 1.0 or 0.0.
    bool flag(int offset) const;
    void setFlag(int offset, bool on);

    // Absolute offsets. Indexes are not checked here: callers validate them first.
    int record(int ch) const { return ch * m_layout->recordSize; }
    int band(int ch, int band) const { return record(ch) + m_layout->recBands + band * FamilyLayout::BandSize; }
    int stereoGroup(int ch, int source) const
    {
        return record(ch) + m_layout->recStereoGroups + (source - 2) * FamilyLayout::StereoGroupSize;
    }
    int status(int field) const { return m_layout->imageSize + field; }

private:
    bool fits(int offset, int len) const { return offset >= 0 && len >= 0 && offset <= m_bytes.size() - len; }

    const FamilyLayout* m_layout;
    QByteArray m_bytes;
};
