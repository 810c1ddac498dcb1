/*
 * Edits parameters through a DataManager and checks the values that reach the device object, the
 * linked channels they spread to and the signals sent. One DeviceRig lasts for the whole run,
 * while init() puts the first image back and builds a fresh facade for each test or table row. A
 * typical test writes starting values straight to the device, picks the linked channels, attaches
 * a spy or recorder, and only then makes the edit under test. That order matters: signals from the
 * setup would otherwise enter the counts.
 */
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "support/device/DeviceRig.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every signal of the facade, by name, in emission order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects to the signals through the meta-object, so a signal added to the facade is recorded
    // without a change here. The exact name lists in the tests then also fail on an unexpected
    // extra signal.
    explicit SignalRecorder(DataManager* facade)
    {
        const QMetaObject* mo = facade->metaObject();
        // The slot is looked up by its signature as text; renaming record() or giving it a
        // parameter would make the index -1 and break the connections.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        // Starting at methodOffset() leaves out the signals inherited from QObject, such as
        // destroyed().
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
            if (mo->method(i).methodType() == QMetaMethod::Signal)
                connect(facade, mo->method(i), this, slot);
    }
    // Grows until a test clears it, so a test that checks several actions in turn must clear it
    // between them.
    QStringList names;

public slots:
    // sender() and senderSignalIndex() are valid only inside a slot called directly by a signal;
    // called as a plain function, this would dereference null. It takes no arguments, which lets
    // signals of differing signatures connect to it.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// The order of the ids is kept, since the order of the EQ set is itself tested. An id outside
// 0..15 would put a null handle in the list.
QList<OutputChannel*> handles(DataManager* facade, const QList<int>& ids)
{
    QList<OutputChannel*> out;
    for (int id : ids)
        out << facade->channel(id);
    return out;
}

// A null handle becomes -1, so a wrong set shows up as a failed comparison instead of a crash.
QList<int> ids(const QList<OutputChannel*>& chs)
{
    QList<int> out;
    for (OutputChannel* c : chs)
        out << (c ? c->id : -1);
    return out;
}

constexpr double Tolerance = 1e-4;

} // namespace

// The parameter facade on the device objects' local images (no device attached, so
// every edit stays local and is read back through the device object).
class TestDataManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceRig> rig;
    // Taken once in initTestCase() and written back by init(), so it must not be changed by a
    // test.
    QByteArray defaults; // the current device's image before any test
    DataManager* facade = nullptr;
    // Borrowed from the rig, so it must not be used after cleanupTestCase() has reset the rig.
    DSPDevice* dev = nullptr;

    // Band `band` of channels 0..3 at the given gains, frequency 100 Hz x (ch + 1), Q 2.
    void setBands(int band, const QList<double>& gains, int enable = 1)
    {
        // Goes to the device directly, since an edit through the facade would spread to the linked
        // channels. The length of `gains` sets how many channels are written; those beyond it keep
        // the values of the image.
        for (int ch = 0; ch < gains.size(); ++ch)
            dev->setEQParam(ch, band, 100 * (ch + 1), gains[ch], 2.0, enable, true);
    }

    // `current` should be a member of `set`; the facade then moves it to the end of the EQ set.
    void link(const QList<int>& set, int current)
    {
        // Selecting comes first: choosing a channel outside the EQ set shrinks the set to that
        // channel, which would undo a set chosen before it.
        facade->selectChannel(current);
        facade->setEQChannels(handles(facade, set));
    }

private slots:
    void initTestCase()
    {
        DeviceRig::setUpProgram();
        rig = std::make_unique<DeviceRig>(0x0103);
        // Must come before createDevices(), or the devices could find the simulated port and the
        // edits would no longer stay local.
        rig->sim.remove(); // both device objects stay without a port
        rig->createDevices();
        dev = DSPDevice::currentDevice();
        QVERIFY(dev);
        QVERIFY(!dev->isConnected());
        defaults = dev->imageBytes();
    }

    // Runs before each table row as well as each plain test, so rows don't inherit edits from one
    // another.
    void init()
    {
        // Target -1 is the live image and works without a device. It is written while no facade
        // exists, so no facade sees the restore.
        QVERIFY(dev->writeImage(defaults.constData(), defaults.size(), -1));
        facade = new DataManager;
    }

    // The facade goes before the next init() builds another, so that two never exist at once and
    // instance() stays unambiguous. Its channel handles are its children and are deleted with it.
    void cleanup()
    {
        delete facade;
        facade = nullptr;
    }

    void cleanupTestCase() { rig.reset(); }

    void initialState()
    {
        // The constructor registers the object as the instance; init() does nothing more than
        // create it.
        QCOMPARE(DataManager::instance(), facade);
        QCOMPARE(int(facade->channels().size()), 16);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(facade->channel(i)->id, i);
            QCOMPARE(facade->channel(i)->parent(), facade);
        }
        // An id just past either end gives null; it is neither clamped to a channel nor wrapped
        // around.
        QCOMPARE(facade->channel(16), nullptr);
        QCOMPARE(facade->channel(-1), nullptr);
        QCOMPARE(facade->currentChannel(), facade->channel(0));
        // The EQ set starts with the current channel alone, so an edit before any linking touches
        // only channel 0.
        QCOMPARE(ids(facade->eqChannels()), QList<int>{0});
        QCOMPARE(facade->eqType(), 0);
        QCOMPARE(facade->gainMin, -12.0);
        QCOMPARE(facade->gainMax, 12.0);
        QCOMPARE(facade->freqMin, 20.0);
        QCOMPARE(facade->freqMax, 20000.0);
        QCOMPARE(facade->qMin, 0.7);
        QCOMPARE(facade->qMax, 9.0);
    }

    // dB = (p - 86.95652) / 100 x 46 with p held within 0..100.
    void percentToDb_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("dB");
        QTest::newRow("150 is held at 100") << 150.0 << 6.0;
        QTest::newRow("100") << 100.0 << 6.0;
        QTest::newRow("50") << 50.0 << -17.0;
        QTest::newRow("0") << 0.0 << -40.0;
        QTest::newRow("-5 is held at 0") << -5.0 << -40.0;
        // 86.95652 is 40 / 46 x 100 cut to five decimals: the place of 0 dB on a scale from -40 to
        // +6 dB.
        QTest::newRow("86.95652 is 0 dB") << 86.95652 << 0.0;
    }
    void percentToDb()
    {
        QFETCH(double, percent);
        QFETCH(double, dB);
        QVERIFY2(qAbs(DataManager::percentToDb(percent) - dB) < Tolerance,
                 qPrintable(QString::number(DataManager::percentToDb(percent))));
    }

    // percent = round((dB + 40) / 46 x 100).
    void dbToPercent_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("percent");
        QTest::newRow("-40") << -40.0 << 0.0;
        // 40 / 46 x 100 is 86.96, which rounds to 87.
        QTest::newRow("0 dB reads 87") << 0.0 << 87.0;
        QTest::newRow("+6") << 6.0 << 100.0;
        QTest::newRow("-17") << -17.0 << 50.0;
        QTest::newRow("-39.6 rounds up") << -39.6 << 1.0;   // 0.87
        QTest::newRow("-39.9 rounds down") << -39.9 << 0.0; // 0.22
    }
    void dbToPercent()
    {
        QFETCH(double, dB);
        QFETCH(double, percent);
        // An exact comparison is possible because the result is rounded to a whole number.
        QCOMPARE(DataManager::dbToPercent(dB), percent);
    }

    // Holds for whole percents only because the way back rounds: 50 becomes -16.9999992 dB, then
    // 50.0000017, then 50. The other direction loses detail: 0 dB reads 87, and 87 converts back
    // to about 0.02 dB.
    void percentRoundTrip()
    {
        for (int p = 0; p <= 100; ++p)
            QCOMPARE(DataManager::dbToPercent(DataManager::percentToDb(p)), double(p));
    }

    // Each master volume command carries both volumes and both flags: setting one keeps
    // the other as the device holds it.
    void masterVolumesKeepEachOther()
    {
        // The two volumes and the two flags are given different values, so a command that swapped
        // or overwrote the other half would show. 50 percent is -17 dB; 150 is held at 100, which
        // is 6 dB.
        facade->setSourceVolumePercent(50, true);
        facade->setMainVolumePercent(150, false);
        QVERIFY(qAbs(dev->mainVolume() - 6.0) < Tolerance);
        QVERIFY(qAbs(dev->sourceVolume() + 17.0) < Tolerance);
        QVERIFY(!facade->isMainOn());
        QVERIFY(facade->isSourceOn());
        QCOMPARE(facade->mainVolumePercent(), 100.0);
        QCOMPARE(facade->sourceVolumePercent(), 50.0);

        // -5 is held at 0 percent, or -40 dB. Main must still read 6 dB and off, as the call
        // before left it.
        facade->setSourceVolumePercent(-5, false);
        QVERIFY(qAbs(dev->sourceVolume() + 40.0) < Tolerance);
        QVERIFY(qAbs(dev->mainVolume() - 6.0) < Tolerance);
        QVERIFY(!facade->isMainOn());
        QVERIFY(!facade->isSourceOn());
    }

    // A gain edit moves every linked channel by the current channel's change, each
    // clamped on its own, and gives them the current channel's frequency.
    void linkedGain_data()
    {
        QTest::addColumn<QList<int>>("set");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("band");
        QTest::addColumn<QList<double>>("before"); // channels 0..3
        QTest::addColumn<double>("gain");
        QTest::addColumn<QList<double>>("after");
        // Channel 0 goes from 0 to 3, a change of +3, so linked channel 1 goes from 2 to 5;
        // channels 2 and 3 are outside the set and stay.
        QTest::newRow("pair") << QList<int>{1, 0} << 0 << 5 << QList<double>{0, 2, 1, 1} << 3.0
                              << QList<double>{3, 5, 1, 1};
        QTest::newRow("pair, top clamp") << QList<int>{1, 0} << 0 << 5 << QList<double>{0, 2, 1, 1} << 12.0
                                         << QList<double>{12, 12, 1, 1};
        // The change is -11: channel 1 would land at -2 - 11 = -13 and is held at -12, while
        // channel 0 keeps its full move.
        QTest::newRow("pair, bottom clamp")
            << QList<int>{1, 0} << 0 << 5 << QList<double>{0, -2, 1, 1} << -11.0 << QList<double>{-11, -12, 1, 1};
        // Channel 2 is current and moves from -1 to 1, so +2 is what channels 0 and 3 receive.
        // Taking the change from the first member would give other numbers.
        QTest::newRow("current not first")
            << QList<int>{0, 2, 3} << 2 << 7 << QList<double>{1, 0, -1, 4} << 1.0 << QList<double>{3, 0, 1, 6};
        QTest::newRow("alone") << QList<int>{3} << 3 << 30 << QList<double>{1, 1, 1, 0} << -20.0
                               << QList<double>{1, 1, 1, -12};
        // Band 31 belongs to the crossover, where gain runs from -48 to 0 dB instead of -12 to 12.
        QTest::newRow("crossover bottom clamp")
            << QList<int>{0} << 0 << 31 << QList<double>{-3, -3, -3, -3} << -50.0 << QList<double>{-48, -3, -3, -3};
        // From -6 to 2 is a change of +8; channel 0 would reach 5, and both are held at 0.
        QTest::newRow("crossover top clamp")
            << QList<int>{0, 1} << 1 << 32 << QList<double>{-3, -6, -3, -3} << 2.0 << QList<double>{0, 0, -3, -3};
    }
    void linkedGain()
    {
        QFETCH(QList<int>, set);
        QFETCH(int, current);
        QFETCH(int, band);
        QFETCH(QList<double>, before);
        QFETCH(double, gain);
        QFETCH(QList<double>, after);
        setBands(band, before);
        link(set, current);
        // Checks the setup: the current channel, whose change sets the move for the others, stands
        // last in the set.
        QCOMPARE(facade->eqChannels().last()->id, current);
        QSignalSpy changed(facade, &DataManager::eqParamChanged);

        facade->setEQGain(band, gain);

        // One signal covers the whole edit, however many channels are linked.
        QCOMPARE(changed.count(), 1);
        for (int ch = 0; ch < 4; ++ch) {
            QVERIFY2(qAbs(facade->channel(ch)->eqGain(band) - after[ch]) < Tolerance, qPrintable(QString::number(ch)));
            // Members take the current channel's frequency and the rest keep their own. With set
            // {0, 2, 3} and channel 2 current, the members read 300 Hz and channel 1 still reads
            // 200.
            const int freq = set.contains(ch) ? 100 * (current + 1) : 100 * (ch + 1);
            QCOMPARE(facade->channel(ch)->eqFreq(band), freq);
            QVERIFY(qAbs(facade->channel(ch)->eqQ(band) - 2.0) < Tolerance);
        }
    }

    // Q moves by the current channel's change, held within 0.7..9.
    void linkedQ_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("q0");
        QTest::addColumn<double>("q1");
        // Channel 0 (current) at Q 2, channel 1 at Q 5.
        QTest::newRow("up 1") << 3.0 << 3.0 << 6.0;
        // The change is 7 - 2 = 5, which would take channel 1 to 10; it is held at 9.
        QTest::newRow("top clamp") << 7.0 << 7.0 << 9.0;
        // The change is taken from the value asked for, before clamping: 0.5 - 2 = -1.5, so
        // channel 1 goes to 3.5. Using the clamped 0.7 would give 3.7.
        QTest::newRow("bottom clamp") << 0.5 << 0.7 << 3.5;
    }
    void linkedQ()
    {
        QFETCH(double, q);
        QFETCH(double, q0);
        QFETCH(double, q1);
        dev->setEQParam(0, 4, 400, 0.0, 2.0, 1, true);
        dev->setEQParam(1, 4, 900, 0.0, 5.0, 1, true);
        link({1, 0}, 0);
        facade->setEQQ(4, q);
        QVERIFY(qAbs(facade->eqQ(0, 4) - q0) < Tolerance);
        QVERIFY(qAbs(facade->eqQ(1, 4) - q1) < Tolerance);
        // A Q edit hands out the current channel's frequency too: channel 1 started at 900 Hz.
        QCOMPARE(facade->eqFreq(1, 4), 400);
    }

    // Frequencies are held within 20..20000 Hz; the graphic EQ keeps its bands fixed
    // but still moves the crossover.
    void linkedFreq_data()
    {
        QTest::addColumn<int>("eqType");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("expected"); // -1: unchanged
        QTest::newRow("1000 Hz") << 0 << 5 << 1000 << 1000;
        QTest::newRow("10 Hz held at 20") << 0 << 5 << 10 << 20;
        QTest::newRow("30000 Hz held at 20000") << 0 << 5 << 30000 << 20000;
        // Type 1 is the graphic EQ. Bands up to 30 are its fixed bands and 31 is the first
        // crossover band, so the next rows test both sides of that border.
        QTest::newRow("graphic, EQ band untouched") << 1 << 5 << 1000 << -1;
        QTest::newRow("graphic, last EQ band untouched") << 1 << 30 << 1000 << -1;
        QTest::newRow("graphic, crossover moves") << 1 << 31 << 10 << 20;
    }
    void linkedFreq()
    {
        QFETCH(int, eqType);
        QFETCH(int, band);
        QFETCH(int, freq);
        QFETCH(int, expected);
        setBands(band, {0, 0, 0});
        facade->setEQType(eqType);
        link({0, 2}, 2);
        QSignalSpy changed(facade, &DataManager::eqParamChanged);
        facade->setEQFreq(band, freq, false);
        // An edit that is refused sends no signal.
        QCOMPARE(changed.count(), expected < 0 ? 0 : 1);
        // In the unchanged case the values are those from setBands(): 100 Hz for channel 0 and 300
        // Hz for channel 2.
        QCOMPARE(facade->eqFreq(0, band), expected < 0 ? 100 : expected);
        QCOMPARE(facade->eqFreq(2, band), expected < 0 ? 300 : expected);
        QCOMPARE(facade->eqFreq(1, band), 200);
    }

    // A drag on the response view: gains move by the dragged channel's change, held
    // within the EQ gain limits for every band.
    void drag_data()
    {
        QTest::addColumn<int>("eqType");
        QTest::addColumn<int>("chn");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QList<double>>("gains"); // channels 0 and 1 after
        QTest::addColumn<QList<int>>("freqs");    // channels 0 and 1 after
        // Both channels start at Q 2; channel 0 at 0 dB and 100 Hz, channel 1 at 4 dB and 200 Hz.
        QTest::newRow("parametric") << 0 << 0 << 5 << 3.0 << QList<double>{3, 7} << QList<int>{1500, 1500};
        // Channel 1 is dragged from 4 to 11, a change of +7, so channel 0 goes from 0 to 7.
        QTest::newRow("top clamp") << 0 << 1 << 5 << 11.0 << QList<double>{7, 11} << QList<int>{1500, 1500};
        // setEQGain() would let this band go down to -48; a drag stops at -12. Channel 1 would
        // reach 4 - 50 = -46 and is held there as well.
        QTest::newRow("crossover held at -12")
            << 0 << 0 << 31 << -50.0 << QList<double>{-12, -12} << QList<int>{1500, 1500};
        // The gains still move together by +1, but the 1500 Hz of the drag is ignored.
        QTest::newRow("graphic keeps frequencies") << 1 << 0 << 5 << 1.0 << QList<double>{1, 5} << QList<int>{100, 200};
        // Dragging a channel outside the set changes nothing, not even that channel, and sends no
        // signal.
        QTest::newRow("not in the set") << 0 << 2 << 5 << 3.0 << QList<double>{0, 4} << QList<int>{100, 200};
    }
    void drag()
    {
        QFETCH(int, eqType);
        QFETCH(int, chn);
        QFETCH(int, band);
        QFETCH(double, gain);
        QFETCH(QList<double>, gains);
        QFETCH(QList<int>, freqs);
        setBands(band, {0, 4, 0});
        facade->setEQType(eqType);
        link({0, 1}, 1);
        QSignalSpy changed(facade, &DataManager::eqParamChanged);
        // The change is measured on the channel passed in, which need not be the current one:
        // channel 1 is current here, while some rows drag channel 0.
        facade->setEQParam(chn, band, 1500, gain, 2.5, 1, true);
        QCOMPARE(changed.count(), chn == 2 ? 0 : 1);
        for (int ch = 0; ch < 2; ++ch) {
            QVERIFY(qAbs(facade->eqGain(ch, band) - gains[ch]) < Tolerance);
            QCOMPARE(facade->eqFreq(ch, band), freqs[ch]);
        }
        QCOMPARE(facade->eqGain(2, band), 0.0);
    }

    void enableAndTypeReachEveryMember()
    {
        link({0, 3}, 3);
        QSignalSpy changed(facade, &DataManager::eqParamChanged);
        // Enable and type are copied to the members as they are, with no change worked out against
        // the current channel. The enable field is a number, not a flag, so 4.0 must come back as
        // 4.0.
        facade->setEQEnabled(31, 4.0);
        facade->setEQBandType(6, 9);
        QCOMPARE(changed.count(), 2);
        for (int ch : {0, 3}) {
            QCOMPARE(facade->eqEnable(ch, 31), 4.0);
            QCOMPARE(facade->eqBandType(ch, 6), 9);
        }
        QVERIFY(facade->eqEnable(1, 31) != 4.0);

        // With an empty set the edits and the reset do nothing and stay silent; they don't fall
        // back to the current channel.
        facade->setEQChannels({});
        facade->setEQEnabled(31, 2.0);
        facade->setEQGain(5, 3.0);
        facade->resetEQ();
        QCOMPARE(changed.count(), 2);
    }

    void selection()
    {
        SignalRecorder rec(facade);
        // An id out of range is ignored and leaves the selection as it was.
        facade->selectChannel(16);
        facade->selectChannel(0); // already current
        QVERIFY(rec.names.isEmpty());

        facade->setEQChannels(handles(facade, {0, 2}));
        // Channel 0 is current, so {0, 2} is reordered to {2, 0}.
        QCOMPARE(ids(facade->eqChannels()), (QList<int>{2, 0}));

        facade->selectChannel(5); // not in the set: the set becomes {5}
        QCOMPARE(facade->currentChannel()->id, 5);
        QCOMPARE(ids(facade->eqChannels()), QList<int>{5});
        // The current channel is not in this set: it isn't added, the order stays as given, and
        // the selection remains on 5.
        facade->setEQChannels(handles(facade, {0, 2}));
        QCOMPARE(ids(facade->eqChannels()), (QList<int>{0, 2}));
        QCOMPARE(facade->currentChannel()->id, 5);

        rec.names.clear();
        QSignalSpy selected(facade, &DataManager::selectedChannelChanged);
        facade->selectChannel(0); // a member moves to the end
        QCOMPARE(ids(facade->eqChannels()), (QList<int>{2, 0}));
        // The selection is announced before the set, although both have already changed in the
        // same call.
        QCOMPARE(rec.names, (QStringList{"selectedChannelChanged", "eqChannelChanged"}));
        QCOMPARE(selected.first().first().value<OutputChannel*>(), facade->channel(0));
    }

    void delays()
    {
        dev->setChnDelay(3, 2.0);
        QSignalSpy changed(facade, &DataManager::chnDelayChanged);
        QSignalSpy delta(facade, &DataManager::chnDelayDeltaChanged);
        // The last argument asks for the delta: 5.0 - 2.0 = 3.0 ms is announced along with the new
        // delay.
        facade->setChnDelay(3, 5.0, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 3);
        QCOMPARE(delta.count(), 1);
        QCOMPARE(delta.first().at(0).toInt(), 3);
        QCOMPARE(delta.first().at(1).toDouble(), 3.0);
        facade->setChnDelay(3, 4.0, false);
        QCOMPARE(delta.count(), 1);

        // Shifts are held within 0..15 ms and never announce a delta.
        dev->setChnDelay(1, 14.8);
        dev->setChnDelay(2, 0.2);
        changed.clear();
        // 14.8 + 0.5 is held at 15, while 0.2 + 0.5 gives 0.7: each channel is clamped on its own,
        // so the distance between them can shrink.
        facade->shiftChnDelay({1, 2}, 0.5f);
        QCOMPARE(facade->channel(1)->delay(), 15.0);
        QVERIFY(qAbs(facade->channel(2)->delay() - 0.7) < Tolerance);
        facade->shiftChnDelay({2}, -1.0f);
        QCOMPARE(facade->channel(2)->delay(), 0.0);
        facade->shiftChnDelay({1, 2}, 20.0f);
        QCOMPARE(facade->channel(1)->delay(), 15.0);
        QCOMPARE(facade->channel(2)->delay(), 15.0);
        // One signal per channel and shift: 2 + 1 + 2 = 5. Channel 1 counts in the last shift
        // although it was already at 15. The signal at index 2 comes from the shift of channel 2
        // alone.
        QCOMPARE(changed.count(), 5);
        QCOMPARE(changed.at(2).first().toInt(), 2);
        QCOMPARE(delta.count(), 1);
    }

    void volumeAnnouncesOnlyAnOnFlagChange()
    {
        // Sets a known starting state before the spy exists, so the first counted call differs in
        // volume only.
        facade->setChnVolume(4, -3.0, true);
        QSignalSpy enabled(facade, &DataManager::outputEnableChanged);
        facade->setChnVolume(4, -6.0, true);
        QCOMPARE(enabled.count(), 0);
        facade->setChnVolume(4, -6.0, false);
        QCOMPARE(enabled.count(), 1);
        QVERIFY(!facade->channel(4)->isOn());
        // Switching the output off keeps its volume.
        QCOMPARE(facade->channel(4)->volume(), -6.0);
    }

    // SUB1 (17) spans 20..200 Hz as a low-pass: high-pass off at 20 Hz, low-pass at
    // 200 Hz with slope 4, both -3 dB, Q 1/sqrt 2.
    void speakerTypeWritesItsCrossover()
    {
        SignalRecorder rec(facade);
        facade->setChnType(2, 17, 0);
        QCOMPARE(facade->channel(2)->speakerType(), 17);
        // Two crossover bands are written, yet eqParamChanged is sent once, after the type.
        QCOMPARE(rec.names, (QStringList{"speakerTypeChanged", "eqParamChanged"}));
        OutputChannel* ch = facade->channel(2);
        QCOMPARE(ch->eqFreq(31), 20);
        QCOMPARE(ch->eqEnable(31), 0.0);
        QCOMPARE(ch->eqFreq(32), 200);
        QCOMPARE(ch->eqEnable(32), 4.0);
        for (int band : {31, 32}) {
            QCOMPARE(ch->eqGain(band), -3.0);
            // Compared as float because the stored value is single precision; as a double it would
            // not equal the literal.
            QCOMPARE(float(ch->eqQ(band)), 0.70710677f);
        }

        rec.names.clear();
        // Both setters ignore a channel out of range and send nothing.
        facade->setChnType(16, 17, 0);
        facade->setChnTypeOnly(-1, 3);
        QVERIFY(rec.names.isEmpty());
        facade->setChnTypeOnly(2, 3);
        QCOMPARE(rec.names, QStringList{"speakerTypeChanged"});
        // Setting the type alone leaves the crossover as setChnType() wrote it.
        QCOMPARE(ch->eqFreq(32), 200);
    }

    void resetEQ_data()
    {
        QTest::addColumn<int>("eqType");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("freqAfter");
        QTest::addColumn<double>("gainAfter");
        QTest::addColumn<double>("qAfter");
        // A gain of 0.005 counts as close enough to 0, so the band isn't rewritten and keeps that
        // small gain.
        QTest::newRow("near its reset values: left") << 0 << 0 << 20 << 0.005 << 3.0 << 1 << 20 << 0.005 << 3.0;
        // Frequency and gain already match; the Q alone is enough to have the band rewritten, with
        // 3.0.
        QTest::newRow("factory Q 5.8: rewritten") << 0 << 1 << 25 << 0.0 << 5.8 << 1 << 25 << 0.0 << 3.0;
        // Starts disabled and ends enabled at 1000 Hz, 0 dB and Q 3.
        QTest::newRow("moved band back to ISO") << 0 << 17 << 1200 << 4.0 << 2.0 << 0 << 1000 << 0.0 << 3.0;
        // Only the gain and the enable are reset here.
        QTest::newRow("graphic keeps frequency and Q") << 1 << 17 << 1200 << 4.0 << 2.0 << 0 << 1200 << 0.0 << 2.0;
    }
    void resetEQ()
    {
        QFETCH(int, eqType);
        QFETCH(int, band);
        QFETCH(int, freq);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, enable);
        QFETCH(int, freqAfter);
        QFETCH(double, gainAfter);
        QFETCH(double, qAfter);
        facade->setEQType(eqType);
        link({1, 0}, 0);
        for (int ch : {0, 1})
            dev->setEQParam(ch, band, freq, gain, q, enable, true);
        // Gives a crossover band values of its own, to show below that the reset leaves it alone.
        dev->setEQParam(0, 31, 80, -3.0, 0.70710677, 2, true);
        QSignalSpy changed(facade, &DataManager::eqParamChanged);

        facade->resetEQ();

        // Both members are reset under one signal, including in the row where the tested band is
        // left as it was.
        QCOMPARE(changed.count(), 1);
        for (int ch : {0, 1}) {
            QCOMPARE(facade->eqFreq(ch, band), freqAfter);
            QVERIFY(qAbs(facade->eqGain(ch, band) - gainAfter) < 1e-6);
            QVERIFY(qAbs(facade->eqQ(ch, band) - qAfter) < Tolerance);
            QCOMPARE(facade->eqEnable(ch, band), 1.0);
        }
        QCOMPARE(facade->eqFreq(0, 31), 80);
        QCOMPARE(facade->eqEnable(0, 31), 2.0);
    }

    // Any device's whole-image replacement refreshes the pages in this order, also
    // from the device that is not current.
    void loadSignalsInOrder_data()
    {
        QTest::addColumn<int>("device");
        QTest::newRow("current device") << 1;
        QTest::newRow("other device") << 0;
    }
    void loadSignalsInOrder()
    {
        QFETCH(int, device);
        SignalRecorder rec(facade);
        // The facade has to listen to both devices, not just the current one, for the second row
        // to pass.
        QVERIFY(DSPDevice::deviceAt(device)->writeImageToScene(-1));
        QCOMPARE(rec.names, (QStringList{"dspParamLoaded", "eqParamChanged", "sourceChanged"}));
    }

    // Only a successful write to a device scene changes the slots; the scene commands
    // announce a change whatever their result.
    void sceneOperationsAnnounce()
    {
        QSignalSpy state(facade, &DataManager::paramStateChanged);
        // Target -1 touches no scene slot, so even a successful write is silent.
        QVERIFY(facade->writeImage(defaults.constData(), defaults.size(), -1));
        QCOMPARE(state.count(), 0);
        QVERIFY(!facade->writeImage(defaults.constData(), defaults.size(), 3)); // no device
        QCOMPARE(state.count(), 0);
        // The save fails without a device, but the signal goes out all the same.
        QVERIFY(!facade->saveScene(3));
        QCOMPARE(state.count(), 1);
        facade->setDefaultScene(2);
        QCOMPARE(state.count(), 2);
    }

    // Microphone, karaoke, priority and remote time go through the facade to the current
    // device, which clamps and announces; its announcements come back through the facade.
    void microphoneAndRemoteThroughTheFacade()
    {
        QSignalSpy mic(facade, &DataManager::micChanged);
        QSignalSpy band(facade, &DataManager::micEQChanged);
        facade->setMicOn(false);
        facade->setMicVolume(3.5f);
        facade->setEchoVolume(-200.0f); // the device clamps echo to -80
        facade->setTrebleVolume(-2.0f);
        facade->setBassVolume(20.0f); // and bass to 12
        QVERIFY(!dev->isMicOn());
        QCOMPARE(dev->micVolume(), 3.5f);
        // Compares facade and device as well as the value, so a clamp that reached only one of
        // them would show.
        QCOMPARE(facade->echoVolume(), dev->echoVolume());
        QCOMPARE(dev->echoVolume(), -80.0f);
        QCOMPARE(facade->trebleVolume(), -2.0f);
        QCOMPARE(facade->bassVolume(), 12.0f);
        // Five setters, five signals; a clamped value announces like any other.
        QCOMPARE(mic.count(), 5);

        facade->setMicEQFreq(5, 150.0f);
        // Enable goes in as a whole number and reads back as a float.
        facade->setMicEQEnabled(5, 2);
        facade->setMicEQGain(1, -4.0f);
        facade->setMicEQQ(1, 2.5f);
        QCOMPARE(dev->micEQFreq(5), 150.0f);
        QCOMPARE(facade->micEQEnabled(5), 2.0f);
        QCOMPARE(facade->micEQGain(1), -4.0f);
        QCOMPARE(facade->micEQQ(1), 2.5f);
        QCOMPARE(band.count(), 4);
        // The signal carries the number of the band that was edited.
        QCOMPARE(band.first().first().toInt(), 5);

        facade->setSourcePriority(3);
        QCOMPARE(dev->sourcePriority(), 3);
        facade->setRemoutMs(4000);
        QCOMPARE(dev->remoutMs(), 4000);
        QCOMPARE(facade->remoutMs(), 4000);
    }

    void sourceAndSubMix()
    {
        SignalRecorder rec(facade);
        facade->setInputSource(3);
        facade->setSubChn(4);
        facade->setSubGain(0.5f);
        // Three setters leave two signals, so listeners must not count on one for each call.
        QCOMPARE(rec.names, (QStringList{"sourceChanged", "subChnChanged"}));
        QCOMPARE(facade->inputSource(), 3);
        QCOMPARE(facade->subChn(), 4);
        QCOMPARE(facade->subGain(), 0.5f);
        // Sub mix reads as enabled with no separate call to switch it on.
        QVERIFY(facade->isSubMixEnabled());
    }
};

// The moc output must be included in this source because both Q_OBJECT classes are defined here
// and not in a header.
QTEST_MAIN(TestDataManager)
#include "tst_datamanager.moc"
