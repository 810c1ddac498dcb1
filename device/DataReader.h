#pragma once

#include "device/HidTypes.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>
#include <memory>

class HidPort;
class QTimer;

// Reads reports from the port in the link's worker thread and hands each one, with its
// error flag and the port's product id, to the GUI thread by a queued signal.
//
// A device speaks only when spoken to, so the reader reads only while answers may come:
// from each report written while the engine waits for answers, and until
// Timing::AnswerWatch after the last one. Meanwhile it reads back to back, each read
// blocking until a report arrives or Timing::ReadTimeout has passed, with the worker's
// events (the next report to write) handled between reads; an answer is read as it
// arrives, and after one the reads pause for a read's time-out or until the next
// report is written, whichever comes first. The rest of the time it sets no timer and
// its thread sleeps.
class DataReader : public QObject
{
    Q_OBJECT

public:
    explicit DataReader(bool readWithTimeout = true);

    // Product id of the port the reader refers to; 0 without one or when it is closed.
    // Called from the GUI thread.
    quint32 portPid() const;

    // Thread-safe; see DataWriter::retire.
    void retire() { m_retired = true; }
    // The last read of the port that found nothing: no report came between its start
    // and its end, and every report read before it had been handed on by then.
    struct IdleRead
    {
        qint64 endUs = -1;         // on monotonicUs()'s clock; -1 before one
        quint64 reportsBefore = 0; // reports the worker had handled when it started
    };
    IdleRead lastIdleRead() const; // thread-safe
    // The first read that finds nothing and ends at or after `dueUs` emits idleRead(),
    // once, and the reads then pause as after an answer; -1: none is due. Each call
    // replaces the one before. Thread-safe.
    void setAnswerDue(qint64 dueUs) { m_idleDue = dueUs; }

    // The link's writer has handled one more report, written or dropped. Called in
    // the worker thread, once per report posted to the writer.
    void countReport() { ++m_reports; }
    // A report has just been written (or tried): the port is watched for answers from
    // now on for Timing::AnswerWatch. Called in the worker thread by the link's writer.
    void watchForAnswers();
    // A report is about to be written. When the reader rests, whatever reached the port
    // meanwhile answers nothing pending (a late answer to a packet whose request has
    // ended): it is read and dropped now, or it would be read as the answer to the
    // report about to go out. Called in the worker thread by the link's writer; returns
    // the reports dropped.
    int dropStale(const std::shared_ptr<HidPort>& port);
    // Whether the reader is watching the port now. Thread-safe.
    bool isWatching() const { return m_watching.load(); }
    // Whether the engine waits for answers (keeps the watch on past AnswerWatch). Set
    // from the GUI thread; the watch itself starts with the next report written.
    void setAwaiting(bool on) { m_awaiting = on; }
    // When the oldest report handed on and not yet taken here was read, on
    // monotonicMs()'s clock; -1 when there is none. Thread-safe; the engine takes one
    // for each report it receives, in the order they were sent.
    qint64 takeReadStamp();
    // A monotonic clock in milliseconds shared by every thread of the program.
    static qint64 monotonicMs();
    // The same clock in microseconds.
    static qint64 monotonicUs();

public slots:
    void startRead();
    void _onTimeout();

signals:
    void dataRecieved(UCharBuffer data, bool bError, quint32 pid);
    void readError();
    // Asked for by setAnswerDue(), with that read's lastIdleRead(); queued behind the
    // reports read before it.
    void idleRead(qint64 endUs, quint64 reportsBefore);

protected:
    void customEvent(QEvent* event) override;

private:
    void readOnce(const std::shared_ptr<HidPort>& port);
    void stopWatching();

    const bool m_readWithTimeout;
    QTimer* m_pollTimer = nullptr;
    mutable QMutex m_portMutex; // the GUI thread asks for the pid
    std::weak_ptr<HidPort> m_port;
    std::atomic<bool> m_retired{false};
    IdleRead m_lastIdle;               // guarded by m_portMutex
    quint64 m_reports = 0;             // worker thread only
    std::atomic<qint64> m_idleDue{-1}; // -1: nobody waits for an empty read
    std::atomic<bool> m_watching{false};
    std::atomic<bool> m_awaiting{false};
    std::deque<qint64> m_readStamps; // guarded by m_portMutex
    QElapsedTimer m_sinceWrite;      // worker thread only
};
