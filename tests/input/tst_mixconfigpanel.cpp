#include "controls/DoubleSpinBox.h"
#include "controls/Slider.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/input/MixConfigPanel.h"
#include "support/device/DeviceRig.h"
#include "support/InputSourceTesting.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// IEEE single-precision words of the levels used here.
constexpr quint32 FOne = 0x3F800000;   // 1.0, a flag that is on
constexpr quint32 FM7_5 = 0xC0F00000;  // -7.5
constexpr quint32 FM12_5 = 0xC1480000; // -12.5

} // namespace

using InputSourceTesting::enablePayload;
using InputSourceTesting::rowList;
using InputSourceTesting::volumePayload;

// The input mix panel against the simulated 16-output device: which columns each source
// enables and what they show, what an enable click, a typed level and a relay click send
// and where they land in the device, and that building and refreshing send nothing.
class TestMixConfigPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sourceEnablesItsOwnColumns_data();
    void sourceEnablesItsOwnColumns();
    void mainInputsSendTheirBits_data();
    void mainInputsSendTheirBits();
    void stereoPairsReachTheDevice_data();
    void stereoPairsReachTheDevice();
    void typedLevelIsBoundedRoundedOrRefused_data();
    void typedLevelIsBoundedRoundedOrRefused();
    void anotherOutputRefreshesEveryColumn();
    void relayClickSendsAndFlips();
    void rowsFollowTheInputCount_data();
    void rowsFollowTheInputCount();
    void buildingAndRefreshingSendNothing();

private:
    DataManager* facade() const { return m_fixture->facade(); }
    DSPDevice* device() const { return m_fixture->device(); }
    // One word of the simulated device's live block, by its field name.
    quint32 deviceWord(const QString& field) const;
    void build();
    // The payloads of `code` that reached the device since the last clear, each cut to
    // the command's own `bytes` (a packet carries padding after them).
    QList<QByteArray> received(CmdCode code, int bytes = 24);

    std::unique_ptr<PageFixture> m_fixture;
    MixConfigPanel* m_panel = nullptr;
};

void TestMixConfigPanel::initTestCase()
{
    m_fixture = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated);
    PageFixture::useProgramLook(true);
}

void TestMixConfigPanel::cleanupTestCase()
{
    PageFixture::useProgramLook(false);
    m_fixture.reset();
}

void TestMixConfigPanel::init()
{
    m_fixture->reset();
    m_fixture->setCounts(16, 16, 16);
    facade()->setInputSource(0);
    m_fixture->clearCommands();
}

void TestMixConfigPanel::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
}

quint32 TestMixConfigPanel::deviceWord(const QString& field) const
{
    const SimDspState& state = m_fixture->rig().state;
    const QByteArray live = state.live();
    for (const SimDspState::Field& f : state.fields())
        if (f.name == field)
            return quint32(PageFixture::intAt(live, f.offset));
    qWarning("no field %s", qPrintable(field));
    return 0xDEADBEEF;
}

QList<QByteArray> TestMixConfigPanel::received(CmdCode code, int bytes)
{
    QList<QByteArray> out;
    for (const QByteArray& payload : m_fixture->packets(code))
        out << payload.left(bytes);
    return out;
}

void TestMixConfigPanel::build()
{
    m_panel = new MixConfigPanel;
    QVERIFY(PageFixture::show(m_panel, QSize(1100, 320)));
}

// Output 0 mixes every input of every source at -12.5 dB. Each row: the source shown, the
// device's input counts and the columns (panel rows) that are enabled; every other column
// shows -40 dB and an unchecked switch.
void TestMixConfigPanel::sourceEnablesItsOwnColumns_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<QList<int>>("enabled");

    QTest::newRow("HIGH-IN, 16 inputs") << 0 << 16 << 16 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("LOW-IN, 10 and 8 inputs") << 1 << 10 << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("BT") << 2 << 16 << 16 << QList<int>{8, 9};
    QTest::newRow("SPDIF") << 3 << 16 << 16 << QList<int>{10, 11};
    QTest::newRow("DSD") << 4 << 16 << 16 << QList<int>{12, 13};
    QTest::newRow("OTG") << 5 << 16 << 16 << QList<int>{};
}

void TestMixConfigPanel::sourceEnablesItsOwnColumns()
{
    QFETCH(int, source);
    QFETCH(int, inputs);
    QFETCH(int, lowInputs);
    QFETCH(QList<int>, enabled);

    for (int s = 0; s < 6; ++s) {
        device()->setInputSource(s);
        if (s < 2) {
            device()->setInputEnableMask(0, 0xFFFF);
            for (int in = 0; in < 16; ++in)
                device()->setInputVolume(0, in, -12.5);
        } else {
            device()->setInputEnableMask(0, 3 << (2 * s));
            device()->setInputVolume(0, 2 * s - 4, -12.5);
            device()->setInputVolume(0, 2 * s - 3, -12.5);
        }
    }
    m_fixture->setCounts(16, inputs, lowInputs);
    build();
    facade()->setInputSource(source);

    QList<int> shown;
    for (int row = 0; row < MixConfigPanel::Rows; ++row) {
        const bool on = m_panel->enableButtons().at(row)->isEnabled();
        QCOMPARE(m_panel->edits().at(row)->isEnabled(), on);
        QCOMPARE(m_panel->sliders().at(row)->isEnabled(), on);
        const double level = on ? -12.5 : -40.0;
        const QString where = QStringLiteral("column %1").arg(row);
        QVERIFY2(m_panel->enableButtons().at(row)->isChecked() == on, qPrintable(where));
        QVERIFY2(m_panel->edits().at(row)->value() == level, qPrintable(where));
        QVERIFY2(m_panel->sliders().at(row)->value() == level, qPrintable(where));
        if (on)
            shown << row;
    }
    QCOMPARE(rowList(shown), rowList(enabled));
}

// Output 0 with nothing mixed in; the listed columns' switches are clicked in turn: the
// last enable command carries the mask, and the device mixes in just those inputs.
void TestMixConfigPanel::mainInputsSendTheirBits_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<quint32>("mask");

    QTest::newRow("HIGH-IN, inputs 1 and 3") << 0 << QList<int>{0, 2} << 0x5u;
    QTest::newRow("LOW-IN, inputs 2 and 8") << 1 << QList<int>{1, 7} << 0x82u;
    QTest::newRow("HIGH-IN, inputs 8 and 11") << 0 << QList<int>{7, 10} << 0x480u;
}

void TestMixConfigPanel::mainInputsSendTheirBits()
{
    QFETCH(int, source);
    QFETCH(QList<int>, clicked);
    QFETCH(quint32, mask);

    device()->setInputSource(source);
    device()->setInputEnableMask(0, 0);
    build();
    facade()->setInputSource(source);
    m_fixture->clearCommands();

    for (int row : clicked)
        QTest::mouseClick(m_panel->enableButtons().at(row), Qt::LeftButton);
    const QList<QByteArray> enables = received(Cmd::CmdSetInputEnable);
    QVERIFY(!enables.isEmpty());
    QCOMPARE(enables.last(), enablePayload(0, mask, source));
    QCOMPARE(received(Cmd::CmdSetInputVolume), QList<QByteArray>());
    for (int in = 0; in < 16; ++in) {
        const quint32 flag = deviceWord(QStringLiteral("out0.src%1.en%2").arg(source).arg(in));
        QVERIFY2(flag == ((mask >> in) & 1 ? FOne : 0u), qPrintable(QStringLiteral("input %1").arg(in)));
    }
}

// A stereo source's column switched on and given a level: the device stores the flag of
// that side of the pair (bit 2s + side of the mask) and the level as that side's input.
void TestMixConfigPanel::stereoPairsReachTheDevice_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("row"); // the panel's column
    QTest::addColumn<quint32>("mask");

    QTest::newRow("BT left") << 2 << 0 << 8 << 0x10u;
    QTest::newRow("BT right") << 2 << 1 << 9 << 0x20u;
    QTest::newRow("SPDIF left") << 3 << 0 << 10 << 0x40u;
    QTest::newRow("SPDIF right") << 3 << 1 << 11 << 0x80u;
    QTest::newRow("DSD left") << 4 << 0 << 12 << 0x100u;
    QTest::newRow("DSD right") << 4 << 1 << 13 << 0x200u;
}

void TestMixConfigPanel::stereoPairsReachTheDevice()
{
    QFETCH(int, source);
    QFETCH(int, side);
    QFETCH(int, row);
    QFETCH(quint32, mask);

    const int output = 4;
    device()->setInputSource(source);
    device()->setInputEnableMask(output, 0);
    device()->setInputVolume(output, 2 * source - 4 + side, -30.0);
    facade()->selectChannel(output);
    build();
    facade()->setInputSource(source);
    m_fixture->clearCommands();

    QTest::mouseClick(m_panel->enableButtons().at(row), Qt::LeftButton);
    WidgetActions::typeAndReturn(m_panel->edits().at(row), QStringLiteral("-7.5"));
    QCOMPARE(m_panel->sliders().at(row)->value(), -7.5);

    QCOMPARE(received(Cmd::CmdSetInputEnable), QList<QByteArray>{enablePayload(output, mask, source)});
    QCOMPARE(received(Cmd::CmdSetInputVolume), QList<QByteArray>{volumePayload(output, side, FM7_5, source)});
    const QString group = QStringLiteral("out%1.group%2.").arg(output).arg(source - 2);
    QCOMPARE(deviceWord(group + QStringLiteral("w%1").arg(2 + side)), FOne);
    QCOMPARE(deviceWord(group + QStringLiteral("w%1").arg(3 - side)), 0u);
    QCOMPARE(deviceWord(group + QStringLiteral("w%1").arg(side)), FM7_5);
    // What the device took is what the panel shows again.
    m_fixture->load();
    QVERIFY(m_panel->enableButtons().at(row)->isChecked());
    QCOMPARE(m_panel->edits().at(row)->value(), -7.5);
}

// HIGH-IN input 3 of output 0 at -12.5 dB; a text typed into its number field.
void TestMixConfigPanel::typedLevelIsBoundedRoundedOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QList<quint32>>("sent"); // levels reaching the device

    QTest::newRow("-55: the floor") << "-55" << -40.0 << QList<quint32>{0xC2200000};            // -40
    QTest::newRow("5: the top") << "5" << 0.0 << QList<quint32>{0x00000000};                    // 0
    QTest::newRow("-7.25 rounds away from 0") << "-7.25" << -7.3 << QList<quint32>{0xC0E9999A}; // -7.3
    QTest::newRow("empty: refused") << "" << -12.5 << QList<quint32>{};
    QTest::newRow("dot: refused") << "." << -12.5 << QList<quint32>{};
}

void TestMixConfigPanel::typedLevelIsBoundedRoundedOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(double, shown);
    QFETCH(QList<quint32>, sent);

    device()->setInputVolume(0, 2, -12.5);
    build();
    m_fixture->load();
    m_fixture->clearCommands();

    WidgetActions::typeAndReturn(m_panel->edits().at(2), typed);
    QCOMPARE(m_panel->edits().at(2)->value(), shown);
    QCOMPARE(m_panel->sliders().at(2)->value(), shown);
    QList<QByteArray> expected;
    for (quint32 level : sent)
        expected << volumePayload(0, 2, level, 0);
    QCOMPARE(received(Cmd::CmdSetInputVolume), expected);
}

void TestMixConfigPanel::anotherOutputRefreshesEveryColumn()
{
    // Output 0: every input on at -12.5 dB. Output 5: input i at -(i + 1) dB, every odd
    // input on.
    device()->setInputEnableMask(0, 0xFFFF);
    device()->setInputEnableMask(5, 0xAAAA);
    for (int in = 0; in < MixConfigPanel::Rows; ++in) {
        device()->setInputVolume(0, in, -12.5);
        device()->setInputVolume(5, in, -(in + 1));
    }
    build();
    m_fixture->load();
    for (int row = 0; row < MixConfigPanel::Rows; ++row) {
        QVERIFY(m_panel->enableButtons().at(row)->isChecked());
        QCOMPARE(m_panel->edits().at(row)->value(), -12.5);
    }
    m_fixture->clearCommands();

    facade()->selectChannel(5);
    for (int row = 0; row < MixConfigPanel::Rows; ++row) {
        const QString where = QStringLiteral("column %1").arg(row);
        QVERIFY2(m_panel->enableButtons().at(row)->isChecked() == (row % 2 == 1), qPrintable(where));
        QVERIFY2(m_panel->edits().at(row)->value() == -(row + 1), qPrintable(where));
        QVERIFY2(m_panel->sliders().at(row)->value() == -(row + 1), qPrintable(where));
    }
    QVERIFY(m_fixture->drain());
    QCOMPARE(m_fixture->commands().size(), 0);
}

void TestMixConfigPanel::relayClickSendsAndFlips()
{
    device()->setInputRelayMask(0x1);
    build();
    m_fixture->load();
    m_fixture->clearCommands();
    QPushButton* relay = m_panel->relayButtons().at(2);
    QCOMPARE(m_panel->relayButtons().at(0)->text(), QStringLiteral("HI"));
    QCOMPARE(relay->text(), QStringLiteral("LOW"));

    relay->click();
    QCOMPARE(relay->text(), QStringLiteral("HI"));
    QCOMPARE(received(Cmd::CmdSetInputRelay, 4), QList<QByteArray>{PageFixture::words({0x5})});
    QCOMPARE(deviceWord(QStringLiteral("status.relay2")), FOne);

    m_fixture->clearCommands();
    relay->click();
    QCOMPARE(relay->text(), QStringLiteral("LOW"));
    QCOMPARE(received(Cmd::CmdSetInputRelay, 4), QList<QByteArray>{PageFixture::words({0x1})});
    QCOMPARE(deviceWord(QStringLiteral("status.relay2")), 0u);
}

// Built for sixteen inputs, then told of another device: columns past its larger input
// count are hidden (on a device of eight inputs or fewer every stereo column).
void TestMixConfigPanel::rowsFollowTheInputCount_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<int>("shown");

    QTest::newRow("8 and 8") << 8 << 8 << 8;
    QTest::newRow("6 and 4") << 6 << 4 << 6;
    QTest::newRow("6 and 12") << 6 << 12 << 12;
    QTest::newRow("16 and 16") << 16 << 16 << 14;
}

void TestMixConfigPanel::rowsFollowTheInputCount()
{
    QFETCH(int, inputs);
    QFETCH(int, lowInputs);
    QFETCH(int, shown);

    build();
    m_fixture->setCounts(16, inputs, lowInputs);
    for (int row = 0; row < MixConfigPanel::Rows; ++row) {
        const QString where = QStringLiteral("column %1").arg(row);
        QVERIFY2(m_panel->edits().at(row)->isVisible() == (row < shown), qPrintable(where));
        QVERIFY2(m_panel->sliders().at(row)->isVisible() == (row < shown), qPrintable(where));
        QVERIFY2(m_panel->enableButtons().at(row)->isVisible() == (row < shown), qPrintable(where));
        // Under HIGH-IN the columns of the device's inputs are the ones enabled.
        QVERIFY2(m_panel->edits().at(row)->isEnabled() == (row < shown), qPrintable(where));
    }
    for (QPushButton* relay : m_panel->relayButtons())
        QVERIFY(!relay->isVisible());
}

void TestMixConfigPanel::buildingAndRefreshingSendNothing()
{
    build();
    QVERIFY(m_fixture->drain());
    QCOMPARE(m_fixture->commands().size(), 0);

    m_fixture->load();
    facade()->selectChannel(3);
    m_fixture->setCounts(12, 8, 8);
    m_fixture->setCounts(16, 16, 16);
    WindowScale::setRatios(0.8, 0.9, 0.8);
    QCOMPARE(m_panel->edits().first()->width(), 32);
    WindowScale::setRatios(1.0, 1.0, 1.0);
    QCOMPARE(m_panel->edits().first()->height(), 20);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/lang_en_us.qm")));
    QCoreApplication::installTranslator(&english);
    QTRY_COMPARE(m_panel->m_pMixLabel->text(), QStringLiteral("MIX"));
    QCoreApplication::removeTranslator(&english);
    QTRY_COMPARE(m_panel->m_pMixLabel->text(), QStringLiteral("Mix"));
    QVERIFY(m_fixture->drain());
    QCOMPARE(m_fixture->commands().size(), 0);

    for (int source : {2, 1, 5, 3, 0}) {
        facade()->setInputSource(source);
        QVERIFY(m_fixture->drain());
        QCOMPARE(m_fixture->commands().size(), m_fixture->commands(Cmd::CmdSetInputSource).size());
    }
}

QTEST_MAIN(TestMixConfigPanel)
#include "tst_mixconfigpanel.moc"
