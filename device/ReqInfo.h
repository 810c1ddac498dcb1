#pragma once

#include "device/HidTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class QEventLoop;
class QTimer;

// One pending request of the request engine. Owned by the engine while registered;
// once a waiting request has finished, the waiting call owns it and deletes it.
class ReqInfo : public QObject
{
    Q_OBJECT

public:
    explicit ReqInfo(int timeout);
    ~ReqInfo() override;

    QList<CmdCode> codes;       // the code sent first, then every code accepted as answer
    QByteArray params;          // payload of a single-packet read
    QByteArray data;            // the block written or being read, `len` bytes
    QEventLoop* loop = nullptr; // the waiting caller's loop while it waits
    QTimer* timer;              // per-packet time-out, single-shot, child
    int timeout;                // nominal ms; 0 or less: no timer and no resend
    int total = 1;              // words to transfer
    int done = 0;               // words transferred so far
    CmdCode answerCode = 0;     // code of the last matched answer
    bool isWrite = false;
    bool multi = false;
    int retries = 0; // resends after time-outs of the current packet (chunk)
    int damaged = 0; // damaged answers in a row since the last sound one
    // Round trips, in microseconds of DataReader::monotonicUs().
    qint64 sentAt = 0; // the current packet last went out
    int chunksAnswered = 0;
    qint64 firstTrip = 0;   // of the first chunk
    qint64 recentTrip = -1; // of the later chunks, slowest recent; -1 before one was answered
    bool shortWait = false; // the current wait is shorter than the time-out
    qint64 waitUs = 0;      // the current wait
    quint64 packetNo = 0;   // the current packet's place among the reports of the worker
    // Whether the current packet's answer is proven lost, after a short wait ran out.
    enum class Confirm {
        Waiting,     // its wait runs (or it has no short wait)
        ReadPending, // the wait ran out; the worker has yet to read the port empty after it
        Proven,      // it has; a last pass through the event queue is under way
    };
    Confirm confirm = Confirm::Waiting;
    const quint64 serial;  // tells the engine's requests apart, never reused
    bool everSent = false; // a packet of it has gone out
    bool finished = false; // unregistered; a waiting caller reads `result`
    bool result = false;
    bool givenUp = false; // ended by its own resends running out, not from outside

    // Instances alive; tests use it to see that each request is deleted exactly once.
    static int liveCount();

signals:
    void reload();
};
