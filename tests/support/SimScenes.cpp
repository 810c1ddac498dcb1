/*
 * Plays the scene commands of a simulated device through handlers registered on SimDevice. All
 * state sits in named blocks there, so the test's accessors and the device's handlers see the same
 * bytes. The live block is an image followed by a status block, and the status block holds the
 * mask of stored slots and the default scene. The constructor fills the blocks before it installs
 * the handlers that read them.
 */
#include "SimScenes.h"

#include "SimDevice.h"
#include "SimWords.h"

#include <algorithm>

namespace {

enum : quint32 {
    ReadLive = 0x17120053,
    LoadScene = 0x17120058,
    SaveScene = 0x17120059,
    SetDefault = 0x1712005A,
    DeleteScene = 0x1712005B,
    SelectScene = 0x1712005C,
    ReadImage = 0x1712005D,
    WriteImage = 0x1712005E,
    FactoryReset = 0x18000001,
};

// Offsets count from the start of the status block, so a live-block position is image + offset:
// the mask of Sixteen lies at 16452 + 92 = 16544.
struct Geometry {
    int image, status, defaultAt, maskAt; // the two words within the status block
};
const Geometry Sixteen {16452, 104, 88, 92};
const Geometry Twelve {11908, 96, 80, 84};

constexpr int ChunkWords = 10;

QString slotName(int slot) { return QStringLiteral("scene%1").arg(slot); }

quint32 word(const QByteArray& b, int at) { return SimWords::word(b, at); }
void putWord(QByteArray& b, int at, quint32 v) { SimWords::putWord(b, at, v); }

} // namespace

SimScenes::SimScenes(SimDevice& sim, Family family) : m_sim(sim), m_family(family)
{
    m_sim.setBlock(QStringLiteral("factory"), factoryLive());
    m_sim.setBlock(QStringLiteral("live"), factoryLive());
    m_sim.setBlock(QStringLiteral("selected"), QByteArray(4, '\0'));
    // Four 0xFF bytes read as 0xFFFFFFFF, the same word setFailingSlot(-1) stores. It equals no
    // slot from 0 to 9, so every save is answered.
    m_sim.setBlock(QStringLiteral("failing"), QByteArray(4, '\xFF'));
    for (int s = 0; s < 10; ++s)
        m_sim.setBlock(slotName(s), QByteArray());
    install();
}

// The leading :: picks the Geometry constants; inside the class, plain Sixteen and Twelve are the
// Family enumerators.
int SimScenes::imageSize() const { return (m_family == Sixteen ? ::Sixteen : ::Twelve).image; }

int SimScenes::liveSize() const
{
    const Geometry& g = m_family == Sixteen ? ::Sixteen : ::Twelve;
    return g.image + g.status;
}

QByteArray SimScenes::factoryLive() const
{
    QByteArray b(liveSize(), '\0');
    // Gives 3, 10, 17 and so on, repeating after 256 bytes. The status bytes stay zero, which
    // makes the mask empty and the default scene 0.
    for (int i = 0; i < imageSize(); ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

QByteArray SimScenes::live() const { return m_sim.block(QStringLiteral("live")); }
void SimScenes::setLive(const QByteArray& bytes) { m_sim.setBlock(QStringLiteral("live"), bytes); }

void SimScenes::setImage(const QByteArray& image)
{
    QByteArray b = live();
    // A short image replaces only the front of the live image, and a long one is cut off so that
    // it cannot run into the status block.
    std::copy(image.constBegin(), image.constBegin() + std::min(image.size(), imageSize()), b.begin());
    setLive(b);
}

QByteArray SimScenes::scene(int slot) const { return m_sim.block(slotName(slot)); }

void SimScenes::setScene(int slot, const QByteArray& image)
{
    m_sim.setBlock(slotName(slot), image);
    QByteArray b = live();
    const Geometry& g = m_family == Sixteen ? ::Sixteen : ::Twelve;
    // Slot 3 sets bit 0x8. Unlike the save command, this leaves the default scene as it was.
    putWord(b, g.image + g.maskAt, word(b, g.image + g.maskAt) | (1u << slot));
    setLive(b);
}

int SimScenes::statusWord(int at) const
{
    return int(word(live(), imageSize() + at));
}

quint32 SimScenes::mask() const { return quint32(statusWord((m_family == Sixteen ? ::Sixteen : ::Twelve).maskAt)); }

int SimScenes::defaultScene() const { return statusWord((m_family == Sixteen ? ::Sixteen : ::Twelve).defaultAt); }

int SimScenes::selected() const { return int(word(m_sim.block(QStringLiteral("selected")), 0)); }

void SimScenes::setFailingSlot(int slot)
{
    QByteArray b(4, '\0');
    putWord(b, 0, quint32(slot));
    m_sim.setBlock(QStringLiteral("failing"), b);
}

void SimScenes::install()
{
    SimDevice* sim = &m_sim;
    const Geometry g = m_family == Sixteen ? ::Sixteen : ::Twelve;
    const QString liveName = QStringLiteral("live");

    // Scene commands: the slot index as the first payload word. Handlers run under the
    // device's lock, so reading and writing blocks here is one step.
    auto sceneCommand = [=](quint32 code, auto apply) {
        // `b` is a working copy of the live block. It is stored back only when `apply` returns
        // true, so a refused command leaves the live block unchanged.
        sim->setHandler(code, [=](SimDevice::Exchange& x) {
            const quint32 slot = word(x.payload, 0);
            if (slot > 9)
                return;
            QByteArray b = sim->block(liveName);
            if (!apply(x, int(slot), b))
                return;
            sim->setBlock(liveName, b);
        });
    };
    sceneCommand(SaveScene, [=](SimDevice::Exchange& x, int slot, QByteArray& b) {
        // The check comes before any write, so an unanswered save also leaves the slot, the mask
        // and the default scene untouched.
        if (word(sim->block(QStringLiteral("failing")), 0) == quint32(slot)) {
            x.silent = true;
            return false;
        }
        sim->setBlock(slotName(slot), b.left(g.image));
        putWord(b, g.image + g.maskAt, word(b, g.image + g.maskAt) | (1u << slot));
        putWord(b, g.image + g.defaultAt, quint32(slot));
        return true;
    });
    sceneCommand(LoadScene, [=](SimDevice::Exchange&, int slot, QByteArray& b) {
        const QByteArray image = sim->block(slotName(slot));
        // An empty slot fails this size check, so loading it changes neither the live image nor
        // the default scene.
        if (image.size() != g.image)
            return false;
        std::copy(image.constBegin(), image.constEnd(), b.begin());
        putWord(b, g.image + g.defaultAt, quint32(slot));
        return true;
    });
    sceneCommand(DeleteScene, [=](SimDevice::Exchange&, int slot, QByteArray& b) {
        sim->setBlock(slotName(slot), QByteArray());
        putWord(b, g.image + g.maskAt, word(b, g.image + g.maskAt) & ~(1u << slot));
        return true;
    });
    sceneCommand(SetDefault, [=](SimDevice::Exchange&, int slot, QByteArray& b) {
        putWord(b, g.image + g.defaultAt, quint32(slot));
        return true;
    });
    // Returns false because the live block does not change; the selection lives in its own block,
    // where the image transfers below look it up.
    sceneCommand(SelectScene, [=](SimDevice::Exchange& x, int, QByteArray&) {
        sim->setBlock(QStringLiteral("selected"), x.payload.left(4));
        return false;
    });
    sim->setHandler(FactoryReset, [=](SimDevice::Exchange&) {
        // Restoring the whole live block also clears the mask, which has to agree with the slots
        // emptied next. The selected and failing slots are kept.
        sim->setBlock(liveName, sim->block(QStringLiteral("factory")));
        for (int s = 0; s < 10; ++s)
            sim->setBlock(slotName(s), QByteArray());
    });
    sim->serveReadBlock(ReadLive, liveName);

    // The selected slot's image in chunks of up to ten words.
    sim->setHandler(ReadImage, [=](SimDevice::Exchange& x) {
        const QByteArray image = sim->block(slotName(int(word(sim->block(QStringLiteral("selected")), 0) % 10)));
        const quint32 offset = word(x.payload, 0);
        const qint64 words = image.size() / 4;
        // An offset at or past the end, or an empty slot, gives count 0. With 4113 words stored,
        // offset 4110 and ten words asked for, 3 are sent.
        const qint64 count = offset >= words ? 0 : std::min<qint64>({qint64(word(x.payload, 4)), ChunkWords, words - offset});
        putWord(x.answer, 0, offset);
        putWord(x.answer, 4, quint32(count));
        for (int i = 0; i < count * 4; ++i)
            x.answer[8 + i] = image[int(offset * 4 + i)];
    });
    sim->setHandler(WriteImage, [=](SimDevice::Exchange& x) {
        const int slot = int(word(sim->block(QStringLiteral("selected")), 0) % 10);
        QByteArray image = sim->block(slotName(slot));
        // Bringing the slot to full size first lets each chunk land at its own offset, whatever
        // the slot held before.
        image.resize(g.image);
        const quint32 offset = word(x.payload, 0);
        const qint64 count = std::min<qint64>(word(x.payload, 4), ChunkWords);
        // The second bound drops payload words that would fall past the end of the image.
        for (qint64 i = 0; i < count * 4 && qint64(offset) * 4 + i < g.image; ++i)
            image[int(offset * 4 + i)] = x.payload[int(8 + i)];
        sim->setBlock(slotName(slot), image);
        // Only a chunk that reaches the end of the image marks the slot as stored. For Twelve,
        // offset 2970 with 7 words gives 11880 + 28 = 11908, which is the image size.
        if (qint64(offset) * 4 + count * 4 >= g.image) {
            QByteArray b = sim->block(liveName);
            putWord(b, g.image + g.maskAt, word(b, g.image + g.maskAt) | (1u << slot));
            sim->setBlock(liveName, b);
        }
        putWord(x.answer, 0, offset);
        putWord(x.answer, 4, quint32(count));
    });
}
