#include "device/CmdCodes.h"
#include "device/CommandQueue.h"
#include "device/DSPDevice.h"
#include "device/FamilyParams.h"
#include "device/ProgramEnd.h"
#include "device/ReqInfo.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"

#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {

// One setter call of a test row.
struct Step
{
    enum Kind { Eq, Delay, Volume, Relay } kind;
    int ch;
    int band;     // Eq only
    double value; // Hz, ms, dB or relay mask
};

QString describe(const SimDevice::Packet& p)
{
    auto word = [&](int i) {
        quint32 w = 0;
        std::memcpy(&w, p.payload.constData() + 4 * i, 4);
        return w;
    };
    auto f32 = [&](int i) {
        const quint32 w = word(i);
        float f;
        std::memcpy(&f, &w, 4);
        return double(f);
    };
    switch (p.code) {
    case Cmd::CmdSetEqBand:
        // ch, band, reserved x2, enable, freq
        return QStringLiteral("eq %1/%2 %3").arg(word(0)).arg(word(1)).arg(f32(5));
    case Cmd::CmdSetChannel:
        // ch, gain, delay
        return QStringLiteral("chn %1 %2dB %3ms").arg(word(0)).arg(f32(1)).arg(f32(2));
    case Cmd::CmdSetInputRelay: return QStringLiteral("relay %1").arg(word(0));
    default: return QString();
    }
}

// The setter packets the device received, in order (reads and the drain's fence left out).
QStringList setterPackets(const SimDevice& sim)
{
    QStringList out;
    for (const SimDevice::Packet& p : sim.packets()) {
        if (p.valid && (p.code == Cmd::CmdSetEqBand || p.code == Cmd::CmdSetChannel || p.code == Cmd::CmdSetInputRelay))
            out << describe(p);
    }
    return out;
}

void apply(DSPDevice* dev, const Step& s)
{
    switch (s.kind) {
    case Step::Eq: dev->setEQParam(s.ch, s.band, int(s.value), 0.0, 2.0, 1, true); break;
    case Step::Delay: dev->setChnDelay(s.ch, s.value); break;
    case Step::Volume: dev->setChnVolume(s.ch, s.value, true); break;
    case Step::Relay: dev->setInputRelayMask(int(s.value)); break;
    }
}

// One record of a resend row: its name (also its payload), code, channel (-1: none),
// whether somebody waits for it, and how its writes end in turn (Completed once the
// list has run out).
struct Queued
{
    QByteArray name;
    CmdCode code;
    int channel;
    bool waited;
    QList<RequestOutcome> outcomes;
};

// A queue on a link of the test's own: each write ends as the row says, nothing waits.
class ScriptedLink
{
public:
    explicit ScriptedLink(bool takesAgain)
        : m_takesAgain(takesAgain)
    {
    }

    CommandQueue::Link link()
    {
        return {[] { return true; },
                [this](const CmdRecord& r) {
                    sent << QString::fromLatin1(r.data);
                    if (onWrite) {
                        const std::function<void()> act = onWrite; // it may replace itself
                        act();
                    }
                    QList<RequestOutcome>& left = outcomes[r.data];
                    return left.isEmpty() ? RequestOutcome::Completed : left.takeFirst();
                },
                [] {}, [this](const CmdRecord&) { return m_takesAgain; }};
    }

    // Queues the records, each with the ends of its writes; a record for no channel sets
    // the device as a whole.
    void queue(CommandQueue& queue, const QVector<Queued>& records)
    {
        for (const Queued& q : records) {
            outcomes.insert(q.name, q.outcomes);
            const CommandTarget target = q.channel >= 0 ? CommandTarget::ofChannel(q.channel) : CommandTarget::whole();
            queue.append(q.code, q.name.constData(), q.name.size(),
                         q.waited ? CommandQueue::Waited : CommandQueue::NotWaited, target);
        }
    }

    QStringList sent;
    QHash<QByteArray, QList<RequestOutcome>> outcomes;
    std::function<void()> onWrite;

private:
    bool m_takesAgain;
};

Step eq(int ch, int band, int hz) { return {Step::Eq, ch, band, double(hz)}; }
Step delay(int ch, double ms) { return {Step::Delay, ch, 0, ms}; }
Step volume(int ch, double dB) { return {Step::Volume, ch, 0, dB}; }
Step relay(int mask) { return {Step::Relay, 0, 0, double(mask)}; }

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)
Q_DECLARE_METATYPE(QVector<Queued>)

// A setter's record still queued gives way to a newer one for the same target, as the
// device sees it: the packets that reach the simulated device.
class TestCommandQueue : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;

    // A loaded 16-output device whose next EQ band packet is answered 40 ms late, so
    // that it stays on the link while a test queues more behind it.
    DSPDevice* loadedWithSlowEqAnswer()
    {
        rig = std::make_unique<DeviceRig>(0x0103);
        rig->createDevices();
        if (!rig->waitLoaded())
            return nullptr;
        DSPDevice* dev = rig->device();
        if (!DeviceRig::drain(dev))
            return nullptr;
        rig->sim.clearPackets();
        rig->sim.addFault({SimDevice::LateAnswer, Cmd::CmdSetEqBand, 0, 1, 40});
        return dev;
    }

private slots:
    void initTestCase() { DeviceRig::setUpProgram(); }

    void cleanup()
    {
        rig.reset();
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
        QVERIFY(!DSPDevice::isQueueBusy());
        QVERIFY(DeviceRig::waitFor([] { return ReqInfo::liveCount() == 0; }));
    }

    // `queued` are called back to back (nothing leaves before the event loop runs);
    // `onLink` run once the first queued record is on the link.
    void supersedes_data()
    {
        QTest::addColumn<QVector<Step>>("queued");
        QTest::addColumn<QVector<Step>>("onLink");
        QTest::addColumn<QStringList>("sent");

        QTest::newRow("same band three times: one packet, last value")
            << QVector<Step>{eq(3, 5, 100), eq(3, 5, 200), eq(3, 5, 300)} << QVector<Step>{}
            << QStringList{"eq 3/5 300"};
        QTest::newRow("other channels between do not stop it")
            << QVector<Step>{eq(3, 5, 100), eq(4, 5, 100), delay(7, 2), eq(3, 5, 200)} << QVector<Step>{}
            << QStringList{"eq 4/5 100", "chn 7 0dB 2ms", "eq 3/5 200"};
        QTest::newRow("another band is another target") << QVector<Step>{eq(3, 5, 100), eq(3, 6, 150)}
                                                        << QVector<Step>{} << QStringList{"eq 3/5 100", "eq 3/6 150"};
        QTest::newRow("same channel between: both kept in order")
            << QVector<Step>{eq(3, 5, 100), delay(3, 2), eq(3, 5, 200)} << QVector<Step>{}
            << QStringList{"eq 3/5 100", "chn 3 0dB 2ms", "eq 3/5 200"};
        QTest::newRow("another band of the channel between")
            << QVector<Step>{eq(3, 5, 100), eq(3, 6, 150), eq(3, 5, 200)} << QVector<Step>{}
            << QStringList{"eq 3/5 100", "eq 3/6 150", "eq 3/5 200"};
        QTest::newRow("command for no channel between")
            << QVector<Step>{eq(3, 5, 100), relay(5), eq(3, 5, 200)} << QVector<Step>{}
            << QStringList{"eq 3/5 100", "relay 5", "eq 3/5 200"};
        QTest::newRow("relay mask twice: the last one")
            << QVector<Step>{relay(1), relay(2)} << QVector<Step>{} << QStringList{"relay 2"};
        QTest::newRow("channel head: the last record carries both edits")
            << QVector<Step>{volume(2, -6), delay(2, 1.5)} << QVector<Step>{} << QStringList{"chn 2 -6dB 1.5ms"};
        QTest::newRow("record on the link is not recalled")
            << QVector<Step>{eq(3, 5, 100)} << QVector<Step>{eq(3, 5, 200), eq(3, 5, 300)}
            << QStringList{"eq 3/5 100", "eq 3/5 300"};
    }
    void supersedes()
    {
        QFETCH(QVector<Step>, queued);
        QFETCH(QVector<Step>, onLink);
        QFETCH(QStringList, sent);
        DSPDevice* dev = loadedWithSlowEqAnswer();
        QVERIFY(dev);

        // Nothing leaves before the event loop runs: `queued` lies in the queue whole.
        for (const Step& s : queued)
            apply(dev, s);
        bool done = onLink.isEmpty();
        if (!done) {
            rig->whenInFlight([&] {
                for (const Step& s : onLink)
                    apply(dev, s);
                done = true;
            });
        }
        QVERIFY(DeviceRig::waitFor([&] { return done; }));
        QVERIFY(DeviceRig::drain(dev));

        QCOMPARE(setterPackets(rig->sim), sent);
    }

    // A record someone waits for is never dropped: a newer record for the same band
    // queued behind it goes out after it.
    void waitedRecordIsKept()
    {
        DSPDevice* dev = loadedWithSlowEqAnswer();
        QVERIFY(dev);
        dev->setEQParam(3, 5, 100, 0.0, 2.0, 1, true); // on the link, answered late
        // Channel 3, band 5 at 150 Hz, built by hand: ch, band, 8 reserved bytes, then
        // enable 1.0, freq 150.0, gain 0.0, Q 2.0, type 0.0, 12 reserved bytes.
        const unsigned char payload[48] = {
            3,    0,    0,    0,    5,    0,    0,    0,    0, 0, 0, 0, 0,    0,    0,    0,
            0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x16, 0x43, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x40,
        };
        int result = -1;
        rig->whenInFlight([&] {
            QTimer::singleShot(0, dev, [&] { dev->setEQParam(3, 5, 200, 0.0, 2.0, 1, true); });
            unsigned char copy[48];
            std::memcpy(copy, payload, sizeof copy);
            result = dev->sendCmdSync(Cmd::CmdSetEqBand, copy, 48) ? 1 : 0;
        });
        QVERIFY(DeviceRig::waitFor([&] { return result >= 0; }));
        QCOMPARE(result, 1);
        QVERIFY(DeviceRig::drain(dev));
        QCOMPARE(setterPackets(rig->sim), QStringList({"eq 3/5 100", "eq 3/5 150", "eq 3/5 200"}));
    }

    // A record that nobody waits for and whose write failed goes out again, as often as
    // the rules allow and at its turn: before any later record that touches what it
    // sets, after later edits of other channels. Counts: a given-up record two more
    // times, a cut-off one once (Timing::ResendRules).
    void resendRules_data()
    {
        using O = RequestOutcome;
        const O up = O::GivenUp;
        const O cut = O::CutOff;
        const CmdCode chn = Cmd::CmdSetChannel;
        const CmdCode eq = Cmd::CmdSetEqBand;
        QTest::addColumn<QVector<Queued>>("queued");
        QTest::addColumn<QVector<Queued>>("duringFirst"); // queued while the first write waits
        QTest::addColumn<bool>("takesAgain");
        QTest::addColumn<QStringList>("sent");
        const QVector<Queued> none;

        QTest::newRow("given up for good: three rounds, then dropped")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up, up}}} << none << true << QStringList{"A", "A", "A"};
        QTest::newRow("given up twice, then it lands")
            << QVector<Queued>{{"A", chn, 0, false, {up, up}}} << none << true << QStringList{"A", "A", "A"};
        QTest::newRow("another channel's edit goes before its resends")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}, {"B", chn, 1, false, {}}} << none << true
            << QStringList{"A", "B", "A", "A"};
        QTest::newRow("an edit of the same channel waits for its resends")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}, {"C", eq, 0, false, {}}} << none << true
            << QStringList{"A", "A", "A", "C"};
        QTest::newRow("a command for no channel waits for its resends")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}, {"B", chn, 1, false, {}}, {"R", eq, -1, false, {}}}
            << none << true << QStringList{"A", "B", "A", "A", "R"};
        QTest::newRow("a waited record waits for its resends")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}, {"W", chn, 1, true, {}}} << none << true
            << QStringList{"A", "A", "A", "W"};
        QTest::newRow("a newer record for the same target replaces it")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QVector<Queued>{{"A2", chn, 0, false, {}}} << true
            << QStringList{"A", "A2"};
        QTest::newRow("cut off for good: once more, then dropped")
            << QVector<Queued>{{"A", chn, 0, false, {cut, cut, cut}}} << none << true << QStringList{"A", "A"};
        QTest::newRow("never sent: not again")
            << QVector<Queued>{{"A", chn, 0, false, {O::NotSent, O::NotSent}}} << none << true << QStringList{"A"};
        QTest::newRow("a waited record: not again")
            << QVector<Queued>{{"W", chn, 0, true, {up, up}}} << none << true << QStringList{"W"};
        QTest::newRow("a device that reads its writes back: not again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up}}, {"B", chn, 1, false, {}}} << none << false
            << QStringList{"A", "B"};
    }
    void resendRules()
    {
        QFETCH(QVector<Queued>, queued);
        QFETCH(QVector<Queued>, duringFirst);
        QFETCH(bool, takesAgain);
        QFETCH(QStringList, sent);
        ScriptedLink link(takesAgain);
        CommandQueue queue(link.link());
        auto append = [&](const QVector<Queued>& records) { link.queue(queue, records); };
        append(queued);
        link.onWrite = [&] {
            link.onWrite = nullptr;
            append(duringFirst);
        };
        queue.run();
        QCOMPARE(link.sent, sent);
        QCOMPARE(queue.size(), 0);
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
    }

    // Whether a record goes again is decided when its write's call returns, after the
    // nested loops it waited in: a runner nested there may have sent a newer record for
    // the same setting, or a flow may have put other values on the device (a recall),
    // and an older record sent after either would silently undo it.
    void resendStands_data()
    {
        using O = RequestOutcome;
        const O up = O::GivenUp;
        const O cut = O::CutOff;
        const CmdCode chn = Cmd::CmdSetChannel;
        const CmdCode eq = Cmd::CmdSetEqBand;
        QTest::addColumn<QVector<Queued>>("queued");
        QTest::addColumn<QByteArray>("during"); // the first write of this record
        QTest::addColumn<bool>("replaced");     // the device's live values replaced meanwhile
        QTest::addColumn<QVector<Queued>>("sentMeanwhile");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("log"); // why it is not sent again, when it is not
        const QVector<Queued> none;
        const QString newer =
            QStringLiteral("command 0x20000009 not sent again: a newer value for its setting was set since");
        const QString replaced = QStringLiteral("command 0x20000009 not sent again: a scene recall, a reset or an "
                                                "upgrade replaced the device's values since");
        const QString quiet;

        QTest::newRow("a newer record for its setting sent while it waited: not again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << false
            << QVector<Queued>{{"A2", chn, 0, false, {}}} << QStringList{"A", "A2"} << newer;
        QTest::newRow("cut off, and a newer record sent meanwhile: not again")
            << QVector<Queued>{{"A", chn, 0, false, {cut}}} << QByteArray("A") << false
            << QVector<Queued>{{"A2", chn, 0, false, {}}} << QStringList{"A", "A2"} << newer;
        QTest::newRow("another channel's record sent meanwhile: it goes again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << false
            << QVector<Queued>{{"B", chn, 1, false, {}}} << QStringList{"A", "B", "A", "A"} << quiet;
        QTest::newRow("another setting of its channel sent meanwhile: it goes again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << false
            << QVector<Queued>{{"C", eq, 0, false, {}}} << QStringList{"A", "C", "A", "A"} << quiet;
        QTest::newRow("live values replaced while it waited: not again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << true << none
            << QStringList{"A"} << replaced;
        QTest::newRow("live values replaced while it was cut off: not again")
            << QVector<Queued>{{"A", chn, 0, false, {cut}}} << QByteArray("A") << true << none << QStringList{"A"}
            << replaced;
        QTest::newRow("live values replaced: a resend waiting in the queue leaves it")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}, {"B", chn, 1, false, {}}} << QByteArray("B") << true
            << none << QStringList{"A", "B"} << quiet;
        QTest::newRow("set after the live values were replaced: it goes again")
            << QVector<Queued>{{"A", chn, 0, false, {up}}} << QByteArray("A") << true
            << QVector<Queued>{{"D", chn, 1, false, {up, up}}} << QStringList{"A", "D", "D", "D"} << replaced;
        // A recall or a reset replaces the live values as it goes out, answered or not.
        const CmdCode recall = Cmd::CmdLoadScene;
        const CmdCode reset = Cmd::CmdFactoryReset;
        QTest::newRow("a recall sent while it waited, its answer lost: not again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << false
            << QVector<Queued>{{"R", recall, -1, true, {up}}} << QStringList{"A", "R"} << replaced;
        QTest::newRow("a factory reset sent while it waited: not again")
            << QVector<Queued>{{"A", chn, 0, false, {up, up, up}}} << QByteArray("A") << false
            << QVector<Queued>{{"F", reset, -1, true, {}}} << QStringList{"A", "F"} << replaced;
        QTest::newRow("queued behind a recall before it went out: it goes again")
            << QVector<Queued>{{"R", recall, -1, true, {}}, {"D", chn, 1, false, {up}}} << QByteArray("R") << false
            << none << QStringList{"R", "D", "D"} << quiet;
        QTest::newRow("set while a recall was on the link: it goes again")
            << QVector<Queued>{{"R", recall, -1, true, {up}}} << QByteArray("R") << false
            << QVector<Queued>{{"D", chn, 1, false, {up}}} << QStringList{"R", "D", "D"} << quiet;
    }
    void resendStands()
    {
        QFETCH(QVector<Queued>, queued);
        QFETCH(QByteArray, during);
        QFETCH(bool, replaced);
        QFETCH(QVector<Queued>, sentMeanwhile);
        QFETCH(QStringList, sent);
        QFETCH(QString, log);
        if (!log.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, qPrintable(log));
        ScriptedLink link(true);
        CommandQueue queue(link.link());
        auto append = [&](const QVector<Queued>& records) { link.queue(queue, records); };
        const auto duringRecord =
            std::find_if(queued.cbegin(), queued.cend(), [&](const Queued& q) { return q.name == during; });
        QVERIFY(duringRecord != queued.cend());
        append(queued);
        link.onWrite = [&] {
            if (link.sent.last() != QString::fromLatin1(during))
                return;
            link.onWrite = nullptr;
            if (replaced)
                queue.liveValuesReplaced();
            if (sentMeanwhile.isEmpty())
                return;
            // The engine ends the wait of the record on the link, and a runner started
            // inside that wait sends what was set meanwhile.
            queue.writeEnded(duringRecord->code, false);
            append(sentMeanwhile);
            queue.run();
        };
        queue.run();
        QCOMPARE(link.sent, sent);
        QCOMPARE(queue.size(), 0);
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
    }

    // Once the program's end has begun nothing more is written: not the record that
    // was on the link when it began (its wait ended at once, as every loop does while
    // the application exits), not those behind it, nor any queued later.
    void nothingGoesOutOnceTheProgramEnds()
    {
        ScriptedLink link(true);
        CommandQueue queue(link.link());
        link.onWrite = [] { ProgramEnd::begin(); };
        link.outcomes.insert("A", {RequestOutcome::CutOff});
        const auto a = queue.append(Cmd::CmdSetChannel, "A", 1, CommandQueue::NotWaited, CommandTarget::ofChannel(0));
        const auto b = queue.append(Cmd::CmdSetChannel, "B", 1, CommandQueue::NotWaited, CommandTarget::ofChannel(1));
        queue.run();
        const auto c = queue.append(Cmd::CmdSetChannel, "C", 1, CommandQueue::NotWaited, CommandTarget::ofChannel(2));
        queue.run();
        const bool waited = CommandQueue::wait(queue.append(Cmd::CmdSetChannel, "D", 1, CommandQueue::Waited));
        ProgramEnd::resetForTest();

        QCOMPARE(link.sent, QStringList{"A"});
        QVERIFY(!waited);
        for (const auto& r : {a, b, c}) {
            QVERIFY(r->done);
            QVERIFY(!r->result);
        }
        QCOMPARE(queue.size(), 0);
        QCOMPARE(DSPDevice::pendingRecordCount(), 0);
    }

    // What identifies a target, as the setters name it with their commands.
    void targets_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<bool>("replaceable");
        QTest::addColumn<int>("channel");
        QTest::newRow("eq band") << "eq band 4 of output 7" << true << 7;
        QTest::newRow("channel head") << "delay of output 2" << true << 2;
        QTest::newRow("input volume") << "input 3 of output 11" << true << 11;
        QTest::newRow("main volume") << "main volume" << true << -1;
        QTest::newRow("microphone band") << "microphone band 5" << true << -1;
        QTest::newRow("default scene is never replaced") << "default scene" << false << -1;
    }
    void targets()
    {
        QFETCH(QString, setter);
        QFETCH(bool, replaceable);
        QFETCH(int, channel);
        FamilyParams params(FamilyLayout::i16o16());
        SubMixBlock subMix;
        ParamCommand command;
        if (setter.startsWith("eq"))
            command = params.setEQParam(7, 4, 500, 3.0, 2.0, 1, true);
        else if (setter.startsWith("delay"))
            command = params.setChnDelay(2, 1.5);
        else if (setter.startsWith("input"))
            command = params.setInputVolume(11, 3, -6.0);
        else if (setter.startsWith("main"))
            command = params.setMainVolume(-3.0, -4.0, true, true);
        else if (setter.startsWith("microphone"))
            command = *subMix.setMicEQFreq(5, 80.0f);
        else
            command = params.setDefaultScene(3);
        QVERIFY(command);
        QCOMPARE(command.target.replaceable, replaceable);
        QCOMPARE(command.target.channel, channel);
    }

    // Input volumes of one output differ by input and source: the same input of
    // another source is another target, another volume of the same input is not.
    void inputVolumeTargets()
    {
        FamilyParams params(FamilyLayout::i16o16());
        params.setInputSource(2);
        const ParamCommand a = params.setInputVolume(3, 1, 0.0);
        const ParamCommand c = params.setInputVolume(3, 1, -1.0);
        params.setInputSource(3);
        const ParamCommand b = params.setInputVolume(3, 3, 0.0);
        QVERIFY(a && b && c);
        QVERIFY(!(a.target == b.target));
        QVERIFY(a.target == c.target);
    }
};

QTEST_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
