#include "controls/LinkSwitcher.h"
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

} // namespace

using WidgetActions::typeDigitsAfterSign;

// The whole program against the simulated device, from the home page: a level typed into
// a channel's field reaches the device as one channel packet.
class TestHomeRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedLevelSendsOneChannelPacket_data();
    void typedLevelSendsOneChannelPacket();

private:
    bool loadDevice(int productId);
    QWidget* gainBox(int pair) const;

    std::unique_ptr<SimulatedRun> m_run;
};

void TestHomeRun::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
    QVERIFY(SimulatedRun::waitLoadedAndShown());
}

void TestHomeRun::cleanupTestCase() { m_run.reset(); }

bool TestHomeRun::loadDevice(int productId)
{
    if (m_run->options().productId == productId)
        return true;
    SimulatedRun::Options options = m_run->options();
    options.productId = productId;
    QSignalSpy loaded(DSPDevice::deviceAt(productId == 0x0103 ? 1 : 0), &DSPDevice::dspParamLoaded);
    m_run->replaceDevice(options);
    return DeviceRig::waitFor([&] { return loaded.count() > 0; });
}

QWidget* TestHomeRun::gainBox(int pair) const
{
    auto* panel = MainPanel::instance()->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel"));
    return panel ? panel->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox%1").arg(pair)) : nullptr;
}

void TestHomeRun::typedLevelSendsOneChannelPacket_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("linked");

    QTest::newRow("16 outputs") << 0x0103 << false;
    QTest::newRow("16 outputs, linked pair") << 0x0103 << true;
    QTest::newRow("12 outputs") << 0x0101 << false;
}

void TestHomeRun::typedLevelSendsOneChannelPacket()
{
    QFETCH(int, productId);
    QFETCH(bool, linked);

    QVERIFY(loadDevice(productId));
    DSPDevice* device = DSPDevice::currentDevice();
    QVERIFY(DeviceRig::drain(device));
    const SimDspState& state = m_run->state();

    // CH03 and CH04 share the second box of the volume panel; CH03 is its left field.
    // Both at known levels first (set on the device, then loaded as a user would see
    // them), so that the partner's shift is exact: CH04 goes from -10 by -3.5 to -13.5.
    device->setChnVolume(2, -3.0, true);
    device->setChnVolume(3, -10.0, true);
    QVERIFY(DeviceRig::drain(device));
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    device->loadDspConfigs();
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    QVERIFY(DeviceRig::drain(device));

    QWidget* box = gainBox(2);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    auto* link = box->findChild<LinkSwitcher*>();
    QVERIFY(link);
    if (link->isLinked() != linked)
        QTest::mouseClick(link->linkButton(), Qt::LeftButton);
    QCOMPARE(link->isLinked(), linked);
    m_run->sim().clearPackets();

    const QList<QDoubleSpinBox*> fields = WidgetActions::shownLeftToRight<QDoubleSpinBox>(box);
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(0)->text(), QStringLiteral("-3.0"));
    typeDigitsAfterSign(fields.at(0), QStringLiteral("6.5"));
    QVERIFY(DeviceRig::drain(device));

    QVector<SimDevice::Packet> sent;
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.code == Cmd::CmdSetChannel)
            sent << p;
    QCOMPARE(sent.size(), linked ? 2 : 1);
    // i32 channel 2, f32 -6.5 dB (0xC0D00000), then the channel's delay, phase, on flag
    // and EQ bypass flag as the device now holds them.
    QCOMPARE(state.liveWord(QStringLiteral("out2.gain")), hex("0000d0c0"));
    const auto record = [&](const char* channel, const char* gain, int ch) {
        const QString o = QStringLiteral("out%1.").arg(ch);
        return hex(channel) + hex(gain) + state.liveWord(o + "delay") + state.liveWord(o + "phase")
             + state.liveWord(o + "on") + state.liveWord(o + "bypass");
    };
    QCOMPARE(sent.at(0).payload.left(24), record("02000000", "0000d0c0", 2));
    QCOMPARE(sent.at(0).payload.mid(24), QByteArray(24, '\0')); // 24 bytes, zero-padded
    if (linked) {
        // The partner's own packet: channel 3 at -13.5 dB (0xC1580000).
        QCOMPARE(state.liveWord(QStringLiteral("out3.gain")), hex("000058c1"));
        QCOMPARE(sent.at(1).payload.left(24), record("03000000", "000058c1", 3));
        QTest::mouseClick(link->linkButton(), Qt::LeftButton); // leave the pair apart
    } else {
        QCOMPARE(state.liveWord(QStringLiteral("out3.gain")), hex("000020c1")); // -10 dB untouched
    }
}

QTEST_MAIN(TestHomeRun)
#include "tst_homerun.moc"
