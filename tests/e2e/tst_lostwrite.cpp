#include "controls/LinkSwitcher.h"
#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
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

// The whole program against the simulated device: a level typed on the home page whose
// packet the device never gets. Lost once, it is sent again and lands in silence; lost
// every time, the user is told once, and the page and the program's image show what the
// device holds after all.
class TestLostWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedLevelLost_data();
    void typedLevelLost();

private:
    std::unique_ptr<SimulatedRun> m_run;
    std::unique_ptr<DialogAnswerer> m_answerer;
};

void TestLostWrite::initTestCase()
{
    m_answerer = std::make_unique<DialogAnswerer>();
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    options.seed = 23;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
    QVERIFY(SimulatedRun::waitLoadedAndShown());
    QVERIFY(DeviceRig::waitFor([] { return !QApplication::activeModalWidget(); }));
}

void TestLostWrite::cleanupTestCase()
{
    SysManager::instance()->shutdown();
    m_answerer.reset();
}

void TestLostWrite::typedLevelLost_data()
{
    QTest::addColumn<int>("losses");
    QTest::newRow("lost once") << 1;
    QTest::newRow("lost twice") << 2;
    QTest::newRow("lost three times") << 3;
}

void TestLostWrite::typedLevelLost()
{
    QFETCH(int, losses);
    DSPDevice* device = DSPDevice::currentDevice();
    QVERIFY(DeviceRig::drain(device));
    const SimDspState& state = m_run->state();

    // CH01's level field, at a cut the user changes by its digits.
    auto* panel = MainPanel::instance()->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel"));
    QVERIFY(panel);
    QWidget* box = panel->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox1"));
    QVERIFY(box);
    auto* link = box->findChild<LinkSwitcher*>();
    QVERIFY(link);
    if (link->isLinked())
        QTest::mouseClick(link->linkButton(), Qt::LeftButton);
    const QList<QDoubleSpinBox*> fields = WidgetActions::shownLeftToRight<QDoubleSpinBox>(box);
    QCOMPARE(fields.size(), 2);
    QDoubleSpinBox* field = fields.at(0);
    if (!field->text().startsWith(QLatin1Char('-'))) {
        device->setChnVolume(0, -3.0, true); // a known cut, as the device holds it
        QVERIFY(DeviceRig::drain(device));
        QSignalSpy reloaded(device, &DSPDevice::dspParamLoaded);
        device->loadDspConfigs();
        QVERIFY(DeviceRig::waitFor([&] { return reloaded.count() > 0; }));
    }
    QVERIFY(field->text().startsWith(QLatin1Char('-')));
    const QByteArray held = state.liveWord(QStringLiteral("out0.gain"));
    const bool already = field->text() == QLatin1String("-6.5");
    const double typed = already ? -7.5 : -6.5;

    m_answerer->notices.clear();
    m_run->sim().clearPackets();
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    m_run->sim().addFault({SimDevice::LosePacket, Cmd::CmdSetChannel, 0, losses});
    typeDigitsAfterSign(field, already ? QStringLiteral("7.5") : QStringLiteral("6.5"));
    QCOMPARE(field->value(), typed); // the page follows the user at once
    QVERIFY(DeviceRig::drain(device));
    passTimers(0);

    if (losses < 3) {
        QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), losses + 1);
        QCOMPARE(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))), typed);
        QVERIFY(!device->transfer()->isPending(Cmd::CmdReadParams));
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(m_answerer->texts(), QStringList());
    } else {
        QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
        QCOMPARE(m_run->sim().packetCount(Cmd::CmdSetChannel), 3);
        QCOMPARE(state.liveWord(QStringLiteral("out0.gain")), held);
        // The failure is told once and stays on screen: the read-back shows no progress.
        QCOMPARE(m_answerer->texts(), QStringList({"Write data failed !"}));
        QCOMPARE(DialogAnswerer::currentNoticeText(), QStringLiteral("Write data failed !"));
        DialogAnswerer::escapeNotice();
    }
    QCOMPARE(state.firstDifference(device->liveBlockBytes()), QString());
    QCOMPARE(field->value(), std::round(double(floatOf(state.liveWord(QStringLiteral("out0.gain")))) * 10) / 10);
    QCOMPARE(DeviceRig::drain(device), true);
}

QTEST_MAIN(TestLostWrite)
#include "tst_lostwrite.moc"
