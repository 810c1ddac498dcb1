/*
 * Tests two button panels of the response view: WaveSwitchBox, which switches curves on and off,
 * and EQWaveControler, which bypasses and resets channels. The fixture is shared and reset before
 * each test, while the panels are locals of the test, mostly built once the channel set or output
 * count they should start from is in place. A click is judged by the buttons' checked state, the
 * values read through the facade and the commands recorded by the fixture. Curve switching must
 * send no command; bypass and reset must send an exact number. Channel ids count from 0, so "CH1"
 * is id 0.
 */
#include "controls/ChannelColor.h"
#include "controls/WaveSwitchButton.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/EQWaveControler.h"
#include "pages/output/WaveSwitchBox.h"
#include "support/PageFixture.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// Filters the record in bypassCommands(), so commands with another code do not enter its
// comparisons.
constexpr CmdCode CmdSetChannel = 0x20000009;

// Expected state of all 16 curves: flags({0, 9}) is true at 0 and 9 and false elsewhere, so a
// comparison also catches a curve lit by mistake.
QList<bool> flags(const QList<int>& on)
{
    QList<bool> out;
    for (int i = 0; i < 16; ++i)
        out << on.contains(i);
    return out;
}

} // namespace

class TestEQViewControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

    // Asks the facade, not the buttons, and returns ids in ascending order.
    QList<int> bypassedChannels() const
    {
        QList<int> out;
        for (int i = 0; i < 16; ++i)
            if (fx->facade()->isEQBypass(i))
                out << i;
        return out;
    }

    // Button i stands for channel i, so this list can be compared directly with
    // bypassedChannels(). Hidden buttons are looked at too.
    static QList<int> checkedButtons(const QList<QPushButton*>& buttons)
    {
        QList<int> out;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                out << i;
        return out;
    }

    // The channel commands sent, by channel id, with their bypass flag (payload byte 20).
    QList<QPair<int, float>> bypassCommands() const
    {
        // Keeps the sending order and any repeats, so a comparison fails on an extra, missing or
        // reordered command. The flag travels as a float, 1.0 for bypassed.
        QList<QPair<int, float>> out;
        for (const PageFixture::Command& c : fx->commands(CmdSetChannel))
            out << qMakePair(int(PageFixture::intAt(c.payload, 0)), PageFixture::floatAt(c.payload, 20));
        return out;
    }

private slots:
    void initTestCase() { fx = std::make_unique<PageFixture>(); }
    void init() { fx->reset(); }
    void cleanupTestCase() { fx.reset(); }

    void curveButtonsStartOnTheSetInChannelColours()
    {
        WaveSwitchBox box;
        QCOMPARE(box.curveStates(), flags({0}));
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(box.buttons()[i]->text(), QStringLiteral("CH%1").arg(i + 1));
            QCOMPARE(box.buttons()[i]->color(), channelColor(i));
            QVERIFY(box.buttons()[i]->isCheckable());
        }
    }

    // A new EQ channel set replaces whatever the user switched, with one announcement.
    void curvesFollowTheEqSet()
    {
        WaveSwitchBox box;
        QTest::mouseClick(box.buttons()[9], Qt::LeftButton);
        QCOMPARE(box.curveStates(), flags({0, 9}));
        fx->facade()->selectChannel(6);
        // Created after the selection, so the count below belongs to setEQChannels() alone.
        QSignalSpy changed(&box, &WaveSwitchBox::stateChanged);
        // Passed as 7, 6 on purpose of order: the states go by channel id, and both 0 and the
        // clicked 9 must go out.
        fx->facade()->setEQChannels({fx->facade()->channel(7), fx->facade()->channel(6)});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box.curveStates(), flags({6, 7}));
        QVERIFY(fx->commands().isEmpty());
    }

    void clickOnALitCurveHidesOnlyIt()
    {
        fx->linkChannels({2, 3}, 3);
        WaveSwitchBox box;
        QCOMPARE(box.curveStates(), flags({2, 3}));
        QSignalSpy changed(&box, &WaveSwitchBox::stateChanged);
        QTest::mouseClick(box.buttons()[2], Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box.curveStates(), flags({3}));
        // The second click lights the curve again and announces it too, hence a count of 2.
        QTest::mouseClick(box.buttons()[2], Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(box.curveStates(), flags({2, 3}));
        QVERIFY(fx->commands().isEmpty());
    }

    void twelveOutputsHideTheLastFourInBothPanels()
    {
        WaveSwitchBox curves;
        EQWaveControler bypass;
        fx->setOutputCount(12);
        for (int i = 0; i < 16; ++i) {
            // The panels are not shown here, so isVisible() would be false for every button;
            // isHidden() tells the explicitly hidden ones apart.
            QCOMPARE(curves.buttons()[i]->isHidden(), i >= 12);
            QCOMPARE(bypass.channelButtons()[i]->isHidden(), i >= 12);
        }
        fx->setOutputCount(16);
        for (int i = 0; i < 16; ++i) {
            QVERIFY(!curves.buttons()[i]->isHidden());
            QVERIFY(!bypass.channelButtons()[i]->isHidden());
        }
    }

    void gridNamesAndLayout()
    {
        EQWaveControler grid;
        for (int i = 0; i < 16; ++i) {
            QPushButton* b = grid.channelButtons()[i];
            QCOMPARE(b->text(), QStringLiteral("CH%1").arg(i + 1));
            QCOMPARE(b->objectName(), QStringLiteral("bypassBtn"));
            QVERIFY(b->isCheckable());
        }
        for (QPushButton* b : {grid.bypassButton(), grid.resetButton(), grid.peqButton(), grid.geqButton()})
            QCOMPARE(b->objectName(), QStringLiteral("CtrlButton"));
        QVERIFY(grid.bypassButton()->isCheckable());
        QVERIFY(!grid.resetButton()->isCheckable());
        QVERIFY(grid.peqButton()->isChecked());
        QVERIFY(grid.peqButton()->isHidden());
        QVERIFY(grid.geqButton()->isHidden());
        // Odd channels above their pair, "Bypass" over "Reset" at the end.
        auto* layout = qobject_cast<QGridLayout*>(grid.layout());
        // The cast gives null for any other layout type; stop before it is used.
        QVERIFY(layout);
        // Channel i sits in row i % 2, column i / 2: index 2 at (0, 1), index 15 at (1, 7).
        QCOMPARE(layout->itemAtPosition(0, 1)->widget(), grid.channelButtons()[2]);
        QCOMPARE(layout->itemAtPosition(1, 7)->widget(), grid.channelButtons()[15]);
        QCOMPARE(layout->itemAtPosition(0, 9)->widget(), grid.bypassButton());
        QCOMPARE(layout->itemAtPosition(1, 9)->widget(), grid.resetButton());
        QCOMPARE(grid.bypassButton()->size(), QSize(60, 22));
    }

    void bypassClicks_data()
    {
        QTest::addColumn<QList<int>>("set");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("bypassed");
        // A click on a member of the set bypasses the whole set, whichever member is hit.
        QTest::newRow("CH3 in {CH3, CH4}") << QList<int>{2, 3} << 3 << "CH3" << QList<int>{2, 3};
        QTest::newRow("CH4 in {CH3, CH4}") << QList<int>{2, 3} << 3 << "CH4" << QList<int>{2, 3};
        // A channel outside the set switches alone: id 4 is bypassed, 2 and 3 stay as they were.
        QTest::newRow("CH5 outside {CH3, CH4}") << QList<int>{2, 3} << 3 << "CH5" << QList<int>{4};
        QTest::newRow("CH1 alone") << QList<int>{0} << 0 << "CH1" << QList<int>{0};
        QList<int> all;
        for (int i = 0; i < 16; ++i)
            all << i;
        // The master button ignores the set: with only channel 0 in it, all 16 are bypassed.
        QTest::newRow("Bypass") << QList<int>{0} << 0 << "Bypass" << all;
    }
    void bypassClicks()
    {
        QFETCH(QList<int>, set);
        QFETCH(int, current);
        QFETCH(QString, button);
        QFETCH(QList<int>, bypassed);
        fx->linkChannels(set, current);
        EQWaveControler grid;
        // "CH3" without its first two characters is 3, minus 1 gives button index 2.
        QPushButton* target =
            button == QLatin1String("Bypass") ? grid.bypassButton() : grid.channelButtons()[button.mid(2).toInt() - 1];
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(bypassedChannels(), bypassed);
        QCOMPARE(checkedButtons(grid.channelButtons()), bypassed);
        // One command per channel in ascending id order, also when "CH4" is the button clicked:
        // (2, 1.0), then (3, 1.0).
        QList<QPair<int, float>> sent;
        for (int id : bypassed)
            sent << qMakePair(id, 1.0f);
        QCOMPARE(bypassCommands(), sent);

        // The same click again lets them all go.
        fx->clearCommands();
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(bypassedChannels().isEmpty());
        QVERIFY(checkedButtons(grid.channelButtons()).isEmpty());
        QCOMPARE(bypassCommands().size(), bypassed.size());
    }

    // "Bypass" lights when every output is bypassed, goes out when none is, and keeps
    // its state in between.
    void masterFollowsAllOrNone()
    {
        EQWaveControler grid;
        QPushButton* master = grid.bypassButton();
        QTest::mouseClick(grid.channelButtons()[0], Qt::LeftButton);
        QTest::mouseClick(grid.channelButtons()[1], Qt::LeftButton);
        QCOMPARE(bypassedChannels(), (QList<int>{0, 1}));
        QVERIFY(!master->isChecked());
        // The check comes before each click, so the last pass still finds the master unlit with 15
        // of 16 bypassed.
        for (int i = 2; i < 16; ++i) {
            QVERIFY2(!master->isChecked(), qPrintable(QString::number(i)));
            QTest::mouseClick(grid.channelButtons()[i], Qt::LeftButton);
        }
        QVERIFY(master->isChecked());
        // One channel back on: "Bypass" stays lit.
        QTest::mouseClick(grid.channelButtons()[5], Qt::LeftButton);
        QCOMPARE(bypassedChannels().size(), 15);
        QVERIFY(master->isChecked());
        // Still lit, the master is switched off by this click and releases the 15. Had it gone out
        // at 15, the click would have bypassed channel 5 instead.
        QTest::mouseClick(master, Qt::LeftButton);
        QVERIFY(!master->isChecked());
        QVERIFY(bypassedChannels().isEmpty());
    }

    // Channels past the device's outputs never read bypassed: they do not count.
    void masterLightsWhenAllTwelveOutputsAreBypassed()
    {
        fx->setOutputCount(12);
        EQWaveControler grid;
        QPushButton* master = grid.bypassButton();
        // The last check sees 11 bypassed and an unlit master; the twelfth click completes the set
        // although buttons 12 to 15 stay unchecked.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(!master->isChecked());
            QTest::mouseClick(grid.channelButtons()[i], Qt::LeftButton);
        }
        QCOMPARE(bypassedChannels().size(), 12);
        QVERIFY(master->isChecked());
    }

    void refreshSendsNothing()
    {
        EQWaveControler grid;
        fx->device()->setEQBypass(6, true);
        fx->clearCommands();
        // The device was changed behind the grid, so this signal makes it catch up. Checking
        // button 6 in the process must not be taken for a click, or a command would go out.
        emit fx->facade()->eqParamChanged();
        QCOMPARE(checkedButtons(grid.channelButtons()), QList<int>{6});
        emit fx->facade()->eqChannelChanged();
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(checkedButtons(grid.channelButtons()), QList<int>{6});
    }

    // "Reset" puts bands 0..30 of the set back (0 dB, Q 3, ISO frequency) and leaves the
    // crossover alone.
    void resetRestoresTheSetsBands()
    {
        fx->linkChannels({1, 4}, 4);
        fx->device()->setEQParam(1, 8, 333, 5.0, 2.0, 0, true);
        // Band 31 is the first one past the range that is reset; its values must survive.
        fx->device()->setEQParam(4, 31, 90, -3.0, 0.72010677, 2, true);
        EQWaveControler grid;
        fx->clearCommands();
        QTest::mouseClick(grid.resetButton(), Qt::LeftButton);
        for (int ch : {1, 4}) {
            for (int band = 0; band < 31; ++band) {
                QCOMPARE(fx->facade()->eqGain(ch, band), 0.0);
                QCOMPARE(float(fx->facade()->eqQ(ch, band)), 3.0f);
                QCOMPARE(fx->facade()->eqFreq(ch, band), DataManager::isoBandFrequencies()[band]);
                QCOMPARE(fx->facade()->eqEnable(ch, band), 1.0);
            }
        }
        QCOMPARE(fx->facade()->eqFreq(4, 31), 90);
        QCOMPARE(fx->facade()->eqEnable(4, 31), 2.0);
        QCOMPARE(fx->facade()->eqGain(0, 8), 0.0);
        // Channel 0 is outside the set and keeps its Q. Both sides are floats because 5.8 has
        // different float and double values.
        QCOMPARE(float(fx->facade()->eqQ(0, 8)), 5.8f);
        // 2 channels x 31 bands, one command each, and none for a crossover.
        QCOMPARE(fx->commands().size(), 62);
    }
};

QTEST_MAIN(TestEQViewControls)
#include "tst_eqviewcontrols.moc"
