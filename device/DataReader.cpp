#include "device/DataReader.h"

#include "device/HidChangeEvent.h"
#include "device/HidPacket.h"
#include "device/HidPort.h"
#include "device/Timing.h"

#include <QTimer>

DataReader::DataReader(bool readWithTimeout) : m_readWithTimeout(readWithTimeout) {}

quint32 DataReader::portPid() const
{
    QMutexLocker lock(&m_portMutex);
    const std::shared_ptr<HidPort> port = m_port.lock();
    return port && port->isOpen() ? quint32(port->pid()) : 0;
}

void DataReader::startRead()
{
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setTimerType(Qt::PreciseTimer);
        connect(m_pollTimer, &QTimer::timeout, this, &DataReader::_onTimeout);
    }
    m_pollTimer->start(Timing::ms(Timing::PollInterval));
}

void DataReader::_onTimeout()
{
    if (m_retired)
        return;
    std::shared_ptr<HidPort> port;
    {
        QMutexLocker lock(&m_portMutex);
        port = m_port.lock();
    }
    if (!port)
        return;
    readOnce(port);
}

void DataReader::readOnce(const std::shared_ptr<HidPort>& port)
{
    UCharBuffer buffer(HidPacket::PacketSize, 0);
    const int n = m_readWithTimeout ? port->readTimeout(buffer.data(), int(buffer.size()))
                                    : port->read(buffer.data(), int(buffer.size()));
    if (n > 0) {
        const bool error = !HidPacket::isSound(buffer.data(), n);
        emit dataRecieved(buffer, error, quint32(port->pid()));
    } else if (n < 0) {
        emit readError();
    } else {
        ++m_idleReads;
    }
}

void DataReader::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(CustomEvent::HidChange))
        return;
    QMutexLocker lock(&m_portMutex);
    m_port = static_cast<HidChangeEvent*>(event)->port();
}
