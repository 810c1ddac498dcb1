#include "device/DataReader.h"
#include "device/DataWriter.h"
#include "device/HidChangeEvent.h"
#include "device/HidPort.h"
#include "device/ThreadHeartBeat.h"
#include "device/Timing.h"
#include "support/device/SimDevice.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The worker objects in a thread of their own, against the simulated device.
class TestLinkWorker : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimDevice> sim;
    std::shared_ptr<HidPort> port;
    QThread* thread = nullptr;
    DataWriter* writer = nullptr;
    DataReader* reader = nullptr;

    void give(QObject* worker, const std::shared_ptr<HidPort>& p)
    {
        QCoreApplication::postEvent(worker, new HidChangeEvent(std::weak_ptr<HidPort>(p)));
    }

private slots:
    void initTestCase()
    {
        registerDeviceMetaTypes();
        Timing::setScale(0.05);
    }

    void init()
    {
        sim = std::make_unique<SimDevice>(0x0103);
        port = sim->openPort();
        QVERIFY(port);
        thread = new QThread;
        writer = new DataWriter;
        reader = new DataReader(true);
        writer->setReader(reader);
        writer->moveToThread(thread);
        reader->moveToThread(thread);
        connect(thread, &QThread::started, reader, &DataReader::startRead, Qt::QueuedConnection);
        connect(thread, &QThread::finished, writer, &QObject::deleteLater);
        connect(thread, &QThread::finished, reader, &QObject::deleteLater);
        thread->start();
    }

    void cleanup()
    {
        sim->releaseStall();
        thread->quit();
        const bool stopped = thread->wait(5000);
        // A thread still running may not be destroyed; the rest goes all the same, and
        // the check comes last.
        if (stopped)
            delete thread;
        thread = nullptr;
        port.reset();
        sim.reset();
        QVERIFY(stopped);
    }

    // Reports posted before the port is handed over are dropped, not held back.
    void reportWithoutPortIsDropped()
    {
        QVERIFY(writer->sendCmd(0x20000002, nullptr, 0));
        give(writer, port);
        QVERIFY(writer->sendCmd(0x20000003, nullptr, 0));
        QTRY_COMPARE(sim->packetCount(), 1);
        QCOMPARE(sim->packets().first().code, 0x20000003u);
    }

    // 48 payload bytes go out; 49 are refused and still use up a sequence number.
    void refusedPacketUsesUpSequence()
    {
        give(writer, port);
        const QByteArray full(48, char(0x5A));
        QVERIFY(writer->sendCmd(0x20000005, full.constData(), 48));
        QTest::ignoreMessage(QtWarningMsg, "sendCmd(): data size(49) too long, max bytes:48 !!!");
        QVERIFY(!writer->sendCmd(0x20000005, QByteArray(49, 1).constData(), 49));
        QVERIFY(writer->sendCmd(0x20000006, nullptr, 0));
        QTRY_COMPARE(sim->packetCount(), 2);
        const QVector<SimDevice::Packet> p = sim->packets();
        QVERIFY(p[0].valid);
        QCOMPARE(p[0].payload, full);
        QCOMPARE(p[1].sequence, p[0].sequence + 2);
        QCOMPARE(p[1].payload, QByteArray(48, 0));
    }

    void oversizedReportRefused()
    {
        QTest::ignoreMessage(QtWarningMsg, "DSPDevice::writeData(): size(65) > 64 !!!");
        QVERIFY(!writer->writeData(QByteArray(65, 0).constData(), 65));
        QVERIFY(writer->writeData(nullptr, 10));
    }

    // A raw report with a broken checksum reaches the device, which stays silent.
    void deviceIgnoresBrokenReport()
    {
        give(writer, port);
        give(reader, port);
        QSignalSpy got(reader, &DataReader::dataRecieved);
        QByteArray raw(64, 0);
        raw[4] = char(0xE3); // magic, but checksum word left zero
        raw[5] = char(0xFE);
        raw[6] = char(0xEF);
        raw[7] = char(0xBE);
        raw[12] = 0x02;
        QVERIFY(writer->writeData(raw.constData(), 64));
        QVERIFY(writer->sendCmd(0x20000002, nullptr, 0));
        QTRY_COMPARE(got.count(), 1);
        const QVector<SimDevice::Packet> p = sim->packets();
        QCOMPARE(p.size(), 2);
        QVERIFY(!p[0].valid);
        QVERIFY(p[1].valid);
    }

    void readerDeliversReports_data()
    {
        QTest::addColumn<int>("fault"); // -1: none
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("received"); // bytes that came
        QTest::newRow("sound") << -1 << false << 64;
        QTest::newRow("short") << int(SimDevice::ShortReport) << true << 20;
        QTest::newRow("bad checksum") << int(SimDevice::BadChecksum) << true << 64;
        QTest::newRow("all zero") << int(SimDevice::AllZero) << true << 64;
    }
    void readerDeliversReports()
    {
        QFETCH(int, fault);
        QFETCH(bool, error);
        QFETCH(int, received);
        if (fault >= 0)
            sim->addFault({SimDevice::FaultKind(fault)});
        give(writer, port);
        give(reader, port);
        QSignalSpy got(reader, &DataReader::dataRecieved);
        QVERIFY(writer->sendCmd(0x20000009, nullptr, 0));
        QTRY_COMPARE(got.count(), 1);
        const UCharBuffer b = got.first().at(0).value<UCharBuffer>();
        QCOMPARE(int(b.size()), 64);
        QCOMPARE(got.first().at(1).toBool(), error);
        QCOMPARE(got.first().at(2).toUInt(), 0x0103u);
        for (int i = received; i < 64; ++i)
            QCOMPARE(int(b[size_t(i)]), 0);
        if (fault != int(SimDevice::AllZero))
            QCOMPARE(int(b[12]), 0x09); // command word, low byte
        QCOMPARE(reader->portPid(), 0x0103u);
    }

    // The engine asks to hear of the first empty read that ends after an answer was due:
    // it comes once, from a read that started after the report was written.
    void emptyReadAfterDueIsReported()
    {
        give(writer, port);
        give(reader, port);
        QSignalSpy got(reader, &DataReader::dataRecieved);
        QSignalSpy idle(reader, &DataReader::idleRead);
        sim->addFault({SimDevice::LoseAnswer});
        const qint64 due = DataReader::monotonicUs() + 1000 * Timing::ms(Timing::ReadTimeout);
        reader->setAnswerDue(due);
        QVERIFY(writer->sendCmd(0x2000000A, nullptr, 0)); // its answer lost
        QTRY_COMPARE(idle.count(), 1);
        QVERIFY(reader->lastIdleRead().endUs >= due);
        QCOMPARE(reader->lastIdleRead().reportsBefore, quint64(1));
        QVERIFY(writer->sendCmd(0x2000000B, nullptr, 0)); // answered
        QTRY_COMPARE(got.count(), 1);
        QCOMPARE(idle.count(), 1);
    }

    // A read of a port whose device is gone fails; the reader then waits for the next
    // report written instead of failing read after read.
    void readErrorAfterRemoval()
    {
        give(writer, port);
        give(reader, port);
        QSignalSpy errors(reader, &DataReader::readError);
        // As an engine waiting for the answer: a worker starved past the answer watch
        // still reads once.
        reader->setAwaiting(true);
        sim->remove();
        QVERIFY(writer->sendCmd(0x20000002, nullptr, 0));
        QTRY_VERIFY(errors.count() > 0);
        QTRY_VERIFY(!reader->isWatching());
        QCOMPARE(errors.count(), 1);
    }

    void heartbeatWithoutDevice()
    {
        QThread t;
        auto* beat = new ThreadHeartBeat;
        beat->moveToThread(&t);
        connect(&t, &QThread::started, beat, &ThreadHeartBeat::startTimer, Qt::QueuedConnection);
        connect(&t, &QThread::finished, beat, &QObject::deleteLater);
        QSignalSpy beats(beat, &ThreadHeartBeat::heartbeat);
        t.start();
        QTRY_VERIFY(beats.count() >= 3);
        t.quit();
        QVERIFY(t.wait(5000));
    }

    // Opening a port that is already open first closes it properly, so the one-port
    // flag of the program does not stay set by a handle that is gone.
    void openOnOpenPort()
    {
        port->open(MakerVendorId, {0x0103});
        QVERIFY(port->isOpen());
        QCOMPARE(sim->openCount(), 2);
        port->close();
        QVERIFY(!HidPort::anyPortOpen());
    }

    // Closing the port while the worker is blocked in a write must not release the
    // handle under it; the handle goes when the write returns.
    void closeWhileWriteBlocked_data()
    {
        QTest::addColumn<bool>("dropReference"); // else an explicit close
        QTest::newRow("close") << false;
        QTest::newRow("last reference dropped") << true;
    }
    void closeWhileWriteBlocked()
    {
        QFETCH(bool, dropReference);
        sim->addFault({SimDevice::StallWrite});
        give(writer, port);
        QVERIFY(writer->sendCmd(0x20000002, nullptr, 0));
        QTRY_VERIFY(sim->isStalled());
        if (dropReference)
            port.reset();
        else
            port->close();
        QVERIFY(!HidPort::anyPortOpen() || dropReference);
        QCOMPARE(sim->closedDuringIo(), 0);
        sim->releaseStall();
        QTRY_COMPARE(sim->ioInFlight(), 0);
        QCOMPARE(sim->closedDuringIo(), 0);
        // The worker lets go of its reference only after the write returned to it, a
        // moment after the device saw it return.
        QTRY_VERIFY(!HidPort::anyPortOpen());
    }
};

QTEST_GUILESS_MAIN(TestLinkWorker)
#include "tst_linkworker.moc"
