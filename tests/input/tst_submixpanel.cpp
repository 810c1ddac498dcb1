#include "controls/ComboBox.h"
#include "controls/PageHub.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "pages/input/SubMixPanel.h"
#include "pages/output/DevSourceSelector.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimSubMix.h"
#include "support/device/SimWords.h"
#include "support/InputSourceTesting.h"
#include "support/MarkingTranslator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstring>
#include <memory>

// Expected sub-mix payloads are the 28 bytes {f32 on, i32 source, f32 gain, f32 A, f32 B,
// f32 C, u32 last word}; floats as their IEEE-754 single bits, worked out by hand:
//   0.3 = 0x3E99999A (1.2 x 2^-2)   0.5 = 0x3F000000   0.8 = 0x3F4CCCCD (1.6 x 2^-1)
//   1.0 = 0x3F800000
namespace {

using Words = QList<quint32>;

quint32 bitsOf(float v)
{
    quint32 w;
    std::memcpy(&w, &v, 4);
    return w;
}

// A translation that changes every source name.
QTranslator* renaming()
{
    return new MarkingTranslator({QStringLiteral("SubMixPanel")}, QStringLiteral("源 "), QString());
}

} // namespace

using InputSourceTesting::AllSources;
using InputSourceTesting::devInfo;

// The sub-mix selector against the simulated device: the list offered for each main source
// and device, the level shown for each gain, what a refresh and a keyboard choice send.
// Sent commands are read from the device's packet log.
class TestSubMixPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void offeredSources_data();
    void offeredSources();
    void levelShown_data();
    void levelShown();
    void missingSourceChosenOnceThenQuiet();
    void buildingSendsNothing();
    void keyboardChoiceReachesDevice_data();
    void keyboardChoiceReachesDevice();
    void followsSourceRowMove();
    void silentSubMixAfterSourceClick();

private:
    // The device's main source and sub-mix block as the device holds them, and a read of
    // the block as after a load; the packet log starts empty after the read.
    void present(int mainSource, int subSource, float on, float gain);
    // Until the device has carried out everything queued.
    void settle();
    QStringList offered() const;
    QString chosen() const { return m_subSrc->currentText(); }
    // The sub-mix commands the device received, each as its first three words.
    QList<Words> subMixPackets() const;
    void switchLanguage(QTranslator* translator);

    QTemporaryDir m_settings;
    std::unique_ptr<DeviceRig> m_rig;
    std::unique_ptr<SimSubMix> m_sub;
    std::unique_ptr<DataManager> m_facade;
    DSPDevice* m_device = nullptr;
    SubMixPanel* m_panel = nullptr;
    ComboBox* m_subSrc = nullptr;
    ComboBox* m_subGain = nullptr;
    QTranslator* m_translator = nullptr;
};

void TestSubMixPanel::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    WindowScale::setRatios(1.0, 1.0, 1.0);
    DeviceRig::setUpProgram();
    m_rig = std::make_unique<DeviceRig>(0x0103);
    m_sub = std::make_unique<SimSubMix>(m_rig->sim);
    m_rig->createDevices();
    m_facade = std::make_unique<DataManager>();
    PageHub::instance()->attach(m_facade.get(), DevManager::instance());
    QSignalSpy read(m_facade.get(), &DataManager::mixChnLoad);
    QVERIFY(m_rig->waitLoaded());
    // The read that follows the load: none may land amid a test's own.
    QVERIFY(DeviceRig::waitFor([&read] { return read.count() > 0; }));
    m_device = m_rig->device();
    QCOMPARE(DSPDevice::currentDevice(), m_device);
}

void TestSubMixPanel::cleanupTestCase()
{
    PageHub::instance()->attach(nullptr, nullptr);
    m_facade.reset();
    m_sub.reset();
    m_rig.reset();
}

void TestSubMixPanel::init()
{
    DevManager::instance()->setDevInfo(devInfo(AllSources, 10));
    m_panel = new SubMixPanel;
    m_subSrc = m_panel->findChild<ComboBox*>(QStringLiteral("subSrc"));
    m_subGain = m_panel->findChild<ComboBox*>(QStringLiteral("subGain"));
    QVERIFY(m_subSrc && m_subGain);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

void TestSubMixPanel::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
    if (m_translator)
        switchLanguage(nullptr);
}

void TestSubMixPanel::settle() { QVERIFY(DeviceRig::drain(m_device)); }

void TestSubMixPanel::present(int mainSource, int subSource, float on, float gain)
{
    m_device->setInputSource(mainSource);
    QByteArray block = m_sub->block();
    SimWords::putWord(block, SubMixBlock::SubMixOn, bitsOf(on));
    SimWords::putWord(block, SubMixBlock::SubMixSource, quint32(subSource));
    SimWords::putWord(block, SubMixBlock::SubMixGain, bitsOf(gain));
    m_sub->setBlock(block);
    settle();
    m_rig->sim.clearPackets();
    QSignalSpy read(m_facade.get(), &DataManager::mixChnLoad);
    m_device->loadSubChnMix();
    QVERIFY(DeviceRig::waitFor([&read] { return read.count() == 1; }));
    settle();
}

QStringList TestSubMixPanel::offered() const
{
    QStringList out;
    for (int i = 0; i < m_subSrc->count(); ++i)
        out << m_subSrc->itemText(i);
    return out;
}

QList<Words> TestSubMixPanel::subMixPackets() const
{
    QList<Words> out;
    for (const SimDevice::Packet& p : m_rig->sim.packets())
        if (p.valid && p.code == Cmd::CmdSetSubMix)
            out << Words{SimDevice::wordAt(p.payload, 0), SimDevice::wordAt(p.payload, 4),
                         SimDevice::wordAt(p.payload, 8)};
    return out;
}

void TestSubMixPanel::switchLanguage(QTranslator* translator)
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = translator;
    if (translator)
        QCoreApplication::installTranslator(translator);
    QCoreApplication::processEvents(); // the language change reaches widgets as posted events
}

void TestSubMixPanel::offeredSources_data()
{
    QTest::addColumn<int>("mainSource");
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<int>("subSource");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sent"); // the source a refresh sent, -1 for none

    QTest::newRow("HIGH-IN, SPDIF and OTG only") << 0 << int(DevInfo::FeatureSpdif | DevInfo::FeatureOtg) << 10 << 5
                                                 << QStringList{"BT", "SPDIF", "OTG"} << "OTG" << -1;
    QTest::newRow("LOW-IN, every source")
        << 1 << int(AllSources) << 10 << 3 << QStringList{"BT", "SPDIF", "USB", "OTG"} << "SPDIF" << -1;
    QTest::newRow("DSD and USB: USB found for 4")
        << 0 << int(DevInfo::FeatureDsd | DevInfo::FeatureUsb) << 10 << 4 << QStringList{"BT", "USB"} << "USB" << -1;
    QTest::newRow("DSD alone") << 1 << int(DevInfo::FeatureDsd) << 10 << 4 << QStringList{"BT", "DSD"} << "DSD" << -1;
    QTest::newRow("BT on an AUX model") << 2 << int(AllSources) << 2 << 1 << QStringList{"HIGH-IN", "AUX"} << "AUX"
                                        << -1;
    QTest::newRow("OTG main, HIGH-IN mixed")
        << 5 << int(AllSources) << 10 << 0 << QStringList{"HIGH-IN", "LOW-IN"} << "HIGH-IN" << -1;
    QTest::newRow("word outside the sources: first entry, nothing sent")
        << 0 << int(AllSources) << 10 << 9 << QStringList{"BT", "SPDIF", "USB", "OTG"} << "BT" << -1;
    QTest::newRow("SPDIF with BT mixed: HIGH-IN chosen and sent")
        << 3 << int(AllSources) << 10 << 2 << QStringList{"HIGH-IN", "LOW-IN"} << "HIGH-IN" << 0;
    QTest::newRow("OTG mixed on a device without it: BT chosen and sent")
        << 0 << int(DevInfo::FeatureSpdif) << 10 << 5 << QStringList{"BT", "SPDIF"} << "BT" << 2;
}

void TestSubMixPanel::offeredSources()
{
    QFETCH(int, mainSource);
    QFETCH(int, features);
    QFETCH(int, lowInputs);
    QFETCH(int, subSource);
    QFETCH(QStringList, list);
    QFETCH(QString, shown);
    QFETCH(int, sent);

    DevManager::instance()->setDevInfo(devInfo(quint8(features), lowInputs));
    present(mainSource, subSource, 1.0f, 0.5f);
    QCOMPARE(offered(), list);
    QCOMPARE(chosen(), shown);
    const QList<Words> packets = subMixPackets();
    if (sent < 0) {
        QCOMPARE(packets.size(), 0);
    } else {
        QCOMPARE(packets.size(), 1);
        QCOMPARE(packets.first(), (Words{0x3F800000, quint32(sent), 0x3F000000}));
        QCOMPARE(m_facade->subChn(), sent);
    }
}

void TestSubMixPanel::levelShown_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0.3") << 0.3f << true << "30%";
    QTest::newRow("0.31") << 0.31f << true << "50%";
    QTest::newRow("0.5") << 0.5f << true << "50%";
    QTest::newRow("0.51") << 0.51f << true << "80%"; // below 0.51 only when widened to double
    QTest::newRow("0.8") << 0.8f << true << "80%";
    QTest::newRow("0.81") << 0.81f << true << "100%";
    QTest::newRow("1.0") << 1.0f << true << "100%";
    QTest::newRow("0.0, enabled") << 0.0f << true << "30%";
    QTest::newRow("0.8, disabled") << 0.8f << false << "OFF";
    QTest::newRow("0.0, disabled") << 0.0f << false << "OFF";
}

void TestSubMixPanel::levelShown()
{
    QFETCH(float, gain);
    QFETCH(bool, enabled);
    QFETCH(QString, shown);

    present(0, 2, enabled ? 1.0f : 0.0f, gain);
    QCOMPARE(m_subGain->currentText(), shown);
    QCOMPARE(m_subGain->count(), 5);
    QCOMPARE(subMixPackets().size(), 0);
}

void TestSubMixPanel::missingSourceChosenOnceThenQuiet()
{
    DevManager::instance()->setDevInfo(devInfo(AllSources, 10));
    present(3, 2, 1.0f, 0.8f);
    QCOMPARE(subMixPackets(), (QList<Words>{{0x3F800000, 0, 0x3F4CCCCD}}));
    QCOMPARE(chosen(), QStringLiteral("HIGH-IN"));
    QCOMPARE(m_subGain->currentText(), QStringLiteral("80%"));

    // The device now mixes HIGH-IN: its next read, a language change and a device change
    // show it again and send nothing.
    QByteArray block = m_sub->block();
    SimWords::putWord(block, SubMixBlock::SubMixSource, 0);
    m_sub->setBlock(block);
    m_rig->sim.clearPackets();
    QSignalSpy read(m_facade.get(), &DataManager::mixChnLoad);
    m_device->loadSubChnMix();
    QVERIFY(DeviceRig::waitFor([&read] { return read.count() == 1; }));
    switchLanguage(renaming());
    QCOMPARE(chosen(), QStringLiteral("源 HIGH-IN"));
    switchLanguage(nullptr);
    DevManager::instance()->setDevInfo(devInfo(AllSources, 2));
    settle();
    QCOMPARE(subMixPackets().size(), 0);
    QCOMPARE(chosen(), QStringLiteral("HIGH-IN"));
    QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("MIX SOURCE"));
}

// Even when the device mixes a source the list does not offer; translating the panel
// then sends nothing either.
void TestSubMixPanel::buildingSendsNothing()
{
    delete m_panel;
    m_panel = nullptr;
    present(3, 2, 1.0f, 0.5f);
    QCOMPARE(m_facade->subChn(), 2);
    SubMixPanel panel;
    settle();
    QCOMPARE(subMixPackets().size(), 0);
    QCOMPARE(panel.findChild<ComboBox*>(QStringLiteral("subSrc"))->currentText(), QStringLiteral("HIGH-IN"));
    switchLanguage(renaming());
    settle();
    QCOMPARE(subMixPackets().size(), 0);
    QCOMPARE(m_facade->subChn(), 2);
}

void TestSubMixPanel::keyboardChoiceReachesDevice_data()
{
    QTest::addColumn<QString>("language"); // "" as written, else a .qm of the program or "renamed"
    QTest::addColumn<QString>("prefix");   // what the language puts before each name
    QTest::addColumn<QString>("off");      // the level list's "OFF" in that language

    QTest::newRow("as written") << ""
                                << ""
                                << "OFF";
    // The source names stay as written in Chinese.
    QTest::newRow("Chinese") << ":/language/lang_zh_cn.qm"
                             << "" << QStringLiteral("关");
    QTest::newRow("every name translated") << "renamed"
                                           << "源 "
                                           << "源 OFF";
}

void TestSubMixPanel::keyboardChoiceReachesDevice()
{
    QFETCH(QString, language);
    QFETCH(QString, prefix);
    QFETCH(QString, off);

    present(0, 2, 1.0f, 0.5f);
    if (language == QLatin1String("renamed")) {
        switchLanguage(renaming());
    } else if (!language.isEmpty()) {
        auto* file = new QTranslator;
        QVERIFY(file->load(language));
        switchLanguage(file);
    }
    QCOMPARE(chosen(), prefix + QStringLiteral("BT"));
    settle();
    m_rig->sim.clearPackets();

    // Down twice: each choice moves the device's source, which rebuilds the list from
    // inside the choice. (The device takes each before the next key: a newer sub-mix
    // command replaces one still waiting.)
    m_panel->activateWindow();
    m_subSrc->setFocus();
    QTest::keyClick(m_subSrc, Qt::Key_Down);
    QCOMPARE(chosen(), prefix + QStringLiteral("SPDIF"));
    settle();
    QTest::keyClick(m_subSrc, Qt::Key_Down);
    QCOMPARE(chosen(), prefix + QStringLiteral("USB"));
    settle();
    QCOMPARE(subMixPackets(), (QList<Words>{{0x3F800000, 3, 0x3F000000}, {0x3F800000, 4, 0x3F000000}}));
    QCOMPARE(offered().size(), 4);

    // The level: "80%", then back up to "OFF".
    m_rig->sim.clearPackets();
    m_subGain->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        QTest::keyClick(m_subGain, key);
        settle();
    }
    QCOMPARE(m_subGain->currentText(), off);
    QCOMPARE(subMixPackets(), (QList<Words>{{0x3F800000, 4, 0x3F4CCCCD},
                                            {0x3F800000, 4, 0x3F000000},
                                            {0x3F800000, 4, 0x3E99999A},
                                            {0, 4, 0}}));
}

// A click on the source row offers the other group at once, with the device's sub-mix
// source (now in the main source's group) no entry, and the rebuild sends nothing; an
// audible sub-mix is moved out of that group a moment later and the list shows where.
void TestSubMixPanel::followsSourceRowMove()
{
    present(0, 2, 1.0f, 0.5f);
    DevSourceSelector row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(chosen(), QStringLiteral("BT"));

    QSignalSpy moved(m_facade.get(), &DataManager::subChnChanged);
    QTest::mouseClick(row.button(3), Qt::LeftButton);
    QCOMPARE(offered(), (QStringList{"HIGH-IN", "LOW-IN"}));
    QCOMPARE(m_subSrc->currentIndex(), -1);
    QCOMPARE(moved.count(), 0);
    // The move is the one sub-mix record sent (below): the rebuild sent none.
    QVERIFY(DeviceRig::waitFor([&moved] { return moved.count() == 1; }));
    settle();
    QCOMPARE(offered(), (QStringList{"HIGH-IN", "LOW-IN"}));
    QCOMPARE(chosen(), QStringLiteral("LOW-IN"));
    QCOMPARE(subMixPackets(), (QList<Words>{{0x3F800000, 1, 0x3F000000}}));
    QCOMPARE(m_rig->sim.packetCount(Cmd::CmdSetInputSource), 1);
}

// Main source HIGH-IN, sub-mix "BT" at "OFF": a click on BT in the source row leaves BT
// offered no more, and the silent sub-mix stays where it is. Choosing a level then moves
// the sub-mix to the other group before the level makes it heard.
void TestSubMixPanel::silentSubMixAfterSourceClick()
{
    present(0, 2, 0.0f, 0.0f);
    QCOMPARE(chosen(), QStringLiteral("BT"));
    QCOMPARE(m_subGain->currentText(), QStringLiteral("OFF"));
    DevSourceSelector row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    QTimer pastTheCheck; // started after the row's own check, so it fires after it
    pastTheCheck.setSingleShot(true);
    QSignalSpy passed(&pastTheCheck, &QTimer::timeout);
    QTest::mouseClick(row.button(2), Qt::LeftButton);
    pastTheCheck.start(Timing::ms(Timing::SubMixGroupCheck));
    QCOMPARE(offered(), (QStringList{"HIGH-IN", "LOW-IN"}));
    QCOMPARE(m_subSrc->currentIndex(), -1);
    QVERIFY(DeviceRig::waitFor([&passed] { return passed.count() > 0; }));
    settle();
    QCOMPARE(subMixPackets().size(), 0);
    QCOMPARE(m_rig->sim.packetCount(Cmd::CmdSetInputSource), 1);
    QCOMPARE(m_facade->subChn(), 2);
    QCOMPARE(offered(), (QStringList{"HIGH-IN", "LOW-IN"}));

    // "30%": LOW-IN (the low group's source until another was seen) takes BT's place
    // first; no record ever makes BT heard.
    m_rig->sim.clearPackets();
    m_panel->activateWindow();
    m_subGain->setFocus();
    QTest::keyClick(m_subGain, Qt::Key_Down);
    settle();
    const QList<Words> packets = subMixPackets();
    QVERIFY(!packets.isEmpty());
    QCOMPARE(packets.last(), (Words{0x3F800000, 1, 0x3E99999A}));
    for (const Words& p : packets)
        QVERIFY(p[0] == 0 || p[1] != 2);
    QCOMPARE(chosen(), QStringLiteral("LOW-IN"));
    QCOMPARE(m_subGain->currentText(), QStringLiteral("30%"));

    // "OFF" and back to "50%" with the groups apart: the source stays.
    m_rig->sim.clearPackets();
    QTest::keyClick(m_subGain, Qt::Key_Up);
    settle();
    QTest::keyClick(m_subGain, Qt::Key_Down);
    QTest::keyClick(m_subGain, Qt::Key_Down);
    settle();
    QCOMPARE(subMixPackets().last(), (Words{0x3F800000, 1, 0x3F000000}));
    for (const Words& p : subMixPackets())
        QCOMPARE(p[1], 1u);
}

QTEST_MAIN(TestSubMixPanel)
#include "tst_submixpanel.moc"
