#pragma once

#include "device/HidTypes.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>

class HidPort;
class QTimer;

// Polls the port for reports in the link's worker thread and hands each one, with its
// error flag and the port's product id, to the GUI thread by a queued signal.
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
    // Reads of the port that found nothing, so far. Thread-safe. Every report read
    // before one of them has been handed on before it is counted.
    quint64 idleReads() const { return m_idleReads.load(); }

public slots:
    void startRead();
    void _onTimeout();

signals:
    void dataRecieved(UCharBuffer data, bool bError, quint32 pid);
    void readError();

protected:
    void customEvent(QEvent* event) override;

private:
    void readOnce(const std::shared_ptr<HidPort>& port);

    const bool m_readWithTimeout;
    QTimer* m_pollTimer = nullptr;
    mutable QMutex m_portMutex; // the GUI thread asks for the pid
    std::weak_ptr<HidPort> m_port;
    std::atomic<bool> m_retired{false};
    std::atomic<quint64> m_idleReads{0};
};
