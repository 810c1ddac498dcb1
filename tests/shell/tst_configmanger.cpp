/*
 * Checks ConfigManger within this process, by comparing its getters with a second reader of the
 * settings file, and across restarts, by starting this executable again to write or read the
 * store. In the parent, init empties the store before each test and each data row, and m_config
 * lives only from init to cleanup. A reading child passes its results back as lines of key, tab
 * and value in dump.txt, which runDump turns into a map of strings. readSetting and writeSetting
 * choose the call by the getter's name, so one data-driven test can go through all the keys.
 */
#include "shell/ConfigManger.h"

#include <QtTest>

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <climits>
#include <cstdlib>

// Settings are checked across real process restarts: the test runs its own executable
// as a child (functions childWrite and childDump, inert unless VUSK_CONFIG_CHILD is set)
// with XDG_CONFIG_HOME pointing at a folder of this test's own.
namespace {

// A non-empty value marks the process as a child: init then leaves the store as it is, and the two
// child functions do their work and are not skipped.
const char* ChildEnv = "VUSK_CONFIG_CHILD";
// Path of the file childDump writes; runChild sets it.
const char* DumpEnv = "VUSK_CONFIG_DUMP";

using Dump = QMap<QString, QString>;

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// The store's values by the name of their getter; flags as 0 and 1.
int readSetting(ConfigManger* config, const QString& getter, int ch)
{
    if (getter == "language")
        return int(config->language());
    if (getter == "eqType")
        return int(config->eqType());
    if (getter == "delayGroup")
        return config->delayGroup(ch);
    if (getter == "xLinkOn")
        return config->xLinkOn(ch);
    if (getter == "xLinkGroup")
        return config->xLinkGroup(ch);
    if (getter == "eqLinkOn")
        return config->eqLinkOn(ch);
    if (getter == "eqLinkGroup")
        return config->eqLinkGroup(ch);
    // QList::value gives false for an index past the end, so a list that is too short reads as
    // hidden curves and does not stop the run.
    if (getter == "curveVisible")
        return config->curveVisible().value(ch);
    // Ends the whole run, so a mistyped name in a data row can't pass as a setting that happens to
    // read 0.
    qFatal("no getter %s", qPrintable(getter));
}

void writeSetting(ConfigManger* config, const QString& getter, int ch, int value)
{
    if (getter == "language")
        config->setLanguage(value);
    else if (getter == "eqType")
        config->setEQType(value);
    else if (getter == "delayGroup")
        config->setDelayGroup(ch, value);
    else if (getter == "xLinkOn")
        config->setXLinkOn(ch, value != 0);
    else if (getter == "xLinkGroup")
        config->setXLinkGroup(ch, value);
    else if (getter == "eqLinkOn")
        config->setEQLinkOn(ch, value != 0);
    else if (getter == "eqLinkGroup")
        config->setEQLinkGroup(ch, value);
    else if (getter == "curveVisible") {
        // The setter takes a list that starts at channel 0, so reaching ch needs ch leading
        // entries. For ch = 15 that is fifteen times false and then the value, and the false
        // entries are written as well.
        QList<bool> visible;
        for (int i = 0; i < ch; ++i)
            visible << false;
        config->setCurveVisible(visible << (value != 0));
    } else
        qFatal("no setter for %s", qPrintable(getter));
}

} // namespace

class TestConfigManger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartGivesDefaults();
    void settersWriteThroughAndReadBack();
    void eqTypeReachesSinkOnReadAndWrite();
    void delayGroupNoneIsStored();
    void curveVisibleWritesGivenEntriesOnly();
    void hiddenModeSignalsEveryTime();
    void delayLinksSignalEveryTimeAndStayInRange();
    void everyKeyHasItsDefaultAndRange_data();
    void everyKeyHasItsDefaultAndRange();

    void valuesSurviveRestartButFlagsDoNot();
    void damagedValueFallsBackAfterRestart_data();
    void damagedValueFallsBackAfterRestart();
    void unreadableFileGivesDefaults();

    // Run only as a child process.
    void childWrite();
    void childDump();

private:
    // Where QSettings keeps the user's native-format store on Linux: base folder, organisation,
    // application name with .conf. It must agree with the names given to QSettings in init, or the
    // tests would look at a different file from the one ConfigManger writes.
    QString settingsFile() const { return m_dir.filePath("zelmo/vusk.conf"); }
    void runChild(const QString& function);
    Dump runDump();

    // A child builds its own test object and with it a different temporary folder. That is why it
    // gets both the settings folder and the dump path of the parent through the environment.
    QTemporaryDir m_dir;
    ConfigManger* m_config = nullptr;
};

// setPath only affects QSettings objects made after it, so it has to run before init creates the
// first one; otherwise the tests would clear and overwrite the user's own settings.
void TestConfigManger::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A child finds its store through XDG_CONFIG_HOME, as the program does.
    if (qEnvironmentVariableIsEmpty(ChildEnv))
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

void TestConfigManger::init()
{
    // A child must not clear: the parent has prepared the file before starting it, for instance
    // with the damaged value the child is meant to read.
    if (qEnvironmentVariableIsEmpty(ChildEnv))
        QSettings("zelmo", "vusk").clear();
    // The tests count on instance giving a working object again after cleanup has deleted the
    // previous one. A new object also starts with its run-time flags off, so one test's hidden
    // mode or delay links don't reach the next.
    m_config = ConfigManger::instance(nullptr);
}

void TestConfigManger::cleanup()
{
    delete m_config;
    m_config = nullptr;
}

void TestConfigManger::firstStartGivesDefaults()
{
    QCOMPARE(m_config->language(), 0u);
    QCOMPARE(m_config->eqType(), 0u);
    for (int ch = 0; ch < 16; ++ch) {
        QCOMPARE(m_config->delayGroup(ch), -1);
        QCOMPARE(m_config->xLinkOn(ch), true);
        QCOMPARE(m_config->xLinkGroup(ch), 0);
        QCOMPARE(m_config->eqLinkOn(ch), true);
        QCOMPARE(m_config->eqLinkGroup(ch), 0);
    }
    // The whole list is compared, so an empty store must still give 16 entries and not an empty
    // list.
    QCOMPARE(m_config->curveVisible(), QList<bool>()
                                           << false << false << false << false << false << false << false << false
                                           << false << false << false << false << false << false << false << false);
    QCOMPARE(m_config->isHiddenMode(), false);
    for (int pair = 0; pair < 8; ++pair)
        QCOMPARE(m_config->isDelayLinked(pair), false);
}

void TestConfigManger::settersWriteThroughAndReadBack()
{
    // Each value differs from its default (group 3 against -1, link flag false against true), so a
    // getter that merely fell back to the default would be noticed below.
    m_config->setLanguage(1);
    m_config->setEQType(1);
    m_config->setDelayGroup(5, 3);
    m_config->setXLinkOn(2, false);
    m_config->setXLinkGroup(2, 9);
    m_config->setEQLinkOn(7, false);
    m_config->setEQLinkGroup(7, -4);

    // Another reader of the file on disk, not of this process's cached store.
    QSettings disk(settingsFile(), QSettings::IniFormat);
    QCOMPARE(disk.value("Start/Language").toInt(), 1);
    QCOMPARE(disk.value("Setup/EQType").toInt(), 1);
    QCOMPARE(disk.value("Delay/Group/CH5").toInt(), 3);
    // Flags are compared as text to pin their stored form: the word false, where a stored 0 would
    // fail.
    QCOMPARE(disk.value("Link/XOn/CH2").toString(), QString("false"));
    QCOMPARE(disk.value("Link/XGroup/CH2").toInt(), 9);
    QCOMPARE(disk.value("Link/EQOn/CH7").toString(), QString("false"));
    QCOMPARE(disk.value("Link/EQGroup/CH7").toInt(), -4);

    QCOMPARE(m_config->language(), 1u);
    QCOMPARE(m_config->delayGroup(5), 3);
    // The neighbour of the channel just written must still read as its default, which shows that
    // the channel number really goes into the key.
    QCOMPARE(m_config->delayGroup(4), -1);
    QCOMPARE(m_config->xLinkOn(2), false);
    QCOMPARE(m_config->xLinkGroup(2), 9);
    QCOMPARE(m_config->eqLinkOn(7), false);
    QCOMPARE(m_config->eqLinkGroup(7), -4);
}

void TestConfigManger::eqTypeReachesSinkOnReadAndWrite()
{
    QList<int> handed;
    // The lambda holds a reference to the local list, so the sink must not be called once this
    // function has returned.
    m_config->setEQTypeSink([&handed](int type) { handed << type; });
    QCOMPARE(m_config->eqType(), 0u);
    m_config->setEQType(1);
    QCOMPARE(m_config->eqType(), 1u);
    QCOMPARE(m_config->eqType(), 1u);
    // Setting the sink hands nothing over by itself. The four entries are the first read (0), the
    // write (1) and the two reads after it (1, 1), so even a read without a change passes the type
    // on.
    QCOMPARE(handed, QList<int>({0, 1, 1, 1}));
}

// -1 is both the value for no group and the default for a missing key, so the getter alone can't
// tell whether it was written. The look into the file can: the setter must store -1 and not remove
// the key.
void TestConfigManger::delayGroupNoneIsStored()
{
    m_config->setDelayGroup(3, 2);
    m_config->setDelayGroup(3, -1);
    QSettings disk(settingsFile(), QSettings::IniFormat);
    QVERIFY(disk.contains("Delay/Group/CH3"));
    QCOMPARE(disk.value("Delay/Group/CH3").toInt(), -1);
    QCOMPARE(m_config->delayGroup(3), -1);
}

void TestConfigManger::curveVisibleWritesGivenEntriesOnly()
{
    m_config->setCurveVisible({true, false, true});
    // An empty list writes nothing and removes nothing: keys 0 to 2 stay from the call before, key
    // 3 is still missing, and the getter fills up to 16 entries with false.
    m_config->setCurveVisible({});
    QSettings disk(settingsFile(), QSettings::IniFormat);
    // The stored keys are spelled curveVisable, unlike the getter. With another spelling, values
    // in existing files would no longer be found.
    QVERIFY(disk.contains("curveVisable0"));
    QVERIFY(disk.contains("curveVisable2"));
    QVERIFY(!disk.contains("curveVisable3"));
    const QList<bool> visible = m_config->curveVisible();
    QCOMPARE(visible.size(), 16);
    QCOMPARE(visible.mid(0, 4), QList<bool>({true, false, true, false}));
}

void TestConfigManger::hiddenModeSignalsEveryTime()
{
    QSignalSpy spy(m_config, &ConfigManger::hiddenModeChanged);
    m_config->setHiddenMode(true);
    m_config->setHiddenMode(true);
    // The second call repeats the same value and still counts, so the setter must not return early
    // when nothing changes.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_config->isHiddenMode(), true);
    m_config->setHiddenMode(false);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(m_config->isHiddenMode(), false);
}

void TestConfigManger::delayLinksSignalEveryTimeAndStayInRange()
{
    QSignalSpy spy(m_config, &ConfigManger::delayLinkChanged);
    m_config->setDelayLink(7, true);
    m_config->setDelayLink(7, true);
    m_config->setDelayLink(0, true);
    QCOMPARE(spy.count(), 3);
    // Pairs run from 0 to 7. A number on either side of that is ignored without a signal, so the
    // count stays at 3, and reading it gives false.
    m_config->setDelayLink(8, true);
    m_config->setDelayLink(-1, true);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(m_config->isDelayLinked(8), false);
    QCOMPARE(m_config->isDelayLinked(-1), false);
    // Pairs 1 to 6 must be untouched, which also shows that the calls with 8 and -1 did not land
    // on a neighbouring pair.
    for (int pair = 1; pair < 7; ++pair)
        QCOMPARE(m_config->isDelayLinked(pair), false);
    QCOMPARE(m_config->isDelayLinked(0), true);
    QCOMPARE(m_config->isDelayLinked(7), true);
}

void TestConfigManger::everyKeyHasItsDefaultAndRange_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("key"); // %1: the channel
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    // INT_MIN to INT_MAX means that the key accepts each int; the test then has no value outside
    // the range to try.
    QTest::newRow("language") << "language"
                              << "Start/Language" << 0 << INT_MIN << INT_MAX;
    QTest::newRow("eq type") << "eqType"
                             << "Setup/EQType" << 0 << 0 << 1;
    QTest::newRow("delay group") << "delayGroup"
                                 << "Delay/Group/CH%1" << -1 << -1 << 3;
    QTest::newRow("x link on") << "xLinkOn"
                               << "Link/XOn/CH%1" << 1 << 0 << 1;
    QTest::newRow("x link group") << "xLinkGroup"
                                  << "Link/XGroup/CH%1" << 0 << INT_MIN << INT_MAX;
    QTest::newRow("eq link on") << "eqLinkOn"
                                << "Link/EQOn/CH%1" << 1 << 0 << 1;
    QTest::newRow("eq link group") << "eqLinkGroup"
                                   << "Link/EQGroup/CH%1" << 0 << INT_MIN << INT_MAX;
    QTest::newRow("curve visible") << "curveVisible"
                                   << "curveVisable%1" << 0 << 0 << 1;
}

// Each key: a missing one reads as its default, its setter writes exactly that key, both
// ends of its range read back, and a value just outside reads as the default.
void TestConfigManger::everyKeyHasItsDefaultAndRange()
{
    QFETCH(QString, getter);
    QFETCH(QString, key);
    QFETCH(int, defaultValue);
    QFETCH(int, min);
    QFETCH(int, max);

    // Keys with a channel are tried at both ends, 0 and 15. The others run once, with a channel
    // number that readSetting and writeSetting don't use for them.
    const QList<int> channels = key.contains("%1") ? QList<int>({0, 15}) : QList<int>({0});
    QSettings store("zelmo", "vusk");
    for (int ch : channels) {
        const QString name = key.contains("%1") ? key.arg(ch) : key;
        // Emptied anew for each channel, so that the key list read after the setter shows just
        // what that one call wrote.
        store.clear();
        store.sync();
        QCOMPARE(readSetting(m_config, getter, ch), defaultValue);

        writeSetting(m_config, getter, ch, max);
        QSettings disk(settingsFile(), QSettings::IniFormat);
        if (getter == "curveVisible") // the setter writes the whole list up to ch
            QVERIFY2(disk.contains(name), qPrintable(name));
        else
            QCOMPARE(disk.allKeys(), QStringList({name}));
        QCOMPARE(readSetting(m_config, getter, ch), max);

        // Flags are stored as true and false, not as 1 and 0, so their cases need a bool in the
        // QVariant. The range alone doesn't tell, since eqType also runs from 0 to 1 but is stored
        // as a number; hence the look at the name.
        const bool flag = min == 0 && max == 1 && (getter.endsWith("On") || getter == "curveVisible");
        QList<QPair<QVariant, int>> cases;
        cases << qMakePair(flag ? QVariant(min != 0) : QVariant(min), min);
        cases << qMakePair(flag ? QVariant(max != 0) : QVariant(max), max);
        // One step past each end must read as the default. For the delay group, -2 and 4 both give
        // -1; for a link flag, -1 and 2 both give 1, that is true.
        if (min != INT_MIN)
            cases << qMakePair(QVariant(qint64(min) - 1), defaultValue);
        if (max != INT_MAX)
            cases << qMakePair(QVariant(qint64(max) + 1), defaultValue);
        for (const auto& c : cases) {
            store.setValue(name, c.first);
            store.sync();
            // One data row runs through several channels and values, so the message names the key
            // and the value that failed.
            QVERIFY2(readSetting(m_config, getter, ch) == c.second,
                     qPrintable(QStringLiteral("%1 = %2").arg(name, c.first.toString())));
        }
    }
}

// Runs a single test function in a new process and checks that it ended well. The checks return
// only from this function, so a caller that goes on to use the child's work has to ask
// currentTestFailed itself.
void TestConfigManger::runChild(const QString& function)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildEnv, "1");
    env.insert("XDG_CONFIG_HOME", m_dir.path());
    env.insert(DumpEnv, m_dir.filePath("dump.txt"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    // Error output is merged in, so that the text shown on failure holds everything the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Given a function name, a Qt Test program runs just that function, with initTestCase, init
    // and cleanup around it as usual.
    child.start(QCoreApplication::applicationFilePath(), {function});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // A skipped function also ends with exit code 0, so the code doesn't prove that the child did
    // its work; the PASS line does.
    if (function != QLatin1String("childWrite")) // that one ends without a report
        QVERIFY2(output.contains("PASS   : TestConfigManger::" + function.toLatin1()), output.constData());
}

// Removes the old dump first, so that a child that writes nothing can't pass with an earlier
// result. If the file can't be opened the map stays empty, and looking up a key then gives an
// empty string, which matches none of the expected values.
Dump TestConfigManger::runDump()
{
    QFile::remove(m_dir.filePath("dump.txt"));
    runChild("childDump");
    Dump dump;
    QFile file(m_dir.filePath("dump.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return dump;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        // Splitting at line ends leaves an empty piece after the last one; it has no tab and is
        // left out. For "eqType", tab, "1" the tab is at 6, which gives the key eqType and the
        // value 1.
        if (tab > 0)
            dump.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return dump;
}

void TestConfigManger::valuesSurviveRestartButFlagsDoNot()
{
    runChild("childWrite");
    if (QTest::currentTestFailed())
        return;
    const Dump dump = runDump();
    QCOMPARE(dump.value("language"), QString("1"));
    QCOMPARE(dump.value("eqType"), QString("1"));
    // Group 0 is a real group and must not be mixed up with -1, the value for none. Channel 4 was
    // set to 1 and then back to -1, so the later write has to win.
    QCOMPARE(dump.value("delayGroup0"), QString("0"));
    QCOMPARE(dump.value("delayGroup3"), QString("2"));
    QCOMPARE(dump.value("delayGroup4"), QString("-1"));
    QCOMPARE(dump.value("delayGroup15"), QString("3"));
    QCOMPARE(dump.value("xLinkOn1"), QString("false"));
    QCOMPARE(dump.value("xLinkOn2"), QString("true"));
    QCOMPARE(dump.value("xLinkGroup1"), QString("5"));
    QCOMPARE(dump.value("eqLinkOn9"), QString("false"));
    QCOMPARE(dump.value("eqLinkGroup9"), QString("2"));
    QCOMPARE(dump.value("curves"), QString("1000000000000001"));
    // Run-time flags start false at every start.
    QCOMPARE(dump.value("hidden"), QString("false"));
    QCOMPARE(dump.value("links"), QString("00000000"));
}

void TestConfigManger::damagedValueFallsBackAfterRestart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("dumpKey");
    QTest::addColumn<QString>("expected");

    QTest::newRow("language text") << "Start/Language" << QVariant("english") << "language"
                                   << "0";
    // Language has no range of its own, so 2 is a valid number and is kept, unlike the 7 for the
    // EQ type below.
    QTest::newRow("language 2 kept") << "Start/Language" << QVariant(2) << "language"
                                     << "2";
    QTest::newRow("eq type text") << "Setup/EQType" << QVariant("graphic") << "eqType"
                                  << "0";
    QTest::newRow("eq type out of range") << "Setup/EQType" << QVariant(7) << "eqType"
                                          << "0";
    QTest::newRow("eq type negative") << "Setup/EQType" << QVariant(-1) << "eqType"
                                      << "0";
    QTest::newRow("eq type graphic") << "Setup/EQType" << QVariant(1) << "eqType"
                                     << "1";
    QTest::newRow("group text") << "Delay/Group/CH3" << QVariant("two") << "delayGroup3"
                                << "-1";
    QTest::newRow("group beyond 3") << "Delay/Group/CH3" << QVariant(4) << "delayGroup3"
                                    << "-1";
    QTest::newRow("group below -1") << "Delay/Group/CH3" << QVariant(-2) << "delayGroup3"
                                    << "-1";
    QTest::newRow("group 3") << "Delay/Group/CH3" << QVariant(3) << "delayGroup3"
                             << "3";
    // Converting an empty text to int gives 0, which would be a valid group. The expected -1
    // requires that a failed conversion is noticed.
    QTest::newRow("group empty") << "Delay/Group/CH3" << QVariant("") << "delayGroup3"
                                 << "-1";
    QTest::newRow("link flag text") << "Link/XOn/CH1" << QVariant("maybe") << "xLinkOn1"
                                    << "true";
    QTest::newRow("link flag 0") << "Link/XOn/CH1" << QVariant("0") << "xLinkOn1"
                                 << "false";
    QTest::newRow("link group text") << "Link/XGroup/CH1" << QVariant("x") << "xLinkGroup1"
                                     << "0";
    // QVariant::toBool takes each text other than an empty one, 0 and false as true. "yes" must
    // nevertheless read as the default false, so the getter has to be stricter than that.
    QTest::newRow("curve text") << "curveVisable0" << QVariant("yes") << "curves"
                                << "0000000000000000";
    QTest::newRow("curve true") << "curveVisable15" << QVariant("true") << "curves"
                                << "0000000000000001";
}

void TestConfigManger::damagedValueFallsBackAfterRestart()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, dumpKey);
    QFETCH(QString, expected);

    // Starts from no file at all, so the one key written next is the whole store the child sees.
    QFile::remove(settingsFile());
    {
        // The inner block ends the life of this QSettings before the child starts; its destructor
        // writes the value to disk.
        QSettings disk(settingsFile(), QSettings::IniFormat);
        disk.setValue(key, stored);
    }
    QCOMPARE(runDump().value(dumpKey), expected);
}

void TestConfigManger::unreadableFileGivesDefaults()
{
    // Opening a QFile doesn't create folders, and the settings folder need not exist yet.
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    static const char junk[] = "\x00\xff[Start\nLanguage=@Variant(\x00\x00\x00\x7f\x00)\n\xfe";
    // The length comes from sizeof, less the closing zero of the literal. strlen would stop at the
    // zero byte at the very start and nothing would be written.
    file.write(junk, sizeof(junk) - 1);
    file.close();
    const Dump dump = runDump();
    QCOMPARE(dump.value("language"), QString("0"));
    QCOMPARE(dump.value("eqType"), QString("0"));
    QCOMPARE(dump.value("delayGroup3"), QString("-1"));
}

void TestConfigManger::childWrite()
{
    // In the parent's own run this skip is vital: the _Exit(0) at the end would otherwise stop the
    // whole test program with a success code before the remaining tests.
    if (qEnvironmentVariableIsEmpty(ChildEnv))
        QSKIP("child process only");
    ConfigManger* config = m_config;
    // The setters that sync at their end come first: a later setter that forgot its own
    // sync would lose its value.
    QList<bool> curves;
    for (int i = 0; i < 16; ++i)
        curves << (i == 0 || i == 15);
    config->setCurveVisible(curves);
    config->setEQType(1);
    config->setLanguage(1);
    config->setDelayGroup(0, 0);
    config->setDelayGroup(3, 2);
    config->setDelayGroup(4, 1);
    config->setDelayGroup(4, -1);
    config->setXLinkOn(1, false);
    config->setXLinkGroup(1, 5);
    config->setEQLinkOn(9, false);
    config->setEQLinkGroup(9, 2);
    config->setDelayGroup(15, 3);
    // These two are set so that the next start can show they were not stored: the dump must have
    // hidden false and all eight links 0.
    config->setHiddenMode(true);
    config->setDelayLink(3, true);
    // Ends like a crash: no destructor, no pending write flushed.
    std::_Exit(0);
}

void TestConfigManger::childDump()
{
    if (qEnvironmentVariableIsEmpty(ChildEnv))
        QSKIP("child process only");
    ConfigManger* config = m_config;
    Dump dump;
    dump["language"] = QString::number(config->language());
    dump["eqType"] = QString::number(config->eqType());
    // The names made here, such as delayGroup3, are the ones the data rows give as dumpKey; the
    // two have to be changed together.
    for (int ch = 0; ch < 16; ++ch) {
        dump["delayGroup" + QString::number(ch)] = QString::number(config->delayGroup(ch));
        dump["xLinkOn" + QString::number(ch)] = flag(config->xLinkOn(ch));
        dump["xLinkGroup" + QString::number(ch)] = QString::number(config->xLinkGroup(ch));
        dump["eqLinkOn" + QString::number(ch)] = flag(config->eqLinkOn(ch));
        dump["eqLinkGroup" + QString::number(ch)] = QString::number(config->eqLinkGroup(ch));
    }
    QString curves;
    // One digit per channel, channel 0 first, so a list of the wrong length also shows up in the
    // comparison.
    for (bool on : config->curveVisible())
        curves += on ? '1' : '0';
    dump["curves"] = curves;
    dump["hidden"] = flag(config->isHiddenMode());
    QString links;
    for (int pair = 0; pair < 8; ++pair)
        links += config->isDelayLinked(pair) ? '1' : '0';
    dump["links"] = links;

    QFile file(qEnvironmentVariable(DumpEnv));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // The form runDump takes apart again. It works because no key or value here contains a tab or
    // a line end.
    for (auto it = dump.cbegin(); it != dump.cend(); ++it)
        file.write((it.key() + '\t' + it.value() + '\n').toUtf8());
}

QTEST_MAIN(TestConfigManger)
#include "tst_configmanger.moc"
