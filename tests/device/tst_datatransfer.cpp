#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/HidPort.h"
#include "device/QEventWaiter.h"
#include "device/ReqInfo.h"
#include "device/Timing.h"
#include "support/device/SimDevice.h"
#include "support/device/TestTiming.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// Codes with no meaning of their own here: the engine treats every code alike.
constexpr CmdCode ReadCode = Cmd::CmdReadSceneImage;
constexpr CmdCode WriteCode = Cmd::CmdWriteSceneImage;
constexpr CmdCode OtherRead = Cmd::CmdReadScenePart;
constexpr int Generous = 4000; // nominal time-out where none is meant to expire

// The plain Unix event dispatcher, chosen before the application object exists: after a
// long event it serves the timers that ran out meanwhile before the events posted
// meanwhile (the GLib one happens to serve them the other way round). The engine must
// hold under either.
const bool s_plainDispatcher = qputenv("QT_NO_GLIB", "1");

QByteArray pattern(int size)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 37 + 11) & 0xff);
    return b;
}

} // namespace

Q_DECLARE_METATYPE(SimDevice::FaultKind)

// The request engine through its real worker thread against the simulated device.
class TestDataTransfer : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimDevice> sim;
    std::shared_ptr<HidPort> port;
    std::unique_ptr<DataTransfer> engine;

    bool readBlock(int size, QByteArray* out, int timeout = Generous)
    {
        out->fill(0, size);
        return engine->read(ReadCode, size, out->data(), true, timeout);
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
        sim->serveReadBlock(ReadCode, "image");
        sim->serveWriteBlock(WriteCode, "image", 20000);
        sim->serveWriteBlock(Cmd::CmdUpgradeData, "firmware", 4096, 8);
        port = sim->openPort();
        QVERIFY(port);
        engine = std::make_unique<DataTransfer>();
        engine->setHidPort(port);
    }

    void cleanup()
    {
        sim->releaseStall();
        engine.reset();
        port.reset();
        sim.reset();
        QCOMPARE(ReqInfo::liveCount(), 0);
    }

    // Single-packet and chunked reads; progress after every chunk of a chunked one.
    void readBlocks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("packets");
        QTest::newRow("28 bytes, one packet") << 28 << false << 1;
        QTest::newRow("4 bytes chunked") << 4 << true << 1;
        QTest::newRow("49 bytes forces chunks") << 49 << false << 2;
        QTest::newRow("16556 bytes") << 16556 << false << 414;
    }
    void readBlocks()
    {
        QFETCH(int, size);
        QFETCH(bool, multi);
        QFETCH(int, packets);
        const QByteArray image = pattern(size);
        sim->setBlock("image", image);
        const bool chunks = multi || size > 48;
        // A single-packet read is answered from payload byte 0, a chunked one per chunk.
        const CmdCode code = chunks ? ReadCode : Cmd::CmdReadProductModel;
        if (!chunks)
            sim->serveRecord(code, "image");
        QSignalSpy progress(engine.get(), &DataTransfer::progressChanged);
        QByteArray got(size, 0);
        QVERIFY(engine->read(code, size, got.data(), multi, Generous));
        QCOMPARE(got, image);
        QCOMPARE(sim->packetCount(code), packets);
        const int chunked = chunks ? packets : 0;
        QCOMPARE(progress.count(), chunked);
        const int total = (size + 3) / 4;
        for (int i = 0; i < chunked; ++i) {
            QCOMPARE(progress[i][0].toUInt(), ReadCode);
            QCOMPARE(progress[i][1].toInt(), std::min(total, 10 * (i + 1)));
            QCOMPARE(progress[i][2].toInt(), total);
            QCOMPARE(progress[i][3].toUInt(), 0x0103u);
        }
        QCOMPARE(engine->pendingCount(), 0);
    }

    // A 16,452-byte write: 411 chunks of 10 words and one of 3, progress 10 ... 4113.
    void writeBlock()
    {
        const QByteArray image = pattern(16452);
        QSignalSpy progress(engine.get(), &DataTransfer::progressChanged);
        QVERIFY(engine->writeSync(WriteCode, image.constData(), image.size(), true, Generous));
        QCOMPARE(sim->block("image"), image);
        QCOMPARE(sim->packetCount(WriteCode), 412);
        QCOMPARE(progress.count(), 412);
        QCOMPARE(progress[0][1].toInt(), 10);
        QCOMPARE(progress[410][1].toInt(), 4110);
        QCOMPARE(progress[411][1].toInt(), 4113);
        QCOMPARE(progress[411][2].toInt(), 4113);
    }

    // 21 firmware words travel as 8, 8 and 5, each chunk carrying the total 21.
    void firmwareChunks()
    {
        const QByteArray fw = pattern(84);
        QVERIFY(engine->writeSync(Cmd::CmdUpgradeData, fw.constData(), fw.size(), true, Generous));
        const QVector<SimDevice::Packet> p = sim->packets();
        QCOMPARE(p.size(), 3);
        const quint32 counts[] = {8, 8, 5};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(SimDevice::wordAt(p[i].payload, 0), quint32(8 * i));
            QCOMPARE(SimDevice::wordAt(p[i].payload, 4), counts[i]);
            QCOMPARE(SimDevice::wordAt(p[i].payload, 40), 21u);
        }
        QCOMPARE(sim->block("firmware"), fw);
    }

    void singleWriteCarriesData()
    {
        const QByteArray cmd = pattern(24);
        QVERIFY(engine->writeSync(Cmd::CmdSetChannel, cmd.constData(), cmd.size()));
        QCOMPARE(sim->packets().first().payload, cmd + QByteArray(24, 0));
    }

    void readWithParamCarriesParams()
    {
        const QByteArray params = pattern(28);
        sim->setHandler(Cmd::CmdUpgradeVerify, [](SimDevice::Exchange& x) {
            x.answer = x.payload; // echoes what it was asked
            x.answer[12] = 0x77;
        });
        QByteArray got(28, 0);
        QVERIFY(engine->readWithParam(Cmd::CmdUpgradeVerify, params.constData(), params.size(), 28, got.data()));
        QCOMPARE(sim->packets().first().payload.left(28), params);
        QCOMPARE(int(got[12]), 0x77);
    }

    void asyncReadAnnounces()
    {
        QSignalSpy announced(engine.get(), &DataTransfer::dataRecieved);
        QVERIFY(engine->read(Cmd::CmdReadDevInfo, 28, nullptr, false, 0));
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced[0][0].toUInt(), Cmd::CmdReadDevInfo);
        const UCharBuffer b = announced[0][1].value<UCharBuffer>();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size())), SimDevice::defaultDevInfo(0x0103));
        QCOMPARE(announced[0][2].toUInt(), 0x0103u);
    }

    // Faults in one chunk of a 200-byte read (5 chunks): what the read survives, how
    // many packets it takes, and that it never completes with data missing.
    void chunkFaults_data()
    {
        QTest::addColumn<SimDevice::FaultKind>("kind");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("packets");
        QTest::newRow("bad checksum resent") << SimDevice::BadChecksum << 2 << 1 << true << 6;
        QTest::newRow("short report resent") << SimDevice::ShortReport << 2 << 1 << true << 6;
        QTest::newRow("all zero, time-out") << SimDevice::AllZero << 2 << 1 << true << 6;
        QTest::newRow("lost once") << SimDevice::LoseAnswer << 1 << 1 << true << 6;
        QTest::newRow("lost twice") << SimDevice::LoseAnswer << 1 << 2 << true << 7;
        QTest::newRow("lost three times") << SimDevice::LoseAnswer << 1 << 3 << true << 8;
        QTest::newRow("lost five times") << SimDevice::LoseAnswer << 1 << 5 << false << 6;
        QTest::newRow("wrong offset ignored") << SimDevice::WrongOffset << 3 << 1 << true << 6;
        QTest::newRow("late answer") << SimDevice::LateAnswer << 0 << 1 << true << 6;
        QTest::newRow("count 0 resent") << SimDevice::CountZero << 2 << 1 << true << 6;
        QTest::newRow("count larger") << SimDevice::CountLarger << 0 << -1 << true << 5;
        QTest::newRow("count huge") << SimDevice::CountHuge << 0 << -1 << true << 5;
    }
    void chunkFaults()
    {
        QFETCH(SimDevice::FaultKind, kind);
        QFETCH(int, skip);
        QFETCH(int, times);
        QFETCH(bool, ok);
        QFETCH(int, packets);
        const int timeout = 1000;
        const QByteArray image = pattern(200);
        sim->setBlock("image", image);
        sim->addFault({kind, ReadCode, skip, times, Timing::ms(timeout * 3 / 2)});
        QSignalSpy givenUp(engine.get(), &DataTransfer::reloadTimeOut);
        QByteArray got;
        QCOMPARE(readBlock(image.size(), &got, timeout), ok);
        if (ok)
            QCOMPARE(got, image);
        QCOMPARE(givenUp.count(), ok ? 0 : 1);
        QCOMPARE(sim->packetCount(ReadCode), packets);
        QCOMPARE(engine->pendingCount(), 0);
    }

    // Time-out resends are counted per chunk: losses spread over a read cost a resend
    // each, and only a chunk unanswered five times in a row (the last time for a whole
    // time-out) ends it. 200 bytes are five chunks of ten words.
    void lossesCountedPerChunk_data()
    {
        QTest::addColumn<QList<int>>("lost"); // packets, resends included, that go unanswered
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("packets");
        QTest::newRow("twice in chunk 1, twice in chunk 2") << QList<int>{1, 2, 4, 5} << true << 9;
        QTest::newRow("once in every chunk") << QList<int>{0, 2, 4, 6, 8} << true << 10;
        QTest::newRow("three times in a row in chunk 3") << QList<int>{3, 4, 5} << true << 8;
        QTest::newRow("five times in a row in chunk 3") << QList<int>{3, 4, 5, 6, 7} << false << 8;
    }
    void lossesCountedPerChunk()
    {
        QFETCH(QList<int>, lost);
        QFETCH(bool, ok);
        QFETCH(int, packets);
        const QByteArray image = pattern(200);
        sim->setBlock("image", image);
        for (int packet : lost)
            sim->addFault({SimDevice::LoseAnswer, ReadCode, packet, 1, 0});
        QByteArray got;
        QCOMPARE(readBlock(image.size(), &got, 1000), ok);
        if (ok)
            QCOMPARE(got, image);
        QCOMPARE(sim->packetCount(ReadCode), packets);
    }

    // The slowest recent round trip, which the wait for a chunk's answer follows. A slow
    // moment is forgotten as fast trips follow, down to the fast pace itself, also when
    // it was only a few units slower (an eighth of a small difference rounds to zero).
    void slowestRecentTrip_data()
    {
        QTest::addColumn<qint64>("start"); // -1: none yet
        QTest::addColumn<QVector<qint64>>("trips");
        QTest::addColumn<qint64>("slowest");
        QTest::newRow("first trip") << qint64(-1) << QVector<qint64>{30} << qint64(30);
        QTest::newRow("a slower trip at once") << qint64(30) << QVector<qint64>{7000} << qint64(7000);
        // 7000 - (6970 / 8 = 871)
        QTest::newRow("one fast trip after a slow one") << qint64(7000) << QVector<qint64>{30} << qint64(6129);
        QTest::newRow("a slow moment, 100 fast trips") << qint64(7000) << QVector<qint64>(100, 30) << qint64(30);
        QTest::newRow("7 units slower, 7 fast trips") << qint64(7) << QVector<qint64>(7, 0) << qint64(0);
        QTest::newRow("steady") << qint64(30) << QVector<qint64>(10, 30) << qint64(30);
    }
    void slowestRecentTrip()
    {
        QFETCH(qint64, start);
        QFETCH(QVector<qint64>, trips);
        QFETCH(qint64, slowest);
        qint64 s = start;
        for (qint64 trip : trips)
            s = DataTransfer::slowestRecentTrip(s, trip);
        QCOMPARE(s, slowest);
    }

    // An asynchronous read given up after its resends says so; one that completes, or
    // a waiting one that fails, does not.
    void asyncReadFailureAnnounced()
    {
        QSignalSpy failed(engine.get(), &DataTransfer::readFailed);
        sim->addFault({SimDevice::LoseAnswer, Cmd::CmdReadProductModel, 0, -1, 0});
        QVERIFY(engine->read(Cmd::CmdReadProductModel, 32, nullptr, false, 1000));
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed[0][0].value<CmdCode>(), Cmd::CmdReadProductModel);
        QCOMPARE(sim->packetCount(Cmd::CmdReadProductModel), 3);
        QCOMPARE(engine->pendingCount(), 0);
        QByteArray got;
        QVERIFY(!engine->read(Cmd::CmdReadProductModel, 32, got.fill(0, 32).data(), false, 1000));
        QCOMPARE(failed.count(), 1);
    }

    // A chunk answer that claims more words than the chunk carried is damaged: the
    // chunk goes again, and the write either delivers every word or fails. Taken at its
    // word, a count of 1000 on the first chunk of a 16,452-byte image made the write
    // succeed after 313 of 412 packets with 990 words never sent.
    void writeCountBeyondChunk_data()
    {
        QTest::addColumn<SimDevice::FaultKind>("kind");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("ok");
        QTest::newRow("1000 on the first chunk") << SimDevice::CountGiven << 1000u << 1 << true;
        QTest::newRow("5 more on the first chunk") << SimDevice::CountLarger << 0u << 1 << true;
        QTest::newRow("11 on three chunks") << SimDevice::CountGiven << 11u << 3 << true;
        QTest::newRow("huge on every chunk") << SimDevice::CountHuge << 0u << -1 << false;
    }
    void writeCountBeyondChunk()
    {
        QFETCH(SimDevice::FaultKind, kind);
        QFETCH(quint32, count);
        QFETCH(int, times);
        QFETCH(bool, ok);
        SimDevice::Fault fault{kind, WriteCode, 0, times, 0};
        fault.count = count;
        sim->addFault(fault);
        QSignalSpy progress(engine.get(), &DataTransfer::progressChanged);
        const QByteArray image = pattern(16452);
        QCOMPARE(engine->writeSync(WriteCode, image.constData(), image.size(), true, Generous), ok);
        if (ok) {
            QCOMPARE(sim->block("image"), image);
            QCOMPARE(sim->packetCount(WriteCode), 412 + times);
        }
        // Progress never runs ahead of the words sent: chunk n has carried 10 n words.
        int sent = 0;
        for (const SimDevice::Packet& p : sim->packets())
            sent = std::max<int>(sent, int(SimDevice::wordAt(p.payload, 0) + SimDevice::wordAt(p.payload, 4)));
        for (const QList<QVariant>& step : progress)
            QVERIFY(step[1].toInt() <= sent);
        QCOMPARE(engine->pendingCount(), 0);
    }

    // A write chunk the device is slow to confirm (a loader programming flash) waits the
    // request's whole time-out, however fast the chunks before it were: it is sent once.
    void slowWriteChunkSentOnce_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("chunkWords");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<int>("delayMs");
        const struct
        {
            const char* name;
            CmdCode code;
            int words;
            int timeout;
        } cases[] = {
            {"firmware data", Cmd::CmdUpgradeData, 8, Timing::UpgradeDataTimeout},
            {"remote firmware data", Cmd::CmdRemoteUpgradeData, 8, Timing::UpgradeDataTimeout},
            {"scene image", WriteCode, 10, Timing::CmdTimeout},
        };
        for (const auto& c : cases)
            for (int delay : {60, 500})
                QTest::newRow(QByteArray(c.name) + ", " + QByteArray::number(delay) + " ms")
                    << quint32(c.code) << c.words << c.timeout << delay;
    }
    void slowWriteChunkSentOnce()
    {
        QFETCH(quint32, code);
        QFETCH(int, chunkWords);
        QFETCH(int, timeout);
        QFETCH(int, delayMs);
        // The program's own time-outs, which the delays fall well inside.
        const TimingScope unscaled(Timing::scale(), 1.0);
        constexpr int Bytes = 2048;
        sim->serveWriteBlock(code, "target", Bytes, chunkWords);
        sim->addFault({SimDevice::LateAnswer, code, 20, 1, delayMs});
        const QByteArray image = pattern(Bytes);
        QVERIFY(engine->writeSync(code, image.constData(), image.size(), true, timeout));
        QCOMPARE(sim->block("target"), image);
        const int chunks = (Bytes / 4 + chunkWords - 1) / chunkWords;
        QCOMPARE(sim->packetCount(code), chunks);
    }

    // Nobody answers: sent three times in all, then the waiting call fails.
    void unansweredRequestSentThreeTimes()
    {
        sim->answerUnknown(false);
        QSignalSpy givenUp(engine.get(), &DataTransfer::reloadTimeOut);
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("recive data timeout, pReq->Cmd:0x20000009"));
        QVERIFY(!engine->writeSync(Cmd::CmdSetChannel, "abcd", 4, false, 1000));
        QCOMPARE(sim->packetCount(Cmd::CmdSetChannel), 3);
        QCOMPARE(givenUp.count(), 1);
        QCOMPARE(engine->pendingCount(), 0);
    }

    // An answer that reaches the port while the reader rests (the late answer to a
    // packet whose request ended on its resend's answer) answers nothing pending. The
    // next request of its code must not take it for its own: that request's lost answer
    // still brings a resend, and a read gets the device's data of now.
    void lateAnswerWhileResting_data()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("write") << true;
        QTest::newRow("read without parameters") << false;
    }
    void lateAnswerWhileResting()
    {
        QFETCH(bool, write);
        const CmdCode code = write ? Cmd::CmdSetEqBand : Cmd::CmdReadProductModel;
        sim->setBlock("record", QByteArray(48, 'A'));
        sim->serveRecord(Cmd::CmdReadProductModel, "record");
        QByteArray got;
        auto request = [&] {
            if (write)
                return engine->writeSync(code, "abcd", 4, false, Generous);
            got.fill(0, 48);
            return engine->read(code, 48, got.data(), false, Generous);
        };

        // The first packet's answer is held back; the resend's answer ends the request.
        sim->addFault({SimDevice::HeldAnswer, code});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("recive data timeout"));
        QVERIFY(request());
        QCOMPARE(sim->packetCount(code), 2);
        QTRY_VERIFY(!engine->isWatching());
        // The late answer comes while the reader rests, and waits in the port.
        sim->releaseHeldAnswers();
        passTimeouts(Timing::ReadTimeout);
        QVERIFY(!engine->isWatching());
        QCOMPARE(sim->waitingAnswers(), 1);

        sim->setBlock("record", QByteArray(48, 'B'));
        sim->addFault({SimDevice::LoseAnswer, code});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("recive data timeout"));
        QVERIFY(request());
        QCOMPARE(sim->packetCount(code), 4);
        if (!write)
            QCOMPARE(got, QByteArray(48, 'B'));
        QCOMPARE(sim->waitingAnswers(), 0);
    }

    // Damaged answers forever, or a chunk count of 0 forever: the request ends as
    // failed after a bounded number of resends instead of living on.
    void endlessDamageEnds_data()
    {
        QTest::addColumn<bool>("garbage"); // else count 0
        QTest::newRow("only garbage") << true;
        QTest::newRow("count 0 forever") << false;
    }
    void endlessDamageEnds()
    {
        QFETCH(bool, garbage);
        sim->setBlock("image", pattern(100));
        if (garbage)
            sim->answerGarbage(true);
        else
            sim->addFault({SimDevice::CountZero, ReadCode, 0, -1});
        QSignalSpy givenUp(engine.get(), &DataTransfer::reloadTimeOut);
        QSignalSpy announced(engine.get(), &DataTransfer::dataRecieved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged answers only"));
        QVERIFY(engine->read(ReadCode, 100, nullptr, true, 0)); // no time-out: only the bound ends it
        QTRY_COMPARE(givenUp.count(), 1);
        QCOMPARE(announced.count(), 0);
        QCOMPARE(engine->pendingCount(), 0);
        QCOMPARE(sim->packetCount(ReadCode), Timing::resends(Timing::Resend::DamagedAnswer) + 1);
    }

    // A waiting read of a code that is already pending gets no data: it must not
    // report success. The pending request's packet goes again.
    void waitingReadCollidesWithPending()
    {
        sim->setBlock("image", pattern(40));
        sim->addFault({SimDevice::LoseAnswer, ReadCode}); // keeps the first one pending
        QSignalSpy announced(engine.get(), &DataTransfer::dataRecieved);
        QVERIFY(engine->read(ReadCode, 40, nullptr, true, Generous));
        QTRY_COMPARE(sim->packetCount(ReadCode), 1);
        QByteArray buf(40, char(0x55));
        QVERIFY(!engine->read(ReadCode, 40, buf.data(), true, Generous));
        QCOMPARE(buf, QByteArray(40, char(0x55)));
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(sim->packetCount(ReadCode), 2);
        // An asynchronous caller is told the resend went out; the pending read answers it.
        QVERIFY(engine->read(Cmd::CmdReadDevInfo, 28, nullptr, false, 0));
    }

    // Receivers of the announcement clear every request and start a new one for the
    // same code; the finished request is deleted exactly once.
    void clearFromInsideAnnouncement()
    {
        sim->setBlock("image", pattern(40));
        int announcements = 0;
        connect(engine.get(), &DataTransfer::dataRecieved, this, [&](CmdCode code) {
            ++announcements;
            engine->clearRequests();
            if (announcements == 1)
                engine->read(code, 40, nullptr, true, Generous);
        });
        QVERIFY(engine->read(ReadCode, 40, nullptr, true, Generous));
        QTRY_COMPARE(announcements, 2);
        QCOMPARE(engine->pendingCount(), 0);
        QCOMPARE(ReqInfo::liveCount(), 0);
    }

    // A receiver of progress that ends the transfer stops it there.
    void clearFromInsideProgress()
    {
        sim->setBlock("image", pattern(400));
        connect(engine.get(), &DataTransfer::progressChanged, this, [&](CmdCode, int cur) {
            if (cur == 30)
                engine->clearRequests();
        });
        QByteArray got;
        QVERIFY(!readBlock(400, &got));
        QCOMPARE(sim->packetCount(ReadCode), 3);
    }

    // Removal in the middle of a transfer: the waiting caller gets false, whether the
    // removal ends the requests at once or the time-outs run out.
    void removalMidTransfer_data()
    {
        QTest::addColumn<bool>("clearOnRemoval");
        QTest::newRow("requests cleared on removal") << true;
        QTest::newRow("time-outs run out") << false;
    }
    void removalMidTransfer()
    {
        QFETCH(bool, clearOnRemoval);
        sim->setBlock("image", pattern(4000));
        sim->addFault({SimDevice::RemoveDevice, ReadCode, 20});
        if (clearOnRemoval)
            connect(sim.get(), &SimDevice::removed, engine.get(), &DataTransfer::clearRequests);
        else
            for (int i = 0; i < 3; ++i)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("recive data timeout"));
        QByteArray got;
        QVERIFY(!readBlock(4000, &got, 1000));
        QVERIFY(!sim->isAttached());
        QCOMPARE(engine->pendingCount(), 0);
    }

    void cancelEndsWaitingCall()
    {
        sim->answerUnknown(false);
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [this] {
            if (sim->packetCount(Cmd::CmdSetChannel) > 0)
                engine->cancelRequest(Cmd::CmdSetChannel);
        });
        watch.start(1);
        QVERIFY(!engine->writeSync(Cmd::CmdSetChannel, "abcd", 4, false, -1));
        QCOMPARE(sim->packetCount(Cmd::CmdSetChannel), 1);
    }

    void requestWithoutTimeoutStaysPending()
    {
        sim->answerUnknown(false);
        QVERIFY(engine->read(Cmd::CmdReadProductModel, 32, nullptr, false, -1));
        QEventWaiter{Timing::CmdTimeout * 3};
        QVERIFY(engine->isPending(Cmd::CmdReadProductModel));
        QCOMPARE(sim->packetCount(Cmd::CmdReadProductModel), 1);
        engine->clearRequests();
        QCOMPARE(engine->pendingCount(), 0);
    }

    void payloadTooLongFailsAtOnce()
    {
        QSignalSpy sendErrors(engine.get(), &DataTransfer::cmdSendError);
        QTest::ignoreMessage(QtWarningMsg, "sendCmd(): data size(60) too long, max bytes:48 !!!");
        QVERIFY(!engine->readWithParam(Cmd::CmdUpgradeVerify, pattern(60).constData(), 60, 28, nullptr));
        QCOMPARE(sendErrors.count(), 1);
        QCOMPARE(engine->pendingCount(), 0);
    }

    // A stalled worker stops beating; the watchdog says so.
    void silentWorkerIsDeclaredDead()
    {
        QSignalSpy dead(engine.get(), &DataTransfer::deaded);
        sim->addFault({SimDevice::StallWrite});
        QVERIFY(engine->read(Cmd::CmdReadDevInfo, 28, nullptr, false, 0));
        QTRY_VERIFY(sim->isStalled());
        QTRY_COMPARE(dead.count(), 1);
        QVERIFY(engine->pendingCount() == 1);
        engine->clearRequests();
    }

    // The window busy past a chunk's time-out, or past the watchdog's silence (a long
    // paint, a loaded machine), while the answer and the heartbeats came in time: no
    // chunk is sent again and the worker is not declared dead.
    void busyWindowLosesNothing_data()
    {
        QTest::addColumn<int>("busyNominal");
        QTest::newRow("past the chunk's time-out") << 3 * Timing::CmdTimeout;
        QTest::newRow("past the watchdog's silence") << 2 * Timing::WatchdogSilence;
    }
    void busyWindowLosesNothing()
    {
        QFETCH(int, busyNominal);
        const QByteArray image = pattern(400); // 10 chunks
        sim->setBlock("image", image);
        QSignalSpy dead(engine.get(), &DataTransfer::deaded);
        bool busy = false;
        connect(engine.get(), &DataTransfer::progressChanged, this, [&](CmdCode, int cur) {
            if (cur != 50 || busy)
                return;
            busy = true;
            // Queued, so it runs once the next chunk is out and its time-out armed. The
            // stall is the point: this thread must not run its event loop meanwhile.
            QTimer::singleShot(0, this, [busyNominal] { QThread::msleep(ulong(Timing::ms(busyNominal))); });
        });
        QByteArray got(image.size(), 0);
        QVERIFY(engine->read(ReadCode, image.size(), got.data(), true, Timing::CmdTimeout));
        QVERIFY(busy);
        QCOMPARE(got, image);
        QCOMPARE(sim->packetCount(ReadCode), 10);
        QCOMPARE(dead.count(), 0);
    }

    // Silence is measured on a monotonic clock: a heartbeat stamped by a wall clock
    // that was just set back an hour is a heartbeat all the same.
    void wallClockStepIsNoSilence()
    {
        QSignalSpy dead(engine.get(), &DataTransfer::deaded);
        engine->onHeartbeat(QDateTime::currentMSecsSinceEpoch() - 3600 * 1000);
        engine->checkThreadStatus();
        QCOMPARE(dead.count(), 0);
    }

    // Restart while the old worker is stuck in a write: the restart does not hang,
    // the new worker serves requests, the old one's handle is not closed under it,
    // and what was still queued for the old worker never reaches the device.
    void restartWithStalledWriter_data()
    {
        QTest::addColumn<bool>("replacePort");
        QTest::newRow("port closed and opened again") << true;
        QTest::newRow("same port kept") << false;
    }
    void restartWithStalledWriter()
    {
        QFETCH(bool, replacePort);
        sim->setBlock("image", pattern(40));
        sim->addFault({SimDevice::StallWrite, Cmd::CmdReadDevInfo});
        QVERIFY(engine->read(Cmd::CmdReadDevInfo, 28, nullptr, false, 0));
        QTRY_VERIFY(sim->isStalled());
        QVERIFY(engine->read(Cmd::CmdReadProductModel, 32, nullptr, false, 0)); // queued behind
        engine->clearRequests();
        engine->restartThread();
        if (replacePort) {
            port->close(); // as the device object does after a restart
            QCOMPARE(sim->closedDuringIo(), 0);
            port = sim->openPort();
            QVERIFY(port);
        }
        engine->setHidPort(port);
        QByteArray got(40, 0);
        QVERIFY(engine->read(ReadCode, 40, got.data(), true, Generous));
        QCOMPARE(got, pattern(40));

        sim->releaseStall();
        QTRY_VERIFY(!sim->isStalled());
        QEventWaiter{Timing::CmdTimeout}; // the old thread winds down
        QCOMPARE(sim->closedDuringIo(), 0);
        QCOMPARE(sim->packetCount(Cmd::CmdReadProductModel), 0);
    }

    void restartRestoresHeartbeat()
    {
        QSignalSpy dead(engine.get(), &DataTransfer::deaded);
        engine->restartThread();
        engine->setHidPort(port);
        QByteArray got(28, 0);
        QVERIFY(engine->read(Cmd::CmdReadDevInfo, 28, got.data()));
        QEventWaiter{Timing::WatchdogSilence * 2};
        QCOMPARE(dead.count(), 0);
    }

    void eventWaiter_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("eventsRun");
        QTest::newRow("negative returns at once") << -1 << false;
        QTest::newRow("zero runs one pass") << 0 << true;
    }
    void eventWaiter()
    {
        QFETCH(int, ms);
        QFETCH(bool, eventsRun);
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        QEventWaiter{ms};
        QCOMPARE(ran, eventsRun);
        QCoreApplication::processEvents();
    }
};

QTEST_GUILESS_MAIN(TestDataTransfer)
#include "tst_datatransfer.moc"
