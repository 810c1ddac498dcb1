/*
 * Drives four switch-like controls through clicks and calls, then checks their state, signals,
 * geometry and painted pixels. Each test builds its own widgets at a fixed size, so the expected
 * positions can be worked out by hand. The combo boxes are also reached through static calls by
 * band index, a table shared by the whole process, so those tests must leave no highlight set.
 */
#include "controls/BgCComboBox.h"
#include "controls/CheckBox.h"
#include "controls/LinkSwitcher.h"
#include "controls/WaveSwitchButton.h"
#include "controls/WindowScale.h"
#include "support/MouseInput.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestSwitches : public QObject
{
    Q_OBJECT

private slots:
    // Ratios are static and the expected pixels below assume unscaled sizes, so they are set
    // before any widget is built.
    void initTestCase() { WindowScale::setRatios(1.0, 1.0, 1.0); }

    void linkByClickOrCall_data();
    void linkByClickOrCall();
    void clearLinkIsSilent();
    void linkSwitcherLayout();
    void bandHighlightRepaintsAtOnce();
    void bandIndexOutsideTableIsRefused();
    void waveStripeOnlyWhileChecked();
    void checkBoxTogglesAnywhereAndFramesFocus();
};

void TestSwitches::linkByClickOrCall_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click") << true;
    QTest::newRow("setLinked") << false;
}

// Both routes must end in the same state with a single signal. The State property has to follow as
// text, "0" or "1", and the labels are enabled only while linked.
void TestSwitches::linkByClickOrCall()
{
    QFETCH(bool, byClick);
    LinkSwitcher link;
    link.resize(100, 30);
    link.show();
    QCOMPARE(link.property("State").toString(), QStringLiteral("0"));
    QVERIFY(!link.leftLabel()->isEnabled());
    QSignalSpy spy(&link, &LinkSwitcher::stateChanged);
    if (byClick)
        QTest::mouseClick(link.linkButton(), Qt::LeftButton);
    else
        link.setLinked(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(link.isLinked());
    QCOMPARE(link.property("State").toString(), QStringLiteral("1"));
    QVERIFY(link.leftLabel()->isEnabled());
    QVERIFY(link.rightLabel()->isEnabled());
}

void TestSwitches::clearLinkIsSilent()
{
    LinkSwitcher link;
    link.setLinked(true);
    // The spies start after setLinked(true), so its own signals are not counted.
    QSignalSpy spy(&link, &LinkSwitcher::stateChanged);
    QSignalSpy toggled(link.linkButton(), &QPushButton::toggled);
    link.clearLink();
    QCOMPARE(spy.count(), 0);
    // The inner button must be silent too, or listeners on toggled would take the clearing for a
    // user's click.
    QCOMPARE(toggled.count(), 0);
    QVERIFY(!link.isLinked());
    QCOMPARE(link.property("State").toString(), QStringLiteral("0"));
    QVERIFY(!link.rightLabel()->isEnabled());
}

void TestSwitches::linkSwitcherLayout()
{
    // 100 x 30: a = trunc(5.8) = 5, d = trunc(22.8) = 22, labels from row trunc(3.6) = 3.
    LinkSwitcher link;
    link.resize(100, 30);
    link.show();
    QCOMPARE(link.leftLabel()->geometry(), QRect(5, 3, 22, 22));
    // Mirrored from the right edge: 100 - 5 - 22 = 73.
    QCOMPARE(link.rightLabel()->geometry(), QRect(73, 3, 22, 22));
    // Between column 26 and column 73: 26 + (73 - 26 - 22) / 2 = 38.
    QCOMPARE(link.linkButton()->geometry(), QRect(38, 0, 22, 22));
}

void TestSwitches::bandHighlightRepaintsAtOnce()
{
    BgCComboBox box(7);
    box.addItem(QStringLiteral("PEAK"));
    box.resize(60, 20);
    box.show();
    const QPoint corner(1, 1);
    QCOMPARE(box.grab().toImage().pixelColor(corner), QColor(207, 205, 210));
    // The static call finds the box by the index it was built with; no event loop runs before the
    // grab.
    BgCComboBox::setHighlight(7, true);
    QCOMPARE(box.grab().toImage().pixelColor(corner), QColor(152, 62, 188));
    BgCComboBox::setHighlight(7, false);
    QCOMPARE(box.grab().toImage().pixelColor(corner), QColor(207, 205, 210));
}

// Valid indexes end at 31. Boxes may still be constructed with 32 or -1, but they are not
// registered, and highlight calls for such indexes have no effect.
void TestSwitches::bandIndexOutsideTableIsRefused()
{
    BgCComboBox outside(32);
    BgCComboBox negative(-1);
    QCOMPARE(BgCComboBox::box(32), nullptr);
    BgCComboBox::setHighlight(32, true);
    BgCComboBox::setHighlight(-1, true);
    BgCComboBox::setHighlight(1000, true);
    QVERIFY(!BgCComboBox::isHighlighted(32));
    {
        BgCComboBox last(31);
        QCOMPARE(BgCComboBox::box(31), &last);
    }
    // A destroyed box leaves its slot.
    QCOMPARE(BgCComboBox::box(31), nullptr);
    // The slot is empty now, so this must not reach the destroyed box; the highlight is then
    // switched off for whatever uses the index next.
    BgCComboBox::setHighlight(31, true);
    BgCComboBox::setHighlight(31, false);
}

void TestSwitches::waveStripeOnlyWhileChecked()
{
    WaveSwitchButton button;
    button.setCheckable(true);
    button.setColor(QColor(10, 200, 30));
    button.resize(80, 24);
    button.show();
    // Stripe from column 80 - 5 = 75 to 79, rows 0..22 (trunc(24 - 1) = 23 rows).
    const QPoint inStripe(77, 12);
    // Sampled before checking, to prove that the stripe colour is not simply part of the button's
    // face.
    QVERIFY(button.grab().toImage().pixelColor(inStripe) != QColor(10, 200, 30));
    button.setChecked(true);
    const QImage checked = button.grab().toImage();
    QCOMPARE(checked.pixelColor(inStripe), QColor(10, 200, 30));
    QCOMPARE(checked.pixelColor(75, 0), QColor(10, 200, 30));
    // Column 74 and row 23 lie just outside the stripe, which pins its left and bottom edges to
    // the pixel.
    QVERIFY(checked.pixelColor(74, 12) != QColor(10, 200, 30));
    QVERIFY(checked.pixelColor(77, 23) != QColor(10, 200, 30));
}

void TestSwitches::checkBoxTogglesAnywhereAndFramesFocus()
{
    CheckBox box(QStringLiteral("a long label to click on"));
    box.resize(300, 24);
    box.show();
    // Column 290 is near the right end of the 300-pixel box, so the whole widget has to react and
    // not just the indicator.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(290, 12));
    QVERIFY(box.isChecked());
    QVERIFY(box.grab().toImage().pixelColor(0, 0) != QColor(Qt::white));
    // A widget gets keyboard focus only in the active window, and activation may arrive through
    // events, hence the retrying check below.
    QApplication::setActiveWindow(&box);
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());
    const QImage focused = box.grab().toImage();
    QCOMPARE(focused.pixelColor(0, 0), QColor(Qt::white));
    // The opposite corner, last column and last row, shows that the frame spans the full 300 x 24.
    QCOMPARE(focused.pixelColor(299, 23), QColor(Qt::white));
}

QTEST_MAIN(TestSwitches)
#include "tst_switches.moc"
