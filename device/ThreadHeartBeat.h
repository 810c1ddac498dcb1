#pragma once

#include <QObject>

class QTimer;

// Proves that the link's worker thread still runs its event loop: a thread blocked in
// a read or write stops beating, and the engine's watchdog notices.
class ThreadHeartBeat : public QObject
{
    Q_OBJECT

public:
    ThreadHeartBeat() = default;

public slots:
    void startTimer();
    // Beating pauses: a worker without a port does no I/O and so cannot block.
    void stopTimer();
    void onTimeOut();

signals:
    // Milliseconds since the epoch (UTC); receivers must not measure silence with it.
    void heartbeat(qint64 msecsSinceEpoch);

private:
    QTimer* m_timer = nullptr;
};
