#include "controls/ComboBox.h"
#include "controls/DoubleSpinBox.h"
#include "controls/KeyControler.h"
#include "controls/NewKeyControl.h"
#include "controls/Slider.h"
#include "controls/threeSwitchBtn.h"
#include "controls/WaveSwitchButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A push button of a class of its own, as the program's special buttons are.
class OwnButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

// A window of controls placed by hand, each named. They are created in an order unlike
// their screen order, so that a move by Qt's own chain shows up as a different target.
struct Controls
{
    QWidget window;
    std::unique_ptr<NewKeyControl> filter;

    template <typename W>
    W* add(const char* name, int x, int y)
    {
        auto* w = new W(&window);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, 40, 30);
        return w;
    }
    QWidget* named(const QString& name) const { return window.findChild<QWidget*>(name); }

    // Shows the window, then builds the filter: it lists what exists at that moment.
    bool show()
    {
        window.resize(520, 320);
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        filter = std::make_unique<NewKeyControl>();
        return true;
    }
    bool focus(QWidget* w)
    {
        w->setFocus();
        return QTest::qWaitFor([w] { return w->hasFocus(); });
    }
    // A key as the user presses it: to the widget that holds the focus.
    static void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
};

QLineEdit* editOf(DoubleSpinBox* box) { return box->findChild<QLineEdit*>(); }

QString focusName()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

} // namespace

// The focus mover on windows of hand-placed controls: each case builds its controls,
// then a filter of its own, which lists what exists at that moment.
class TestNewKeyControl : public QObject
{
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void focusedSliderKeys_data();
    void focusedSliderKeys();
    void numberFieldEntersWithCursorAtEnd();
    void unlistedButtonsPassKeysOn_data();
    void unlistedButtonsPassKeysOn();
    void programSubclassesAreNoTargets_data();
    void programSubclassesAreNoTargets();
    void destroyedListedButtonIsPassedOver();
    void onlyOneProgramFilter();
    void olderFilterTakesTheNearest_data();
    void olderFilterTakesTheNearest();
};

void TestNewKeyControl::moves_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // Push buttons, screen rows:  a0 a1 [a2 hidden] [a3 disabled] a4
    //                             b0 b1
    // Created a4, b0, a1, a0, b1, a2, a3, then the line edit "edit": Qt's chain.
    QTest::newRow("Right along the row") << "a0" << int(Qt::Key_Right) << "a1";
    QTest::newRow("Tab along the row") << "a0" << int(Qt::Key_Tab) << "a1";
    QTest::newRow("Right passes hidden and disabled") << "a1" << int(Qt::Key_Right) << "a4";
    QTest::newRow("Tab from a row's end to the next row") << "a4" << int(Qt::Key_Tab) << "b0";
    QTest::newRow("Left along the row") << "a1" << int(Qt::Key_Left) << "a0";
    QTest::newRow("Left passes hidden and disabled") << "a4" << int(Qt::Key_Left) << "a1";
    QTest::newRow("Down the column") << "a0" << int(Qt::Key_Down) << "b0";
    QTest::newRow("PageDown the column") << "a1" << int(Qt::Key_PageDown) << "b1";
    QTest::newRow("Up the column") << "b1" << int(Qt::Key_Up) << "a1";
    QTest::newRow("PageUp the column") << "b0" << int(Qt::Key_PageUp) << "a0";
    QTest::newRow("Down passes hidden and disabled") << "b1" << int(Qt::Key_Down) << "a4";
    // Ends of the lists: no wrap-around; the key reaches the widget and Qt's handling.
    QTest::newRow("Tab at the end: Qt's chain") << "b1" << int(Qt::Key_Tab) << "edit";
    QTest::newRow("Down at the end: the button's own") << "a4" << int(Qt::Key_Down) << "b0";
    QTest::newRow("Backtab unhandled") << "b1" << int(Qt::Key_Backtab) << "a0";

    // Other classes, each among its own kind only.
    QTest::newRow("combo Right") << "c0" << int(Qt::Key_Right) << "c1";
    QTest::newRow("combo Down") << "c0" << int(Qt::Key_Down) << "c2";
    QTest::newRow("tool button Right") << "t0" << int(Qt::Key_Right) << "t1";
    QTest::newRow("tool button Down") << "t0" << int(Qt::Key_Down) << "t1";
    QTest::newRow("slider Right") << "s0" << int(Qt::Key_Right) << "s1";
    QTest::newRow("slider Left") << "s1" << int(Qt::Key_Left) << "s0";
    QTest::newRow("slider Right at the end stays") << "s1" << int(Qt::Key_Right) << "s1";
    QTest::newRow("slider Tab at the end: Qt's chain") << "s1" << int(Qt::Key_Tab) << "n0";
    QTest::newRow("slider Down stays") << "s0" << int(Qt::Key_Down) << "s0";
    QTest::newRow("number field Tab") << "n0" << int(Qt::Key_Tab) << "n1";
    QTest::newRow("number field Left") << "n1" << int(Qt::Key_Left) << "n0";
    QTest::newRow("number field Down stays") << "n0" << int(Qt::Key_Down) << "n0";
    QTest::newRow("number field Tab at the end: Qt's chain") << "n1" << int(Qt::Key_Tab) << "tail";
    QTest::newRow("line edit untouched") << "edit" << int(Qt::Key_Right) << "edit";
}

void TestNewKeyControl::moves()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    Controls c;
    c.add<QPushButton>("a4", 410, 10);
    c.add<QPushButton>("b0", 10, 60);
    c.add<QPushButton>("a1", 110, 10);
    c.add<QPushButton>("a0", 10, 10);
    c.add<QPushButton>("b1", 110, 60);
    c.add<QPushButton>("a2", 210, 10)->hide();
    c.add<QPushButton>("a3", 310, 10)->setEnabled(false);
    c.add<QLineEdit>("edit", 210, 60);
    for (const char* name : {"c0", "c1", "c2"}) {
        auto* combo = c.add<ComboBox>(name, name[1] == '1' ? 110 : 10, name[1] == '2' ? 160 : 110);
        combo->addItems({"x", "y", "z"});
    }
    c.add<QToolButton>("t1", 210, 160);
    c.add<QToolButton>("t0", 210, 110);
    c.add<Slider>("s0", 310, 110);
    c.add<Slider>("s1", 360, 110);
    c.add<DoubleSpinBox>("n0", 310, 210);
    c.add<DoubleSpinBox>("n1", 410, 210);
    c.add<QLineEdit>("tail", 10, 260);
    QVERIFY(c.show());

    QVERIFY(c.focus(c.named(from)));
    Controls::press(key);
    QTRY_COMPARE(focusName(), to);
}

void TestNewKeyControl::focusedSliderKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("value"); // of the slider the key was pressed on
    QTest::addColumn<QString>("to");
    // Sliders "upper" and "right" side by side, "lower" under them: the last in row order.
    QTest::newRow("Up steps") << "upper" << int(Qt::Key_Up) << 6.0 << "upper";
    QTest::newRow("PageUp steps") << "upper" << int(Qt::Key_PageUp) << 6.0 << "upper";
    QTest::newRow("Down steps") << "upper" << int(Qt::Key_Down) << 4.0 << "upper";
    QTest::newRow("PageDown steps") << "upper" << int(Qt::Key_PageDown) << 4.0 << "upper";
    QTest::newRow("Right moves") << "upper" << int(Qt::Key_Right) << 5.0 << "right";
    QTest::newRow("Right at the end: nothing") << "lower" << int(Qt::Key_Right) << 5.0 << "lower";
}

void TestNewKeyControl::focusedSliderKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(double, value);
    QFETCH(QString, to);
    Controls c;
    c.add<Slider>("upper", 10, 10);
    c.add<Slider>("lower", 10, 100);
    c.add<Slider>("right", 100, 10);
    for (Slider* s : c.window.findChildren<Slider*>()) {
        s->setRange(0, 10);
        s->setSingleStep(1);
        s->setValue(5);
    }
    QVERIFY(c.show());
    auto* pressed = static_cast<Slider*>(c.named(from));
    QVERIFY(c.focus(pressed));

    Controls::press(key);
    QCOMPARE(pressed->value(), value);
    QTRY_COMPARE(focusName(), to);
}

void TestNewKeyControl::numberFieldEntersWithCursorAtEnd()
{
    Controls c;
    auto* first = c.add<DoubleSpinBox>("first", 10, 10);
    auto* second = c.add<DoubleSpinBox>("second", 100, 10);
    for (DoubleSpinBox* box : {first, second}) {
        box->setRange(-100, 100);
        box->setValue(-12.5);
    }
    QVERIFY(c.show());
    editOf(second)->setCursorPosition(0);
    QVERIFY(c.focus(first));

    Controls::press(Qt::Key_Right);
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(editOf(second)->cursorPosition(), editOf(second)->text().size());
    QVERIFY(!editOf(second)->hasSelectedText());

    // Back again: the first field's cursor goes to its end as well.
    editOf(first)->setCursorPosition(1);
    Controls::press(Qt::Key_Left);
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(editOf(first)->cursorPosition(), editOf(first)->text().size());
}

void TestNewKeyControl::unlistedButtonsPassKeysOn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Screen row: [late] p0 own p1; created p1, own, p0, then the filter, then late.
    // Qt's chain: p1 own p0 late, around again.
    QTest::newRow("listed button") << "p0"
                                   << "p1";
    QTest::newRow("subclass: Qt's chain") << "own"
                                          << "p0";
    QTest::newRow("created later: Qt's chain") << "late"
                                               << "p1";
}

void TestNewKeyControl::unlistedButtonsPassKeysOn()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Controls c;
    c.add<QPushButton>("p1", 210, 10);
    c.add<OwnButton>("own", 160, 10);
    c.add<QPushButton>("p0", 110, 10);
    QVERIFY(c.show());
    auto* late = new QPushButton(&c.window);
    late->setObjectName("late");
    late->setGeometry(10, 10, 40, 30);
    late->show();

    QVERIFY(c.focus(c.named(from)));
    Controls::press(Qt::Key_Right);
    QTRY_COMPARE(focusName(), to);
}

void TestNewKeyControl::programSubclassesAreNoTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("WaveSwitchButton among push buttons") << "push";
    QTest::newRow("threeSwitchBtn among tool buttons") << "tool";
}

// The program's own button classes stand between two plain ones; a class that the
// meta-object named after its Qt base would be listed with them.
void TestNewKeyControl::programSubclassesAreNoTargets()
{
    QFETCH(QString, kind);
    Controls c;
    QWidget* first;
    if (kind == "push") {
        first = c.add<QPushButton>("first", 10, 10);
        c.add<WaveSwitchButton>("own", 60, 10);
        c.add<QPushButton>("last", 110, 10);
    } else {
        first = c.add<QToolButton>("first", 10, 10);
        c.add<threeSwitchBtn>("own", 60, 10);
        c.add<QToolButton>("last", 110, 10);
    }
    QVERIFY(c.show());
    QVERIFY(c.focus(first));
    Controls::press(Qt::Key_Right);
    QTRY_COMPARE(focusName(), QStringLiteral("last"));
}

void TestNewKeyControl::destroyedListedButtonIsPassedOver()
{
    Controls c;
    auto* first = c.add<QPushButton>("first", 10, 10);
    auto* gone = c.add<QPushButton>("gone", 60, 10);
    c.add<QPushButton>("last", 110, 10);
    QVERIFY(c.show());
    delete gone;
    QVERIFY(c.focus(first));

    Controls::press(Qt::Key_Right);
    QTRY_COMPARE(focusName(), QStringLiteral("last"));
    Controls::press(Qt::Key_Left);
    QTRY_COMPARE(focusName(), QStringLiteral("first"));
}

void TestNewKeyControl::onlyOneProgramFilter()
{
    QObject owner;
    NewKeyControl* filter = NewKeyControl::instance(&owner);
    QVERIFY(filter);
    QCOMPARE(filter->parent(), &owner);
    QCOMPARE(NewKeyControl::instance(nullptr), filter);
}

void TestNewKeyControl::olderFilterTakesTheNearest_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Around "m": u above, d below, l and r beside it, far up to the left. Created m, d,
    // u, l, r, far: Qt's chain.
    QTest::newRow("+ up") << int(Qt::Key_Plus) << "u";
    QTest::newRow("= up") << int(Qt::Key_Equal) << "u";
    QTest::newRow("PageUp up") << int(Qt::Key_PageUp) << "u";
    QTest::newRow("- down") << int(Qt::Key_Minus) << "d";
    QTest::newRow("PageDown down") << int(Qt::Key_PageDown) << "d";
    QTest::newRow("Left") << int(Qt::Key_Left) << "l";
    QTest::newRow("Right") << int(Qt::Key_Right) << "r";
    QTest::newRow("Up: the button's own") << int(Qt::Key_Up) << "far";
    QTest::newRow("Tab: Qt's chain") << int(Qt::Key_Tab) << "d";
}

void TestNewKeyControl::olderFilterTakesTheNearest()
{
    QFETCH(int, key);
    QFETCH(QString, to);
    Controls c;
    auto* m = c.add<QPushButton>("m", 210, 110);
    c.add<QPushButton>("d", 210, 170);
    c.add<QPushButton>("u", 210, 50);
    c.add<QPushButton>("l", 110, 110);
    c.add<QPushButton>("r", 310, 110);
    c.add<QPushButton>("far", 10, 10);
    QVERIFY(c.show());
    c.filter.reset();
    KeyControler older(&c.window);

    QVERIFY(c.focus(m));
    Controls::press(key);
    QTRY_COMPARE(focusName(), to);
}

QTEST_MAIN(TestNewKeyControl)
#include "tst_newkeycontrol.moc"
