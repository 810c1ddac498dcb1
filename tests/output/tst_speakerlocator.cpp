#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "pages/output/Speaker.h"
#include "pages/output/SpeakerGroup.h"
#include "pages/output/SpeakerLocator.h"
#include "support/PageFixture.h"

#include <QTest>

#include <memory>

namespace {

// Where a lone button of each map position stands at window ratio 1.0: a position is a
// 12 x 12 symbol, a button 10 x 12, 5 pixels from the symbol, left of the left-hand
// positions (and of the first subwoofer), right of the others.
const QRect NoButton;

QRect loneButtonAt(int position)
{
    switch (position) {
    case 0: return {35, 50, 10, 12};
    case 1: return {35, 62, 10, 12};
    case 2: return {35, 74, 10, 12};
    case 3: return {174, 50, 10, 12};
    case 4: return {174, 62, 10, 12};
    case 5: return {174, 74, 10, 12};
    case 6: return {35, 150, 10, 12};
    case 7: return {35, 162, 10, 12};
    case 8: return {35, 174, 10, 12};
    case 9: return {174, 150, 10, 12};
    case 10: return {174, 162, 10, 12};
    case 11: return {174, 174, 10, 12};
    case 12: return {50, 230, 10, 12};
    case 14: return {159, 230, 10, 12};
    case 16: return {121, 24, 10, 12};
    case 17: return {121, 12, 10, 12};
    default: return NoButton;
    }
}

} // namespace

// The car map on the device objects' local images: which position each speaker type
// takes, when the map follows a type change, what it shows of emptied positions, the
// selection shared with the channel strip, and the cap of one position at the device's
// output count.
class TestSpeakerLocator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startShowsTypedChannelsOnly();
    void typeToPosition_data();
    void typeToPosition();
    void notUsedHidesButtonAndEmptiedSymbol_data();
    void notUsedHidesButtonAndEmptiedSymbol();
    void rowsGrowOutwards_data();
    void rowsGrowOutwards();
    void placementFollowsRatios();
    void selectionShowsOnMapAndStrip();
    void sixOutputsTrimOneButtonPerUpdate();

private:
    DataManager* facade() const { return m_fixture->facade(); }
    Speaker* button(int channelId) const { return m_map->speaker(channelId); }
    bool shown(QWidget* w) const { return w->isVisibleTo(m_map); }
    // The facade's setter, as the channel strip's SW CONTROL uses it; the map follows
    // once the event loop has run.
    void setType(int channelId, int type) { facade()->setChnTypeOnly(channelId, type); }
    static void runEventLoop() { QCoreApplication::processEvents(); }
    // Every output NOTUSED: an empty map.
    void clearMap()
    {
        for (int i = 0; i < 16; ++i)
            setType(i, 0);
        runEventLoop();
    }

    std::unique_ptr<PageFixture> m_fixture;
    SpeakerLocator* m_map = nullptr;
};

void TestSpeakerLocator::initTestCase() { m_fixture = std::make_unique<PageFixture>(); }

void TestSpeakerLocator::cleanupTestCase() { m_fixture.reset(); }

void TestSpeakerLocator::init()
{
    m_fixture->reset();
    m_map = new SpeakerLocator;
    QVERIFY(PageFixture::show(m_map, {218, 266}));
    runEventLoop();
}

void TestSpeakerLocator::cleanup()
{
    delete m_map;
    m_map = nullptr;
    WindowScale::setRatios(1.0, 1.0, 1.0);
}

// The program's defaults give outputs 1 to 8 the types FL TW, FR TW, FL FULL, FR FULL,
// RL FULL, RR FULL, NOTUSED, NOTUSED and the others NOTUSED. Building the map and a load
// send nothing.
void TestSpeakerLocator::startShowsTypedChannelsOnly()
{
    m_fixture->clearCommands();
    delete m_map;
    m_map = new SpeakerLocator;
    QVERIFY(PageFixture::show(m_map, {218, 266}));
    m_fixture->load();
    runEventLoop();

    const QList<int> positions{0, 3, 1, 4, 7, 10};
    for (int i = 0; i < 16; ++i) {
        const QRect expected = loneButtonAt(positions.value(i, -1));
        QCOMPARE(shown(button(i)), !expected.isNull());
        if (!expected.isNull())
            QCOMPARE(button(i)->geometry(), expected);
        QCOMPARE(button(i)->isChecked(), i == 0);
        QCOMPARE(button(i)->text(), QString::number(i + 1));
    }
    for (int p = 0; p < SpeakerLocator::PositionCount; ++p)
        QCOMPARE(shown(m_map->group(p)), positions.contains(p));
    QCOMPARE(m_map->size(), QSize(218, 266));
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestSpeakerLocator::typeToPosition_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position"); // -1: no button on the map

    const QList<QPair<int, int>> table{
        {3, 0},   {1, 1},   {5, 1},  {7, 2},   {4, 3},  {2, 4},   {6, 4},   {8, 5},
        {11, 6},  {13, 7},  {19, 7}, {15, 8},  {12, 9}, {14, 10}, {20, 10}, {16, 11},
        {17, 12}, {18, 14}, {9, 16}, {10, 17}, {0, -1}, {21, -1}, {-1, -1},
    };
    for (const auto& row : table)
        QTest::addRow("type %d", row.first) << row.first << row.second;
}

// Output 8 starts at a subwoofer position; a new type moves it only once the event loop
// has run.
void TestSpeakerLocator::typeToPosition()
{
    clearMap();
    QFETCH(int, type);
    QFETCH(int, position);

    const int startType = position == 12 ? 18 : 17;
    const int startPosition = position == 12 ? 14 : 12;
    setType(7, startType);
    runEventLoop();
    QCOMPARE(button(7)->geometry(), loneButtonAt(startPosition));
    QVERIFY(shown(button(7)));

    setType(7, type);
    QCOMPARE(button(7)->geometry(), loneButtonAt(startPosition));
    QVERIFY(shown(button(7)));
    QVERIFY(shown(m_map->group(startPosition)));

    runEventLoop();
    QCOMPARE(shown(button(7)), position >= 0);
    if (position >= 0) {
        QCOMPARE(button(7)->geometry(), loneButtonAt(position));
        QVERIFY(shown(m_map->group(position)));
        QCOMPARE(m_map->speakerCount(position), 1);
    }
    QVERIFY(!shown(m_map->group(startPosition)));
    QCOMPARE(m_map->speakerCount(startPosition), 0);
    for (int p : {13, 15})
        QVERIFY(!shown(m_map->group(p)));
}

void TestSpeakerLocator::notUsedHidesButtonAndEmptiedSymbol_data()
{
    QTest::addColumn<bool>("otherStays");
    QTest::newRow("last button there") << false;
    QTest::newRow("another button stays") << true;
}

void TestSpeakerLocator::notUsedHidesButtonAndEmptiedSymbol()
{
    clearMap();
    QFETCH(bool, otherStays);

    setType(3, 17);
    if (otherStays)
        setType(9, 17);
    runEventLoop();
    QVERIFY(shown(button(3)));
    QCOMPARE(button(3)->geometry(), loneButtonAt(12)); // the first next to the symbol
    QVERIFY(shown(m_map->group(12)));

    setType(3, 0);
    runEventLoop();
    QVERIFY(!shown(button(3)));
    QCOMPARE(shown(m_map->group(12)), otherStays);
    if (otherStays) {
        // The one left moves up next to the symbol.
        QVERIFY(shown(button(9)));
        QCOMPARE(button(9)->geometry(), loneButtonAt(12));
    }
}

void TestSpeakerLocator::rowsGrowOutwards_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("step"); // from one button to the next

    QTest::newRow("left side, FL WF") << 7 << -10;
    QTest::newRow("right side, FR WF") << 8 << 10;
}

// Output 6 placed first stands next to the symbol; output 2, placed later, further out,
// though its number is lower.
void TestSpeakerLocator::rowsGrowOutwards()
{
    clearMap();
    QFETCH(int, type);
    QFETCH(int, step);

    const int position = SpeakerLocator::positionOf(type);
    setType(5, type);
    runEventLoop();
    setType(1, type);
    runEventLoop();
    const QRect first = loneButtonAt(position);
    QCOMPARE(button(5)->geometry(), first);
    QCOMPARE(button(1)->geometry(), first.translated(step, 0));
    QCOMPARE(m_map->speakerCount(position), 2);
    QVERIFY(m_map->hasRoom(position));
}

// At horizontal ratio 1.5 and vertical 2.0 the map is 327 x 532, the symbols 24 pixels
// square; position 2 stands at (75, 100 + 2 x 24), its button 15 x 24 with a 7-pixel gap.
// A ratio change lays out again and sends nothing.
void TestSpeakerLocator::placementFollowsRatios()
{
    clearMap();
    m_fixture->clearCommands();
    setType(0, 7);
    runEventLoop();
    QCOMPARE(button(0)->geometry(), loneButtonAt(2));
    WindowScale::setRatios(1.5, 2.0, 1.5);
    runEventLoop();
    QCOMPARE(m_map->size(), QSize(327, 532));
    QCOMPARE(m_map->group(2)->geometry(), QRect(75, 148, 24, 24));
    QCOMPARE(button(0)->geometry(), QRect(53, 148, 15, 24));
    QCOMPARE(button(0)->font().pixelSize(), 13);
    QCOMPARE(m_fixture->commands().size(), 1); // the type above
}

// The map is a channel selector beside the strip: each shows the other's selection.
void TestSpeakerLocator::selectionShowsOnMapAndStrip()
{
    auto strip = std::make_unique<OutputConfigPanel>();
    QVERIFY(PageFixture::show(strip.get(), {1400, 42}));
    m_fixture->clearCommands();

    Speaker* five = button(4); // output 5: RL FULL by default
    Speaker* two = button(1);  // output 2: FR TW
    QVERIFY(shown(five) && shown(two));
    QTest::mouseClick(five, Qt::LeftButton);
    QCOMPARE(facade()->currentChannel()->id, 4);
    QVERIFY(strip->box(4)->isChecked());
    QVERIFY(five->isChecked());
    QVERIFY(!button(0)->isChecked());
    // Again: the button stays checked.
    QTest::mouseClick(five, Qt::LeftButton);
    QVERIFY(five->isChecked());

    QTest::mouseClick(strip->box(1), Qt::LeftButton, Qt::NoModifier, QPoint(strip->box(1)->width() / 4, 2));
    QCOMPARE(facade()->currentChannel()->id, 1);
    QVERIFY(two->isChecked());
    QVERIFY(!five->isChecked());
    QVERIFY(m_fixture->commands().isEmpty());
}

// A position holds no more buttons than the device has outputs. The device reads outputs
// beyond its count as NOTUSED, so a map never gathers more there by itself: the cap is
// shown on a position of its own, eight buttons on a six-output device. Each update takes
// the first button of the row off the map, one per update.
void TestSpeakerLocator::sixOutputsTrimOneButtonPerUpdate()
{
    QWidget map;
    auto* position = new SpeakerGroup(2, &map);
    position->setGroupGeometry(50, 74, 12, 12);
    QList<Speaker*> buttons;
    for (int i = 0; i < 8; ++i) {
        buttons << new Speaker(facade()->channel(i), &map);
        buttons.last()->setGroup(position);
    }
    QVERIFY(PageFixture::show(&map, {218, 266}));
    m_fixture->setOutputCount(6);

    const QList<QList<int>> rows{{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}};
    for (const QList<int>& row : rows) {
        position->trimToOutputs();
        QList<int> shownIds;
        for (Speaker* b : position->speakers())
            shownIds << b->channel()->id;
        QCOMPARE(shownIds, row);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(buttons.at(i)->isVisible(), row.contains(i));
        // The row starts from the symbol again.
        QCOMPARE(buttons.at(row.first())->geometry(), loneButtonAt(2));
    }
    QVERIFY(position->isVisible());
}

QTEST_MAIN(TestSpeakerLocator)
#include "tst_speakerlocator.moc"
