/*
 * Tests the channel type menu both by itself and as opened by clicking a ComboBox, with a
 * PageFixture supplying the device data and a record of commands. Entry order, checked entry and
 * translated texts are read from a menu built directly; choosing, cancelling and losing the box
 * are played through on an open one. Menus delete themselves on close through a deferred event, so
 * tests that must see them go hold them in a QPointer and call flushDeletes().
 */
#include "controls/ChnTypeCfgMenu.h"
#include "controls/ComboBox.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "support/PageFixture.h"

#include <QAction>
#include <QPointer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

const int Chn = 3;
const int HighPassBand = BandNumbers::HighPass; // enable value: the slope index
const int LowPassBand = BandNumbers::LowPass;

// Deferred deletions otherwise wait for the event loop, so a closed menu would still exist at the
// next check.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Clicks an entry as the user does: on the open menu, at the entry's place.
void choose(ChnTypeCfgMenu* menu, int entry)
{
    QAction* action = menu->actions().at(entry);
    // The entry's place is known once the menu is laid out, so wait for it to be visible before
    // calling this.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

int checkedEntry(ChnTypeCfgMenu* menu)
{
    // -1 stands for no checked entry and -2 for several, so neither can equal an expected
    // position.
    int found = -1;
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->isChecked()) {
            if (found >= 0)
                return -2; // more than one
            found = i;
        }
    return found;
}

} // namespace

class TestChnTypeCfgMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fixture;

    OutputChannel* channel() const { return fixture->facade()->channel(Chn); }
    // A channel of `type` whose crossover is still the subwoofer's (high-pass 20 Hz off,
    // low-pass 200 Hz at -24 dB/oct), so that a default crossover shows.
    void prepare(int type)
    {
        // The first call brings in the subwoofer crossover and the second changes just the type;
        // in the other order the channel would end as type 17. The commands of both are dropped so
        // that a test sees its own.
        fixture->facade()->setChnType(Chn, 17, 0);
        fixture->facade()->setChnTypeOnly(Chn, type);
        fixture->clearCommands();
    }
    // The box's menu, open under the box.
    ChnTypeCfgMenu* openFrom(ComboBox& box)
    {
        box.setChannel(channel());
        PageFixture::show(&box, {120, 24});
        QTest::mouseClick(&box, Qt::LeftButton);
        return box.openMenu();
    }

private slots:
    void initTestCase() { fixture = std::make_unique<PageFixture>(); }
    // The arrow resets the fixture's state for the next test; fixture.reset() in cleanupTestCase()
    // destroys the fixture itself.
    void init() { fixture->reset(); }
    void cleanup() { flushDeletes(); }
    void cleanupTestCase() { fixture.reset(); }

    void entriesInMenuOrder();
    void checksCurrentType_data();
    void checksCurrentType();
    void choiceSetsTypeAndDefaultCrossover_data();
    void choiceSetsTypeAndDefaultCrossover();
    void opensUnderTheBoxOnce();
    void closingWithoutChoiceChangesNothing();
    void boxGoneWhileMenuOpen();
    void chineseTexts();
};

void TestChnTypeCfgMenu::entriesInMenuOrder()
{
    // Menu position and type code are separate numbers: CENTER1 has code 10 at position 9, CENTER2
    // has code 9 at position 10.
    const QList<QPair<QString, int>> expected = {
        {"NOTUSED", 0}, {"FL FULL", 1},  {"FR FULL", 2},  {"FL TW", 3},   {"FR TW", 4},  {"FL MR", 5},  {"FR MR", 6},
        {"FL WF", 7},   {"FR WF", 8},    {"CENTER1", 10}, {"CENTER2", 9}, {"RL TW", 11}, {"RR TW", 12}, {"RL MR", 13},
        {"RR MR", 14},  {"RL FULL", 19}, {"RR FULL", 20}, {"RL WF", 15},  {"RR WF", 16}, {"SUB1", 17},  {"SUB2", 18}};
    auto* menu = new ChnTypeCfgMenu(channel());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->text(), expected[i].first);
        QCOMPARE(menu->codeOf(actions[i]), expected[i].second);
        QVERIFY(actions[i]->isCheckable());
    }
    QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(menu->font().pixelSize(), 12);
    // The menu was not shown, so no close will delete it.
    delete menu;
}

void TestChnTypeCfgMenu::checksCurrentType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::newRow("CENTER1 is the tenth entry") << 10 << 9;
    QTest::newRow("CENTER2") << 9 << 10;
    QTest::newRow("RL FULL") << 19 << 15;
    QTest::newRow("NOTUSED") << 0 << 0;
    QTest::newRow("SUB2") << 18 << 20;
}

void TestChnTypeCfgMenu::checksCurrentType()
{
    QFETCH(int, type);
    QFETCH(int, entry);
    prepare(type);
    auto* menu = new ChnTypeCfgMenu(channel());
    QCOMPARE(checkedEntry(menu), entry);
    delete menu;
}

void TestChnTypeCfgMenu::choiceSetsTypeAndDefaultCrossover_data()
{
    // entry is the position clicked, not a code; a slope of 0 means the filter is off.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<int>("highPassHz");
    QTest::addColumn<int>("highPassSlope");
    QTest::addColumn<int>("lowPassHz");
    QTest::addColumn<int>("lowPassSlope");

    // CENTER2 (code 9): 200..20000 Hz, high-pass only, -24 dB/oct (slope index 4).
    QTest::newRow("CENTER1 -> CENTER2") << 10 << 10 << 9 << 200 << 4 << 20000 << 0;
    // The checked entry again: the same type and its default crossover once more.
    QTest::newRow("CENTER1 again") << 10 << 9 << 10 << 200 << 4 << 20000 << 0;
    // FL WF (code 7): band-pass 60..800 Hz.
    QTest::newRow("NOTUSED -> FL WF") << 0 << 7 << 7 << 60 << 4 << 800 << 4;
    // RR FULL (code 20): 20..20000 Hz, no filter.
    QTest::newRow("FL TW -> RR FULL") << 3 << 16 << 20 << 20 << 0 << 20000 << 0;
}

void TestChnTypeCfgMenu::choiceSetsTypeAndDefaultCrossover()
{
    QFETCH(int, type);
    QFETCH(int, entry);
    QFETCH(int, expectedType);
    prepare(type);

    ComboBox box;
    QPointer<ChnTypeCfgMenu> menu = openFrom(box);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    choose(menu, entry);
    flushDeletes();
    QVERIFY(!menu);
    QCOMPARE(box.openMenu(), nullptr);

    DataManager* data = fixture->facade();
    QCOMPARE(data->chnType(Chn), expectedType);
    // QTEST takes the expected value from the named data column, so these columns need no QFETCH.
    QTEST(data->eqFreq(Chn, HighPassBand), "highPassHz");
    QTEST(int(data->eqEnable(Chn, HighPassBand)), "highPassSlope");
    QTEST(data->eqFreq(Chn, LowPassBand), "lowPassHz");
    QTEST(int(data->eqEnable(Chn, LowPassBand)), "lowPassSlope");
    QVERIFY(qAbs(data->eqQ(Chn, HighPassBand) - 0.70710677) < 1e-6);
    // Type and crossover went to the current (16-output) device object.
    QVERIFY(!fixture->commands().isEmpty());
    // The check above keeps this loop from passing on an empty list.
    for (const PageFixture::Command& c : fixture->commands())
        QCOMPARE(c.device, DSPDevice::deviceAt(1));
    // The box's own item does not follow the menu.
    QCOMPARE(box.currentIndex(), -1);
}

void TestChnTypeCfgMenu::opensUnderTheBoxOnce()
{
    prepare(10);
    ComboBox box;
    ChnTypeCfgMenu* menu = openFrom(box);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->channel(), channel());
    QCOMPARE(menu->parent(), nullptr);
    // The extra 1 leaves a gap of one pixel row between box and menu.
    QCOMPARE(menu->pos(), box.mapToGlobal(QPoint(0, box.height() + 1)));

    // A second request while the menu is open must keep the same menu. Counting top-level widgets
    // also finds a stray one that openMenu() would not report; a menu without a parent is listed
    // there.
    box.showPopup();
    QCOMPARE(box.openMenu(), menu);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<ChnTypeCfgMenu*>(w) != nullptr;
    QCOMPARE(open, 1);
    menu->close();
}

void TestChnTypeCfgMenu::closingWithoutChoiceChangesNothing()
{
    prepare(10);
    // The whole device image is compared, so a change outside type and crossover would show too.
    const QByteArray before = fixture->device()->imageBytes();
    ComboBox box;
    QPointer<ChnTypeCfgMenu> menu = openFrom(box);
    QTRY_VERIFY(menu && menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    flushDeletes();
    QVERIFY(!menu);
    QCOMPARE(box.openMenu(), nullptr);
    QCOMPARE(fixture->device()->imageBytes(), before);
    QVERIFY(fixture->commands().isEmpty());
    // And the box opens a fresh one.
    box.showPopup();
    QVERIFY(box.openMenu());
    box.openMenu()->close();
}

void TestChnTypeCfgMenu::boxGoneWhileMenuOpen()
{
    // Declared outside the block to outlive the box. The menu is not the box's child, so Qt's
    // parent ownership does not remove it; the end of the box has to bring that about.
    QPointer<ChnTypeCfgMenu> menu;
    {
        ComboBox box;
        menu = openFrom(box);
        QTRY_VERIFY(menu && menu->isVisible());
    }
    flushDeletes();
    QVERIFY(!menu);
}

void TestChnTypeCfgMenu::chineseTexts()
{
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/language/lang_zh_cn.qm")));
    QCoreApplication::installTranslator(&chinese);
    auto* menu = new ChnTypeCfgMenu(channel());
    // The checks run with the translator already removed: the entries must have taken their texts
    // while the menu was being built.
    QCoreApplication::removeTranslator(&chinese);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("空"));
    QCOMPARE(menu->actions().at(9)->text(), QStringLiteral("中置1"));
    QCOMPARE(menu->actions().at(20)->text(), QStringLiteral("超低音2"));
    delete menu;
}

QTEST_MAIN(TestChnTypeCfgMenu)
#include "tst_chntypecfgmenu.moc"
