#include "controls/DoubleSpinBox.h"
#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/EQSlider.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimWords.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float floatOf(const QByteArray& word)
{
    float v = 0.0f;
    if (word.size() == 4)
        std::memcpy(&v, word.constData(), sizeof v);
    return v;
}

} // namespace

using WidgetActions::typeDigitsAfterSign;

// The whole program against the simulated device, on each product id: CH01's level typed
// on the home page and confirmed, then a fault: the next typed level's packet never
// reaches the device, or the link restarts. Lost once or twice, the packet is sent again
// and lands in silence; lost every time, the user is told once, and the page, the
// program's image and the unsaved-changes mark still describe what the device plays,
// which no stored scene holds: a device whose load reads its live block is read back,
// one whose load reads a stored scene (0x0102) gets the write again until it lands. A
// restart reloads only the first kind, quietly.
class TestLostWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedLevelLost_data();
    void typedLevelLost();
    void neverAnswered_data();
    void neverAnswered();

private:
    // The device of `productId` plugged in (in place of another one) and loaded, with
    // CH01 at a cut the user changes by its digits; a device loaded in parts plays its
    // default scene.
    bool plugIn(int productId);

    std::unique_ptr<SimulatedRun> m_run;
};

void TestLostWrite::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    options.seed = 23;
    options.attached = false;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
}

void TestLostWrite::cleanupTestCase() { m_run.reset(); }

bool TestLostWrite::plugIn(int productId)
{
    if (m_run->options().attached && m_run->options().productId == productId)
        return true;
    // CH01 at a cut, its EQ in use.
    return m_run->plugInLoaded(productId, [](SimDspState& state) {
        state.setLiveWord(QStringLiteral("out0.gain"), SimWords::bitsOf(-3.0f));
        state.setLiveWord(QStringLiteral("out0.bypass"), 0);
    });
}

void TestLostWrite::typedLevelLost_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<int>("losses"); // of the second level's packet; -1: the link restarts instead
    for (int pid : {0x0103, 0x0101, 0x0102}) {
        const QString id = QStringLiteral("0x%1, ").arg(pid, 4, 16, QLatin1Char('0'));
        QTest::newRow(qPrintable(id + "lost once")) << pid << 1;
        QTest::newRow(qPrintable(id + "lost twice")) << pid << 2;
        QTest::newRow(qPrintable(id + "lost three times")) << pid << 3;
        QTest::newRow(qPrintable(id + "link restart")) << pid << -1;
    }
}

void TestLostWrite::typedLevelLost()
{
    QFETCH(int, productId);
    QFETCH(int, losses);
    QVERIFY(plugIn(productId));
    const bool chunked = productId == 0x0102;
    DSPDevice* device = DSPDevice::currentDevice();
    QCOMPARE(device->productId(), productId);
    const SimDspState& state = m_run->state();
    // No part carries the image's trailing word: the chunked variant compares the rest.
    auto difference = [&] {
        if (!chunked)
            return state.firstDifference(device->liveBlockBytes());
        const int parts = state.imageSize() - 4;
        return device->imageBytes().left(parts) == state.image().left(parts) ? QString() : QStringLiteral("image");
    };

    // CH01's level field, at a cut the user changes by its digits.
    QDoubleSpinBox* field = SimulatedRun::levelField(0);
    QVERIFY(field);
    QVERIFY(field->text().startsWith(QLatin1Char('-')));
    const QByteArray delay = state.liveWord(QStringLiteral("out0.delay"));

    // A level that lands, which no stored scene holds.
    const bool first = field->text() != QLatin1String("-6.5");
    typeDigitsAfterSign(field, first ? QStringLiteral("6.5") : QStringLiteral("7.5"));
    const double landed = first ? -6.5 : -7.5;
    QVERIFY(DeviceRig::drain(device));
    QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))), landed);
    if (chunked) {
        QVERIFY(state.image() != state.scene(state.defaultScene()));
        QVERIFY(device->isModified());
    }
    const QByteArray held = state.liveWord(QStringLiteral("out0.gain"));

    m_run->answerer().notices.clear();
    m_run->sim().clearPackets();
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    const double typed = first ? -7.5 : -6.5;
    if (losses < 0) {
        emit device->transfer()->deaded();
    } else {
        m_run->sim().addFault({SimDevice::LosePacket, Cmd::CmdSetChannel, 0, losses});
        typeDigitsAfterSign(field, first ? QStringLiteral("7.5") : QStringLiteral("6.5"));
        QCOMPARE(field->value(), typed); // the page follows the user at once
    }
    QVERIFY(DeviceRig::drain(device));
    passTimers(0);

    const bool readBack = !chunked && (losses < 0 || losses >= 3);
    if (readBack)
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    QVERIFY(DeviceRig::idleAfter(device, Timing::IdentifyDelay + Timing::LoadDelay));
    QCOMPARE(loaded.count(), readBack ? 1 : 0);
    QCOMPARE(m_run->sim().packetCount(Cmd::CmdReadDevInfo), 0);
    QCOMPARE(m_run->sim().packetCount(Cmd::CmdStatus), 0);
    QCOMPARE(m_run->sim().packetCount(Cmd::CmdReadScenePart), 0);
    if (losses < 0) {
        QCOMPARE(state.liveWord(QStringLiteral("out0.gain")), held);
        QCOMPARE(m_run->answerer().texts(), QStringList());
    } else if (losses < 3) {
        QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), losses + 1);
        QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))), typed);
        QCOMPARE(m_run->answerer().texts(), QStringList());
    } else {
        // Told once; the failure stays on screen (a read-back shows no progress).
        QCOMPARE(m_run->answerer().texts(), QStringList({"Write data failed !"}));
        QCOMPARE(DialogAnswerer::currentNoticeText(), QStringLiteral("Write data failed !"));
        DialogAnswerer::escapeNotice();
        if (chunked) {
            QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), 4);
            QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))), typed);
        } else {
            QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), 3);
            QCOMPARE(state.liveWord(QStringLiteral("out0.gain")), held);
        }
    }
    QCOMPARE(state.liveWord(QStringLiteral("out0.delay")), delay);
    QCOMPARE(difference(), QString());
    if (chunked)
        QVERIFY(device->isModified());
    QCOMPARE(field->value(), std::round(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))) * 10) / 10);
    QCOMPARE(DeviceRig::drain(device), true);
}

// The device takes every channel record from now on but never answers one: CH01's level
// typed, then band 1's gain typed while that record waits. The level's record goes out
// in three rounds of its tries on a device whose load reads a stored scene (once on the
// others, which read the device back), and is then dropped; the band's record, which
// touches the same channel, goes out behind it and lands. The page keeps both of the
// user's values, the user is told once, and the scene stays marked unsaved.
void TestLostWrite::neverAnswered_data()
{
    QTest::addColumn<int>("productId");
    for (int pid : {0x0103, 0x0101, 0x0102})
        QTest::newRow(qPrintable(QStringLiteral("0x%1").arg(pid, 4, 16, QLatin1Char('0')))) << pid;
}

void TestLostWrite::neverAnswered()
{
    QFETCH(int, productId);
    QVERIFY(plugIn(productId));
    const bool chunked = productId == 0x0102;
    DSPDevice* device = DSPDevice::currentDevice();
    QCOMPARE(device->productId(), productId);
    const SimDspState& state = m_run->state();

    QDoubleSpinBox* level = SimulatedRun::levelField(0);
    QVERIFY(level);
    QVERIFY(DeviceRig::drain(device));
    const QList<EQSlider*> strips = MainPanel::instance()->findChildren<EQSlider*>();
    const auto band1 =
        std::find_if(strips.begin(), strips.end(), [](EQSlider* s) { return s->band() == 0 && s->isVisible(); });
    QVERIFY(band1 != strips.end());
    EQSlider* strip = *band1;
    const bool first = level->text() != QLatin1String("-6.5");
    const double typedLevel = first ? -6.5 : -7.5;
    const double typedGain = strip->gainBox()->value() == 3.0 ? 4.0 : 3.0;

    m_run->answerer().notices.clear();
    m_run->sim().clearPackets();
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    m_run->sim().addFault({SimDevice::LoseAnswer, Cmd::CmdSetChannel, 0, -1});
    typeDigitsAfterSign(level, first ? QStringLiteral("6.5") : QStringLiteral("7.5"));
    QVERIFY(DeviceRig::waitFor([&] { return m_run->sim().packetCount(Cmd::CmdSetChannel) > 0; }));
    WidgetActions::typeAndReturn(strip->gainBox(), QString::number(typedGain, 'f', 1));
    QVERIFY(DeviceRig::waitFor([&] { return m_run->sim().packetCount(Cmd::CmdSetEqBand) > 0; }));
    // A device whose load reads its live block is read back once the queue is idle.
    if (!chunked)
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    QVERIFY(DeviceRig::idleAfter(device, Timing::IdentifyDelay + Timing::LoadDelay));
    m_run->sim().clearFaults();

    // Three tries a round; three rounds where nothing reads the device back.
    const int tries = 1 + Timing::resends(Timing::Resend::LostAnswer);
    const int sends = chunked ? tries * (1 + Timing::resends(Timing::Resend::GivenUpRecord)) : tries;
    QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), sends);
    QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetEqBand), 1);
    const QVector<SimDevice::Packet> packets = m_run->sim().packets();
    int lastLevel = -1;
    int band = -1;
    for (const SimDevice::Packet& p : packets) {
        if (p.code == Cmd::CmdSetChannel)
            lastLevel = p.order;
        else if (p.code == Cmd::CmdSetEqBand)
            band = p.order;
    }
    QVERIFY(band > lastLevel);
    QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.band0.gain")))), typedGain);
    QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))), typedLevel);

    QCOMPARE(level->value(), typedLevel);
    QCOMPARE(strip->gainBox()->value(), typedGain);
    QCOMPARE(m_run->answerer().texts(), QStringList({"Write data failed !"}));
    DialogAnswerer::escapeNotice();
    if (chunked)
        QVERIFY(device->isModified());
    QVERIFY(DeviceRig::drain(device));
}

QTEST_MAIN(TestLostWrite)
#include "tst_lostwrite.moc"
