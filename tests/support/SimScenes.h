#pragma once

#include <QByteArray>

class SimDevice;

// The scene side of a simulated signal processor: its live block (image and status),
// ten scene slots, the scene commands, the plain multi-packet scene image transfer, the
// full parameter read and the factory reset. Offsets are the device's own, written here
// apart from the program's layout code. State lives in the SimDevice's blocks
// ("live", "scene0".."scene9", "factory").
class SimScenes
{
public:
    enum Family { Sixteen, Twelve };

    SimScenes(SimDevice& sim, Family family);

    int imageSize() const;
    int liveSize() const;

    QByteArray live() const;
    void setLive(const QByteArray& bytes);
    QByteArray image() const { return live().left(imageSize()); }
    void setImage(const QByteArray& image);
    QByteArray scene(int slot) const; // empty when the slot holds none
    void setScene(int slot, const QByteArray& image);
    // The live block a factory reset restores: a byte pattern, default scene 0, no
    // scene stored.
    QByteArray factoryLive() const;

    quint32 mask() const;
    int defaultScene() const;
    int selected() const;
    // A slot whose save command is never answered (-1: none).
    void setFailingSlot(int slot);

private:
    void install();
    int statusWord(int at) const;

    SimDevice& m_sim;
    Family m_family;
};
