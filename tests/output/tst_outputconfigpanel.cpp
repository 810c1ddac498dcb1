#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "support/PageFixture.h"

#include <QComboBox>
#include <QLayout>
#include <QMargins>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

QList<int> ids(const QList<OutputChannel*>& channels)
{
    QList<int> out;
    for (OutputChannel* c : channels)
        out << (c ? c->id : -1);
    return out;
}

// A point on the box away from its link icon and its SW CONTROL button.
QPoint bodyOf(OutputConfigBox* box) { return QPoint(box->width() / 4, 2); }

} // namespace

// The channel strip on the device objects' local images: selection, link groups, the
// subwoofer switch and which boxes each output count shows.
class TestOutputConfigPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsOnFirstChannel();
    void linkGroups_data();
    void linkGroups();
    void iconPressNeverLeavesBoxDown_data();
    void iconPressNeverLeavesBoxDown();
    void boxesByOutputCount_data();
    void boxesByOutputCount();
    void layoutFollowsOutputCount_data();
    void layoutFollowsOutputCount();
    void swControlMakesSubwoofer();
    void loadedSubwooferShowsCheckedAndSendsNothing();
    void typeNameInChinese_data();
    void typeNameInChinese();
    void speakerMapSelectionShowsGroup();
    void selectionBeyondOutputsFallsBack_data();
    void selectionBeyondOutputsFallsBack();

private:
    OutputConfigBox* box(int channelId) const { return m_panel->box(channelId); }
    DataManager* facade() const { return m_fixture->facade(); }

    std::unique_ptr<PageFixture> m_fixture;
    OutputConfigPanel* m_panel = nullptr;
};

void TestOutputConfigPanel::initTestCase() { m_fixture = std::make_unique<PageFixture>(); }

void TestOutputConfigPanel::cleanupTestCase() { m_fixture.reset(); }

void TestOutputConfigPanel::init()
{
    m_fixture->reset();
    m_panel = new OutputConfigPanel;
    QVERIFY(PageFixture::show(m_panel, {1400, 42}));
    m_fixture->clearCommands();
}

void TestOutputConfigPanel::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
}

void TestOutputConfigPanel::startsOnFirstChannel()
{
    QCOMPARE(facade()->currentChannel()->id, 0);
    QCOMPARE(ids(facade()->eqChannels()), QList<int>{0});
    QVERIFY(box(0)->isChecked());
    QVERIFY(box(0)->isLinked()); // the selected box always counts as linked
    for (int i = 1; i < 16; ++i)
        QVERIFY(!box(i)->isLinked());
}

void TestOutputConfigPanel::linkGroups_data()
{
    // Steps: "sN" clicks the body of CH0N's box (selects it), "lN" clicks its link icon.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("eqSet"); // current channel last

    QTest::newRow("icon links, set keeps current last") << "l2" << 0 << QList<int>{1, 0};
    QTest::newRow("group comes back") << "l2 s3 s1" << 0 << QList<int>{1, 0};
    QTest::newRow("any member recalls it") << "l2 s2" << 1 << QList<int>{0, 1};
    QTest::newRow("another box's icon never selects") << "l5" << 0 << QList<int>{4, 0};
    QTest::newRow("selected box's icon does nothing") << "l1" << 0 << QList<int>{0};
    QTest::newRow("unlinked sender stands alone") << "l2 l3 l2 s2" << 1 << QList<int>{1};
    QTest::newRow("rest stays together") << "l2 l3 l2 s1 s3" << 2 << QList<int>{0, 2};
    QTest::newRow("groups coexist") << "l2 s3 l4 s1 s4" << 3 << QList<int>{2, 3};
    // CH02 moves from CH01's group to CH03's: CH01 was never linked with CH03.
    QTest::newRow("moved channel takes no one along") << "l2 s3 l2 s4 s3" << 2 << QList<int>{1, 2};
    QTest::newRow("left behind stands alone") << "l2 s3 l2 s4 s1" << 0 << QList<int>{0};
}

void TestOutputConfigPanel::linkGroups()
{
    QFETCH(QString, steps);
    QFETCH(int, current);
    QFETCH(QList<int>, eqSet);

    for (const QString& step : steps.split(' ')) {
        OutputConfigBox* b = box(step.mid(1).toInt() - 1);
        const QPoint at = step.startsWith('l') ? b->linkArea().center() : bodyOf(b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
    }
    QCOMPARE(facade()->currentChannel()->id, current);
    QCOMPARE(ids(facade()->eqChannels()), eqSet);
    // The icons show exactly the EQ set, the checked box the current channel.
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(box(i)->isLinked(), eqSet.contains(i));
        QCOMPARE(box(i)->isChecked(), i == current);
        QVERIFY(!box(i)->isDown());
    }
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestOutputConfigPanel::iconPressNeverLeavesBoxDown_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("pressOnIcon"); // else on the body, released over the icon

    QTest::newRow("selected box, icon") << 0 << true;
    QTest::newRow("selected box, body to icon") << 0 << false;
    QTest::newRow("other box, body to icon") << 3 << false;
}

void TestOutputConfigPanel::iconPressNeverLeavesBoxDown()
{
    QFETCH(int, channel);
    QFETCH(bool, pressOnIcon);

    OutputConfigBox* b = box(channel);
    QSignalSpy linkChanges(b, &OutputConfigBox::linkStateChanged);
    QSignalSpy eqChanges(facade(), &DataManager::eqChannelChanged);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, pressOnIcon ? b->linkArea().center() : bodyOf(b));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->linkArea().center());

    QVERIFY(!b->isDown());
    QCOMPARE(linkChanges.count(), 0);
    QCOMPARE(eqChanges.count(), 0);
    QCOMPARE(facade()->currentChannel()->id, 0);
    QCOMPARE(b->isChecked(), channel == 0);

    // The box still takes an ordinary click afterwards.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, bodyOf(b));
    QCOMPARE(facade()->currentChannel()->id, channel);
    QVERIFY(b->isChecked());
}

void TestOutputConfigPanel::boxesByOutputCount_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("firstSwitch"); // first channel (0-based) with SW CONTROL

    QTest::newRow("6") << 6 << 4;
    QTest::newRow("8") << 8 << 4;
    QTest::newRow("10") << 10 << 6;
    QTest::newRow("12") << 12 << 6;
    QTest::newRow("14") << 14 << 10;
    QTest::newRow("16") << 16 << 12;
    QTest::newRow("7") << 7 << 0;
    QTest::newRow("13") << 13 << 0;
    QTest::newRow("4") << 4 << 0;
}

void TestOutputConfigPanel::boxesByOutputCount()
{
    QFETCH(int, outputs);
    QFETCH(int, firstSwitch);

    m_fixture->setOutputCount(outputs);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(box(i)->isVisible(), i < outputs);
        if (i < outputs)
            QCOMPARE(box(i)->swControlButton()->isVisible(), i >= firstSwitch);
    }
}

// A device or model of another count than the strip was built for lays every box out for
// that count (window ratios 1.0).
void TestOutputConfigPanel::layoutFollowsOutputCount_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QList<int>>("margins"); // left, top, right, bottom
    QTest::addColumn<int>("swFont");         // SW CONTROL pixel size

    QTest::newRow("6") << 6 << QList<int>{80, 0, 5, 6} << 7;
    QTest::newRow("8") << 8 << QList<int>{60, 0, 5, 6} << 7;
    QTest::newRow("10") << 10 << QList<int>{40, 0, 0, 6} << 7;
    QTest::newRow("12") << 12 << QList<int>{40, 0, 0, 6} << 5;
    QTest::newRow("16") << 16 << QList<int>{40, 0, 0, 6} << 5;
}

void TestOutputConfigPanel::layoutFollowsOutputCount()
{
    QFETCH(int, outputs);
    QFETCH(QList<int>, margins);
    QFETCH(int, swFont);

    // Built under another count than the row's, so that every row is a change.
    delete m_panel;
    m_fixture->setOutputCount(outputs == 6 ? 16 : 6);
    m_panel = new OutputConfigPanel;
    QVERIFY(PageFixture::show(m_panel, {1400, 42}));
    m_fixture->clearCommands();
    m_fixture->setOutputCount(outputs);
    for (int i = 0; i < 16; ++i) {
        const QMargins m = box(i)->layout()->contentsMargins();
        QCOMPARE((QList<int>{m.left(), m.top(), m.right(), m.bottom()}), margins);
        QCOMPARE(box(i)->swControlButton()->font().pixelSize(), swFont);
        QVERIFY(box(i)->swControlButton()->font().bold());
    }
    QCOMPARE(m_fixture->commands().size(), 0);
}

void TestOutputConfigPanel::swControlMakesSubwoofer()
{
    OutputConfigBox* ch13 = box(12);
    QPushButton* sw = ch13->swControlButton();
    QVERIFY(sw->isVisible());
    QVERIFY(!sw->isChecked());

    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(facade()->currentChannel()->id, 12);
    QVERIFY(ch13->isChecked());
    QCOMPARE(facade()->channel(12)->speakerType(), 17);
    // Channel 12, type 17 (SUB1), second type 0.
    QList<PageFixture::Command> types = m_fixture->commands(Cmd::CmdSetChnType);
    QCOMPARE(types.size(), 1);
    QCOMPARE(types.at(0).payload.left(12), PageFixture::words({12, 17, 0}));

    // Off again: NOTUSED.
    QTest::mouseClick(sw, Qt::LeftButton);
    QVERIFY(!sw->isChecked());
    QCOMPARE(facade()->channel(12)->speakerType(), 0);
    types = m_fixture->commands(Cmd::CmdSetChnType);
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.at(1).payload.left(12), PageFixture::words({12, 0, 0}));
}

void TestOutputConfigPanel::typeNameInChinese_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("NOTUSED") << 0 << QStringLiteral("空");
    QTest::newRow("CENTER2") << 9 << QStringLiteral("中置2");
    QTest::newRow("CENTER1") << 10 << QStringLiteral("中置1");
    QTest::newRow("SUB2") << 18 << QStringLiteral("超低音2");
    QTest::newRow("RR FULL") << 20 << QStringLiteral("后右全频");
}

// The box names its channel's type in its own words, which read as the menu's do.
void TestOutputConfigPanel::typeNameInChinese()
{
    QFETCH(int, type);
    QFETCH(QString, chinese);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/lang_zh_cn.qm")));
    QCoreApplication::installTranslator(&translator);
    m_fixture->device()->setChnType(13, type, 0);
    m_fixture->load();
    const QComboBox* box13 = box(13)->findChild<QComboBox*>();
    const QString shown = box13 ? box13->currentText() : QString();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, chinese);
}

void TestOutputConfigPanel::loadedSubwooferShowsCheckedAndSendsNothing()
{
    // The device's CH14 holds SUB2 (18), CH13 NOTUSED; a load brings both.
    DSPDevice* device = m_fixture->device();
    device->setChnType(13, 18, 0);
    device->setChnType(12, 0, 0);
    m_fixture->clearCommands();
    QVERIFY(!box(13)->swControlButton()->isChecked()); // not before the load
    m_fixture->load();
    QVERIFY(box(13)->swControlButton()->isChecked());
    QVERIFY(!box(12)->swControlButton()->isChecked());
    QVERIFY(m_fixture->commands().isEmpty());
}

void TestOutputConfigPanel::speakerMapSelectionShowsGroup()
{
    QTest::mouseClick(box(1), Qt::LeftButton, Qt::NoModifier, box(1)->linkArea().center());
    // Another page selects CH02 through the facade: its box turns checked and the set
    // shows, without a click on the strip.
    facade()->selectChannel(1);
    QVERIFY(box(1)->isChecked());
    QVERIFY(!box(0)->isChecked());
    QCOMPARE(ids(facade()->eqChannels()), (QList<int>{0, 1}));
    QVERIFY(box(0)->isLinked() && box(1)->isLinked());
}

void TestOutputConfigPanel::selectionBeyondOutputsFallsBack_data()
{
    // Steps as in linkGroups, and "oN" for a device with N outputs.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("eqSet"); // current channel last

    QTest::newRow("selected channel beyond") << "s14 o12" << 0 << QList<int>{0};
    QTest::newRow("last output stays") << "s12 o12" << 11 << QList<int>{11};
    QTest::newRow("set within stays") << "s3 l2 o12" << 2 << QList<int>{1, 2};
    QTest::newRow("member beyond") << "l14 o12" << 0 << QList<int>{0};
    QTest::newRow("member beyond, another selected") << "s5 l14 o12" << 0 << QList<int>{0};
    QTest::newRow("first channel's group within") << "l3 l14 s14 o12" << 0 << QList<int>{2, 0};
    QTest::newRow("recalled group stays within") << "l14 o12 s2 s1" << 0 << QList<int>{0};
    QTest::newRow("group whole again on 16") << "l14 o12 o16 s2 s1" << 0 << QList<int>{13, 0};
    QTest::newRow("6 outputs") << "s5 l6 o6 s6" << 5 << QList<int>{4, 5};
}

// A device with fewer outputs than the selection reaches selects the first channel with
// its group, as at start-up; channels the device lacks never join the set. Nothing is sent.
void TestOutputConfigPanel::selectionBeyondOutputsFallsBack()
{
    QFETCH(QString, steps);
    QFETCH(int, current);
    QFETCH(QList<int>, eqSet);

    for (const QString& step : steps.split(' ')) {
        const int n = step.mid(1).toInt();
        if (step.startsWith('o')) {
            m_fixture->setOutputCount(n);
            continue;
        }
        OutputConfigBox* b = box(n - 1);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, step.startsWith('l') ? b->linkArea().center() : bodyOf(b));
    }
    QCOMPARE(facade()->currentChannel()->id, current);
    QCOMPARE(ids(facade()->eqChannels()), eqSet);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(box(i)->isLinked(), eqSet.contains(i));
        QCOMPARE(box(i)->isChecked(), i == current);
    }
    QVERIFY(m_fixture->commands().isEmpty());
}

QTEST_MAIN(TestOutputConfigPanel)
#include "tst_outputconfigpanel.moc"
