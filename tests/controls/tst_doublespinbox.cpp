#include "controls/DoubleSpinBox.h"
#include "controls/UiClock.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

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
    void cleanup() { UiClock::setAutomatic(); }

    void kiloText_data();
    void kiloText();
    void kiloReading_data();
    void kiloReading();
    void shownTextReadsBack_data();
    void shownTextReadsBack();
    void lowercaseKTakesStandardReading();
    void withoutKiloNotationShowsDecimals();
    void typingReportsOnlyWhenEditingEnds();
    void focusLossEndsEditing();
    void signKeysStepAndNeverEnterASign();
    void keySteps_data();
    void keySteps();
};

void TestDoubleSpinBox::kiloText_data()
{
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
    Box b(value);
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), readBack);
}

void TestDoubleSpinBox::lowercaseKTakesStandardReading()
{
    Box b(700);
    // The lowercase k is no thousands mark: the toolkit's own reading decides.
    QDoubleSpinBox plain;
    plain.setDecimals(1);
    plain.setRange(-100000, 100000);
    plain.setValue(700);
    const double standard = plain.valueFromText(QStringLiteral("12k3"));
    b.type(QStringLiteral("12k3"));
    QTest::keyClick(&b.box, Qt::Key_Return);
    QCOMPARE(b.box.value(), standard);
    QVERIFY(b.box.value() != 12300.0);
}

void TestDoubleSpinBox::withoutKiloNotationShowsDecimals()
{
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

void TestDoubleSpinBox::signKeysStepAndNeverEnterASign()
{
    UiClock::setManual(0);
    Box b(10);
    QTest::keyClick(&b.box, Qt::Key_Minus);
    QCOMPARE(b.box.value(), 9.0);
    QVERIFY(!b.box.text().contains(QLatin1Char('-')));
    UiClock::advance(200);
    QTest::keyClick(&b.box, Qt::Key_Plus);
    QCOMPARE(b.box.value(), 10.0);
    QVERIFY(!b.box.text().contains(QLatin1Char('+')));
}

void TestDoubleSpinBox::keySteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("spacingMs");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected"); // from 10, single step 0.5
    QTest::addColumn<int>("emitted");

    QTest::newRow("Up 100 ms apart") << int(Qt::Key_Up) << 100 << 2 << 10.5 << 1;
    QTest::newRow("Up 200 ms apart") << int(Qt::Key_Up) << 200 << 2 << 11.0 << 2;
    QTest::newRow("PageUp is one step") << int(Qt::Key_PageUp) << 200 << 1 << 10.5 << 1;
    QTest::newRow("PageDown is one step") << int(Qt::Key_PageDown) << 200 << 2 << 9.0 << 2;
    QTest::newRow("equal") << int(Qt::Key_Equal) << 300 << 3 << 11.5 << 3;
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
