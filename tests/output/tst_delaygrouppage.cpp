/*
 * Drives the home page's delay controls with simulated clicks and typing, then compares the
 * packets sent, the group settings stored and the buttons shown. Before a test, init resets the
 * device, gives PageSettings an empty store and builds a window; cleanup destroys the window first
 * and the store last. Tests speak in channels, groups and pairs counted from 1, and small helpers
 * map these to 0-based indices. The stored groups live in a hash that outlasts both store and
 * window, so a test can tear the two down, build them again and see what a restart keeps.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/LinkSwitcher.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/output/DelayGroupPage.h"
#include "pages/output/GainConfigBox.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/HomePage.h"
#include "pages/PageId.h"
#include "pages/PageSettings.h"
#include "support/MarkingTranslator.h"
#include "support/MemorySettings.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>

#include <array>
#include <memory>

namespace {

constexpr CmdCode ChannelCode = 0x20000009;

// Two hex digits per byte with a space between, the same form as the expected packets in the data
// rows, so a failed comparison prints both sides alike.
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

} // namespace

// The DELAY page on the home page, on the device objects' local images: groups made by
// clicks, a typed delay moving its group, links and groups clearing each other, and what
// each output count shows.
class TestDelayGroupPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typedDelayMovesTheGroup_data();
    void typedDelayMovesTheGroup();
    void groupsAreStoredAndShownAfterARestart_data();
    void groupsAreStoredAndShownAfterARestart();
    void linkAndGroupClearEachOther_data();
    void linkAndGroupClearEachOther();
    void twelveOutputsHideLaterChannels();
    void pageBuiltForTwelveOutputsGrowsToSixteen();
    void refreshSwitchAndResizeSendNothing();
    void scrollsWithTheHomePage();
    void groupLabelsFollowTheLanguage();

private:
    void build();
    // Looked up anew on each call, because build() replaces the home page and a kept pointer would
    // dangle. The cast gives null if the page under that id is of another type.
    DelayGroupPage* page() const { return qobject_cast<DelayGroupPage*>(m_home->overlays()->page(PageDelay)); }
    GroupBtn* groupButton(int group, int channel) const;                                      // GROUP 1..4, CH 1..16
    // value() gives null for a pair out of range where at() would assert; click() checks for that
    // null before it uses the button.
    QPushButton* linkButton(int pair) const { return page()->linkButtons().value(pair - 1); } // pair 1..8
    GainConfigBox* delayBox(int channel) const; // the home page's delay box of CH 1..16
    // Both channels of a pair lead to the same switch, since delayBox() gives them the same box.
    // The box is used unchecked, so the channel must be one that has a box.
    LinkSwitcher* delaySwitch(int channel) const { return delayBox(channel)->findChild<LinkSwitcher*>(); }
    // Clicks on the page as the user does: "g1c3" GROUP 1 of CH03, "l2" the link of pair
    // 3-4, "s2" the delay box's link switch of pair 3-4.
    void click(const QString& steps);
    void typeDelay(int channel, const QString& text);
    // Channel commands sent since the last clear: the first 24 payload bytes (channel id;
    // gain, delay, phase, on flag and bypass as single-precision floats).
    QStringList channelPackets() const;
    // Stored group of every channel, 1-based, 0 for none: "1:1 3:1" etc. for those in a group.
    QString storedGroups() const;
    QString shownGroups(DelayGroupPage* page) const;

    // Made once for the whole run and shared by the tests; init() puts it back to a known state
    // before each of them.
    std::unique_ptr<PageFixture> m_fixture;
    // The groups as stored settings: a second store on them is the program started again.
    std::shared_ptr<QHash<int, int>> m_saved;
    std::unique_ptr<MemorySettings> m_store;
    // Owns the home page through Qt's parent and child rule, so m_home is a plain pointer that is
    // valid only while this window lives.
    std::unique_ptr<QWidget> m_window;
    HomePage* m_home = nullptr;
};

void TestDelayGroupPage::initTestCase()
{
    // The program look is switched on for the whole run, after the fixture is made, and switched
    // off again in cleanupTestCase().
    m_fixture = std::make_unique<PageFixture>();
    PageFixture::useProgramLook(true);
}

void TestDelayGroupPage::cleanupTestCase()
{
    PageFixture::useProgramLook(false);
    PageSettings::provide(nullptr);
    m_fixture.reset();
}

void TestDelayGroupPage::init()
{
    // The device state comes first, then the store, then the window, so that the pages are built
    // on both. Commands are cleared last: a test then sees only what its own actions send.
    m_fixture->reset();
    m_fixture->plainChannels();
    m_fixture->load();
    // A fresh hash for each test keeps groups from leaking into the next one. cleanup() leaves it
    // alone, which is what lets a test restart the program on the same settings.
    m_saved = std::make_shared<QHash<int, int>>();
    m_store = std::make_unique<MemorySettings>(m_saved);
    PageSettings::provide(m_store.get());
    build();
    m_fixture->clearCommands();
}

void TestDelayGroupPage::build()
{
    // The size is fixed because scrollsWithTheHomePage() needs a grid too wide for its view, and
    // the resize test returns to these same numbers. A failed check here leaves only build(); the
    // calling function goes on.
    m_window = std::make_unique<QWidget>();
    m_home = new HomePage(m_window.get());
    m_home->resize(1076, 700);
    m_window->resize(1076, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDelayGroupPage::cleanup()
{
    // The window goes first, while the store it was built on is still provided. PageSettings then
    // lets go of the store before the store is destroyed. Tests also call this in mid-run, and a
    // second call finds only null pointers to reset.
    m_window.reset();
    m_home = nullptr;
    PageSettings::provide(nullptr);
    m_store.reset();
}

GroupBtn* TestDelayGroupPage::groupButton(int group, int channel) const
{
    // The search is recursive, so buttons inside the scroll area are found, hidden ones included.
    // Null means that no button has this group and channel.
    for (GroupBtn* b : page()->findChildren<GroupBtn*>())
        if (b->group() == group - 1 && b->channel() == channel - 1)
            return b;
    return nullptr;
}

GainConfigBox* TestDelayGroupPage::delayBox(int channel) const
{
    // One box serves two channels, and boxes are numbered from 1: CH03 gives (3 + 1) / 2 = 2 and
    // CH04 gives 5 / 2 = 2, cut to a whole number.
    auto* panel = m_home->findChild<QWidget*>(QStringLiteral("m_pDelayPhasePanel"));
    return panel ? panel->findChild<GainConfigBox*>(QStringLiteral("m_pGainCfgBox%1").arg((channel + 1) / 2)) : nullptr;
}

void TestDelayGroupPage::click(const QString& steps)
{
    // Steps run in order and may change the page in between, so "l2 s2" works although the two
    // controls sit on different pages. An empty string does nothing.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step.startsWith('s')) {
            m_home->setCurrentPage(PageHome);
            // Twice the pair number is the pair's even channel: "s2" asks for CH04, whose box is
            // number 2.
            QTest::mouseClick(delaySwitch(2 * step.mid(1).toInt())->linkButton(), Qt::LeftButton);
            continue;
        }
        // The page must be the current one, or the visibility check below would fail for its
        // buttons.
        m_home->setCurrentPage(PageDelay);
        QPushButton* button = nullptr;
        if (step.startsWith('l')) {
            button = linkButton(step.mid(1).toInt());
        } else {
            // The position of "c" splits the step, so the channel may have one or two digits: in
            // "g1c13" it is 2, which gives group "1" and channel "13".
            const int c = step.indexOf('c');
            button = groupButton(step.mid(1, c - 1).toInt(), step.mid(c + 1).toInt());
        }
        // The message names the step that failed. The check returns from click(), so the remaining
        // steps are skipped.
        QVERIFY2(button && button->isVisible(), qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void TestDelayGroupPage::typeDelay(int channel, const QString& text)
{
    m_home->setCurrentPage(PageHome);
    // The box shows the fields of both channels of its pair, the odd channel on the left. CH03
    // takes index 2 % 2 = 0 and CH04 index 3 % 2 = 1. The size check keeps that index within the
    // list.
    const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(delayBox(channel));
    QCOMPARE(fields.size(), 2);
    QVERIFY(fields[(channel - 1) % 2]->isVisible());
    WidgetActions::typeAndReturn(fields[(channel - 1) % 2], text);
}

QStringList TestDelayGroupPage::channelPackets() const
{
    QStringList out;
    // The 24 bytes are a four-byte channel id and five four-byte floats; payload bytes after them
    // are not compared. Packets stay in the order in which the fixture lists them, and the rows
    // depend on that order.
    for (const PageFixture::Command& c : m_fixture->commands(ChannelCode))
        out << hex(c.payload.left(24));
    return out;
}

QString TestDelayGroupPage::storedGroups() const
{
    QStringList out;
    // Reads the hash behind the store and not the page, so it shows what a restart would find. A
    // channel without an entry and one stored as NoDelayGroup are both left out.
    for (int ch = 0; ch < 16; ++ch)
        if (m_saved->value(ch, PageSettings::NoDelayGroup) != PageSettings::NoDelayGroup)
            out << QStringLiteral("%1:%2").arg(ch + 1).arg(m_saved->value(ch) + 1);
    return out.join(' ');
}

QString TestDelayGroupPage::shownGroups(DelayGroupPage* page) const
{
    QStringList out;
    // Hidden channels count too. Two checked buttons of one channel would give two entries, so a
    // comparison with the stored text also proves that a channel is in one group at most.
    for (GroupBtn* b : page->findChildren<GroupBtn*>())
        if (b->isChecked())
            out << QStringLiteral("%1:%2").arg(b->channel() + 1).arg(b->group() + 1);
    // The search returns the buttons in widget order, so they are sorted by channel to match
    // storedGroups(). The channel is compared as a number, because as text "16" would come before
    // "2".
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.section(':', 0, 0).toInt() < b.section(':', 0, 0).toInt();
    });
    return out.join(' ');
}

// CH01, CH03 and CH05 at 2.00, 1.00 and 4.00 ms (or as the row says) are put into GROUP 1
// by clicks; then a delay typed into the home page's delay box of one channel. Packets:
// channel id, 0 dB, the delay, phase 0, on, no bypass.
void TestDelayGroupPage::typedDelayMovesTheGroup_data()
{
    // Ids and floats are little-endian. In the first packet the id is 0 for CH01, bytes 8 to 11
    // are 00 00 20 40, which is 2.5, and bytes 16 to 19 are 00 00 80 3f, which is 1.0 for on.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QList<double>>("delays"); // CH01, CH03, CH05
    QTest::addColumn<int>("typedChannel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("packets");

    const QString group1 = QStringLiteral("g1c1 g1c3 g1c5");
    // The change is 2.5 - 2.0 = 0.5, so CH03 goes to 1.5 (00 00 c0 3f) and CH05 to 4.5 (00 00 90
    // 40).
    QTest::newRow("CH01 2.00 -> 2.50 moves CH03 and CH05 by 0.50")
        << group1 << QList<double>{2.0, 1.0, 4.0} << 1 << "2.5"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 20 40 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "02 00 00 00 00 00 00 00 00 00 c0 3f 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "04 00 00 00 00 00 00 00 00 00 90 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // The typed channel is sent first and the rest follow in channel order, so CH03's packet
    // stands before CH01's here. CH01 goes to 2.0 - 0.75 = 1.25 and CH05 to 3.25.
    QTest::newRow("CH03 1.00 -> 0.25 moves CH01 and CH05 by -0.75")
        << group1 << QList<double>{2.0, 1.0, 4.0} << 3 << "0.25"
        << QStringList{"02 00 00 00 00 00 00 00 00 00 80 3e 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "00 00 00 00 00 00 00 00 00 00 a0 3f 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "04 00 00 00 00 00 00 00 00 00 50 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // 14.8 + 0.5 would be 15.3, so CH05 is sent as 15 (00 00 70 41). The limit of one member does
    // not shorten the move of CH03.
    QTest::newRow("member at 14.80 stops at 15, the others move 0.50")
        << group1 << QList<double>{2.0, 1.0, 14.8} << 1 << "2.5"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 20 40 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "02 00 00 00 00 00 00 00 00 00 c0 3f 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "04 00 00 00 00 00 00 00 00 00 70 41 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // 0.2 - 0.5 would be -0.3, so CH03 is sent as 0, while CH05 still moves the full way to 3.5.
    QTest::newRow("member at 0.20 stops at 0")
        << group1 << QList<double>{2.0, 0.2, 4.0} << 1 << "1.5"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 c0 3f 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "04 00 00 00 00 00 00 00 00 00 60 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("a channel in no group moves nobody")
        << group1 << QList<double>{2.0, 1.0, 4.0} << 2 << "3"
        << QStringList{"01 00 00 00 00 00 00 00 00 00 40 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // CH07 joins CH05, so GROUP 2 has two members that could move; neither may show up among the
    // packets.
    QTest::newRow("another group moves apart: CH05 in GROUP 2")
        << "g1c1 g1c3 g2c5 g2c7" << QList<double>{2.0, 1.0, 4.0} << 1 << "2.5"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 20 40 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "02 00 00 00 00 00 00 00 00 00 c0 3f 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // The second click on the same button takes CH03 out, so the typed change reaches CH05 only.
    QTest::newRow("CH03 taken out again moves no more")
        << "g1c1 g1c3 g1c5 g1c3" << QList<double>{2.0, 1.0, 4.0} << 1 << "2.5"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 20 40 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "04 00 00 00 00 00 00 00 00 00 90 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
}

void TestDelayGroupPage::typedDelayMovesTheGroup()
{
    QFETCH(QString, clicks);
    QFETCH(QList<double>, delays);
    QFETCH(int, typedChannel);
    QFETCH(QString, typed);
    QFETCH(QStringList, packets);

    DSPDevice* device = m_fixture->device();
    // Index 2 * i gives 0, 2 and 4, which are CH01, CH03 and CH05. The load follows so that the
    // pages start from these delays before the change is typed.
    for (int i = 0; i < 3; ++i)
        device->setChnDelay(2 * i, delays[i]);
    m_fixture->load();
    click(clicks);
    m_fixture->clearCommands();

    typeDelay(typedChannel, typed);
    QCOMPARE(channelPackets(), packets);
    // The delay boxes show what the device now holds.
    for (int ch = 1; ch <= 8; ++ch) {
        const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(delayBox(ch));
        QCOMPARE(fields[(ch - 1) % 2]->value(), double(float(device->chnDelay(ch - 1))));
    }
}

void TestDelayGroupPage::groupsAreStoredAndShownAfterARestart_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("groups"); // CH:GROUP of every grouped channel

    QTest::newRow("CH04 joins GROUP 1") << "g1c4"
                                        << "4:1";
    QTest::newRow("CH04 moves from GROUP 1 to GROUP 2") << "g1c4 g2c4"
                                                        << "4:2";
    QTest::newRow("CH04 unchecked") << "g1c4 g1c4"
                                    << "";
    QTest::newRow("moved, then unchecked") << "g1c4 g2c4 g2c4"
                                           << "";
    // CH01 is clicked into GROUP 1 first and GROUP 4 last, so 1:4 shows that the later click wins.
    // The first and last channels and groups also test the ends of the index mapping.
    QTest::newRow("every group, first and last channel") << "g1c1 g2c2 g3c15 g4c16 g4c1"
                                                         << "1:4 2:2 15:3 16:4";
}

void TestDelayGroupPage::groupsAreStoredAndShownAfterARestart()
{
    QFETCH(QString, clicks);
    QFETCH(QString, groups);

    // No row groups CH11 or CH12, so linking them takes nothing out of a group and the expected
    // text holds for the clicks alone.
    click(clicks + QStringLiteral(" l6")); // pair 11-12 linked for this run
    QCOMPARE(storedGroups(), groups);
    QCOMPARE(shownGroups(page()), groups);
    QVERIFY(linkButton(6)->isChecked());

    // The program again: the groups come back, the links do not.
    cleanup();
    // A new store on the same hash stands for the next start. It has to be provided before
    // build(), because the new window is to take its groups from it.
    m_store = std::make_unique<MemorySettings>(m_saved);
    PageSettings::provide(m_store.get());
    build();
    QCOMPARE(shownGroups(page()), groups);
    for (QPushButton* link : page()->linkButtons())
        QVERIFY(!link->isChecked());
    QVERIFY(!delaySwitch(11)->isLinked());
    // The last clear was in init(), so this covers the clicks, the teardown and the second build:
    // grouping and linking send nothing by themselves.
    QVERIFY(m_fixture->commands().isEmpty());
}

// Starting with CH01 in GROUP 1, CH03 in GROUP 1 and CH04 in GROUP 2: what the page
// stores and shows after the clicks, and the delay boxes' link switches.
void TestDelayGroupPage::linkAndGroupClearEachOther_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QList<int>>("linkedPairs");

    // Only CH01 is left in a group, although CH03 and CH04 were in two different ones: a link
    // takes out both channels of its pair.
    QTest::newRow("STEREO LINK 3-4 takes CH03 and CH04 out") << "l2"
                                                             << "1:1" << QList<int>{2};
    QTest::newRow("the delay box's switch 3-4 does the same") << "s2"
                                                              << "1:1" << QList<int>{2};
    // The link has already emptied both channels, so CH03 returns in GROUP 3 while CH04 stays out,
    // and pair 3-4 is no longer linked.
    QTest::newRow("grouping CH03 clears the page's link") << "l2 g3c3"
                                                          << "1:1 3:3" << QList<int>{};
    QTest::newRow("grouping CH04 clears the delay box's link") << "s2 g1c4"
                                                               << "1:1 4:1" << QList<int>{};
    // l1 takes CH01 out, l2 takes out CH03 and CH04, and g1c3 brings CH03 back and ends link 2
    // alone. Links 1 and 8 remain.
    QTest::newRow("other pairs keep their links") << "l1 l2 l8 g1c3"
                                                  << "3:1" << QList<int>{1, 8};
    QTest::newRow("unlinking gives no group back") << "l2 l2"
                                                   << "1:1" << QList<int>{};
    // Pair 9-10 has no grouped channel, so the three starting groups stay as they are.
    QTest::newRow("a link of a pair without groups") << "s5"
                                                     << "1:1 3:1 4:2" << QList<int>{5};
}

void TestDelayGroupPage::linkAndGroupClearEachOther()
{
    QFETCH(QString, clicks);
    QFETCH(QString, groups);
    QFETCH(QList<int>, linkedPairs);

    click(QStringLiteral("g1c1 g1c3 g2c4"));
    click(clicks);

    QCOMPARE(storedGroups(), groups);
    QCOMPARE(shownGroups(page()), groups);
    // A link is held in the settings and shown in two places, the page's button and the home
    // page's switch. All three must agree whichever of the two controls was clicked.
    for (int pair = 1; pair <= 8; ++pair) {
        const bool linked = linkedPairs.contains(pair);
        QCOMPARE(m_store->isDelayLinked(pair - 1), linked);
        QCOMPARE(linkButton(pair)->isChecked(), linked);
        QCOMPARE(delaySwitch(2 * pair)->isLinked(), linked);
    }
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestDelayGroupPage::twelveOutputsHideLaterChannels()
{
    // CH13, CH14 and CH16 are grouped while the page still has 16 channels, to see what becomes of
    // them when the device has only 12.
    click(QStringLiteral("g1c1 g1c3 g1c13 g2c14 g4c16"));
    m_fixture->setOutputCount(12);
    m_home->setCurrentPage(PageDelay);

    // isVisible() needs visible parents as well, so it says something only because the DELAY page
    // was made current just before.
    for (int ch = 1; ch <= 16; ++ch)
        for (int group = 1; group <= 4; ++group)
            QCOMPARE(groupButton(group, ch)->isVisible(), ch <= 12);
    for (int pair = 1; pair <= 8; ++pair)
        QCOMPARE(linkButton(pair)->isVisible(), pair <= 6);
    QCOMPARE(storedGroups(), QStringLiteral("1:1 3:1 13:1 14:2 16:4"));

    // A member the device does not have stays in its group and is not moved.
    m_fixture->clearCommands();
    // CH01 goes from 0 to 1 and takes CH03 along. CH13 is in GROUP 1 too, yet no packet goes out
    // for it.
    typeDelay(1, "1");
    QCOMPARE(channelPackets(),
             (QStringList{"00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00 00 00 80 3f 00 00 00 00",
                          "02 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00 00 00 80 3f 00 00 00 00"}));
    QCOMPARE(storedGroups(), QStringLiteral("1:1 3:1 13:1 14:2 16:4"));

    // typeDelay() left the home page current, so the DELAY page is chosen again. The groups of the
    // later channels come back without a new click.
    m_fixture->setOutputCount(16);
    m_home->setCurrentPage(PageDelay);
    QCOMPARE(shownGroups(page()), QStringLiteral("1:1 3:1 13:1 14:2 16:4"));
    for (GroupBtn* b : page()->groupButtons())
        QVERIFY(b->isVisible());
}

// The window may be built after a 12-output device identified itself; a 16-output device
// later still gets all its channels.
void TestDelayGroupPage::pageBuiltForTwelveOutputsGrowsToSixteen()
{
    // init() has already built a window for 16 outputs. It is dropped and the count set to 12
    // before the new build, so the page has never seen 16.
    cleanup();
    m_fixture->setOutputCount(12);
    m_store = std::make_unique<MemorySettings>(m_saved);
    PageSettings::provide(m_store.get());
    build();
    m_home->setCurrentPage(PageDelay);
    QCOMPARE(WidgetActions::shownLeftToRight<GroupBtn>(page()).size(), 4 * 12);
    // GroupBtn is a QPushButton too, so the name is needed to count the link buttons alone.
    QCOMPARE(WidgetActions::shownLeftToRight<QPushButton>(page(), "linkBtn").size(), 6);

    // The window stays and the page is the current one, so the added channels must appear without
    // a rebuild or a change of page.
    m_fixture->setOutputCount(16);
    QCOMPARE(WidgetActions::shownLeftToRight<GroupBtn>(page()).size(), 4 * 16);
    QCOMPARE(WidgetActions::shownLeftToRight<QPushButton>(page(), "linkBtn").size(), 8);
    // Pair 15-16 contains CH16, so the link empties the group just made. This shows that the added
    // buttons work as the others do, and the last click groups CH16 again.
    click(QStringLiteral("g2c16 l8"));
    QCOMPARE(storedGroups(), QString());
    click(QStringLiteral("g2c16"));
    QCOMPARE(storedGroups(), QStringLiteral("16:2"));
}

void TestDelayGroupPage::refreshSwitchAndResizeSendNothing()
{
    // Pair 7-8 has no grouped channel, so the groups and the link hold side by side and both can
    // be checked at the end.
    click(QStringLiteral("g1c1 g1c3 l4"));
    m_fixture->clearCommands();
    // The store counts its writes, so even writing an unchanged value again would be noticed.
    const int writes = m_store->writes;

    m_fixture->load();
    m_fixture->setOutputCount(12);
    m_fixture->setOutputCount(16);
    // Starts and ends on the DELAY page, which is thus both left and entered again. The size also
    // returns to its first value, so the final checks run in the starting state.
    for (int id : {PageDelay, PageHome, PageInput, PageDelay})
        m_home->setCurrentPage(id);
    m_window->resize(900, 600);
    QCoreApplication::processEvents();
    m_window->resize(1076, 700);
    QCoreApplication::processEvents();

    QVERIFY(m_fixture->commands().isEmpty());
    QCOMPARE(m_store->writes, writes);
    QCOMPARE(shownGroups(page()), QStringLiteral("1:1 3:1"));
    QVERIFY(linkButton(4)->isChecked());
}

void TestDelayGroupPage::scrollsWithTheHomePage()
{
    m_home->setCurrentPage(PageDelay);
    // The grid's scroll area is recognised by its contents, being the one that holds group
    // buttons.
    QScrollBar* grid = nullptr;
    for (QScrollArea* area : page()->findChildren<QScrollArea*>())
        if (area->widget()->findChild<GroupBtn*>())
            grid = area->horizontalScrollBar();
    QVERIFY(grid);
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): QVERIFY returned on a null one
    QVERIFY(grid->maximum() > 0); // 16 channels do not fit
    // The position is taken relative to the page, so it changes as the grid scrolls under it.
    const int left = groupButton(1, 1)->mapTo(page(), QPoint()).x();

    QScrollBar* bar = m_home->scrollBar();
    // Five steps of 10 move the bar by 50, and the grid must then be at half of its own range, cut
    // to a whole number: a maximum of 301 would give 150.
    bar->setPageStep(10);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bar, Qt::Key_PageDown);
    QCOMPARE(grid->value(), int(0.5 * grid->maximum()));
    QVERIFY(groupButton(1, 1)->mapTo(page(), QPoint()).x() < left);
    // The row titles stay.
    for (QLabel* label : page()->findChildren<QLabel*>())
        QVERIFY(label->mapTo(page(), QPoint()).x() < 10);

    bar->setValue(0);
    // A value set in code moves the grid just as the keys do.
    QCOMPARE(grid->value(), 0);
}

void TestDelayGroupPage::groupLabelsFollowTheLanguage()
{
    m_home->setCurrentPage(PageDelay);
    const auto titles = [this] {
        QStringList out;
        QList<QLabel*> labels = page()->findChildren<QLabel*>();
        // The search gives no promise about screen order, so the labels are sorted by height on
        // the page to read from top to bottom.
        std::sort(labels.begin(), labels.end(), [this](QLabel* a, QLabel* b) {
            return a->mapTo(page(), QPoint()).y() < b->mapTo(page(), QPoint()).y();
        });
        for (QLabel* label : labels)
            out << label->text();
        return out;
    };
    QCOMPARE(titles(), (QStringList{"STEREO LINK", "GROUP 1", "GROUP 2", "GROUP 3", "GROUP 4"}));

    MarkingTranslator marking({"DelayGroupPage"});
    QCoreApplication::installTranslator(&marking);
    // Widgets hear of a language change through posted events, so the texts are new only after
    // these have been handled.
    QCoreApplication::processEvents();
    // The marked texts are read now but compared after the translator is removed, so a failed
    // comparison cannot end the test with it still installed.
    const QStringList translated = titles();
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::processEvents();
    QCOMPARE(translated, (QStringList{"STEREO LINK!", "GROUP 1!", "GROUP 2!", "GROUP 3!", "GROUP 4!"}));
    QCOMPARE(titles(), (QStringList{"STEREO LINK", "GROUP 1", "GROUP 2", "GROUP 3", "GROUP 4"}));
}

// Creates the QApplication and runs the private slots. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDelayGroupPage)
#include "tst_delaygrouppage.moc"
