/*
 * Checks the delay panel by setting values on the device image, loading them, working a row's
 * controls, and comparing the commands sent with what the rows show. A table test covers the
 * ruler's arithmetic on its own, and the picture test then uses the same functions to find ticks
 * on the drawn slider. Tests name channels from 1, while device, store and row list count from 0.
 * The usual order is to set, load, clear the commands and then act, so that only the action's own
 * commands are compared.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/output/DelayGroup.h"
#include "pages/output/DelayPanel.h"
#include "pages/output/DelaySlider.h"
#include "pages/output/DelaySpinBox.h"
#include "pages/output/OutputChnPanel.h"
#include "pages/output/PhaseBtn.h"
#include "pages/PageSettings.h"
#include "support/MarkingTranslator.h"
#include "support/MemorySettings.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr CmdCode ChannelCode = 0x20000009;

// Seven significant digits hide the error of single precision: the float nearest 2.34 prints as
// "2.34". Trailing zeros are dropped, so ten milliseconds print as "10".
QString ms(float value) { return QString::number(double(value), 'g', 7); }

} // namespace

// The row-per-channel delay panel on the 16-output device object's local image: what each
// row shows of a channel's delay, phase and group, and what the user's slider moves, typed
// delays, phase and group clicks send.
class TestDelayPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rulerArithmetic_data();
    void rulerArithmetic();
    void delayShows_data();
    void delayShows();
    void sliderSendsHundredths_data();
    void sliderSendsHundredths();
    void typedDelay_data();
    void typedDelay();
    void phaseButtons_data();
    void phaseButtons();
    void groupButtons_data();
    void groupButtons();
    void deltaMovesTheGroup_data();
    void deltaMovesTheGroup();
    void groupsRegisterWhileTheyLive();
    void rowsFollowTheOutputCount();
    void maximiseTogglesAWindowOfItsOwn();
    void buildRefreshResizeAndTranslateSendNothing();

private:
    void build();
    // Gives null for a channel outside the list; the tests use the result unchecked and so keep to
    // 1..16.
    OutputChnPanel* row(int channel) const { return m_panel->rows().value(channel - 1); } // CH 1..16
    // Channel commands since the last clear: "CH:delay" (CH 1..16, ms as sent).
    QStringList sentDelays() const;
    QStringList sentPhases() const;
    // The ruler ticks drawn in the lit colour on CH's slider, read from its picture.
    int litTicksShown(int channel);
    void clickGroup(int channel, int group); // GP 01..04

    std::unique_ptr<PageFixture> m_fixture;
    // Empty at the start of each test, since no saved groups are handed to it.
    std::unique_ptr<MemorySettings> m_store;
    std::unique_ptr<QWidget> m_window;
    // The window deletes the panel as its child, so this is set to null wherever the window is
    // reset.
    DelayPanel* m_panel = nullptr;
};

void TestDelayPanel::initTestCase()
{
    // One fixture serves all tests; init() resets it before each. The program look set here also
    // matters to litTicksShown(), which compares colours.
    m_fixture = std::make_unique<PageFixture>();
    PageFixture::useProgramLook(true);
}

void TestDelayPanel::cleanupTestCase()
{
    PageFixture::useProgramLook(false);
    PageSettings::provide(nullptr);
    m_fixture.reset();
}

void TestDelayPanel::init()
{
    // Device first, then the store, then the panel, so that the panel is built on both. The clear
    // at the end drops whatever the setup sent.
    m_fixture->reset();
    m_fixture->plainChannels();
    m_fixture->load();
    m_store = std::make_unique<MemorySettings>();
    PageSettings::provide(m_store.get());
    build();
    m_fixture->clearCommands();
}

void TestDelayPanel::build()
{
    m_window = std::make_unique<QWidget>();
    m_panel = new DelayPanel(m_window.get());
    m_panel->setGeometry(0, 0, 560, 700);
    // The panel must really be on screen, because clickGroup() checks visibility and the slider is
    // read from its picture. A failed check returns from build() alone, not from its caller.
    QVERIFY(PageFixture::show(m_window.get(), {560, 700}));
}

void TestDelayPanel::cleanup()
{
    // The panel goes before its store does, and PageSettings lets go of the store before it is
    // deleted.
    m_window.reset();
    m_panel = nullptr;
    PageSettings::provide(nullptr);
    m_store.reset();
    // The ratios belong to no single window, so they would carry over into the next test. They are
    // put back here, which also works after a test that stopped early.
    WindowScale::setRatios(1.0, 1.0, 1.0);
}

QStringList TestDelayPanel::sentDelays() const
{
    QStringList out;
    // A command carries the whole channel state: the id is at byte 0, counted from 0, and the
    // delay is a float at byte 8. The list keeps repeats, so a command sent twice would fail a
    // comparison.
    for (const PageFixture::Command& c : m_fixture->commands(ChannelCode))
        out << QStringLiteral("%1:%2")
                   .arg(PageFixture::intAt(c.payload, 0) + 1)
                   .arg(ms(PageFixture::floatAt(c.payload, 8)));
    return out;
}

QStringList TestDelayPanel::sentPhases() const
{
    QStringList out;
    // Reads the same commands as sentDelays(), four bytes further on. A change of delay would
    // therefore be listed here as well, with the channel's phase at that time.
    for (const PageFixture::Command& c : m_fixture->commands(ChannelCode))
        out << QStringLiteral("%1:%2")
                   .arg(PageFixture::intAt(c.payload, 0) + 1)
                   .arg(ms(PageFixture::floatAt(c.payload, 12)));
    return out;
}

// Works out where each tick should be, then looks there for the lit colour, so it proves both the
// number of lit ticks and their places. The colour must match exactly.
int TestDelayPanel::litTicksShown(int channel)
{
    DelaySlider* slider = row(channel)->delaySlider();
    const QImage picture = slider->grab().toImage();
    const QRgb lit = qRgb(81, 78, 168);
    int shown = 0;
    for (int i = 0; i < DelayRuler::Ticks; ++i) {
        const int length = slider->tickLengths().at(i);
        const int x = DelayRuler::tickX(i, slider->slider()->width());
        // The tick's top plus half its length is its middle, away from the ends, so a tick drawn a
        // little too high or low is still met.
        const int y =
            DelayRuler::tickTop(QRect(0, 0, slider->width(), 10), slider->slider()->height(), length) + length / 2;
        bool hit = false;
        // One pixel either side is accepted. At a slider width of 236 the ticks are 4.72 apart, so
        // the neighbours are out of reach. The bounds check matters at tick 0, where x - 1 falls
        // outside the picture.
        for (int dx = -1; dx <= 1; ++dx)
            hit |= picture.valid(x + dx, y) && picture.pixel(x + dx, y) == lit;
        // The flag adds 0 or 1, so a tick more than one pixel wide still counts once.
        shown += hit;
    }
    return shown;
}

void TestDelayPanel::clickGroup(int channel, int group)
{
    // A group out of range gives null, which the check turns into a failure. It returns from this
    // helper only, so the calling test goes on without the click.
    QPushButton* button = row(channel)->delayGroup()->buttons().value(group - 1);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Tick lengths (five waves of ten, scaled and rounded), lit ticks, positions, and the
// slider position of a delay.
void TestDelayPanel::rulerArithmetic_data()
{
    // "what" chooses the function under test. The second input is the scale for "length", the
    // slider's width for "x" and its height for "top"; "lit" and "value" do not use it.
    QTest::addColumn<QString>("what");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("in2");
    QTest::addColumn<int>("expected");

    QTest::newRow("first tick") << "length" << 0.0 << 1.0 << 2;
    QTest::newRow("tallest") << "length" << 4.0 << 1.0 << 13;
    QTest::newRow("tick 11 starts a short wave") << "length" << 10.0 << 1.0 << 2;
    QTest::newRow("short wave top") << "length" << 15.0 << 1.0 << 8;
    QTest::newRow("third wave tall") << "length" << 25.0 << 1.0 << 13;
    QTest::newRow("last tick") << "length" << 49.0 << 1.0 << 2;
    // 13 x 1.5 is 19.5 and becomes 20, which rounding to the nearest even number would give as
    // well. The next row tells the two apart: 10.5 must become 11, not 10.
    QTest::newRow("scaled 13 x 1.5 rounds up") << "length" << 4.0 << 1.5 << 20;
    QTest::newRow("scaled 7 x 1.5 rounds up") << "length" << 13.0 << 1.5 << 11;
    // The ticks are numbered 0 to 49, so 50 is the first number past the end and has length 0.
    QTest::newRow("no tick 50") << "length" << 50.0 << 1.0 << 0;

    // One tick stands for 20 hundredths of a millisecond and only full steps count: 234 / 20 =
    // 11.7 gives 11. The rows for 19 and 20 sit on either side of the first step.
    QTest::newRow("2.34 ms lights 11") << "lit" << 234.0 << 0.0 << 11;
    QTest::newRow("0 lights none") << "lit" << 0.0 << 0.0 << 0;
    QTest::newRow("19 lights none") << "lit" << 19.0 << 0.0 << 0;
    QTest::newRow("20 lights one") << "lit" << 20.0 << 0.0 << 1;
    QTest::newRow("10 ms lights all") << "lit" << 1000.0 << 0.0 << 50;

    QTest::newRow("x of tick 0") << "x" << 0.0 << 236.0 << 0;
    // Ticks are a fiftieth of the width apart: 236 / 50 = 4.72, cut to 4. Tick 49 is at 231.28, so
    // the spacing is multiplied before it is cut; 49 steps of 4 would end at 196.
    QTest::newRow("x of tick 1 (4.72)") << "x" << 1.0 << 236.0 << 4;
    QTest::newRow("x of tick 49 spans the slider") << "x" << 49.0 << 236.0 << 231;

    // Title 0..9; a 10 px slider; (10 - length) / 2 in integers, 6 below the title.
    QTest::newRow("top of a 2 px tick") << "top" << 2.0 << 10.0 << 19;
    // A tick taller than the slider sticks out above it. (10 - 13) / 2 is -1 in integers, as C++
    // cuts towards zero, so the top is 9 + 6 - 1 = 14.
    QTest::newRow("top of a 13 px tick") << "top" << 13.0 << 10.0 << 14;

    // The float nearest 2.34 lies just below it, so cutting would give 233. The row holds only if
    // the value is rounded.
    QTest::newRow("2.34 ms") << "value" << double(2.34f) << 0.0 << 234;
    QTest::newRow("0.005 ms rounds up") << "value" << 0.005 << 0.0 << 1;
    QTest::newRow("12 ms stays at the end") << "value" << 12.0 << 0.0 << 1000;
    QTest::newRow("below 0") << "value" << -1.0 << 0.0 << 0;
    // Neither a NaN nor infinity is taken as a large delay: both give 0, whereas 12 ms goes to the
    // end at 1000.
    QTest::newRow("no number") << "value" << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0;
    QTest::newRow("infinite") << "value" << std::numeric_limits<double>::infinity() << 0.0 << 0;
}

void TestDelayPanel::rulerArithmetic()
{
    QFETCH(QString, what);
    QFETCH(double, in);
    QFETCH(double, in2);
    QFETCH(int, expected);
    // Each branch sets the result. The last one takes all names not matched before it, so a
    // mistyped name would be tested as "value". For "top" the first input is the tick's length and
    // the second the slider's height.
    int got = -1;
    if (what == QLatin1String("length"))
        got = DelayRuler::tickLength(int(in), in2);
    else if (what == QLatin1String("lit"))
        got = DelayRuler::litTicks(int(in));
    else if (what == QLatin1String("x"))
        got = DelayRuler::tickX(int(in), int(in2));
    else if (what == QLatin1String("top"))
        got = DelayRuler::tickTop(QRect(0, 0, 236, 10), int(in2), int(in));
    else
        got = DelayRuler::sliderValue(in);
    QCOMPARE(got, expected);
}

// A channel's delay after a load: slider position, lit ticks, field text. Beyond the
// panel's 10 ms both stay at their end.
void TestDelayPanel::delayShows_data()
{
    QTest::addColumn<double>("delay");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("field");

    // 2.34 ms puts the slider at 234, and 234 / 20 lights 11 whole steps. 0.19 ms stays one
    // hundredth short of the first tick.
    QTest::newRow("2.34 ms") << 2.34 << 234 << 11 << "2.34";
    QTest::newRow("0 ms") << 0.0 << 0 << 0 << "0.00";
    QTest::newRow("0.19 ms") << 0.19 << 19 << 0 << "0.19";
    QTest::newRow("10 ms") << 10.0 << 1000 << 50 << "10.00";
    // Slider and field stop at 10 ms, but the delay on the device stays 12.5: showing it must not
    // send the shortened value back.
    QTest::newRow("12.5 ms (the home page allows 15)") << 12.5 << 1000 << 50 << "10.00";
}

void TestDelayPanel::delayShows()
{
    QFETCH(double, delay);
    QFETCH(int, slider);
    QFETCH(int, ticks);
    QFETCH(QString, field);

    // Index 4 is CH05. The load is what brings a value set on the device into the rows.
    m_fixture->device()->setChnDelay(4, delay);
    m_fixture->load();
    m_fixture->clearCommands();
    QCOMPARE(row(5)->delaySlider()->slider()->value(), slider);
    // Grabs and reads the drawn slider, so the ticks are checked as painted and not just as
    // calculated.
    QCOMPARE(litTicksShown(5), ticks);
    QCOMPARE(row(5)->delaySpinBox()->spinBox()->text(), field);
    // The others stay at 0.
    QCOMPARE(row(4)->delaySlider()->slider()->value(), 0);
    // With no delay no tick may match, which also shows that the colour test does not take unlit
    // ticks for lit ones.
    QCOMPARE(litTicksShown(4), 0);
    QVERIFY(m_fixture->commands().isEmpty());
}

// The slider moved by keys: the delay goes out in hundredths of a millisecond, and the
// field follows.
void TestDelayPanel::sliderSendsHundredths_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("field");

    QTest::newRow("2.33 ms, right") << 2.33 << int(Qt::Key_Right) << QStringList{"3:2.34"} << "2.34";
    // A page step is 10 hundredths, so 5 ms goes to 5.10; an arrow key moves by one hundredth.
    QTest::newRow("5 ms, page up") << 5.0 << int(Qt::Key_PageUp) << QStringList{"3:5.1"} << "5.10";
    QTest::newRow("1 ms, left") << 1.0 << int(Qt::Key_Left) << QStringList{"3:0.99"} << "0.99";
    // The slider is already at its end, so its value does not change and no command goes out.
    QTest::newRow("0 ms, left: at the start") << 0.0 << int(Qt::Key_Left) << QStringList{} << "0.00";
    QTest::newRow("10 ms, right: at the end") << 10.0 << int(Qt::Key_Right) << QStringList{} << "10.00";
    // The step starts from the slider's place and not from the delay held: 12.5 ms is shown at
    // 1000, one step left is 999, and 9.99 is sent.
    QTest::newRow("12.5 ms, left: into the range") << 12.5 << int(Qt::Key_Left) << QStringList{"3:9.99"} << "9.99";
}

void TestDelayPanel::sliderSendsHundredths()
{
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(QStringList, sent);
    QFETCH(QString, field);

    m_fixture->device()->setChnDelay(2, start);
    m_fixture->load();
    m_fixture->clearCommands();
    QSlider* slider = row(3)->delaySlider()->slider();
    // The slider takes the focus before the key is sent to it, as it would have it with a user at
    // the keyboard.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(sentDelays(), sent);
    QCOMPARE(row(3)->delaySpinBox()->spinBox()->text(), field);
}

// A typed delay: bounded to the field's 0..10 ms, rounded to hundredths, or refused.
void TestDelayPanel::typedDelay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("slider");

    QTest::newRow("2.34") << "2.34" << QStringList{"7:2.34"} << 234;
    QTest::newRow("2.345 rounds half up") << "2.345" << QStringList{"7:2.35"} << 235;
    // The field's own limit is 10, so 12 is sent as 10 and never reaches the wider limit of 15 ms.
    QTest::newRow("12 is bounded to 10") << "12" << QStringList{"7:10"} << 1000;
    // A refused text leaves the loaded 1 ms in place, so nothing is sent and the slider stays at
    // 100.
    QTest::newRow("no number is refused") << "abc" << QStringList{} << 100;
    QTest::newRow("empty is refused") << "" << QStringList{} << 100;
    // Typing the value already held is not a change and sends no command.
    QTest::newRow("the same value sends nothing") << "1" << QStringList{} << 100;
}

void TestDelayPanel::typedDelay()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(int, slider);

    // Channels start at 1 ms and not 0, so a refused text can be told from one that was read as
    // zero.
    m_fixture->device()->setChnDelay(6, 1.0);
    m_fixture->load();
    m_fixture->clearCommands();
    WidgetActions::typeAndReturn(row(7)->delaySpinBox()->spinBox(), typed);
    QCOMPARE(sentDelays(), sent);
    QCOMPARE(row(7)->delaySlider()->slider()->value(), slider);
}

// Up inverts a normal channel, down brings an inverted one back; either on a channel
// already there does nothing.
void TestDelayPanel::phaseButtons_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0, up") << 0.0 << true << QStringList{"2:180"} << QStringLiteral("180°");
    QTest::newRow("180, up: nothing") << 180.0 << true << QStringList{} << QStringLiteral("180°");
    QTest::newRow("180, down") << 180.0 << false << QStringList{"2:0"} << QStringLiteral("0°");
    QTest::newRow("0, down: nothing") << 0.0 << false << QStringList{} << QStringLiteral("0°");
    // Up acts only on a phase of 0, so 90 stays as it is. Down takes whatever is not 0 back to 0,
    // so from 90 it does send a command.
    QTest::newRow("90 (not normal), up: nothing") << 90.0 << true << QStringList{} << QStringLiteral("90°");
    QTest::newRow("90 (not normal), down") << 90.0 << false << QStringList{"2:0"} << QStringLiteral("0°");
}

void TestDelayPanel::phaseButtons()
{
    QFETCH(double, start);
    QFETCH(bool, up);
    QFETCH(QStringList, sent);
    QFETCH(QString, shown);

    // Index 1 is CH02. Its neighbour CH01 is checked at the end to show that a click stays within
    // its row.
    m_fixture->device()->setChnPhase(1, start);
    m_fixture->load();
    m_fixture->clearCommands();
    PhaseBtn* phase = row(2)->phaseBtn();
    QTest::mouseClick(up ? phase->upButton() : phase->downButton(), Qt::LeftButton);
    QCOMPARE(sentPhases(), sent);
    QCOMPARE(phase->valueLabel()->text(), shown);
    // CH01 keeps its own phase, whatever was clicked in the row below.
    QCOMPARE(row(1)->phaseBtn()->valueLabel()->text(), QStringLiteral("0°"));
}

// Clicks on CH04's group buttons: "3" is GP 03. At most one is checked; unchecking the
// checked one leaves the group. Stored and shown: the group 1..4, 0 for none.
void TestDelayPanel::groupButtons_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QString>("checked");

    QTest::newRow("GP 03") << QList<int>{3} << QList<int>{3} << "0010";
    // The second click both checks GP 01 and unchecks GP 03, and the store goes straight from
    // group 3 to group 1.
    QTest::newRow("GP 03, GP 01: the first is unchecked") << QList<int>{3, 1} << QList<int>{3, 1} << "1000";
    QTest::newRow("GP 03 twice: none") << QList<int>{3, 3} << QList<int>{3, 0} << "0000";
    // The third click unchecks GP 04 and stores none, so the last click starts from no group and
    // checks GP 02.
    QTest::newRow("GP 02, GP 04, GP 04, GP 02") << QList<int>{2, 4, 4, 2} << QList<int>{2, 4, 0, 2} << "0100";
}

void TestDelayPanel::groupButtons()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, stored);
    QFETCH(QString, checked);

    QList<int> got;
    for (int group : clicks) {
        clickGroup(4, group);
        // Read after each click, so the steps in between are compared and not only the end.
        // Channel 3 is CH04, and the added 1 turns the stored -1 for no group into 0.
        got << m_store->groups().value(3) + 1;
    }
    QCOMPARE(got, stored);
    QString shown;
    for (QPushButton* button : row(4)->delayGroup()->buttons())
        shown += button->isChecked() ? '1' : '0';
    QCOMPARE(shown, checked);
    // group() counts from 0 and gives -1 for none, which is why 1 is taken off the row's number.
    QCOMPARE(row(4)->delayGroup()->group(), stored.last() - 1);
    // Nothing of it reaches the device; other channels stay out.
    QVERIFY(m_fixture->commands().isEmpty());
    // One entry, for CH04, also in the row that ends in no group: leaving a group keeps the entry
    // and marks it as none.
    QCOMPARE(m_store->groups().size(), 1);
}

// CH01, CH03, CH05 and CH16 in GP 03 and CH02 in GP 01 (by clicks); CH01 at 1 ms, CH03 at
// 14.8, CH05 at 2, CH16 at 0.2 and CH02 at 3. A change of CH01 (or of CH02) moves the rest
// of its group by the same amount, each kept within 0..15 ms by the facade.
void TestDelayPanel::deltaMovesTheGroup_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("bySlider");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("sent");

    // The change is 1.5 - 1 = 0.5. CH05 goes to 2.5 and CH16 to 0.7, while CH03 would reach 15.3
    // and is sent as 15. The changed channel comes first and the rest follow by number.
    QTest::newRow("+0.5 typed") << 1 << false << "1.5" << QStringList{"1:1.5", "3:15", "5:2.5", "16:0.7"};
    // The slider row uses the right arrow for one hundredth; its "right" is only a label and is
    // not read by the test.
    QTest::newRow("+0.01 by the slider") << 1 << true << "right"
                                         << QStringList{"1:1.01", "3:14.81", "5:2.01", "16:0.21"};
    // CH16 would go to 0.2 - 0.5 = -0.3 and is sent as 0. CH03 moves the full 0.5, as 14.3 is
    // within the limit.
    QTest::newRow("-0.5 typed: CH16 stops at 0")
        << 1 << false << "0.5" << QStringList{"1:0.5", "3:14.3", "5:1.5", "16:0"};
    // CH02 is the only member of GP 01, so its change is the only command, although GP 03 has
    // members.
    QTest::newRow("alone in its group") << 2 << false << "4" << QStringList{"2:4"};
    QTest::newRow("in no group") << 4 << false << "4" << QStringList{"4:4"};
}

void TestDelayPanel::deltaMovesTheGroup()
{
    QFETCH(int, channel);
    QFETCH(bool, bySlider);
    QFETCH(QString, change);
    QFETCH(QStringList, sent);

    DSPDevice* device = m_fixture->device();
    // Pairs of channel, counted from 1, and delay in milliseconds. CH03 and CH16 start close to
    // the two limits so that a move of 0.5 meets them.
    const QList<QPair<int, double>> delays{{1, 1.0}, {3, 14.8}, {5, 2.0}, {16, 0.2}, {2, 3.0}, {4, 0.0}};
    for (const auto& d : delays)
        device->setChnDelay(d.first - 1, d.second);
    // The delays are loaded before the groups are made and before the change, since the amount of
    // the move is measured from what the row held.
    m_fixture->load();
    for (int ch : {1, 3, 5, 16})
        clickGroup(ch, 3);
    clickGroup(2, 1);
    m_fixture->clearCommands();

    if (bySlider) {
        QSlider* slider = row(channel)->delaySlider()->slider();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
    } else {
        WidgetActions::typeAndReturn(row(channel)->delaySpinBox()->spinBox(), change);
    }
    QStringList got = sentDelays();
    // Floats of the shifted members as the facade computes them, printed like the rest.
    QCOMPARE(got, sent);
    // Every row shows what its channel holds now.
    for (int ch = 1; ch <= 16; ++ch) {
        // sliderValue() also stops at 1000, so a member beyond the panel's 10 ms, such as CH03 at
        // 15, is expected at the slider's end.
        const double held = m_fixture->facade()->chnDelay(ch - 1);
        QCOMPARE(row(ch)->delaySlider()->slider()->value(), DelayRuler::sliderValue(held));
    }
}

// The list of live groups is shared by the whole program. It must hold the rows' groups in channel
// order and lose them with the panel, or it would keep pointers to deleted widgets.
void TestDelayPanel::groupsRegisterWhileTheyLive()
{
    QCOMPARE(DelayGroup::instances().size(), 16);
    for (int ch = 0; ch < 16; ++ch)
        QCOMPARE(DelayGroup::instances().at(ch), row(ch + 1)->delayGroup());
    m_window.reset();
    m_panel = nullptr;
    QVERIFY(DelayGroup::instances().isEmpty());
}

// Rows of the device's outputs show; a device change while shown follows.
void TestDelayPanel::rowsFollowTheOutputCount()
{
    // Asks about visibility within the panel, so the count does not depend on whether the window
    // itself is on screen.
    auto shown = [this] {
        int n = 0;
        for (OutputChnPanel* r : m_panel->rows())
            n += r->isVisibleTo(m_panel) ? 1 : 0;
        return n;
    };
    QCOMPARE(shown(), 16);
    m_fixture->setOutputCount(12);
    QCOMPARE(shown(), 12);
    QVERIFY(!row(13)->isVisibleTo(m_panel));
    QVERIFY(row(12)->isVisibleTo(m_panel));
    // The count changes while the window is hidden and is checked only after it is shown again, so
    // the rows may catch up at either moment.
    m_window->hide();
    m_fixture->setOutputCount(8);
    m_window->show();
    QCOMPARE(shown(), 8);
    m_fixture->setOutputCount(16);
    QCOMPARE(shown(), 16);
}

// Nothing in the panel is connected to it; as a window of its own the panel goes maximised
// and back.
void TestDelayPanel::maximiseTogglesAWindowOfItsOwn()
{
    // The window from init() is dropped first, so the panel below is the only one. It has no
    // parent and is therefore a window of its own, which can be maximised.
    m_window.reset();
    DelayPanel panel;
    QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(PageFixture::show(&panel, {560, 700}));
    panel._onMaxBtnClicked();
    QVERIFY(panel.isMaximized());
    panel._onMaxBtnClicked();
    QVERIFY(!panel.isMaximized());
    QVERIFY(m_fixture->commands().isEmpty());
}

// Building, showing, loads, device changes, window ratios and a language change: the
// rows follow and nothing goes to the device or the store.
void TestDelayPanel::buildRefreshResizeAndTranslateSendNothing()
{
    // The group is clicked through the first panel and the delay and phase are set on the device,
    // all for CH06, so the second panel has something to show from both sources.
    clickGroup(6, 2);
    m_fixture->device()->setChnDelay(5, 3.21);
    m_fixture->device()->setChnPhase(5, 180.0);
    m_fixture->load();
    // Only the panel goes; store and device stay, and the panel built next must find its state
    // there.
    m_window.reset();
    m_fixture->clearCommands();
    // Taken after the click has been stored, so building, loading and resizing must add no further
    // write.
    const int writes = m_store->writes;

    build();
    m_fixture->load();
    m_fixture->setOutputCount(12);
    m_fixture->setOutputCount(16);
    WindowScale::setRatios(1.25, 1.5, 1.25);
    MarkingTranslator marking({"DelaySlider", "DelaySpinBox", "PhaseBtn", "DelayGroup", "OutputChnBtn"});
    QCoreApplication::installTranslator(&marking);
    // Lets the posted language and layout events take effect before the texts and sizes are read.
    QCoreApplication::processEvents();

    QVERIFY(m_fixture->commands().isEmpty());
    QCOMPARE(m_store->writes, writes);
    QCOMPARE(row(6)->delaySlider()->slider()->value(), 321);
    QCOMPARE(row(6)->delaySpinBox()->spinBox()->text(), QStringLiteral("3.21"));
    QCOMPARE(row(6)->phaseBtn()->valueLabel()->text(), QStringLiteral("180°"));
    // Button 1 is GP 02, the group chosen in the first panel, so the new panel has read it from
    // the store.
    QVERIFY(row(6)->delayGroup()->buttons().at(1)->isChecked());
    // Scaled: a row is 62 x 1.5 high, a group button 47 x 1.25 wide, ticks rounded.
    QCOMPARE(row(6)->height(), 93);
    // 47 x 1.25 is 58.75, and the width is cut to 58. The tick lengths are rounded instead: 13 x
    // 1.5 = 19.5 gives 20.
    QCOMPARE(row(6)->delayGroup()->buttons().at(0)->width(), 58);
    QCOMPARE(row(6)->delaySlider()->tickLengths().at(4), 20);
    // Texts of the language.
    QCOMPARE(row(6)->delayGroup()->buttons().at(0)->text(), QStringLiteral(" GP 01!"));
    QCOMPARE(row(6)->delayGroup()->buttons().at(3)->text(), QStringLiteral(" GP 04!"));
    QVERIFY(WidgetActions::shownLeftToRight<QLabel>(row(6)->delaySpinBox()).first()->text() == QStringLiteral("MS!"));
    QVERIFY(row(6)->phaseBtn()->findChild<QLabel*>(QStringLiteral("phaseTitle"))->text() == QStringLiteral("PHASE!"));
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::processEvents();
    // The plain text returns once the translator is gone, so the buttons follow a change of
    // language in both directions.
    QCOMPARE(row(6)->delayGroup()->buttons().at(0)->text(), QStringLiteral(" GP 01"));
    QVERIFY(m_fixture->commands().isEmpty());
}

// Supplies main() with a QApplication and runs the slots. The moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDelayPanel)
#include "tst_delaypanel.moc"
