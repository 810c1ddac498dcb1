#pragma once

#include "device/HidTransport.h"
#include "device/HidTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class HidPort;
class SimState;

// A simulated signal processor behind HidPort's transport seam. It enumerates with
// vendor id 0x2018 and one product id, takes 65-byte output reports, checks report id,
// magic and checksum, records every packet and answers through per-code handlers with
// 64-byte reports that the port's reads return. It keeps its own device state in named
// byte blocks with its own offsets; nothing of the program's layout code is used here.
//
// Thread-safe: the link's worker thread writes and reads while the test thread sets
// blocks, faults and attachment. Handlers run with the device's lock held and may call
// any method of the device.
class SimDevice : public QObject, public HidBackend
{
    Q_OBJECT

public:
    static constexpr CmdCode AnyCode = 0;

    // One request packet as the handler sees it and the answer it fills in.
    struct Exchange
    {
        CmdCode code;
        QByteArray payload;  // the 48 payload bytes received
        CmdCode answerCode;  // defaults to `code`
        QByteArray answer;   // 48 bytes, zero at first
        bool silent = false; // true: no answer at all
    };
    using Handler = std::function<void(Exchange&)>;

    // One received packet.
    struct Packet
    {
        int order;       // 0, 1, 2, ... in arrival order, valid or not
        qint64 atNs;     // since the device was created, monotonic
        qint64 steadyUs; // on std::chrono::steady_clock, as the program's link clock
        CmdCode code;
        quint32 sequence;
        QByteArray payload;
        bool valid; // 65 bytes, report id 0, magic and checksum right
    };

    enum FaultKind {
        LoseAnswer,   // no answer (the device acts on the packet all the same)
        LosePacket,   // the packet never reaches the device: logged, not acted on, no answer
        BadChecksum,  // answer with a wrong checksum word
        ShortReport,  // only the first 20 bytes of the answer arrive (code word included)
        AllZero,      // 64 zero bytes
        LateAnswer,   // the answer becomes readable `delayMs` later
        WrongOffset,  // chunk answer's word offset off by one
        CountZero,    // chunk answer's word count 0
        CountLarger,  // chunk answer's word count 5 more than asked
        CountHuge,    // chunk answer's word count 0xFFFFFFF0
        CountGiven,   // chunk answer's word count `count` (the device acts as usual)
        RemoveDevice, // the device disappears on receiving the packet
        StallWrite,   // the write blocks until releaseStall() or removal
        HeldAnswer    // the answer waits until releaseHeldAnswers(); later answers pass it
    };
    struct Fault
    {
        FaultKind kind;
        CmdCode code = AnyCode; // which requests; AnyCode: every one
        int skip = 0;           // matching packets to let pass first
        int times = 1;          // matching packets affected; -1: all from then on
        int delayMs = 0;        // LateAnswer
        quint32 count = 0;      // CountGiven
    };

    explicit SimDevice(int pid = 0x0103, QObject* parent = nullptr);
    ~SimDevice() override;

    // Makes every HidPort open through this device / restores hidapi.
    void install();
    void uninstall();
    // Installs this device and opens a port on it, as a device object would; null when
    // the open fails.
    std::shared_ptr<HidPort> openPort();

    // The little-endian word at byte `at` of a payload or block.
    static quint32 wordAt(const QByteArray& bytes, int at);

    std::unique_ptr<HidTransport> open(unsigned short vid, unsigned short pid) override;

    int productId() const;
    void setProductId(int pid);
    // Removal makes every handle opened so far fail (-1) for good and open fail;
    // attaching again lets new opens succeed.
    void attach();
    void remove();
    bool isAttached() const;
    int openCount() const;

    void setStrings(const QString& manufacturer, const QString& product, const QString& serial);

    // Handlers by command code. Without one, a code is answered with its own code and a
    // zero payload, as a single-packet write expects (unless answerUnknown(false)).
    void setHandler(CmdCode code, Handler handler);
    void answerUnknown(bool on);

    // Named blocks of device state.
    void setBlock(const QString& name, const QByteArray& bytes);
    QByteArray block(const QString& name) const;
    // Changes block `name` in place (no copy of a large block per packet).
    void editBlock(const QString& name, const std::function<void(QByteArray&)>& edit);
    // Chunked reads of `code` served from block `name`: echo offset, count handled,
    // data words at payload byte 8 (10 words per chunk at most).
    void serveReadBlock(CmdCode code, const QString& name);
    // Chunked writes of `code` stored into block `name` (grown up to `maxBytes`);
    // `chunkWords` is 8 for firmware data, else 10.
    void serveWriteBlock(CmdCode code, const QString& name, int maxBytes, int chunkWords = 10);
    // Single-packet read of `code` answered with block `name` from payload byte 0.
    void serveRecord(CmdCode code, const QString& name);
    // One chunk of a read from `source`: echo offset, word count (at most 10 and what is
    // left), data words from payload byte 8.
    static void answerChunk(Exchange& x, const QByteArray& source);
    // One chunk of a write into `target` (grown up to `maxBytes`, at most `chunkWords`
    // words), offset and count echoed; true when the chunk reached `maxBytes`.
    static bool takeChunk(Exchange& x, QByteArray& target, int maxBytes, int chunkWords = 10);

    // The 28-byte device information this device reports (block "devinfo").
    static QByteArray defaultDevInfo(int pid);

    void addFault(const Fault& fault);
    void clearFaults();
    // Loses each answer to a packet of `code` (AnyCode: every packet) with probability
    // `rate`, one draw per packet from a generator seeded with `seed`; a rate of 0 ends
    // it. The device acts on every packet all the same.
    void setRandomLoss(double rate, quint32 seed, CmdCode code = AnyCode);
    int lostAnswers() const; // by the random loss since it was set
    // The answer to the n-th packet of `code` (AnyCode: every packet; n counts from 0
    // when the rule is set) becomes readable `delayMs(n)` ms after the packet arrived.
    // Answers still leave in the order of their packets. An empty rule ends it.
    using DelayRule = std::function<int(int n)>;
    void setAnswerDelay(const DelayRule& delayMs, CmdCode code = AnyCode);
    // Replaces every answer by one with a wrong checksum (true), or stops doing so.
    void answerGarbage(bool on);
    void releaseStall();
    bool isStalled() const;
    // Answers held back (HeldAnswer) become readable now, in the order of their packets.
    void releaseHeldAnswers();
    // Answers queued for reading, readable now or not (held or late ones included).
    int waitingAnswers() const;

    QVector<Packet> packets() const;
    int packetCount(CmdCode code = AnyCode) const;
    void clearPackets();

    // Reads or writes under way on a handle right now, and how often a handle was
    // destroyed while one was under way (must stay 0).
    int ioInFlight() const;
    int closedDuringIo() const;

signals:
    void attached();
    void removed();

private:
    std::shared_ptr<SimState> d;
    bool m_installed = false;
};
