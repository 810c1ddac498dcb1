/*
 * Plays the parameter memory of a signal processor for tests: command handlers on the SimDevice
 * read and write named byte blocks, and the accessors work on the same blocks. A setter command
 * takes the live block, patches the words its payload names and stores the block again. Scene
 * commands move the image part between the live block and a slot, while the scene mask and default
 * scene live in the status words. Offsets come from one of two layout tables, picked by family.
 * The constructor fills the blocks before it installs the handlers, and the destructor removes the
 * handlers, so the SimDevice must outlive this object.
 */
#include "support/device/SimDspState.h"

#include "support/device/SimDevice.h"
#include "support/device/SimWords.h"

#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Command codes as the firmware knows them.
enum : CmdCode {
    ReadLive = 0x17120053,
    LoadScene = 0x17120058,
    SaveScene = 0x17120059,
    SetDefaultScene = 0x1712005A,
    DeleteScene = 0x1712005B,
    SelectScene = 0x1712005C,
    ReadImage = 0x1712005D,
    WriteImage = 0x1712005E,
    ReadStatus = 0x1712005F,
    SelectPartRead = 0x17120060,
    SelectPartWrite = 0x17120061,
    ReadPart = 0x17120062,
    WritePart = 0x17120063,
    SetMainVolume = 0x20000002,
    SetInputEnable = 0x20000003,
    SetInputVolume = 0x20000004,
    SetEqBand = 0x20000005,
    SetHighPass = 0x20000006,
    SetLowPass = 0x20000007,
    SetChannel = 0x20000009,
    SetInputRelay = 0x20000019,
    SetInputSource = 0x2000001A,
    SetChnType = 0x2000001B,
    SetSourceVolume = 0x2000001F,
    SetSourcePriority = 0x20000020,
    SetRemoteMs = 0x20000025,
    FactoryReset = 0x18000001,
};

constexpr int Bands = 33;
constexpr int BandBytes = 20;
constexpr int GroupBytes = 16;
constexpr int Groups = 5;
// A part carries the records of two outputs behind its eight-byte head. For Twelve that is 8 + 2 *
// 992 = 1992 bytes, so the last four bytes of a part carry no record data.
constexpr int PartBytes = 1996;
constexpr int PartHead = 8;

// The firmware's own picture of one family's blocks.
struct Desc
{
    int outputs;
    int mixSlots; // mix slots of sources 0 and 1
    int relays;
    int record;
    bool reserved; // spare word at record byte 20
    // Byte offsets from the start of an output record. The tables are packed: each one ends where
    // the next begins, and the bands run to the end of the record.
    int vol0, en0, vol1, en1, groups, type, type2, bands;
    int statusSize;
    // status words
    int srcVol, mainVol, srcOn, mainOn, relay, remote, spare, priority, input, defScene, mask, model, version;

    // The extra four bytes are the trailing word after the last record. The status block starts
    // right behind it, at 16 * 1028 + 4 = 16452 for Sixteen and 12 * 992 + 4 = 11908 for Twelve.
    int image() const { return outputs * record + 4; }
};

// The numbers depend on each other: en0 is 24 + 16 * 4 = 88, type is 280 + 5 * 16 = 360 and the
// record is 368 + 33 * 20 = 1028. A changed count moves the offsets after it. The -1 says that
// this status block has no spare word.
const Desc Desc16 = {16, 16, 15, 1028, true, 24, 88, 152, 216, 280, 360, 364, 368, 104,
                     0,  4,  8,  12,   16,   76, -1, 80,  84,  88,  92,  96,  100};
// Without the reserved word vol0 starts at 20, and a mix table of 14 slots takes 56 bytes. In the
// status block the 12 relays end at 16 + 48 = 64, where the remote word sits, with the spare word
// behind it.
const Desc Desc12 = {12, 14, 12, 992, false, 20, 76, 132, 188, 244, 324, 328, 332, 96,
                     0,  4,  8,  12,  16,    64, 68, 72,  76,  80,  84,  88,  92};

quint32 word(const QByteArray& b, int at) { return SimWords::word(b, at); }
void putWord(QByteArray& b, int at, quint32 v) { SimWords::putWord(b, at, v); }
float f32(quint32 bits) { return SimWords::floatOf(bits); }
quint32 bits(float f) { return SimWords::bitsOf(f); }

const QString Live = QStringLiteral("live");
const QString PartSelect = QStringLiteral("partselect");
const QString PartBuffer = QStringLiteral("partbuffer");
const QString WrongPart = QStringLiteral("wrongpart");
const QString Factory = QStringLiteral("factory");
const QString Selected = QStringLiteral("selected");
const QString Failing = QStringLiteral("failing");
const QString Applied = QStringLiteral("applied");

QString sceneName(int slot) { return QStringLiteral("scene%1").arg(slot); }

// Serves a chunked read from bytes made on each request.
void serveChunks(SimDevice& sim, CmdCode code, std::function<QByteArray()> source)
{
    // The source runs again for each request and no snapshot is kept, so a setter that arrives
    // between two chunks shows in the later ones.
    sim.setHandler(code, [source = std::move(source)](SimDevice::Exchange& x) { SimDevice::answerChunk(x, source()); });
}

} // namespace

SimDspState::SimDspState(SimDevice& sim, Family family)
    : m_sim(sim)
    , m_family(family)
{
    // The live block starts as zeros; the factory pattern is kept in a block of its own until a
    // factory reset copies it over.
    m_sim.setBlock(Live, QByteArray(liveSize(), 0));
    m_sim.setBlock(Factory, factoryLive());
    for (int s = 0; s < 10; ++s)
        m_sim.setBlock(sceneName(s), QByteArray());
    m_sim.setBlock(PartSelect, QByteArray(8, 0));
    m_sim.setBlock(PartBuffer, QByteArray(PartBytes, 0));
    // As an unsigned word -1 is 0xFFFFFFFF, which no part index up to 5 can equal, so the wrong
    // answer stays off until a part is set. The failing slot below is switched off in the same
    // way.
    m_sim.setBlock(WrongPart, SimWords::bytes(quint32(-1)));
    m_sim.setBlock(Failing, SimWords::bytes(quint32(-1)));
    m_sim.setBlock(Selected, QByteArray(4, 0));
    m_sim.setBlock(Applied, QByteArray(4, 0));
    // Comes last because the handlers work on the blocks created above.
    install();
}

SimDspState::~SimDspState()
{
    // The handlers hold the device and a static layout table, not this object. Only the handlers
    // go; the blocks keep their contents in the device.
    for (CmdCode code : m_codes)
        m_sim.setHandler(code, nullptr);
}

int SimDspState::outputs() const { return (m_family == Sixteen ? Desc16 : Desc12).outputs; }
int SimDspState::recordSize() const { return (m_family == Sixteen ? Desc16 : Desc12).record; }
int SimDspState::imageSize() const { return (m_family == Sixteen ? Desc16 : Desc12).image(); }
int SimDspState::statusSize() const { return (m_family == Sixteen ? Desc16 : Desc12).statusSize; }

QByteArray SimDspState::live() const { return m_sim.block(Live); }

void SimDspState::setLive(const QByteArray& bytes) { m_sim.setBlock(Live, bytes); }

void SimDspState::setImage(const QByteArray& image)
{
    QByteArray b = live();
    // The limit keeps a longer input out of the status words. A shorter input replaces just the
    // head and leaves the rest of the old image in place.
    std::copy(image.constBegin(), image.constBegin() + std::min(image.size(), imageSize()), b.begin());
    setLive(b);
}

QByteArray SimDspState::scene(int slot) const { return m_sim.block(sceneName(slot)); }

void SimDspState::setScene(int slot, const QByteArray& image)
{
    m_sim.setBlock(sceneName(slot), image);
    // One bit per slot: storing slot 3 adds 8 to the mask. The image is kept at whatever size it
    // was given, but LoadScene will later ignore a slot that does not have exactly the image size.
    setStatusWord(QStringLiteral("sceneMask"), mask() | (1u << slot));
}

QByteArray SimDspState::factoryLive() const
{
    QByteArray b(liveSize(), 0);
    // As 7 is odd, the pattern runs through all 256 byte values before it repeats: 3, 10, 17 and
    // so on, with 255 at byte 36 and 6 at byte 37. A copy shifted by fewer than 256 bytes
    // therefore differs.
    for (int i = 0; i < imageSize(); ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

int SimDspState::selected() const { return int(word(m_sim.block(Selected), 0)); }

void SimDspState::setFailingSlot(int slot) { m_sim.setBlock(Failing, SimWords::bytes(quint32(slot))); }

int SimDspState::appliedCommands() const { return int(word(m_sim.block(Applied), 0)); }

void SimDspState::setWrongPartIndex(int part) { m_sim.setBlock(WrongPart, SimWords::bytes(quint32(part))); }

int SimDspState::statusOffset(const QString& field) const
{
    // The image size is added to get an offset in the live block: sceneMask of Sixteen sits at
    // 16452 + 92 = 16544. setStatusWord and statusWord expect a name from this list; relay and
    // spare words are reached through setLiveWord instead.
    const Desc& d = m_family == Sixteen ? Desc16 : Desc12;
    const QList<QPair<QString, int>> words = {
        {"sourceVolume", d.srcVol}, {"mainVolume", d.mainVol}, {"sourceOn", d.srcOn},    {"mainOn", d.mainOn},
        {"remoteMs", d.remote},     {"priority", d.priority},  {"inputSource", d.input}, {"defaultScene", d.defScene},
        {"sceneMask", d.mask},      {"modelId", d.model},      {"version", d.version}};
    for (const auto& w : words)
        if (w.first == field)
            return d.image() + w.second;
    return -1;
}

void SimDspState::setStatusWord(const QString& field, quint32 value)
{
    QByteArray b = live();
    putWord(b, statusOffset(field), value);
    setLive(b);
}

quint32 SimDspState::statusWord(const QString& field) const { return word(live(), statusOffset(field)); }

// Builds the map from names to offsets that liveWord, setLiveWord and firstDifference search, anew
// on each call. For Sixteen, out3.band7.gain lies at 3 * 1028 + 368 + 7 * 20 + 2 * 4 = 3600.
QList<SimDspState::Field> SimDspState::fields() const
{
    const Desc& d = m_family == Sixteen ? Desc16 : Desc12;
    QList<Field> f;
    for (int ch = 0; ch < d.outputs; ++ch) {
        const int r = ch * d.record;
        const QString o = QStringLiteral("out%1.").arg(ch);
        f << Field{o + "gain", r, false} << Field{o + "delay", r + 4, false} << Field{o + "phase", r + 8, false}
          << Field{o + "on", r + 12, false} << Field{o + "bypass", r + 16, false};
        if (d.reserved)
            f << Field{o + "reserved", r + 20, true};
        for (int i = 0; i < d.mixSlots; ++i) {
            // The four words of a mix slot are listed together although they are stored in four
            // separate tables, so the list is not in offset order.
            f << Field{o + QStringLiteral("src0.vol%1").arg(i), r + d.vol0 + 4 * i, false}
              << Field{o + QStringLiteral("src0.en%1").arg(i), r + d.en0 + 4 * i, false}
              << Field{o + QStringLiteral("src1.vol%1").arg(i), r + d.vol1 + 4 * i, false}
              << Field{o + QStringLiteral("src1.en%1").arg(i), r + d.en1 + 4 * i, false};
        }
        for (int g = 0; g < Groups; ++g)
            for (int w = 0; w < 4; ++w)
                f << Field{o + QStringLiteral("group%1.w%2").arg(g).arg(w), r + d.groups + GroupBytes * g + 4 * w,
                           false};
        f << Field{o + "type", r + d.type, true} << Field{o + "type2", r + d.type2, true};
        // The names stand in storage order, since the index w also gives the word's place within
        // the band.
        static const char* bandWords[] = {"enable", "freq", "gain", "q", "type"};
        for (int b = 0; b < Bands; ++b)
            for (int w = 0; w < 5; ++w)
                f << Field{o + QStringLiteral("band%1.").arg(b) + bandWords[w], r + d.bands + BandBytes * b + 4 * w,
                           false};
    }
    f << Field{"trailing", d.outputs * d.record, true};
    const int s = d.image();
    f << Field{"status.sourceVolume", s + d.srcVol, false} << Field{"status.mainVolume", s + d.mainVol, false}
      << Field{"status.sourceOn", s + d.srcOn, false} << Field{"status.mainOn", s + d.mainOn, false};
    for (int i = 0; i < d.relays; ++i)
        f << Field{QStringLiteral("status.relay%1").arg(i), s + d.relay + 4 * i, false};
    f << Field{"status.remoteMs", s + d.remote, true};
    // A negative offset means the family has no such word; adding it to the status start would
    // name a wrong place in the image.
    if (d.spare >= 0)
        f << Field{"status.spare", s + d.spare, true};
    f << Field{"status.priority", s + d.priority, true} << Field{"status.inputSource", s + d.input, true}
      << Field{"status.defaultScene", s + d.defScene, true} << Field{"status.sceneMask", s + d.mask, true}
      << Field{"status.modelId", s + d.model, true} << Field{"status.version", s + d.version, true};
    return f;
}

QString SimDspState::firstDifference(const QByteArray& programLive) const
{
    const QByteArray mine = live();
    // The sizes must agree before the loop, because the offsets come from this layout and could
    // reach past the end of a shorter block.
    if (programLive.size() != mine.size())
        return QStringLiteral("size %1, device %2").arg(programLive.size()).arg(mine.size());
    for (const Field& f : fields()) {
        const quint32 a = word(programLive, f.offset);
        const quint32 b = word(mine, f.offset);
        // Raw bits are compared, so 0.0 and -0.0 count as different; the float conversion below is
        // for the message. The first difference follows the order of fields(): src0.en0 is
        // reported before src0.vol1, though it is stored later.
        if (a == b)
            continue;
        if (f.isInt)
            return QStringLiteral("%1: program %2, device %3").arg(f.name).arg(a).arg(b);
        return QStringLiteral("%1: program %2, device %3").arg(f.name).arg(double(f32(a))).arg(double(f32(b)));
    }
    // The full compare catches differing bytes that no field covers, which would mean that the
    // field list has a gap.
    return mine == programLive ? QString() : QStringLiteral("bytes outside the described words");
}

QByteArray SimDspState::liveWord(const QString& name) const
{
    for (const Field& f : fields())
        if (f.name == name)
            return live().mid(f.offset, 4);
    return QByteArray();
}

void SimDspState::setLiveWord(const QString& name, quint32 value)
{
    // An unknown name runs through the loop without a match and leaves the live block unchanged.
    for (const Field& f : fields())
        if (f.name == name) {
            QByteArray b = live();
            putWord(b, f.offset, value);
            setLive(b);
            return;
        }
}

void SimDspState::fillRandom(quint32 seed)
{
    const Desc& d = m_family == Sixteen ? Desc16 : Desc12;
    // The same seed gives the same block. Values depend on the order of the draws, so a draw added
    // in the middle changes the ones after it.
    QRandomGenerator rng(seed);
    // bounded() excludes its limit, hence the + 1: grid(-20, 6) draws 0 to 52 and halves it, which
    // gives -20 to 6 in steps of 0.5 with both ends possible.
    auto grid = [&rng](int lo, int hi) { return float(lo + rng.bounded(2 * (hi - lo) + 1) / 2.0); };
    auto flag = [&rng] { return rng.bounded(2) ? 1.0f : 0.0f; };
    // Words not written below stay zero: the reserved word, type2, the trailing word, the status
    // spare word and the model id.
    QByteArray b(liveSize(), 0);
    for (int ch = 0; ch < d.outputs; ++ch) {
        const int r = ch * d.record;
        putWord(b, r, bits(grid(-20, 6)));
        putWord(b, r + 4, bits(grid(0, 20)));
        putWord(b, r + 8, bits(rng.bounded(2) ? 180.0f : 0.0f));
        putWord(b, r + 12, bits(flag()));
        putWord(b, r + 16, bits(rng.bounded(4) == 0 ? 1.0f : 0.0f));
        for (int i = 0; i < d.mixSlots; ++i) {
            putWord(b, r + d.vol0 + 4 * i, bits(grid(-30, 0)));
            putWord(b, r + d.en0 + 4 * i, bits(flag()));
            putWord(b, r + d.vol1 + 4 * i, bits(grid(-30, 0)));
            putWord(b, r + d.en1 + 4 * i, bits(flag()));
        }
        for (int g = 0; g < Groups; ++g) {
            const int at = r + d.groups + GroupBytes * g;
            putWord(b, at, bits(grid(-30, 0)));
            putWord(b, at + 4, bits(grid(-30, 0)));
            putWord(b, at + 8, bits(flag()));
            putWord(b, at + 12, bits(flag()));
        }
        putWord(b, r + d.type, rng.bounded(21));
        for (int band = 0; band < Bands; ++band) {
            const int at = r + d.bands + BandBytes * band;
            // The last two bands, 31 and 32, differ from the rest: their first word is 0 to 8
            // instead of a flag, and their type is fixed at 3 and 4 instead of a choice of 0 or 9.
            const bool crossover = band >= 31;
            putWord(b, at, bits(crossover ? float(rng.bounded(9)) : flag()));
            putWord(b, at + 4, bits(float(20 + rng.bounded(19980))));
            putWord(b, at + 8, bits(grid(-12, 12)));
            putWord(b, at + 12, bits(grid(1, 10)));
            putWord(b, at + 16, bits(crossover ? (band == 31 ? 3.0f : 4.0f) : float(rng.bounded(2) ? 0 : 9)));
        }
    }
    const int s = d.image();
    putWord(b, s + d.srcVol, bits(grid(-40, 0)));
    putWord(b, s + d.mainVol, bits(grid(-40, 0)));
    putWord(b, s + d.srcOn, bits(flag()));
    putWord(b, s + d.mainOn, bits(flag()));
    for (int i = 0; i < d.relays; ++i)
        putWord(b, s + d.relay + 4 * i, bits(flag()));
    putWord(b, s + d.remote, rng.bounded(10001));
    putWord(b, s + d.priority, rng.bounded(6));
    putWord(b, s + d.input, rng.bounded(6));
    putWord(b, s + d.defScene, rng.bounded(10));
    // Any of the ten slot bits may come up. The scene blocks are not touched, so the mask need not
    // match what the slots hold.
    putWord(b, s + d.mask, rng.bounded(1024));
    putWord(b, s + d.version, 0x00010203);
    setLive(b);
}

void SimDspState::install()
{
    // Handlers copy this pointer. It refers to a static table, so it stays valid however long they
    // are installed.
    const Desc* d = m_family == Sixteen ? &Desc16 : &Desc12;
    SimDevice* sim = &m_sim;

    // A setter: apply the payload to the live block, answer with the code alone.
    auto setter = [this, sim](CmdCode code, std::function<void(QByteArray&, const QByteArray&)> apply) {
        // The destructor goes through this list, so a code missing from it would keep its handler.
        m_codes << code;
        sim->setHandler(code, [sim, apply = std::move(apply)](SimDevice::Exchange& x) {
            QByteArray b = sim->block(Live);
            apply(b, x.payload);
            sim->setBlock(Live, b);
            // Counts every setter that arrives here, also one whose apply step returned early over
            // an index out of range. Scene commands and the factory reset are not counted.
            sim->setBlock(Applied, SimWords::bytes(word(sim->block(Applied), 0) + 1));
        });
    };
    const int st = d->image();

    // Both volume commands carry all four words, so sending either one also overwrites the other
    // volume and both on flags.
    auto volumes = [d, st](QByteArray& b, const QByteArray& p) {
        putWord(b, st + d->srcVol, word(p, 0));
        putWord(b, st + d->mainVol, word(p, 4));
        putWord(b, st + d->srcOn, word(p, 8));
        putWord(b, st + d->mainOn, word(p, 12));
    };
    setter(SetMainVolume, volumes);
    setter(SetSourceVolume, volumes);
    setter(SetChannel, [d](QByteArray& b, const QByteArray& p) {
        const quint32 ch = word(p, 0);
        // The index is unsigned, so a negative number from the host becomes a huge one and is
        // dropped here too.
        if (ch >= quint32(d->outputs))
            return;
        // The payload's words 1 to 5 go to the first five words of the record: gain, delay, phase,
        // on and bypass.
        for (int w = 0; w < 5; ++w)
            putWord(b, int(ch) * d->record + 4 * w, word(p, 4 + 4 * w));
    });
    setter(SetInputVolume, [d](QByteArray& b, const QByteArray& p) {
        const quint32 out = word(p, 0), in = word(p, 8), src = word(p, 20);
        if (out >= quint32(d->outputs))
            return;
        const int r = int(out) * d->record;
        // Sources 0 and 1 have a table with one word per mix slot; sources 2 to 5 use groups 0 to
        // 3 with two volumes each. For Twelve, output 1, source 3, input 1 lands at 992 + 244 + 16
        // + 4 = 1256. No setter reaches group 4.
        if (src <= 1 && in < quint32(d->mixSlots))
            putWord(b, r + (src == 0 ? d->vol0 : d->vol1) + 4 * int(in), word(p, 12));
        else if (src >= 2 && src <= 5 && in <= 1)
            putWord(b, r + d->groups + GroupBytes * int(src - 2) + 4 * int(in), word(p, 12));
    });
    setter(SetInputEnable, [d](QByteArray& b, const QByteArray& p) {
        const quint32 out = word(p, 0), mask = word(p, 4), src = word(p, 20);
        if (out >= quint32(d->outputs))
            return;
        const int r = int(out) * d->record;
        if (src <= 1) {
            // The whole table is rewritten from the mask, bit i for slot i, so a clear bit
            // switches its slot off. Flags are stored as floats.
            for (int i = 0; i < d->mixSlots; ++i)
                putWord(b, r + (src == 0 ? d->en0 : d->en1) + 4 * i, bits((mask >> i) & 1 ? 1.0f : 0.0f));
        } else if (src <= 5) {
            const int g = r + d->groups + GroupBytes * int(src - 2);
            // Here the mask holds two bits per source at a position that depends on the source:
            // bits 4 and 5 for source 2, up to bits 10 and 11 for source 5. They go behind the
            // group's two volume words.
            putWord(b, g + 8, bits((mask >> (2 * src)) & 1 ? 1.0f : 0.0f));
            putWord(b, g + 12, bits((mask >> (2 * src + 1)) & 1 ? 1.0f : 0.0f));
        }
    });
    setter(SetInputRelay, [d, st](QByteArray& b, const QByteArray& p) {
        const quint32 mask = word(p, 0);
        for (int i = 0; i < d->relays; ++i)
            putWord(b, st + d->relay + 4 * i, bits((mask >> i) & 1 ? 1.0f : 0.0f));
    });
    // All three filter commands share this layout: output, band index, two words that are not
    // read, then the five band words from byte 16.
    auto band = [d](QByteArray& b, const QByteArray& p) {
        const quint32 ch = word(p, 0), n = word(p, 4);
        if (ch >= quint32(d->outputs) || n >= quint32(Bands))
            return;
        for (int w = 0; w < 5; ++w)
            putWord(b, int(ch) * d->record + d->bands + BandBytes * int(n) + 4 * w, word(p, 16 + 4 * w));
    };
    setter(SetEqBand, band);
    setter(SetHighPass, band);
    setter(SetLowPass, band);
    setter(SetChnType, [d](QByteArray& b, const QByteArray& p) {
        const quint32 ch = word(p, 0);
        if (ch >= quint32(d->outputs))
            return;
        putWord(b, int(ch) * d->record + d->type, word(p, 4));
        putWord(b, int(ch) * d->record + d->type2, word(p, 8));
    });
    setter(SetInputSource, [d, st](QByteArray& b, const QByteArray& p) { putWord(b, st + d->input, word(p, 0)); });
    setter(SetDefaultScene, [d, st](QByteArray& b, const QByteArray& p) {
        // A slot above 9 leaves the old default in place, whereas the input source, priority and
        // remote setters store their word unchecked.
        if (word(p, 0) <= 9)
            putWord(b, st + d->defScene, word(p, 0));
    });
    setter(SetSourcePriority,
           [d, st](QByteArray& b, const QByteArray& p) { putWord(b, st + d->priority, word(p, 0)); });
    setter(SetRemoteMs, [d, st](QByteArray& b, const QByteArray& p) { putWord(b, st + d->remote, word(p, 0)); });

    // Whole-block reads.
    m_codes << ReadLive << ReadStatus;
    serveChunks(m_sim, ReadLive, [sim] { return sim->block(Live); });
    // The status is cut out of the live block, so it has no copy that could fall out of step.
    serveChunks(m_sim, ReadStatus, [sim, st] { return sim->block(Live).mid(st); });

    // Part-wise scene transfer: a selection {scene, part}, then one 1,996-byte part.
    m_codes << SelectPartRead << SelectPartWrite << ReadPart << WritePart;
    // Reading and writing share one selection, so the latest select command decides the target of
    // both.
    auto select = [sim](SimDevice::Exchange& x) {
        QByteArray sel(8, 0);
        putWord(sel, 0, word(x.payload, 0));
        putWord(sel, 4, word(x.payload, 4));
        sim->setBlock(PartSelect, sel);
        // Clears what an earlier part left behind, so a new part starts from zeros.
        sim->setBlock(PartBuffer, QByteArray(PartBytes, 0));
    };
    m_sim.setHandler(SelectPartRead, select);
    m_sim.setHandler(SelectPartWrite, select);
    const int recordBytes = 2 * d->record;
    serveChunks(m_sim, ReadPart, [sim, recordBytes] {
        const QByteArray sel = sim->block(PartSelect);
        const quint32 scene = word(sel, 0), part = word(sel, 4);
        QByteArray out(PartBytes, 0);
        // An invalid selection is answered with a full-size part of zeros, head included.
        if (scene > 9 || part > 5)
            return out;
        const quint32 wrong = word(sim->block(WrongPart), 0);
        putWord(out, 0, scene);
        putWord(out, 4, part == wrong ? part + 1 : part);
        const QByteArray image = sim->block(sceneName(int(scene)));
        // For an empty slot this yields no bytes, and the part keeps its head followed by zeros.
        const QByteArray records = image.mid(int(part) * recordBytes, recordBytes);
        std::copy(records.constBegin(), records.constEnd(), out.begin() + PartHead);
        return out;
    });
    m_sim.setHandler(WritePart, [sim, d, recordBytes](SimDevice::Exchange& x) {
        QByteArray buffer = sim->block(PartBuffer);
        // Chunks gather in PartBuffer over several requests, and the scene stays untouched until
        // the last one is in.
        const bool last = SimDevice::takeChunk(x, buffer, PartBytes);
        sim->setBlock(PartBuffer, buffer);
        if (!last)
            return;
        // The last chunk of the part: the records go to the selected scene and part.
        const QByteArray sel = sim->block(PartSelect);
        const quint32 scene = word(sel, 0), part = word(sel, 4);
        if (scene > 9 || part > 5)
            return;
        // Brings the slot to the exact image size first, keeping the parts already written. For
        // Twelve, part 5 covers bytes 9920 to 11903, which leaves the trailing word alone. The
        // target comes from the selection, not from the head in the buffer, and the scene mask is
        // not changed.
        QByteArray image = sim->block(sceneName(int(scene))).leftJustified(d->image(), '\0', true);
        std::copy(buffer.constBegin() + PartHead, buffer.constBegin() + PartHead + recordBytes,
                  image.begin() + int(part) * recordBytes);
        sim->setBlock(sceneName(int(scene)), image);
    });
    // Scene commands: the slot index as the first payload word. Handlers run under the
    // device's lock, so reading and writing blocks here is one step.
    auto sceneCommand = [this, sim](CmdCode code, std::function<bool(SimDevice::Exchange&, int, QByteArray&)> apply) {
        m_codes << code;
        sim->setHandler(code, [sim, apply = std::move(apply)](SimDevice::Exchange& x) {
            const quint32 slot = word(x.payload, 0);
            if (slot > 9)
                return;
            QByteArray b = sim->block(Live);
            // The callback edits a copy of the live block; returning false throws its edits away.
            if (apply(x, int(slot), b))
                sim->setBlock(Live, b);
        });
    };
    const int image = d->image();
    const int maskAt = st + d->mask;
    const int defaultAt = st + d->defScene;
    sceneCommand(SaveScene, [sim, image, maskAt, defaultAt](SimDevice::Exchange& x, int slot, QByteArray& b) {
        // A failing save stops before anything is stored, so slot, mask and default scene keep
        // their old state.
        if (word(sim->block(Failing), 0) == quint32(slot)) {
            x.silent = true;
            return false;
        }
        sim->setBlock(sceneName(slot), b.left(image));
        putWord(b, maskAt, word(b, maskAt) | (1u << slot));
        // Saving also makes the slot the default scene, as loading does.
        putWord(b, defaultAt, quint32(slot));
        return true;
    });
    sceneCommand(LoadScene, [sim, image, defaultAt](SimDevice::Exchange&, int slot, QByteArray& b) {
        const QByteArray stored = sim->block(sceneName(slot));
        // Empty slots and images of another size are ignored, which also keeps the copy below
        // within the image part of the live block.
        if (stored.size() != image)
            return false;
        std::copy(stored.constBegin(), stored.constEnd(), b.begin());
        putWord(b, defaultAt, quint32(slot));
        return true;
    });
    sceneCommand(DeleteScene, [sim, maskAt](SimDevice::Exchange&, int slot, QByteArray& b) {
        sim->setBlock(sceneName(slot), QByteArray());
        // Clears this slot's bit only. The default scene word stays, even if it names the deleted
        // slot.
        putWord(b, maskAt, word(b, maskAt) & ~(1u << slot));
        return true;
    });
    sceneCommand(SelectScene, [sim](SimDevice::Exchange& x, int, QByteArray&) {
        sim->setBlock(Selected, x.payload.left(4));
        return false;
    });
    m_codes << FactoryReset;
    m_sim.setHandler(FactoryReset, [sim](SimDevice::Exchange&) {
        // The factory block has a zero mask, so the slots are emptied along with it to keep the
        // two in agreement. The selected slot is not reset.
        sim->setBlock(Live, sim->block(Factory));
        for (int s = 0; s < 10; ++s)
            sim->setBlock(sceneName(s), QByteArray());
    });

    // The plain scene image transfer: the selected slot's image in chunks of ten words.
    m_codes << ReadImage << WriteImage;
    serveChunks(m_sim, ReadImage, [sim] { return sim->block(sceneName(int(word(sim->block(Selected), 0) % 10))); });
    m_sim.setHandler(WriteImage, [sim, image, maskAt](SimDevice::Exchange& x) {
        const int slot = int(word(sim->block(Selected), 0) % 10);
        // A slot never written before grows with zeros (resize would leave garbage).
        QByteArray stored = sim->block(sceneName(slot)).leftJustified(image, '\0', true);
        const bool last = SimDevice::takeChunk(x, stored, image);
        sim->setBlock(sceneName(slot), stored);
        // The mask bit is set with the last chunk, but earlier chunks are already in the slot,
        // which has its full size from the first one on.
        if (last) {
            QByteArray b = sim->block(Live);
            putWord(b, maskAt, word(b, maskAt) | (1u << slot));
            sim->setBlock(Live, b);
        }
    });
}
