/*
 * Drives DoubleSpinBox with key events and checks the text shown for a value, the value read back
 * from typed text, and which signals go out along the way. Typed text is an unfinished edit until
 * Return or loss of focus ends it, while step keys act at once. Where a table row names a field,
 * setUpField() gives the box the range and format that go with it. Tests that depend on the time
 * between key presses set UiClock by hand, and cleanup() returns it to automatic.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/UiClock.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A focused box with a range wide enough for kilo values of both signs. The range is set first
// because setValue() clamps to it, and a spy attached afterwards does not see the starting value.
struct Box
{
    DoubleSpinBox box;
    explicit Box(double value)
    {
        box.setRange(-100000, 100000);
        box.setValue(value);
        box.show();
        box.setFocus();
    }
    // Replaces the text by typing, as a user would, without ending the edit.
    void type(const QString& text)
    {
        // The field is emptied first so that a leading '-' is taken as a sign; inside a number it
        // would be a step key.
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }
};

} // namespace

class TestDoubleSpinBox : public QObject
{
    Q_OBJECT

private slots:
    // Runs after a failed test as well, so a manual clock does not leak into the next one.
    void cleanup() { UiClock::setAutomatic(); }

    void kiloText_data();
    void kiloText();
    void kiloReading_data();
    void kiloReading();
    void shownTextReadsBack_data();
    void shownTextReadsBack();
    void lowercaseKIsNoNumber();
    void typedText_data();
    void typedText();
    void minusKey_data();
    void minusKey();
    void withoutKiloNotationShowsDecimals();
    void typingReportsOnlyWhenEditingEnds();
    void focusLossEndsEditing();
    void signKeysStepWithinAText();
    void keySteps_data();
    void keySteps();
    void commitsWhatDiffersFromTheHeldValue();
};

void TestDoubleSpinBox::kiloText_data()
{
    // At 1000 or more, of either sign, the text is the thousands, K, then the hundreds digit
    // unless it is 0; the rest is cut, not rounded. 1999.9 gives 1 and 9 and loses 99.9, so it
    // shows 1K9 rather than 2K.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12300") << 12300.0 << "12K3";
    QTest::newRow("20000") << 20000.0 << "20K";
    QTest::newRow("1050 drops the tens") << 1050.0 << "1K";
    QTest::newRow("1999.9") << 1999.9 << "1K9";
    QTest::newRow("-1500") << -1500.0 << "-1K5";
    QTest::newRow("999.9 stays plain") << 999.9 << "999.9";
    QTest::newRow("-1000") << -1000.0 << "-1K";
}

void TestDoubleSpinBox::kiloText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    Box b(value);
    QCOMPARE(b.box.text(), text);
}

void TestDoubleSpinBox::kiloReading_data()
{
    // Digits before K count thousands and digits after it hundreds: 12K34 is 12000 + 34 * 100 =
    // 15400. With nothing before the K, the digits after it are thousands, so K5 is 5000 and not
    // 500. Text that cannot be read leaves the starting value.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected"); // the box starts at 700

    QTest::newRow("12K3") << "12K3" << 12300.0;
    QTest::newRow("12K34 counts hundreds") << "12K34" << 15400.0;
    QTest::newRow("1.5K") << "1.5K" << 1500.0;
    QTest::newRow("K5") << "K5" << 5000.0;
    QTest::newRow("1K round trip") << "1K" << 1000.0;
    QTest::newRow("K alone keeps the value") << "K" << 700.0;
    QTest::newRow("1.2.3K keeps the value") << "1.2.3K" << 700.0;
    QTest::newRow("letters keep the value") << "aK" << 700.0;
    QTest::newRow("bounded by the range") << "200K" << 100000.0;
    QTest::newRow("plain number") << "123.4" << 123.4;
}

void TestDoubleSpinBox::kiloReading()
{
    QFETCH(QString, typed);
    QFETCH(double, expected);
    Box b(700);
    b.type(typed);
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), expected);
}

// Return re-reads whatever the box shows: the kilo text must read back as the value it
// stands for, up to the hidden tens and units.
void TestDoubleSpinBox::shownTextReadsBack_data()
{
    // The sign covers both parts: -1K5 is -(1000 + 500), not -1000 + 500.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("readBack");
    QTest::newRow("1050 -> 1K -> 1000") << 1050.0 << 1000.0;
    QTest::newRow("12300") << 12300.0 << 12300.0;
    QTest::newRow("1999.9 -> 1K9") << 1999.9 << 1900.0;
    QTest::newRow("-1500 -> -1K5") << -1500.0 << -1500.0;
    QTest::newRow("-20000 -> -20K") << -20000.0 << -20000.0;
}

void TestDoubleSpinBox::shownTextReadsBack()
{
    QFETCH(double, value);
    QFETCH(double, readBack);
    // No text is typed: Return alone replaces 1050 with the 1000 that its text 1K stands for.
    Box b(value);
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), readBack);
}

void TestDoubleSpinBox::lowercaseKIsNoNumber()
{
    // The k stays in the text and spoils it as a whole. If it were dropped while typing, 123 would
    // be left and the value would change.
    Box b(700);
    QSignalSpy spy(&b.box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    b.type(QStringLiteral("12k3"));
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), 700.0);
    QCOMPARE(spy.count(), 0);
}

namespace {

// The fields of the pages, in the C locale unless a row names another.
void setUpField(DoubleSpinBox& box, const QString& field)
{
    // The C locale fixes the decimal point, whatever the machine is set to. Decimals left unset
    // keep the box's default, one place as the gain rows show.
    box.setLocale(QLocale::c());
    if (field == "gain" || field == "gain de") {
        box.setRange(-12, 12);
        box.setSingleStep(0.1);
        if (field == "gain de")
            box.setLocale(QLocale(QLocale::German, QLocale::Germany));
    } else if (field == "percent") {
        box.setSuffix(QStringLiteral("%"));
        box.setRange(0, 100);
        box.setSingleStep(1);
        box.setDecimals(0);
    } else if (field == "level") {
        box.setRange(-40, 0);
        box.setSingleStep(0.1);
    } else if (field == "delay") {
        box.setRange(0, 15);
        box.setSingleStep(0.01);
        box.setDecimals(2);
    } else if (field == "kilo") {
        box.setRange(0, 20000);
    }
}

} // namespace

// Select all, type, Return, as a user replaces a field's number. "" is the emptied field.
void TestDoubleSpinBox::typedText_data()
{
    // shown is the text after Return; emitted lists the valueChanged values from the first key to
    // Return, in order. An empty list means that the text was refused and start came back.
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<double>>("emitted");

    const QList<double> none;
    // -12..12 dB, one decimal
    QTest::newRow("gain 13: upper end") << "gain" << 3.0 << "13"
                                        << "12.0" << QList<double>{12};
    QTest::newRow("gain -13: lower end") << "gain" << 3.0 << "-13"
                                         << "-12.0" << QList<double>{-12};
    QTest::newRow("gain 1.25: half away from zero") << "gain" << 3.0 << "1.25"
                                                    << "1.3" << QList<double>{1.3};
    QTest::newRow("gain -1.25") << "gain" << 3.0 << "-1.25"
                                << "-1.3" << QList<double>{-1.3};
    QTest::newRow("gain 1.24") << "gain" << 3.0 << "1.24"
                               << "1.2" << QList<double>{1.2};
    QTest::newRow("gain 1,5: no number") << "gain" << 3.0 << "1,5"
                                         << "3.0" << none;
    QTest::newRow("gain abc") << "gain" << 3.0 << "abc"
                              << "3.0" << none;
    QTest::newRow("gain emptied") << "gain" << 3.0 << ""
                                  << "3.0" << none;
    QTest::newRow("gain sign alone") << "gain" << 3.0 << "-"
                                     << "3.0" << none;
    QTest::newRow("gain 1.2.3") << "gain" << 3.0 << "1.2.3"
                                << "3.0" << none;
    QTest::newRow("gain -10") << "gain" << 3.0 << "-10"
                              << "-10.0" << QList<double>{-10};
    QTest::newRow("gain -6.5") << "gain" << 3.0 << "-6.5"
                               << "-6.5" << QList<double>{-6.5};
    QTest::newRow("gain .5") << "gain" << 3.0 << ".5"
                             << "0.5" << QList<double>{0.5};
    // -0.04 rounds to zero at one decimal. 0.0 and -0.0 compare equal as numbers, so the shown
    // text is what proves that the sign is gone.
    QTest::newRow("gain -0.04: no negative zero") << "gain" << 3.0 << "-0.04"
                                                  << "0.0" << QList<double>{0};
    // 400 nines exceed the largest double, about 1.8e308, yet the text still counts as a number
    // above the range and ends at 12.
    QTest::newRow("gain, far too long a number")
        << "gain" << 3.0 << QString(400, QLatin1Char('9')) << "12.0" << QList<double>{12};
    // A box in a locale with a decimal comma reads its own comma.
    QTest::newRow("German gain 1,5") << "gain de" << 3.0 << "1,5"
                                     << "1,5" << QList<double>{1.5};
    QTest::newRow("German gain -1,25") << "gain de" << 3.0 << "-1,25"
                                       << "-1,3" << QList<double>{-1.3};
    // 0..100 %, no decimals, suffix
    QTest::newRow("percent 150: upper end") << "percent" << 50.0 << "150"
                                            << "100%" << QList<double>{100};
    // Rounding follows the field's decimals: with none, 1.25 becomes 1 and 12.5 becomes 13.
    QTest::newRow("percent 1.25") << "percent" << 50.0 << "1.25"
                                  << "1%" << QList<double>{1};
    QTest::newRow("percent 12.5") << "percent" << 50.0 << "12.5"
                                  << "13%" << QList<double>{13};
    QTest::newRow("percent 1,5") << "percent" << 50.0 << "1,5"
                                 << "50%" << none;
    QTest::newRow("percent abc") << "percent" << 50.0 << "abc"
                                 << "50%" << none;
    QTest::newRow("percent emptied") << "percent" << 50.0 << ""
                                     << "50%" << none;
    // No negative values: '-' steps down, then the digits replace the stepped value.
    QTest::newRow("percent -10: a step, then 10") << "percent" << 50.0 << "-10"
                                                  << "10%" << QList<double>{49, 10};
    // -40..0 dB, one decimal
    QTest::newRow("level -10") << "level" << -20.0 << "-10"
                               << "-10.0" << QList<double>{-10};
    QTest::newRow("level -6.5") << "level" << -20.0 << "-6.5"
                                << "-6.5" << QList<double>{-6.5};
    QTest::newRow("level -6.25") << "level" << -20.0 << "-6.25"
                                 << "-6.3" << QList<double>{-6.3};
    QTest::newRow("level 13: upper end") << "level" << -20.0 << "13"
                                         << "0.0" << QList<double>{0};
    QTest::newRow("level -50: lower end") << "level" << -20.0 << "-50"
                                          << "-40.0" << QList<double>{-40};
    QTest::newRow("level 1.25") << "level" << -20.0 << "1.25"
                                << "0.0" << QList<double>{0};
    QTest::newRow("level 1,5") << "level" << -20.0 << "1,5"
                               << "-20.0" << none;
    QTest::newRow("level abc") << "level" << -20.0 << "abc"
                               << "-20.0" << none;
    QTest::newRow("level emptied") << "level" << -20.0 << ""
                                   << "-20.0" << none;
    // 0..15 ms, two decimals: rounded on the typed digits, not on the nearest double
    QTest::newRow("delay 2.675") << "delay" << 5.0 << "2.675"
                                 << "2.68" << QList<double>{2.68};
    // The double nearest 2.675 lies slightly below it and would round to 2.67, hence the 2.68 in
    // the row before. Here the carry runs through all digits: 9.995 becomes 10.00.
    QTest::newRow("delay 9.995 carries") << "delay" << 5.0 << "9.995"
                                         << "10.00" << QList<double>{10};
    // 0..20000, kilo texts
    QTest::newRow("kilo 12K3") << "kilo" << 700.0 << "12K3"
                               << "12K3" << QList<double>{12300};
    QTest::newRow("kilo 1.5K") << "kilo" << 700.0 << "1.5K"
                               << "1K5" << QList<double>{1500};
    QTest::newRow("kilo K5") << "kilo" << 700.0 << "K5"
                             << "5K" << QList<double>{5000};
    QTest::newRow("kilo 30K: upper end") << "kilo" << 700.0 << "30K"
                                         << "20K" << QList<double>{20000};
    QTest::newRow("kilo 13") << "kilo" << 700.0 << "13"
                             << "13.0" << QList<double>{13};
}

void TestDoubleSpinBox::typedText()
{
    QFETCH(QString, field);
    QFETCH(double, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QList<double>, emitted);

    // The percent -10 row steps by key, so time is held still to keep it independent of the
    // machine's speed.
    UiClock::setManual(0);
    DoubleSpinBox box;
    setUpField(box, field);
    box.setValue(start);
    box.show();
    box.setFocus();
    QSignalSpy spy(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));

    box.selectAll();
    // keyClicks() with an empty string sends no key and would leave the old text, so Backspace
    // clears the selection.
    if (typed.isEmpty())
        QTest::keyClick(&box, Qt::Key_Backspace);
    else
        QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);

    QCOMPARE(box.text(), shown);
    // The full list is compared, so a value reported halfway through typing fails the row even if
    // the last one is right.
    QList<double> got;
    for (const QList<QVariant>& args : spy)
        got << args.at(0).toDouble();
    QCOMPARE(got, emitted);
}

// One '-' key in a field showing `start`, with the cursor or selection at `where`; then
// Return.
void TestDoubleSpinBox::minusKey_data()
{
    // The key writes a sign when the range allows negative values, the number has no sign yet, and
    // the cursor is at its start or the number is selected or gone. Otherwise it steps down by
    // 0.1. A sign reports nothing by itself: 5.0 first turns into -5.0 on screen, and Return then
    // makes the value -5. A lone - is no number, so Return goes back to 5.
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("shown");         // after the key
    QTest::addColumn<QList<double>>("emitted"); // by the key
    QTest::addColumn<double>("value");          // after Return

    const QList<double> none;
    QTest::newRow("all selected: a sign") << -12.0 << "" << 5.0 << "all"
                                          << "-" << none << 5.0;
    QTest::newRow("cursor at the start: a sign") << -12.0 << "" << 5.0 << "start"
                                                 << "-5.0" << none << -5.0;
    QTest::newRow("emptied field: a sign") << -12.0 << "" << 5.0 << "empty"
                                           << "-" << none << 5.0;
    // The selection leaves the suffix out, so the sign replaces the number and the suffix stays.
    QTest::newRow("all selected before a suffix: a sign") << -40.0 << " dB" << 5.0 << "all"
                                                          << "- dB" << none << 5.0;
    QTest::newRow("cursor at the end: a step") << -12.0 << "" << 5.0 << "end"
                                               << "4.9" << QList<double>{4.9} << 4.9;
    QTest::newRow("cursor inside: a step") << -12.0 << "" << 5.0 << "inside"
                                           << "4.9" << QList<double>{4.9} << 4.9;
    // The text already has its sign, so even at the start the key steps, from -5.0 to -5.1.
    QTest::newRow("already signed: a step") << -12.0 << "" << -5.0 << "start"
                                            << "-5.1" << QList<double>{-5.1} << -5.1;
    QTest::newRow("no negative values, all selected: a step") << 0.0 << "" << 5.0 << "all"
                                                              << "4.9" << QList<double>{4.9} << 4.9;
    QTest::newRow("no negative values, at the start: a step") << 0.0 << "" << 5.0 << "start"
                                                              << "4.9" << QList<double>{4.9} << 4.9;
}

void TestDoubleSpinBox::minusKey()
{
    QFETCH(double, minimum);
    QFETCH(QString, suffix);
    QFETCH(double, start);
    QFETCH(QString, where);
    QFETCH(QString, shown);
    QFETCH(QList<double>, emitted);
    QFETCH(double, value);

    UiClock::setManual(0);
    DoubleSpinBox box;
    box.setLocale(QLocale::c());
    box.setRange(minimum, 12);
    box.setSingleStep(0.1);
    box.setSuffix(suffix);
    box.setValue(start);
    box.show();
    box.setFocus();
    // The inner line edit gives the unfinished text as it is on screen, suffix included.
    QLineEdit* edit = box.findChild<QLineEdit*>();
    if (where == "all") {
        box.selectAll();
    } else if (where == "empty") {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
    } else if (where == "start") {
        QTest::keyClick(&box, Qt::Key_Home);
    } else if (where == "end") {
        QTest::keyClick(&box, Qt::Key_End);
    } else {
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_Right);
    }
    QSignalSpy spy(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));

    QTest::keyClick(&box, Qt::Key_Minus);
    QCOMPARE(edit->displayText(), shown);
    // Collected before Return, so emitted covers the '-' key alone.
    QList<double> got;
    for (const QList<QVariant>& args : spy)
        got << args.at(0).toDouble();
    QCOMPARE(got, emitted);

    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), value);
}
void TestDoubleSpinBox::withoutKiloNotationShowsDecimals()
{
    // With the notation off, a value above 1000 keeps its digits and K is no accepted character,
    // so typing 12K3 leaves 123.
    Box b(12345.6);
    b.box.setKiloFormat(false);
    QCOMPARE(b.box.text(), QStringLiteral("12345.6"));
    b.type(QStringLiteral("12K3")); // the K is refused as typed
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), 123.0);
}

void TestDoubleSpinBox::typingReportsOnlyWhenEditingEnds()
{
    Box b(700);
    QSignalSpy spy(&b.box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    // The text already reads as 2 after its first key, but neither the signal nor the value may
    // move before Return.
    b.type(QStringLiteral("2K5"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(b.box.value(), 700.0);
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 2500.0);
}

void TestDoubleSpinBox::focusLossEndsEditing()
{
    QWidget window;
    auto* box = new DoubleSpinBox(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    box->setRange(0, 20000);
    box->setValue(50);
    window.show();
    // Keyboard focus belongs to the active window, so activation comes before setFocus();
    // otherwise the box might have no focus to lose.
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QSignalSpy spy(box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3K"));
    QCOMPARE(spy.count(), 0);
    other->setFocus();
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(box->value(), 3000.0);
}

// Inside a number '-' and '+' are step keys, never characters of the text.
void TestDoubleSpinBox::signKeysStepWithinAText()
{
    UiClock::setManual(0);
    Box b(10);
    // At the start of the text '-' would be a sign here, since the range reaches below zero.
    b.box.moveCursorToEnd();
    QTest::keyClick(&b.box, Qt::Key_Minus);
    QCOMPARE(b.box.value(), 9.0);
    QVERIFY(!b.box.text().contains(QLatin1Char('-')));
    // 200 ms is a gap at which keySteps() expects both presses to count; at 100 ms the second is
    // dropped.
    UiClock::advance(200);
    QTest::keyClick(&b.box, Qt::Key_Plus);
    QCOMPARE(b.box.value(), 10.0);
    QVERIFY(!b.box.text().contains(QLatin1Char('+')));
}

void TestDoubleSpinBox::keySteps_data()
{
    // Presses too close to the last step are ignored. Two that are 100 ms apart make one step of
    // 0.5 and reach 10.5; 200 ms apart they make two and reach 11.0.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("spacingMs");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected"); // from 10, single step 0.5
    QTest::addColumn<int>("emitted");

    QTest::newRow("Up 100 ms apart") << int(Qt::Key_Up) << 100 << 2 << 10.5 << 1;
    QTest::newRow("Up 200 ms apart") << int(Qt::Key_Up) << 200 << 2 << 11.0 << 2;
    // Qt's own spin box moves ten steps on PageUp, which would give 15.0 here.
    QTest::newRow("PageUp is one step") << int(Qt::Key_PageUp) << 200 << 1 << 10.5 << 1;
    QTest::newRow("PageDown is one step") << int(Qt::Key_PageDown) << 200 << 2 << 9.0 << 2;
    QTest::newRow("equal") << int(Qt::Key_Equal) << 300 << 3 << 11.5 << 3;
    // Ten presses from 0 to 360 ms give two steps. An ignored press therefore does not restart the
    // wait; if it did, the first press alone would count.
    QTest::newRow("Down held") << int(Qt::Key_Down) << 40 << 10 << 9.0 << 2;
}

void TestDoubleSpinBox::keySteps()
{
    QFETCH(int, key);
    QFETCH(int, spacingMs);
    QFETCH(int, presses);
    QFETCH(double, expected);
    QFETCH(int, emitted);

    UiClock::setManual(50000);
    Box b(10);
    b.box.setSingleStep(0.5);
    QSignalSpy spy(&b.box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(&b.box, Qt::Key(key));
        UiClock::advance(spacingMs);
    }
    QCOMPARE(b.box.value(), expected);
    QCOMPARE(spy.count(), emitted);
}

QTEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"

// With a held value named, a commit that the device already holds reports nothing: a
// Return on the shown text, a typed value equal to the held one at the box's precision,
// and a refresh with the signals blocked. A new value is reported once.
void TestDoubleSpinBox::commitsWhatDiffersFromTheHeldValue()
{
    UiClock::setManual(0);
    Box b(5);
    b.box.setDecimals(1);
    b.box.setSingleStep(0.1);
    double held = 5.04; // shows as 5.0
    // The lambda captures held by reference, so a later assignment to it stands for the device
    // taking a new value.
    b.box.setHeldValue([&held] { return held; });
    QSignalSpy spy(&b.box, &DoubleSpinBox::valueCommitted);

    // Two commits without news: the untouched text 5.0, then 5.0 typed anew. Both equal 5.04 at
    // one decimal.
    QTest::keyClick(&b.box, Qt::Key_Return);
    b.type(QStringLiteral("5.0"));
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);

    // The field showed a value the device no longer holds: typing the device's value
    // is no edit, though the field's value changes.
    {
        // Stands for a refresh from outside: the field moves to 7 in silence while held stays at
        // 5.04.
        const QSignalBlocker quiet(&b.box);
        b.box.setValue(7);
    }
    // The field goes from 7 to 5, but what counts is the comparison with held, not with the
    // field's previous value.
    b.type(QStringLiteral("5"));
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), 5.0);
    QCOMPARE(spy.count(), 0);

    b.type(QStringLiteral("6.5"));
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 6.5);
    // Without this the next Return would set 6.5 against 5.04 and find a difference again.
    held = 6.5; // sent
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);

    // A key step is a commit of its own.
    QTest::keyClick(&b.box, Qt::Key_Up);
    // Up moves 6.5 by one step to 6.6 and reports it without a Return.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toDouble(), 6.6);
}
