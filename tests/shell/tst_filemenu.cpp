/*
 * Builds the File menu against a simulated device and compares its entries, their enabled flags
 * and the packets it causes with expected values. The entries cases are table-driven: a row gives
 * the product id, the online flag and the stored scene slots, and a new MenuRig is set up from
 * them. One ConfigManger serves the whole run, made after the settings path points to a temporary
 * directory. A menu is rebuilt after a state change, so the checks read what buildFileMenu()
 * produces from the current state.
 */
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "shell/ConfigManger.h"
#include "shell/KeepOpenMenu.h"
#include "shell/TitleBar.h"
#include "support/device/SimWords.h"
#include "support/FileMenuEntries.h"
#include "support/FlowDriver.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The File menu as built for each state of the program: which entries, in which order,
// and which are enabled; and the "Remout" times sent to the simulated device.
namespace {

const QStringList Always = FileMenuEntries::always();
const QStringList Online = FileMenuEntries::online();
const QStringList Karaoke = FileMenuEntries::karaoke();

} // namespace

class TestFileMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    ConfigManger* config = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // setPath() affects only QSettings objects made afterwards, so it has to come before the
        // ConfigManger.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        DeviceRig::setUpProgram();
        config = ConfigManger::instance(nullptr);
    }

    void cleanupTestCase() { delete config; }

    void entries_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("deleteEnabled");

        // Two scenes are stored here, so the false in the last column comes from being offline and
        // not from a lack of scenes.
        QTest::newRow("offline") << 0x0103 << false << QList<int>{0, 1} << Always << false;
        QTest::newRow("no KTV, no scene") << 0x0103 << true << QList<int>{} << Online << false;
        QTest::newRow("no KTV, one scene") << 0x0103 << true << QList<int>{4} << Online << false;
        // Deleting needs at least two stored scenes; slots 0 and 9 show that they need not be
        // neighbours.
        QTest::newRow("no KTV, two scenes") << 0x0103 << true << QList<int>{0, 9} << Online << true;
        QTest::newRow("KTV, one scene") << 0x0101 << true << QList<int>{2} << Karaoke << false;
        QTest::newRow("KTV, two scenes") << 0x0101 << true << QList<int>{2, 3} << Karaoke << true;
    }

    void entries()
    {
        QFETCH(int, pid);
        QFETCH(bool, online);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, entries);
        QFETCH(bool, deleteEnabled);
        // A slot is filled with its own number, so slot 0 holds only zero bytes and must still
        // count as stored.
        MenuRig w(pid, [&](SimDspState& s) {
            for (int slot : stored)
                s.setScene(slot, QByteArray(s.imageSize(), char(slot)));
        });
        w.bar->setOnline(online);
        QList<bool> enabled;
        QCOMPARE(w.entries(&enabled), entries);
        // Gives -1 where the expected list has no such entry; the test below then skips at() and
        // expects deleteEnabled to be false.
        const int del = entries.indexOf("Delete Default Scene");
        QCOMPARE(del >= 0 && enabled.at(del), deleteEnabled);
        // Every other entry is enabled.
        for (int i = 0; i < enabled.size(); ++i)
            if (i != del)
                QVERIFY(enabled.at(i));
    }

    // The language sub-menu checks the stored choice.
    void languageChecked()
    {
        MenuRig w(0x0103, {}, false);
        for (int language : {0, 1}) {
            config->setLanguage(language);
            QMenu menu;
            w.bar->buildFileMenu(menu);
            QStringList checked;
            for (QAction* a : menu.actions().first()->menu()->actions())
                if (a->isChecked())
                    checked << a->text();
            QCOMPARE(checked, QStringList{language == 0 ? "English" : "中文"});
        }
        // The ConfigManger outlives this case, so the language goes back to English for the cases
        // after it.
        config->setLanguage(0);
    }

    // A "Remout" time goes to the device in ms and only its entry is checked.
    void remoutTimes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<quint32>("ms");
        QTest::newRow("3s") << "3s" << 3000u;
        QTest::newRow("10s") << "10s" << 10000u;
        QTest::newRow("OFF") << "OFF" << 0u;
    }

    void remoutTimes()
    {
        QFETCH(QString, entry);
        QFETCH(quint32, ms);
        MenuRig w(0x0103);
        // A start value that no row uses, so each row is a real change. Its own packet is drained
        // and cleared before the menu is built, or the count below would be 2.
        w.device()->setRemoutMs(5000);
        QVERIFY(DeviceRig::drain(w.device()));
        w.rig.sim.clearPackets();
        QMenu menu;
        w.bar->buildFileMenu(menu);
        KeepOpenMenu* remout = w.bar->remoutMenu();
        QVERIFY(remout);
        QCOMPARE(remout->parent(), &menu); // owned by this File menu
        QVERIFY(FlowDriver::trigger(remout, entry));
        QVERIFY(DeviceRig::drain(w.device()));
        QCOMPARE(w.rig.sim.packetCount(Cmd::CmdSetRemoutMs), 1);
        for (const SimDevice::Packet& p : w.rig.sim.packets())
            if (p.valid && p.code == Cmd::CmdSetRemoutMs)
                QCOMPARE(SimWords::word(p.payload, 0), ms);
        QStringList checked;
        for (QAction* a : remout->actions())
            if (a->isChecked())
                checked << a->text();
        QCOMPARE(checked, QStringList{entry});
    }
};

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
