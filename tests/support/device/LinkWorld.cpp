/*
 * Prepares rigs with known contents for tests of the device link and supplies what their transfers
 * are measured against: the code, number and offsets of the chunk packets, and the first byte that
 * differs. For 0x0102 the reference is the stored default scene, for other ids the simulator's
 * live block.
 */
#include "support/device/LinkWorld.h"

#include "device/DSPDevice.h"
#include "support/device/DeviceRig.h"

namespace {

constexpr quint32 ReportingModel = 0x6800BB31;
constexpr int DefaultScene = 4;
// Six parts carry all of a 12-output image but its trailing word.
constexpr int PartsBytes = 11904;

} // namespace

namespace LinkWorld {

// The contents are set before a device object exists; the caller builds that afterwards, and
// difference() needs it.
std::unique_ptr<DeviceRig> prepare(int pid, quint32 seed)
{
    auto rig = std::make_unique<DeviceRig>(pid);
    rig->state.fillRandom(seed);
    if (pid == 0x0102) {
        rig->state.setStatusWord("modelId", ReportingModel);
        rig->state.setStatusWord("defaultScene", DefaultScene);
        QByteArray scene = rig->state.live().left(rig->state.imageSize());
        // One bit flipped in every fifth byte sets the scene apart from the live block, so
        // difference() notices a device object that holds the wrong one of the two.
        for (int i = 0; i < scene.size(); i += 5)
            scene[i] = char(scene[i] ^ 0x10);
        rig->state.setScene(DefaultScene, scene);
    }
    return rig;
}

QString difference(const DeviceRig& rig, int pid)
{
    const DSPDevice* dev = rig.device();
    if (pid != 0x0102)
        return rig.state.firstDifference(dev->liveBlockBytes());
    const QByteArray held = dev->imageBytes().left(PartsBytes);
    const QByteArray scene = rig.state.scene(DefaultScene).left(PartsBytes);
    // left() returns fewer bytes for a short image, so the sizes must agree before the loop
    // indexes both.
    if (held.size() != scene.size())
        return QStringLiteral("image of %1 bytes, scene of %2").arg(held.size()).arg(scene.size());
    for (int i = 0; i < held.size(); ++i)
        if (held[i] != scene[i])
            return QStringLiteral("image byte %1: %2, scene %3")
                .arg(i)
                .arg(int(quint8(held[i])))
                .arg(int(quint8(scene[i])));
    return QString();
}

CmdCode chunkCode(int pid) { return pid == 0x0102 ? 0x17120062 : 0x17120053; }

int chunkPackets(int pid)
{
    // The counts are rounded up: 16,556 / 40 is 413.9, so 414 packets with 36 bytes in the last;
    // 12,004 bytes fill 300 and leave 4 for one more; a part of 1,996 bytes takes 50.
    switch (pid) {
    case 0x0103: return 414; // 16,556 bytes, 40 a chunk
    case 0x0101: return 301; // 12,004 bytes
    default: return 6 * 50;  // six parts of 1,996 bytes
    }
}

QList<quint32> chunkOffsets(const SimDevice& sim, CmdCode code)
{
    QList<quint32> offsets;
    // Keeps the order of packets() and any repeats, so a chunk sent twice shows as two equal
    // offsets.
    for (const SimDevice::Packet& p : sim.packets())
        if (p.valid && p.code == code)
            offsets << SimDevice::wordAt(p.payload, 0);
    return offsets;
}

} // namespace LinkWorld
