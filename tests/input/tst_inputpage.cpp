/*
 * Runs an input mixing page against a device fixture that records commands instead of needing
 * hardware, and checks both what the widgets show and which packets a user action builds. A
 * typical test writes masks and levels to the device object, calls load() so the page takes them
 * over, builds the page, clears the command record, then clicks or types and compares sent() with
 * expected packets as text. One fixture is shared by the whole run, while the page is made per
 * test by build() and deleted in cleanup(). The levels remembered for switched-off cells are
 * shared between cells of the class, so init() resets them along with the device state.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/Slider.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "pages/input/InputCfgBox.h"
#include "pages/input/InputCfgPage.h"
#include "pages/input/InputCfgTitle.h"
#include "support/InputSourceTesting.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

constexpr quint8 AllFeatures = DevInfo::FeatureSpdif | DevInfo::FeatureDsd | DevInfo::FeatureUsb | DevInfo::FeatureOtg;
// Clearing the USB bit alone turns the titles of source 4 from USB to DSD, which one row of
// rowsColumnsAndTitles checks.
constexpr quint8 NoUsb = AllFeatures & ~DevInfo::FeatureUsb;

// IEEE single-precision words of the levels used here.
constexpr quint32 F0 = 0x00000000;     // 0.0
// The words can be compared byte for byte because these levels are exact in binary. Here the sign
// bit is set, the exponent field 0x81 stands for 2 to the power 2 and the fraction gives 1.5, so
// the value is -(1.5 x 4) = -6.
constexpr quint32 FM6 = 0xC0C00000;    // -6.0
constexpr quint32 FM7_25 = 0xC0E80000; // -7.25
constexpr quint32 FM12_5 = 0xC1480000; // -12.5
constexpr quint32 FM15 = 0xC1700000;   // -15.0
constexpr quint32 FM30 = 0xC1F00000;   // -30.0
constexpr quint32 FM40 = 0xC2200000;   // -40.0

// Gives the same prefix and spaced hex as sent(), so expected and built commands compare as
// strings and a mismatch prints readable bytes. The mask is the whole new mask of the output, not
// the bit that changed.
QString enablePacket(int output, quint32 mask, int source)
{
    return QStringLiteral("enable ")
         + QString::fromLatin1(InputSourceTesting::enablePayload(output, mask, source).toHex(' '));
}

// For the stereo sources 2 to 5 the input is the side, 0 left and 1 right; for sources 0 and 1 it
// is the row itself. Passing the page row of a stereo cell would give a packet that never matches.
QString volumePacket(int output, int input, quint32 dB, int source)
{
    return QStringLiteral("volume ")
         + QString::fromLatin1(InputSourceTesting::volumePayload(output, input, dB, source).toHex(' '));
}

} // namespace

using InputSourceTesting::rowList;

// The input page on the device objects' local images: which rows, columns and titles each
// source shows, what a switched or moved cell sends (and in which order), the levels it
// remembers, and that a refresh sends nothing.
class TestInputPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots itself: a slot ending in _data fills the table for the slot of the
    // same name, and init() and cleanup() run around each row of the table, not just once per
    // function.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowsColumnsAndTitles_data();
    void rowsColumnsAndTitles();
    void switchSendsMaskThenLevel_data();
    void switchSendsMaskThenLevel();
    void offAndOnRestoresTheLevel_data();
    void offAndOnRestoresTheLevel();
    void floorIsNeverRemembered_data();
    void floorIsNeverRemembered();
    void firstSwitchOnSendsTheStartLevel_data();
    void firstSwitchOnSendsTheStartLevel();
    void rememberedLevelsArePerSource();
    void reportedCountsNeverPassTheMatrix_data();
    void reportedCountsNeverPassTheMatrix();
    void countsChangeAfterBuild_data();
    void countsChangeAfterBuild();
    void refreshShowsTheDevice();
    void refreshesSendNothing();
    void titlesFollowTheLanguage();
    void areasScrollTogether();

private:
    // Valid only between initTestCase() and cleanupTestCase(), since both accessors go through the
    // fixture.
    DataManager* facade() const { return m_fixture->facade(); }
    DSPDevice* device() const { return m_fixture->device(); }
    // The registry takes a device information with these counts and feature bits.
    void report(int outputs, int inputs, int lowInputs, quint8 features = AllFeatures);
    void build();
    // The input-mix commands built since the last clear, in order.
    QStringList sent() const;
    void click(int input, int output);

    // Lives for the whole run; init() brings it back to a known state, so no test may rely on what
    // an earlier one left in it.
    std::unique_ptr<PageFixture> m_fixture;
    // Owned here without a parent: set by build(), deleted by cleanup(), null in between.
    InputCfgPage* m_page = nullptr;
};

void TestInputPage::initTestCase()
{
    m_fixture = std::make_unique<PageFixture>();
    PageFixture::useProgramLook(true);
}

void TestInputPage::cleanupTestCase()
{
    PageFixture::useProgramLook(false);
    m_fixture.reset();
}

// The order matters at the end: reporting counts and choosing a source can build commands of their
// own, so the record is cleared last. Without resetMutedVolumes() a level remembered in one test
// would come back in the next and firstSwitchOnSendsTheStartLevel would see it instead of the
// start level.
void TestInputPage::init()
{
    m_fixture->reset();
    InputCfgBox::resetMutedVolumes();
    report(16, 16, 16);
    facade()->setInputSource(0);
    m_fixture->clearCommands();
}

// Also runs after a failed check, so the page goes away however the test ended. Deleting null is
// harmless for a test that stopped before build(), and the reset to null keeps the next cleanup()
// from deleting the same page twice.
void TestInputPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Starts from the defaults, so fields not named here keep the same value from call to call. Tests
// call it before build() to set what the page is built for, and after it to see the page follow a
// change.
void TestInputPage::report(int outputs, int inputs, int lowInputs, quint8 features)
{
    DevInfo info = DevInfo::defaults();
    info.outputCount = outputs;
    info.inputCount = inputs;
    info.lowInputCount = lowInputs;
    info.features = features;
    DevManager::instance()->setDevInfo(info);
}

// The page has to be on screen before a test goes on: isVisible() is true only when the parents
// are shown too, and click() refuses a cell that is not visible.
void TestInputPage::build()
{
    m_page = new InputCfgPage;
    m_page->resize(1500, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

// Commands other than enable and volume are left out, so a source change in the middle of a test
// does not disturb the lists. The order of the record is kept, because the tests require the mask
// to come before the level.
QStringList TestInputPage::sent() const
{
    QStringList out;
    for (const PageFixture::Command& c : m_fixture->commands()) {
        if (c.code == Cmd::CmdSetInputEnable)
            out << QStringLiteral("enable ") + QString::fromLatin1(c.payload.toHex(' '));
        else if (c.code == Cmd::CmdSetInputVolume)
            out << QStringLiteral("volume ") + QString::fromLatin1(c.payload.toHex(' '));
    }
    return out;
}

// The input is the row of the matrix, even for a stereo source: SPDIF right is row 3, although its
// packet carries side 1. The null check comes first because the following lines use the cell.
void TestInputPage::click(int input, int output)
{
    InputCfgBox* cell = m_page->cell(input, output);
    QVERIFY(cell);
    QVERIFY2(cell->isVisible(), "a hidden cell cannot be clicked");
    QTest::mouseClick(cell->m_pVolSw, Qt::LeftButton);
}

// Stereo source s owns the two rows from 2 x (s - 2): BT has 0 and 1, SPDIF 2 and 3, source 4 has
// 4 and 5, OTG 6 and 7. HIGH-IN and LOW-IN start at row 0 and show as many rows as their own count
// allows.
void TestInputPage::rowsColumnsAndTitles_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<int>("features");
    QTest::addColumn<quint32>("model");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("titles"); // of the rows shown, top to bottom

    QTest::newRow("HIGH-IN, 4 inputs, 12 outputs")
        << 0 << 12 << 4 << 6 << int(AllFeatures) << 0u << QList<int>{0, 1, 2, 3}
        << QStringList{"1 HIGH IN", "2 HIGH IN", "3 HIGH IN", "4 HIGH IN"};
    // The two counts differ on purpose: six rows must show, from the low-level count, and not ten.
    QTest::newRow("LOW-IN, 6 of 10 inputs")
        << 1 << 16 << 10 << 6 << int(AllFeatures) << 0u << QList<int>{0, 1, 2, 3, 4, 5}
        << QStringList{"1 LOW IN", "2 LOW IN", "3 LOW IN", "4 LOW IN", "5 LOW IN", "6 LOW IN"};
    // A low-level count of two changes the titles as well as the number of rows: the source is
    // then called AUX.
    QTest::newRow("AUX: two rows") << 1 << 16 << 8 << 2 << int(AllFeatures) << 0u << QList<int>{0, 1}
                                   << QStringList{"1 AUX", "2 AUX"};
    QTest::newRow("BT") << 2 << 16 << 8 << 8 << int(AllFeatures) << 0u << QList<int>{0, 1}
                        << QStringList{"BT IN L", "BT IN R"};
    QTest::newRow("SPDIF") << 3 << 16 << 8 << 8 << int(AllFeatures) << 0u << QList<int>{2, 3}
                           << QStringList{"SPDIF IN L", "SPDIF IN R"};
    QTest::newRow("USB") << 4 << 16 << 8 << 8 << int(AllFeatures) << 0u << QList<int>{4, 5}
                         << QStringList{"USB IN L", "USB IN R"};
    QTest::newRow("DSD without USB") << 4 << 16 << 8 << 8 << int(NoUsb) << 0u << QList<int>{4, 5}
                                     << QStringList{"DSD IN L", "DSD IN R"};
    QTest::newRow("OTG") << 5 << 12 << 8 << 8 << int(AllFeatures) << 0u << QList<int>{6, 7}
                         << QStringList{"OTG IN L", "OTG IN R"};
    // Eight low inputs are reported but six rows are expected, so the model limits LOW-IN. The
    // HIGH-IN row below shows that the same model leaves that source at eight, and the row with
    // four low inputs that the limit does not raise a smaller count.
    QTest::newRow("0x8C00A101 LOW-IN, 8 low inputs")
        << 1 << 12 << 8 << 8 << int(AllFeatures) << 0x8C00A101u << QList<int>{0, 1, 2, 3, 4, 5}
        << QStringList{"1 LOW IN", "2 LOW IN", "3 LOW IN", "4 LOW IN", "5 LOW IN", "6 LOW IN"};
    QTest::newRow("0x8A00A101 LOW-IN, 8 low inputs")
        << 1 << 10 << 8 << 8 << int(AllFeatures) << 0x8A00A101u << QList<int>{0, 1, 2, 3, 4, 5}
        << QStringList{"1 LOW IN", "2 LOW IN", "3 LOW IN", "4 LOW IN", "5 LOW IN", "6 LOW IN"};
    QTest::newRow("0x8C00A101 HIGH-IN keeps 8")
        << 0 << 12 << 8 << 8 << int(AllFeatures) << 0x8C00A101u << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
        << QStringList{"1 HIGH IN", "2 HIGH IN", "3 HIGH IN", "4 HIGH IN",
                       "5 HIGH IN", "6 HIGH IN", "7 HIGH IN", "8 HIGH IN"};
    QTest::newRow("0x8C00A101 LOW-IN, 4 low inputs")
        << 1 << 12 << 8 << 4 << int(AllFeatures) << 0x8C00A101u << QList<int>{0, 1, 2, 3}
        << QStringList{"1 LOW IN", "2 LOW IN", "3 LOW IN", "4 LOW IN"};
    QTest::newRow("HIGH-IN, none") << 0 << 16 << 0 << 0 << int(AllFeatures) << 0u << QList<int>{} << QStringList{};
}

// The page is built first, under the counts and source from init(), and only then given the row's
// model, counts and source. This checks that an existing page follows the change, not just that a
// new one starts out right.
void TestInputPage::rowsColumnsAndTitles()
{
    QFETCH(int, source);
    QFETCH(int, outputs);
    QFETCH(int, inputs);
    QFETCH(int, lowInputs);
    QFETCH(int, features);
    QFETCH(quint32, model);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, titles);

    build();
    QCOMPARE(m_page->rowCount(), 16);
    QCOMPARE(m_page->columnCount(), 16);
    m_fixture->setModel(model);
    report(outputs, inputs, lowInputs, quint8(features));
    facade()->setInputSource(source);

    QList<int> shownRows;
    QStringList shownTitles;
    for (int r = 0; r < m_page->rowCount(); ++r) {
        InputCfgTitle* title = m_page->title(r);
        QCOMPARE(title->row(), r);
        if (!title->isVisible())
            continue;
        // Rows are gathered in matrix order, so the comparison also fixes the order of the titles
        // from top to bottom.
        shownRows << r;
        shownTitles << title->texts().join(QLatin1Char(' '));
    }
    QCOMPARE(rowList(shownRows), rowList(rows));
    QCOMPARE(shownTitles, titles);
    // Goes through all 256 cells, hidden ones included: a cell must show exactly when its row
    // belongs to the source and its output is below the reported count. With HIGH-IN at 4 inputs
    // and 12 outputs, that is 48 cells.
    for (int r = 0; r < m_page->rowCount(); ++r)
        for (int o = 0; o < m_page->columnCount(); ++o)
            QVERIFY2(m_page->cell(r, o)->isVisible() == (rows.contains(r) && o < outputs),
                     qPrintable(QStringLiteral("cell %1, %2").arg(r).arg(o)));
    // A title stays level with its row.
    for (int r : rows)
        QCOMPARE(m_page->title(r)->mapTo(m_page, QPoint()).y(), m_page->cell(r, 0)->mapTo(m_page, QPoint()).y());
}

// Each row: source, model id, the low-level input count, the enable flags of output o
// before (bit i = row i of the source), the cell clicked, its level before, and the
// commands the click builds: the output's new mask, then the cell's level.
void TestInputPage::switchSendsMaskThenLevel_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<quint32>("model");
    QTest::addColumn<int>("lowInputs");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("output");
    QTest::addColumn<quint32>("level");
    QTest::addColumn<QStringList>("packets");

    // BT is source 2, so its pair sits in bits 4 and 5 and switching the right side on gives 0x20.
    // The cell comes on at -15 dB although the device held -30 dB, because it was off when loaded
    // and nothing is remembered for it.
    QTest::newRow("BT, output 3, right on")
        << 2 << 0u << 8 << 0x0 << 1 << 3 << FM30 << QStringList{enablePacket(3, 0x20, 2), volumePacket(3, 1, FM15, 2)};
    QTest::newRow("BT, output 3, left on beside right")
        << 2 << 0u << 8 << 0x20 << 0 << 3 << FM30 << QStringList{enablePacket(3, 0x30, 2), volumePacket(3, 0, FM15, 2)};
    QTest::newRow("SPDIF, output 0, left on")
        << 3 << 0u << 8 << 0x0 << 2 << 0 << FM30 << QStringList{enablePacket(0, 0x40, 3), volumePacket(0, 0, FM15, 3)};
    // Source 4 uses bits 8 and 9: taking the right side out of 0x300 leaves 0x100. Switching off
    // sends the floor of -40 dB whatever the level was.
    QTest::newRow("USB, output 15, right off") << 4 << 0u << 8 << 0x300 << 5 << 15 << FM6
                                               << QStringList{enablePacket(15, 0x100, 4), volumePacket(15, 1, FM40, 4)};
    QTest::newRow("OTG, output 7, right on")
        << 5 << 0u << 8 << 0x0 << 7 << 7 << FM30 << QStringList{enablePacket(7, 0x800, 5), volumePacket(7, 1, FM15, 5)};
    // 0x21 has rows 0 and 5 on; row 2 adds 0x4, giving 0x25, so the flags of the other rows must
    // survive the click. HIGH-IN starts at 0 dB, not at -15 dB as the stereo sources do.
    QTest::newRow("HIGH-IN, output 2, input 3 on")
        << 0 << 0u << 8 << 0x21 << 2 << 2 << FM30 << QStringList{enablePacket(2, 0x25, 0), volumePacket(2, 2, F0, 0)};
    QTest::newRow("HIGH-IN, output 2, input 1 off")
        << 0 << 0u << 8 << 0x25 << 0 << 2 << FM6 << QStringList{enablePacket(2, 0x24, 0), volumePacket(2, 0, FM40, 0)};
    // Rows 6 and 7 are hidden on this model, but their flags stay in the mask.
    QTest::newRow("0x8C00A101 LOW-IN covers 8 rows")
        << 1 << 0x8C00A101u << 8 << 0xC0 << 0 << 4 << FM30
        << QStringList{enablePacket(4, 0xC1, 1), volumePacket(4, 0, F0, 1)};
    // Row 1 adds 0x2 to 0x8, giving 0xA, and nothing may appear above bit 3.
    QTest::newRow("LOW-IN, 4 inputs: no bit above")
        << 1 << 0u << 4 << 0x8 << 1 << 4 << FM30 << QStringList{enablePacket(4, 0xA, 1), volumePacket(4, 1, F0, 1)};
}

void TestInputPage::switchSendsMaskThenLevel()
{
    QFETCH(int, source);
    QFETCH(quint32, model);
    QFETCH(int, lowInputs);
    QFETCH(int, before);
    QFETCH(int, row);
    QFETCH(int, output);
    QFETCH(quint32, level);
    QFETCH(QStringList, packets);

    // The source is chosen before the mask and level are written, since the device keeps these per
    // source, as rememberedLevelsArePerSource shows.
    m_fixture->setModel(model);
    report(16, 8, 16);
    facade()->setInputSource(source);
    // Stereo sources store the pair's flags from bits 2s and 2s + 1 of the mask.
    device()->setInputEnableMask(output, before);
    // The table holds the bit pattern, so it is copied into a float rather than converted:
    // 0xC1F00000 becomes -30.0, whereas a cast would give a number above three billion.
    float dB;
    std::memcpy(&dB, &level, sizeof dB);
    device()->setInputVolume(output, row, dB);
    // The mask and level were stored while 16 low inputs were reported; the count under test takes
    // effect only now, before the load and the build.
    report(16, 8, lowInputs);
    m_fixture->load();
    build();
    m_fixture->clearCommands();

    click(row, output);
    QCOMPARE(sent(), packets);
}

// A cell on at -12.5 dB is switched off, then on again: -40 dB, then -12.5 dB.
void TestInputPage::offAndOnRestoresTheLevel_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("side"); // the input word sent

    QTest::newRow("HIGH-IN, input 6") << 0 << 5 << 5;
    QTest::newRow("LOW-IN, input 1") << 1 << 0 << 0;
    QTest::newRow("SPDIF right") << 3 << 3 << 1;
    QTest::newRow("OTG left") << 5 << 6 << 0;
}

void TestInputPage::offAndOnRestoresTheLevel()
{
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(int, side);

    const int output = 9;
    facade()->setInputSource(source);
    // Gives the one flag that is on beforehand. SPDIF right (source 3, row 3) is bit 2 x 3 + 1 =
    // 7, so 0x80; OTG left (source 5, row 6) is bit 10, so 0x400; HIGH-IN row 5 is 0x20.
    const quint32 bit = source >= 2 ? 1u << (2 * source + (row & 1)) : 1u << row;
    device()->setInputEnableMask(output, int(bit));
    device()->setInputVolume(output, row, -12.5);
    m_fixture->load();
    build();
    m_fixture->clearCommands();

    click(row, output);
    // The expected mask is 0 because the clicked cell held the output's only flag.
    QCOMPARE(sent(), (QStringList{enablePacket(output, 0, source), volumePacket(output, side, FM40, source)}));
    QVERIFY(!m_page->cell(row, output)->m_pVolEdit->isEnabled());
    m_fixture->clearCommands();
    click(row, output);
    // The device was last sent -40 dB, so -12.5 dB can only come from what was remembered at the
    // switch-off.
    QCOMPARE(sent(), (QStringList{enablePacket(output, bit, source), volumePacket(output, side, FM12_5, source)}));
    QVERIFY(m_page->cell(row, output)->m_pVolSlider->isEnabled());
    QCOMPARE(m_page->cell(row, output)->m_pVolSlider->value(), -12.5);
}

// A level set while on is remembered; the floor of -40 dB is sent but never remembered,
// so off and on again brings back the last level above it, whether typed or dragged.
void TestInputPage::floorIsNeverRemembered_data()
{
    QTest::addColumn<bool>("drag"); // else typed
    QTest::newRow("typed") << false;
    QTest::newRow("dragged") << true;
}

void TestInputPage::floorIsNeverRemembered()
{
    QFETCH(bool, drag);

    const int output = 1;
    device()->setInputEnableMask(output, 0x1);
    device()->setInputVolume(output, 0, -30.0);
    m_fixture->load();
    build();
    InputCfgBox* cell = m_page->cell(0, output);
    m_fixture->clearCommands();

    // Editing the level of a cell that is on builds a single volume command, with no mask before
    // it.
    WidgetActions::typeAndReturn(cell->m_pVolEdit, QStringLiteral("-7.25"));
    QCOMPARE(sent(), QStringList{volumePacket(output, 0, FM7_25, 0)});
    QCOMPARE(cell->m_pVolSlider->value(), -7.25);
    m_fixture->clearCommands();

    if (drag) {
        Slider* slider = cell->m_pVolSlider;
        const QPoint handle = slider->handleRect().center();
        // The target lies 50 pixels left of the slider, so the drag ends at its minimum wherever
        // the handle began.
        MouseInput::drag(slider, handle, QPoint(-50, handle.y()));
    } else {
        WidgetActions::typeAndReturn(cell->m_pVolEdit, QStringLiteral("-40"));
    }
    // On its way down a drag sends the levels it passes; the last of them above the floor
    // is the one to come back to.
    QStringList levels = sent();
    QVERIFY(!levels.isEmpty());
    QCOMPARE(levels.constLast(), volumePacket(output, 0, FM40, 0));
    QCOMPARE(cell->m_pVolEdit->value(), -40.0);
    // Builds the list of candidates for the remembered level. In the typed case only -40 dB was
    // sent, so after the floor is removed just the prepended -7.25 dB is left. In the dragged case
    // the levels passed on the way follow it, and the last one counts.
    levels.prepend(volumePacket(output, 0, FM7_25, 0));
    levels.removeAll(volumePacket(output, 0, FM40, 0));
    // Makes sure that the drag really sent levels in between; otherwise both cases would test the
    // same thing.
    QCOMPARE(levels.size() > 1, drag);

    m_fixture->clearCommands();
    click(0, output); // off: the device holds -40 dB already
    click(0, output);
    // Three commands and not four: the switch-off adds no volume command, since the level is at
    // the floor already.
    QCOMPARE(sent(), (QStringList{enablePacket(output, 0x0, 0), enablePacket(output, 0x1, 0), levels.constLast()}));
}

// A cell that was off when the parameters came, switched on without having been switched
// off in this run, comes on at its source's start level.
void TestInputPage::firstSwitchOnSendsTheStartLevel_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<quint32>("level");

    QTest::newRow("HIGH-IN") << 0 << 4 << F0;
    QTest::newRow("LOW-IN") << 1 << 4 << F0;
    QTest::newRow("BT") << 2 << 1 << FM15;
    QTest::newRow("SPDIF") << 3 << 2 << FM15;
    QTest::newRow("DSD/USB") << 4 << 5 << FM15;
    QTest::newRow("OTG") << 5 << 6 << FM15;
}

void TestInputPage::firstSwitchOnSendsTheStartLevel()
{
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(quint32, level);

    const int output = 6;
    facade()->setInputSource(source);
    device()->setInputEnableMask(output, 0);
    // A level that differs from each start level in the table, so sending the device's own value
    // back would fail.
    device()->setInputVolume(output, row, -30.0);
    m_fixture->load();
    build();
    m_fixture->clearCommands();

    click(row, output);
    QStringList packets = sent();
    QCOMPARE(packets.size(), 2);
    // The side is the lowest bit of the row, because each pair starts on an even row: row 5 is
    // right (1), row 6 is left (0).
    QCOMPARE(packets.at(1), volumePacket(output, source >= 2 ? row & 1 : row, level, source));
    QCOMPARE(m_page->cell(row, output)->m_pVolEdit->value(), source >= 2 ? -15.0 : 0.0);
}

// Uses one and the same cell, row 2 of output 0, under both sources, so a memory keyed by cell
// alone would mix the two levels up.
void TestInputPage::rememberedLevelsArePerSource()
{
    const int output = 0;
    facade()->setInputSource(1);
    device()->setInputEnableMask(output, 0x4);
    device()->setInputVolume(output, 2, -6.0);
    facade()->setInputSource(0);
    device()->setInputEnableMask(output, 0x4);
    device()->setInputVolume(output, 2, -12.5);
    m_fixture->load();
    build();

    click(2, output); // HIGH-IN off: remembers -12.5 dB
    facade()->setInputSource(1);
    click(2, output); // LOW-IN off: remembers -6 dB
    m_fixture->clearCommands();
    click(2, output);
    // value(1) is the level command after the mask; it gives an empty string if the list is too
    // short, so a missing command shows as a failed comparison.
    QCOMPARE(sent().value(1), volumePacket(output, 2, FM6, 1));

    // A level typed under LOW-IN stays with LOW-IN.
    WidgetActions::typeAndReturn(m_page->cell(2, output)->m_pVolEdit, QStringLiteral("-7.25"));
    // Switches LOW-IN off with -7.25 dB to remember. The HIGH-IN cell is still off from the first
    // click of the test, so the next click there switches it on and must bring -12.5 dB.
    click(2, output);
    facade()->setInputSource(0);
    m_fixture->clearCommands();
    click(2, output);
    QCOMPARE(sent().value(1), volumePacket(output, 2, FM12_5, 0));
    facade()->setInputSource(1);
    m_fixture->clearCommands();
    click(2, output);
    QCOMPARE(sent().value(1), volumePacket(output, 2, FM7_25, 1));
}

// The matrix holds every input slot and output whatever the counts when it is built, and
// a device reporting more inputs than it holds (up to 255 in the device information) is
// read and set only in the rows it holds.
void TestInputPage::reportedCountsNeverPassTheMatrix_data()
{
    QTest::addColumn<int>("builtOutputs");
    QTest::addColumn<int>("builtInputs");
    QTest::addColumn<int>("reportedInputs");
    QTest::addColumn<int>("mask");

    // Rows 0, 7 and 15 are on beforehand, which is 0x8081; the click on row 1 adds 0x2, giving
    // 0x8083.
    QTest::newRow("8 x 12, then 40 inputs") << 12 << 8 << 40 << 0x8083;
    QTest::newRow("8 x 12, then 255 inputs") << 12 << 8 << 255 << 0x8083;
    QTest::newRow("16 x 16, then 40 inputs") << 16 << 16 << 40 << 0x8083;
}

void TestInputPage::reportedCountsNeverPassTheMatrix()
{
    QFETCH(int, builtOutputs);
    QFETCH(int, builtInputs);
    QFETCH(int, reportedInputs);
    QFETCH(int, mask);

    // Output 3 mixes inputs 1, 8 and 16; output 7 input 2, which a page reading cell
    // i * 16 + o out of twelve columns would take for output 3's.
    device()->setInputEnableMask(3, 0x8081);
    // With twelve columns, this flag's cell has index 1 x 12 + 7 = 19, and 1 x 16 + 3 is 19 too. A
    // page mixing up the two widths would find row 1 of output 3 already on, and the click would
    // not give the expected mask.
    device()->setInputEnableMask(7, 0x0002);
    report(builtOutputs, builtInputs, builtInputs);
    build();
    QCOMPARE(m_page->rowCount(), 16);
    QCOMPARE(m_page->columnCount(), 16);

    // The larger counts arrive after the build, and the load that follows makes the page read the
    // masks under them.
    report(16, reportedInputs, reportedInputs);
    m_fixture->load();
    facade()->setInputSource(0);
    m_fixture->clearCommands();
    click(1, 3);
    const QList<PageFixture::Command> enables = m_fixture->commands(Cmd::CmdSetInputEnable);
    QCOMPARE(enables.size(), 1);
    // The mask is the word at byte 4 of the enable payload.
    const qint32 sentMask = PageFixture::intAt(enables.first().payload, 4);
    QCOMPARE(sentMask, mask);
    QVERIFY(sentMask < 0x10000);
}

// Counts that change after the page is built (a model picked while the window is built,
// then a larger device, then a smaller one again) show exactly the device's part of the
// matrix; the cells of a larger device are there to use, and showing them sends nothing.
void TestInputPage::countsChangeAfterBuild_data()
{
    QTest::addColumn<int>("builtOutputs");
    QTest::addColumn<int>("builtInputs");

    QTest::newRow("built for 6 x 4") << 6 << 4;
    QTest::newRow("built for 10 x 6") << 10 << 6;
    QTest::newRow("built for 12 x 8") << 12 << 8;
}

void TestInputPage::countsChangeAfterBuild()
{
    QFETCH(int, builtOutputs);
    QFETCH(int, builtInputs);

    // Returns the name of the first title or cell whose visibility is wrong, or an empty string
    // when all match, so a failed comparison names the spot. It reads m_page when called, which is
    // why it can be defined before build().
    const auto shownPart = [this](int outputs, int inputs) {
        for (int r = 0; r < m_page->rowCount(); ++r) {
            if (m_page->title(r)->isVisible() != (r < inputs))
                return QStringLiteral("title %1").arg(r);
            for (int o = 0; o < m_page->columnCount(); ++o)
                if (m_page->cell(r, o)->isVisible() != (r < inputs && o < outputs))
                    return QStringLiteral("cell %1, %2").arg(r).arg(o);
        }
        return QString();
    };

    // Prepares the two cells clicked later, both off and at -30 dB. Each must come on at 0 dB,
    // which shows that it takes the start level and not the stored one.
    device()->setInputEnableMask(15, 0);
    device()->setInputEnableMask(11, 0);
    device()->setInputVolume(15, 15, -30.0);
    device()->setInputVolume(11, 13, -30.0);
    m_fixture->load();
    m_fixture->clearCommands();
    report(builtOutputs, builtInputs, builtInputs);
    build();
    QCOMPARE(m_page->rowCount(), 16);
    QCOMPARE(m_page->columnCount(), 16);
    QCOMPARE(shownPart(builtOutputs, builtInputs), QString());

    report(16, 16, 16);
    QCOMPARE(shownPart(16, 16), QString());
    QCOMPARE(sent(), QStringList());
    // The last cell of the last output switches on: output 16 mixes input 16 in, at the
    // start level of HIGH-IN.
    click(15, 15);
    // Row 15 is bit 15, so the mask is 0x8000, the highest flag of the matrix.
    QCOMPARE(sent(), (QStringList{enablePacket(15, 0x8000, 0), volumePacket(15, 15, F0, 0)}));

    m_fixture->clearCommands();
    report(builtOutputs, builtInputs, builtInputs);
    QCOMPARE(shownPart(builtOutputs, builtInputs), QString());
    // Outputs and inputs change separately here: twelve outputs with all sixteen rows. Row 13 was
    // hidden at each of the built sizes, and its flag is 0x2000.
    report(12, 16, 16);
    QCOMPARE(shownPart(12, 16), QString());
    click(13, 11);
    QCOMPARE(sent(), (QStringList{enablePacket(11, 0x2000, 0), volumePacket(11, 13, F0, 0)}));
}

void TestInputPage::refreshShowsTheDevice()
{
    device()->setInputEnableMask(5, 0x2);
    device()->setInputVolume(5, 1, -12.5);
    device()->setInputVolume(5, 2, -30.0);
    m_fixture->load();
    build();

    // The pointers are kept across the second load, so the test also requires a load to update the
    // existing cells and not replace them.
    InputCfgBox* on = m_page->cell(1, 5);
    InputCfgBox* off = m_page->cell(2, 5);
    QVERIFY(on->isSwitchedOn());
    QCOMPARE(on->m_pVolEdit->value(), -12.5);
    QCOMPARE(on->m_pVolSlider->value(), -12.5);
    QVERIFY(on->m_pVolEdit->isEnabled() && on->m_pVolSlider->isEnabled());
    QVERIFY(!off->isSwitchedOn());
    // A cell that is off still shows the device's level, though its field and slider are disabled.
    QCOMPARE(off->m_pVolEdit->value(), -30.0);
    QVERIFY(!off->m_pVolEdit->isEnabled() && !off->m_pVolSlider->isEnabled());

    // A new load shows the new state.
    device()->setInputEnableMask(5, 0x4);
    m_fixture->load();
    QVERIFY(!on->isSwitchedOn() && !on->m_pVolEdit->isEnabled());
    QVERIFY(off->isSwitchedOn() && off->m_pVolSlider->isEnabled());
}

void TestInputPage::refreshesSendNothing()
{
    build();
    QCOMPARE(m_fixture->commands().size(), 0);

    m_fixture->load();
    QCOMPARE(m_fixture->commands().size(), 0);

    // Each source in the list differs from the one before it, starting from 0, so every step is a
    // real change. sent() is used because choosing a source builds a command of its own, which is
    // not counted against the page.
    for (int source : {2, 1, 5, 0}) {
        facade()->setInputSource(source);
        QCOMPARE(sent(), QStringList());
    }
    report(12, 8, 2, NoUsb);
    m_fixture->setModel(0x8C00A101);
    // Equal sizes mean that the source commands are the whole record, so neither the new counts
    // nor the model made the page build anything.
    QCOMPARE(m_fixture->commands().size(), m_fixture->commands(Cmd::CmdSetInputSource).size());

    WindowScale::setRatios(0.8, 0.9, 0.8);
    WindowScale::setRatios(1.0, 1.0, 1.0);
    // The height is compared after scaling down and back, so sizes must be worked out from the
    // ratios and not from the current size.
    QCOMPARE(m_page->cell(0, 0)->height(), 52);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/lang_en_us.qm")));
    // Installing and removing a translator each bring a language change to the page, and both
    // retranslations must stay silent.
    QCoreApplication::installTranslator(&english);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(m_fixture->commands().size(), m_fixture->commands(Cmd::CmdSetInputSource).size());
}

void TestInputPage::titlesFollowTheLanguage()
{
    // Two low inputs give LOW-IN the AUX titles, whose text differs between the languages only in
    // its case.
    report(16, 8, 2);
    facade()->setInputSource(1);
    build();
    QCOMPARE(m_page->title(0)->texts(), (QStringList{"1", "AUX"}));

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/lang_en_us.qm")));
    QCoreApplication::installTranslator(&english);
    // No rebuild or load comes in between: the titles already on the page must pick up the new
    // language themselves.
    QCOMPARE(m_page->title(1)->texts(), (QStringList{"2", "Aux"}));
    QCoreApplication::removeTranslator(&english);
}

void TestInputPage::areasScrollTogether()
{
    build();
    m_page->resize(1000, 300); // room for about five of sixteen rows
    // Lets the layout settle after the resize, so that the scroll bar ranges read below belong to
    // the small window.
    QCoreApplication::processEvents();
    auto* titles = m_page->findChild<QScrollArea*>(QStringLiteral("titleArea"));
    auto* grid = m_page->findChild<QScrollArea*>(QStringLiteral("gridArea"));
    QVERIFY(titles && grid);
    // Without room to scroll, both bars would stay at 0 and the comparisons below would pass
    // without testing anything.
    QVERIFY(grid->verticalScrollBar()->maximum() > 0);
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);

    MouseInput::wheel(grid->viewport(), QPoint(200, 100), -240);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(titles->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    QCOMPARE(m_page->title(8)->mapTo(m_page, QPoint()).y(), m_page->cell(8, 0)->mapTo(m_page, QPoint()).y());

    // Scrolls back over the other area, so the link is checked in both directions: the titles
    // follow the grid, and the grid follows the titles.
    MouseInput::wheel(titles->viewport(), QPoint(20, 100), 120);
    QCOMPARE(grid->verticalScrollBar()->value(), titles->verticalScrollBar()->value());
}

// Creates the application object the widgets need and runs the slots. The class is declared in a
// source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestInputPage)
#include "tst_inputpage.moc"
