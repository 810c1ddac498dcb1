#pragma once

#include "device/HidTypes.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class DataReader;
class HidPort;

// Writes reports to the port from the link's worker thread. sendCmd and writeData are
// called from the GUI thread on this object directly: they build and post, and the
// write itself happens when the worker thread handles the posted DspPackEvent.
class DataWriter : public QObject
{
    Q_OBJECT

public:
    DataWriter() = default;

    // Builds a packet with the next sequence number and posts it. False when `size`
    // exceeds the payload; the sequence number is used up all the same.
    bool sendCmd(CmdCode code, const void* data, int size);
    // Posts `size` (at most 64) bytes as one report behind report id 0.
    bool writeData(const void* data, int size);

    // Thread-safe. A retired writer never touches a port again, whatever is still
    // queued for it; set when its link is replaced.
    void retire() { m_retired = true; }
    // The reader of the same worker thread, told of every report written so that it
    // watches the port for the answer. Set before the thread starts.
    void setReader(DataReader* reader) { m_reader = reader; }

signals:
    void writeDataError();

protected:
    void customEvent(QEvent* event) override;

private:
    std::weak_ptr<HidPort> m_port; // worker thread only
    QPointer<DataReader> m_reader;
    std::atomic<bool> m_retired{false};
};
