/*
 * Qt Test cases that click the buttons of a DevSourceSelector or change the state behind it, then
 * compare the row with the commands the fixture has recorded. One PageFixture lives for the whole
 * run and is reset before each case, when a new selector is built and shown; cleanup deletes it.
 * Cases that count commands clear the log after setting up the device, so what is logged later
 * comes from the action under test. The sub-mix check runs some time after a click, so those cases
 * wait it out before they read its result.
 */
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/DevSourceSelector.h"
#include "support/device/DeviceRig.h"
#include "support/device/TestTiming.h"
#include "support/InputSourceTesting.h"
#include "support/MarkingTranslator.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using InputSourceTesting::AllSources;
using InputSourceTesting::devInfo;

// The input source row on the device objects' local images: the checked source, what a
// click sends, the sub-mix kept out of the main source's group, and which sources each
// device shows under which captions.
class TestDevSourceSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadChecksDeviceSourceAndSendsNothing();
    void clickSendsSource();
    void subMixLeavesMainGroup_data();
    void subMixLeavesMainGroup();
    void captionsAndVisibility_data();
    void captionsAndVisibility();
    void captionsTranslatedByCapability();

private:
    QStringList shownCaptions() const;
    void click(int source);
    // Until the checks of every click so far have run.
    void passChecks();
    // In the order sent since the log was last cleared; empty when no sub-mix command was logged.
    QList<int> sentSubSources() const;

    std::unique_ptr<PageFixture> m_fixture;
    // Has no parent: init() creates it, cleanup() deletes it, and captionsAndVisibility() replaces
    // it midway.
    DevSourceSelector* m_selector = nullptr;
};

void TestDevSourceSelector::initTestCase() { m_fixture = std::make_unique<PageFixture>(); }

void TestDevSourceSelector::cleanupTestCase() { m_fixture.reset(); }

void TestDevSourceSelector::init()
{
    m_fixture->reset();
    m_selector = new DevSourceSelector;
    m_selector->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_selector));
    // Drops whatever building and showing the row may have logged, so each case counts from an
    // empty log.
    m_fixture->clearCommands();
}

void TestDevSourceSelector::cleanup()
{
    delete m_selector;
    m_selector = nullptr;
}

// Comparing this list with the expected one checks visibility, caption and position at once.
QStringList TestDevSourceSelector::shownCaptions() const
{
    QStringList out;
    for (QPushButton* b : WidgetActions::shownLeftToRight<QPushButton>(m_selector))
        out << b->text();
    return out;
}

// The number that finds the button is also the source number sent to the device.
void TestDevSourceSelector::click(int source)
{
    QAbstractButton* b = m_selector->button(source);
    // A failed QVERIFY returns from this helper alone: the case is marked as failed, but the
    // caller runs on.
    QVERIFY(b && b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestDevSourceSelector::passChecks() { passTimers(Timing::SubMixGroupCheck); }

QList<int> TestDevSourceSelector::sentSubSources() const
{
    QList<int> out;
    // The source is the integer at byte offset 4 of the payload; the bytes before it are not
    // compared here.
    for (const PageFixture::Command& c : m_fixture->commands(Cmd::CmdSetSubMix))
        out << PageFixture::intAt(c.payload, 4);
    return out;
}

void TestDevSourceSelector::loadChecksDeviceSourceAndSendsNothing()
{
    // 1 and 3 each follow a different value, so a load that left the old button checked would
    // fail.
    for (int source : {4, 1, 3}) {
        m_fixture->device()->setInputSource(source);
        // Cleared after the device is written, so the count below covers load() alone.
        m_fixture->clearCommands();
        m_fixture->load();
        QVERIFY(m_selector->button(source)->isChecked());
        // Counts commands of every code: showing the device's source must not send it back.
        QCOMPARE(m_fixture->commands().size(), 0);
    }
}

void TestDevSourceSelector::clickSendsSource()
{
    click(2);
    QVERIFY(m_selector->button(2)->isChecked());
    const QList<PageFixture::Command> sent = m_fixture->commands(Cmd::CmdSetInputSource);
    QCOMPARE(sent.size(), 1);
    // Source 2 as a 32-bit little-endian integer.
    QCOMPARE(sent.first().payload.left(4), QByteArray::fromHex("02000000"));
    QCOMPARE(m_fixture->facade()->inputSource(), 2);
}

void TestDevSourceSelector::subMixLeavesMainGroup_data()
{
    // Steps: "cN" clicks source N; "w" waits until the checks of the clicks so far have
    // run; "sN" makes N the device's sub-mix source as the sub-mix selector would.
    QTest::addColumn<int>("mainSource");
    QTest::addColumn<int>("subSource");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("moves"); // sub-mix sources the row sent, in order

    // Sources 0 and 1 act as one group, 2, 3, 4 and 5 as the other. Here the click puts the main
    // source on 3, in the group of sub-mix source 2, so the sub-mix goes to 1.
    QTest::newRow("BT at 0.5, SPDIF clicked: to LOW-IN, the low source at start")
        << 0 << 2 << 0.5f << "c3 w" << QList<int>{1};
    QTest::newRow("HIGH-IN at 0.5, LOW-IN clicked: to BT, the high source at start")
        << 2 << 0 << 0.5f << "c1 w" << QList<int>{2};
    // A silent sub-mix stays where it is even when it shares the main source's group. The limit
    // itself counts as silent: 0.01 moves nothing, 0.0101 does.
    QTest::newRow("gain 0.01 is silent") << 0 << 2 << 0.01f << "c3 w" << QList<int>{};
    QTest::newRow("gain 0 is silent") << 2 << 0 << 0.0f << "c1 w" << QList<int>{};
    QTest::newRow("just above 0.01 is audible") << 0 << 2 << 0.0101f << "c3 w" << QList<int>{1};
    QTest::newRow("different groups: DSD beside HIGH-IN") << 0 << 0 << 0.5f << "c4 w" << QList<int>{};
    // The first click finds the sub-mix on 5 and moves nothing, since main source 1 is in the
    // other group. After s0 and c0 both are on 0, and the sub-mix returns to 5, not to the
    // starting 2.
    QTest::newRow("to the high source seen at an earlier click") << 0 << 5 << 0.5f << "c1 w s0 c0 w" << QList<int>{5};
    // The mirror case: 0 was seen at the first click, so it is chosen over the starting 1 once the
    // sub-mix on 4 meets main source 2.
    QTest::newRow("to the low source seen at an earlier click") << 2 << 0 << 0.5f << "c3 w s4 c2 w" << QList<int>{0};
    // The second check sees the first one's move: groups differ by then.
    QTest::newRow("two quick clicks, one move") << 0 << 2 << 0.5f << "c3 c2 w" << QList<int>{1};
}

void TestDevSourceSelector::subMixLeavesMainGroup()
{
    QFETCH(int, mainSource);
    QFETCH(int, subSource);
    QFETCH(float, gain);
    QFETCH(QString, steps);
    QFETCH(QList<int>, moves);

    DSPDevice* device = m_fixture->device();
    device->setInputSource(mainSource);
    device->setSubChn(subSource);
    device->setSubGain(gain);
    m_fixture->load();
    QVERIFY(m_selector->button(mainSource)->isChecked());
    m_fixture->clearCommands();

    QList<int> sent;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        // For "w" nothing follows the letter, so n is 0 and goes unused.
        const int n = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('s'))) {
            device->setSubChn(n);
        } else if (step.startsWith(QLatin1Char('c'))) {
            click(n);
            // The device takes the new source first: no move before the check.
            QVERIFY(sentSubSources().isEmpty());
        } else {
            // Any step that starts with neither "s" nor "c" ends up here as a wait.
            passChecks();
            sent << sentSubSources();
        }
        // Cleared after each step, so that nothing logged by an "s" step is taken for a move and
        // no move is counted twice.
        m_fixture->clearCommands();
    }
    QCOMPARE(sent, moves);
    if (!moves.isEmpty())
        QCOMPARE(m_fixture->facade()->subChn(), moves.last());
    // A move changes the source alone.
    QCOMPARE(m_fixture->facade()->subGain(), gain);
}

void TestDevSourceSelector::captionsAndVisibility_data()
{
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<QStringList>("captions"); // left to right

    // HIGH-IN and BT appear in all rows, even with no feature set. The first button reads AUX with
    // 2 low inputs and LOW-IN with 10.
    QTest::newRow("every source") << int(AllSources) << 10
                                  << QStringList{"LOW-IN", "HIGH-IN", "SPDIF", "BT", "USB", "OTG"};
    QTest::newRow("AUX input") << int(AllSources) << 2 << QStringList{"AUX", "HIGH-IN", "SPDIF", "BT", "USB", "OTG"};
    // The DSD caption appears when the DSD feature comes without USB.
    QTest::newRow("DSD without USB") << int(DevInfo::FeatureDsd | DevInfo::FeatureSpdif) << 10
                                     << QStringList{"LOW-IN", "HIGH-IN", "SPDIF", "BT", "DSD"};
    QTest::newRow("USB without DSD") << int(DevInfo::FeatureUsb) << 10 << QStringList{"LOW-IN", "HIGH-IN", "BT", "USB"};
    QTest::newRow("neither USB nor DSD") << int(DevInfo::FeatureOtg) << 2 << QStringList{"AUX", "HIGH-IN", "BT", "OTG"};
    QTest::newRow("none of the options") << 0 << 10 << QStringList{"LOW-IN", "HIGH-IN", "BT"};
}

void TestDevSourceSelector::captionsAndVisibility()
{
    QFETCH(int, features);
    QFETCH(int, lowInputs);
    QFETCH(QStringList, captions);

    DevManager::instance()->setDevInfo(devInfo(quint8(features), lowInputs));
    QCOMPARE(shownCaptions(), captions);
    // The next device brings its own.
    DevManager::instance()->setDevInfo(devInfo(AllSources, 10));
    QCOMPARE(shownCaptions(), (QStringList{"LOW-IN", "HIGH-IN", "SPDIF", "BT", "USB", "OTG"}));
    QCOMPARE(m_fixture->commands().size(), 0);

    // A row built for a known device shows its sources from the start.
    DevManager::instance()->setDevInfo(devInfo(quint8(features), lowInputs));
    // No device change follows the rebuild, so the new row has to pick up the known device by
    // itself. cleanup() deletes this one.
    delete m_selector;
    m_selector = new DevSourceSelector;
    m_selector->show();
    QCOMPARE(shownCaptions(), captions);
}

void TestDevSourceSelector::captionsTranslatedByCapability()
{
    DevManager::instance()->setDevInfo(devInfo(DevInfo::FeatureUsb, 2));
    MarkingTranslator marking({QStringLiteral("DevSourceSelector")}, QStringLiteral("~"), QString());
    QCoreApplication::installTranslator(&marking);
    QCoreApplication::processEvents(); // the language change reaches widgets as posted events
    // Compared only after the translator is removed, so a mismatch does not skip the change back.
    const QStringList translated = shownCaptions();
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::processEvents();
    QCOMPARE(translated, (QStringList{"~AUX", "~HIGH-IN", "~BT", "~USB"}));
    // The plain captions must return, with AUX still chosen for the 2 low inputs.
    QCOMPARE(shownCaptions(), (QStringList{"AUX", "HIGH-IN", "BT", "USB"}));
    QCOMPARE(m_fixture->commands().size(), 0);
}

QTEST_MAIN(TestDevSourceSelector)
#include "tst_devsourceselector.moc"
