#pragma once

#include "device/HidTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

class SimDevice;

// The parameter side of a simulated signal processor: its live block (parameter image
// and status block), its ten scene slots, and handlers on a SimDevice for every
// parameter setter (each applied to the live block), the live block read, the status
// read, the scene commands (save, recall, delete, default, select), the plain
// multi-packet scene image transfer, the part-wise scene transfer of product id 0x0102
// and the factory reset.
//
// The block layout is described here on its own, word by word, as the device firmware
// sees it; none of the program's layout code is used, so a wrong offset on either side
// shows up as a difference. All state lives in the SimDevice's blocks ("live",
// "scene0".."scene9", "factory", ...) and is thread-safe through it.
class SimDspState
{
public:
    enum Family { Sixteen, Twelve };

    // One 32-bit word of the live block.
    struct Field
    {
        QString name;
        int offset;
        bool isInt; // i32/u32; otherwise f32
    };

    SimDspState(SimDevice& sim, Family family);
    ~SimDspState();
    SimDspState(const SimDspState&) = delete;
    SimDspState& operator=(const SimDspState&) = delete;

    int outputs() const;
    int recordSize() const;
    int imageSize() const;
    int statusSize() const;
    int liveSize() const { return imageSize() + statusSize(); }

    QByteArray live() const;
    void setLive(const QByteArray& bytes);
    // The parameter image at the head of the live block.
    QByteArray image() const { return live().left(imageSize()); }
    void setImage(const QByteArray& image);
    // One slot's parameter image; empty while the slot holds none.
    QByteArray scene(int slot) const;
    // Stores a scene in the slot and marks it in the scene mask.
    void setScene(int slot, const QByteArray& image);
    // The live block a factory reset restores: a byte pattern in the image, a zero
    // status block (default scene 0, no scene stored).
    QByteArray factoryLive() const;

    quint32 mask() const { return statusWord(QStringLiteral("sceneMask")); }
    int defaultScene() const { return int(statusWord(QStringLiteral("defaultScene"))); }
    int selected() const; // slot of the last select command
    // A slot whose save command is never answered (-1: none).
    void setFailingSlot(int slot);

    // Every word a plausible value (flags 0/1, indexes in range, values on a 0.5 grid).
    void fillRandom(quint32 seed);
    void setStatusWord(const QString& field, quint32 value); // "modelId", "defaultScene", ...
    quint32 statusWord(const QString& field) const;

    // Every word of the live block, named ("out3.band7.gain", "status.modelId", ...).
    QList<Field> fields() const;
    // The four bytes of the named field (see fields()) in the live block, as the device
    // holds them; empty for an unknown name.
    QByteArray liveWord(const QString& name) const;
    // Sets the word of the live block's field `name` (as fields() names it).
    void setLiveWord(const QString& name, quint32 value);
    // "" when `programLive` equals this live block word for word, else the first field
    // that differs with both values.
    QString firstDifference(const QByteArray& programLive) const;

    // Setter commands applied since construction.
    int appliedCommands() const;
    // Answers the read of scene part `part` with part index `part + 1` (-1: never).
    void setWrongPartIndex(int part);

private:
    void install();
    int statusOffset(const QString& field) const;

    SimDevice& m_sim;
    Family m_family;
    QList<CmdCode> m_codes;
};
