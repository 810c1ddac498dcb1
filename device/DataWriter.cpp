/*
 * Carries reports to the port in two halves joined by this object's event queue. sendCmd wraps a
 * command and passes it to writeData, which posts the report; customEvent later writes it. Port
 * changes arrive through customEvent too, so a report goes to whichever port is current when its
 * turn comes.
 */
#include "device/DataWriter.h"

#include "device/DataReader.h"
#include "device/DspPackEvent.h"
#include "device/HidChangeEvent.h"
#include "device/HidPacket.h"
#include "device/HidPort.h"
#include "device/ProgramEnd.h"

#include <QCoreApplication>
#include <QtDebug>

#include <cstring>

bool DataWriter::sendCmd(CmdCode code, const void* data, int size)
{
    const quint32 sequence = HidPacket::nextSequence();
    HidPacket::Packet packet;
    if (!HidPacket::build(sequence, code, data, size, packet)) {
        qWarning("sendCmd(): data size(%d) too long, max bytes:%d !!!", size, HidPacket::PayloadSize);
        return false;
    }
    return writeData(packet.data(), int(packet.size()));
}

bool DataWriter::writeData(const void* data, int size)
{
    if (size > HidPacket::PacketSize) {
        qWarning("DSPDevice::writeData(): size(%d) > 64 !!!", size);
        return false;
    }
    // Nothing to send counts as success, though no report is posted.
    if (!data || size < 1)
        return true;
    UCharBuffer report(HidPacket::ReportSize, 0);
    std::memcpy(report.data() + 1, data, size_t(size));
    QCoreApplication::postEvent(this, new DspPackEvent(std::move(report)));
    return true;
}

void DataWriter::customEvent(QEvent* event)
{
    if (event->type() == QEvent::Type(CustomEvent::HidChange)) {
        m_port = static_cast<HidChangeEvent*>(event)->port();
        return;
    }
    if (event->type() != QEvent::Type(CustomEvent::DspPack) || m_retired)
        return;
    // Counted ahead of the port checks, so a report dropped for want of a port still counts.
    if (m_reader)
        m_reader->countReport();
    const std::shared_ptr<HidPort> port = m_port.lock();
    // Once the program has begun to end, a report posted before is dropped too.
    if (!port || ProgramEnd::hasBegun())
        return;
    // Has to come before the write: afterwards the answer to this very report could already be
    // waiting.
    if (m_reader)
        m_reader->dropStale(port);
    const UCharBuffer& report = static_cast<DspPackEvent*>(event)->report();
    // A short write counts as failure, but the reader is set watching either way.
    const bool written = port->write(report.data(), int(report.size())) == int(report.size());
    if (m_reader)
        m_reader->watchForAnswers();
    if (!written) {
        qWarning("hid_write(): write data failed !!!");
        emit writeDataError();
    }
}
