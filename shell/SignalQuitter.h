#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into an ordinary QCoreApplication::quit(), so that an
// interrupted program still runs its shutdown order (links stopped, port closed,
// HID library released). The handler only writes a byte to a socket pair; the quit
// happens in the event loop. One object at a time.
class SignalQuitter : public QObject
{
    Q_OBJECT

public:
    explicit SignalQuitter(QObject* parent = nullptr);
    ~SignalQuitter() override;

private:
    static void handleSignal(int signal);
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
