#pragma once

#include "device/DataReader.h"
#include "device/HidTypes.h"
#include "device/Timing.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

class DataWriter;
class HidPort;
class QThread;
class ReqInfo;
class ThreadHeartBeat;

// Request engine of one device link, in the GUI thread. Turns a read or write of any
// length into packets, keeps each request under its command codes until the device
// answers, resends on damaged answers and time-outs, and either wakes a caller waiting
// in a nested event loop or announces an asynchronous read by dataRecieved(). It owns
// the link's worker thread and restarts nothing by itself: a silent worker makes it
// emit deaded(), and the owner calls restartThread().
//
// Time-outs are nominal milliseconds (Timing scales them when a timer is armed);
// 0 or less means no timer and no resend.
class DataTransfer : public QObject
{
    Q_OBJECT

public:
    explicit DataTransfer(QObject* parent = nullptr);
    ~DataTransfer() override;

    // The core operation. A write, or a read given a buffer, waits in a nested event
    // loop and returns whether the transfer completed; an asynchronous read returns
    // whether its first packet went out and announces its data by dataRecieved(). Once
    // the program's end has begun nothing is sent and nothing waits.
    bool request(const QList<CmdCode>& codes, const QByteArray& params, bool isWrite, int len, void* buf,
                 CmdCode* answerOut = nullptr, bool multi = false, int timeout = Timing::CmdTimeout,
                 RequestOutcome* outcome = nullptr);
    bool read(CmdCode code, int len, void* buf = nullptr, bool multi = false, int timeout = Timing::CmdTimeout);
    bool readWithParam(CmdCode code, const void* params, int paramsLen, int len, void* buf = nullptr,
                       bool multi = false, int timeout = Timing::CmdTimeout);
    bool writeSync(CmdCode code, const void* data, int len, bool multi = false, int timeout = Timing::CmdTimeout,
                   RequestOutcome* outcome = nullptr);

    // End the request registered under `code`, or every pending request; a waiting
    // caller returns false.
    void cancelRequest(CmdCode code);
    void clearRequests();

    // Hands the port (or none) to the writer, then to the reader.
    void setHidPort(const std::shared_ptr<HidPort>& port);
    // Replaces the worker thread; the old thread's objects never touch a port again.
    void restartThread();

    // The slowest of recent round trips after one more `trip` (both in any one unit;
    // `slowest` < 0: none yet): a slower trip takes its place at once, and each faster
    // one takes an eighth of the difference off, at least one unit, so one slow moment
    // (a busy machine) does not lengthen every wait after it.
    static qint64 slowestRecentTrip(qint64 slowest, qint64 trip);

    int pendingCount() const; // distinct pending requests
    bool isPending(CmdCode code) const;
    quint32 portPid() const; // product id of the reader's port, 0 without one
    // Whether the worker watches the port for answers now (it rests otherwise).
    bool isWatching() const;
    qint64 lastHeartbeat() const { return m_lastHeartbeat; }

signals:
    void dataRecieved(CmdCode cmd, UCharBuffer dat, uint PID);
    void progressChanged(CmdCode cmd, int cur, int total, uint PID);
    void cmdSendError(CmdCode cmd);
    // A waiting request has ended. Emitted before its caller's nested loop returns, which
    // may be much later when other loops were started above it: whoever must know
    // that the transfer itself is over (a command queue) listens here.
    void waitEnded(CmdCode cmd, bool ok);
    void reloadTimeOut();
    // An asynchronous read given up after its resends (time-outs or damaged answers):
    // nobody waits for it, so this is the only word its owner gets of the failure.
    void readFailed(CmdCode cmd);
    // A write given up after its resends: the device never confirmed it and may or may
    // not hold what it carried. Its caller also gets false; this tells why.
    void writeFailed(CmdCode cmd);
    void deaded();

public slots:
    void doDataRecieved(UCharBuffer dat, bool bError, quint32 PID);
    void reloadData();
    void onHeartbeat(qint64 msecsSinceEpoch);
    void checkThreadStatus();
    void onIdleRead(qint64 endUs, quint64 reportsBefore);

private:
    void startWorker();
    void stopWorker(bool wait);
    void stopOldThreads();

    bool proceed(ReqInfo* req);
    bool sendPacket(ReqInfo* req);
    void complete(ReqInfo* req);
    void end(ReqInfo* req, bool ok);
    void giveUp(ReqInfo* req);
    void timedOut(ReqInfo* req);
    void unregister(ReqInfo* req);
    void updateWatch();
    static int chunkWords(const ReqInfo* req);
    void acceptChunk(ReqInfo* req, const unsigned char* payload, quint32 count);
    void noteRoundTrip(ReqInfo* req);
    bool isPaced(const ReqInfo* req) const;
    qint64 answerWait(const ReqInfo* req) const;
    bool stillConfirming(ReqInfo* req);
    static bool answerProvenLost(const ReqInfo* req, const DataReader::IdleRead& idle);
    bool queueLossVerdict(ReqInfo* req);
    void armAnswerDue(const ReqInfo* req = nullptr, qint64 reqDue = -1);
    static bool needsOwnAnswer(const ReqInfo* req);
    void noteSent(const ReqInfo* req);
    void noteEnded(const ReqInfo* req);
    bool ownsAnswer(CmdCode code, const ReqInfo* req, qint64 readAt);

    QMap<CmdCode, ReqInfo*> m_pending;
    // Packets of reads whose answer depends on their parameters, not answered yet, in
    // the order sent, by first code; `m_answerKeys` maps every accepted code to that key.
    // A packet's entry lives as long as the request that sent it, and after that for
    // `life` more: an answer the reader read by then is the ended request's, however
    // late this thread comes to handle it.
    struct Unanswered
    {
        quint64 serial;      // of the request that sent it
        qint64 life;         // ms
        qint64 endedAt = -1; // DataReader::monotonicMs() when its request ended
    };
    QMap<CmdCode, std::deque<Unanswered>> m_unanswered;
    QMap<CmdCode, CmdCode> m_answerKeys;
    // Slowest recent first-packet round trip of a transfer of each code on this link, us.
    QHash<CmdCode, qint64> m_startTrips;
    QThread* m_thread = nullptr;
    DataWriter* m_writer = nullptr;
    DataReader* m_reader = nullptr;
    ThreadHeartBeat* m_heartbeat = nullptr;
    qint64 m_lastHeartbeat = 0; // as the worker reported it; informational only
    QElapsedTimer m_silence;    // monotonic: a wall-clock step cannot fake a silence
    QTimer m_watchdog;
    QTimer m_watchTimer;          // the last ended request's packets stop being answerable
    bool m_verdictQueued = false; // a watchdog verdict waits behind queued heartbeats
    bool m_hasPort = false;       // the worker was last handed a port, not none
    quint64 m_posted = 0;         // reports handed to the current worker's writer
};
