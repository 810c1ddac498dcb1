#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "shell/ConfigManger.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QStringList s_parseWarnings;

void collectParseWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains("Could not parse"))
        s_parseWarnings << message;
}

// Counts the language-change events a widget receives.
class LanguageWatcher : public QWidget
{
public:
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

// Counts the paints of a widget and notes whether `built` held at the first.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(QWidget* target, std::function<bool()> built) : m_built(std::move(built))
    {
        target->installEventFilter(this);
    }
    int paints = 0;
    bool builtAtFirstPaint = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            builtAtFirstPaint = m_built();
        return false;
    }

private:
    std::function<bool()> m_built;
};

QString savedLanguage()
{
    return QSettings("zelmo", "vusk").value("Start/Language").toString();
}

} // namespace

class TestSysManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowRatioEmitsOnlyOnChange_data();
    void windowRatioEmitsOnlyOnChange();
    void windowSizeGivesRatios_data();
    void windowSizeGivesRatios();

    void language_data();
    void language();
    void startUpInstallsSavedLanguage();

    void styleSheetsReadToZeroByteAndSkipMissing();
    void styleSheetAppliedAndParses();

    void sharedFontRendersLatinAndChinese();

    void shutdownRunsStopStepsOnceInReverse();
    void showMainWindowsShowsRegisteredWindow();
    void mainWindowBuiltAfterStartPanelsFirstFrame();
    void startPanelHandsOverToMainWindow_data();
    void startPanelHandsOverToMainWindow();
    void facadeOwnedAndFollowsStoredEqType();
    void facadeStartsInStoredEqType();

private:
    QTemporaryDir m_settingsDir;
    SysManager* m_manager = nullptr;
};

void TestSysManager::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings("zelmo", "vusk").clear();
}

void TestSysManager::init()
{
    m_manager = new SysManager(qApp);
    QCOMPARE(SysManager::instance(), m_manager);
}

void TestSysManager::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
    QCOMPARE(SysManager::instance(), nullptr);
    QSettings("zelmo", "vusk").clear();
}

void TestSysManager::windowRatioEmitsOnlyOnChange_data()
{
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<bool>("emits");
    const QList<double> design{1.0, 1.0, 1.0};
    const double wide = 1198.0 / 1169.0;
    QTest::newRow("unchanged") << design << design << false;
    QTest::newRow("width only") << design << QList<double>{wide, 1.0, 1.0} << true;
    QTest::newRow("height only") << design << QList<double>{1.0, 0.9, 1.0} << true;
    QTest::newRow("font only") << design << QList<double>{1.0, 1.0, 0.9} << true;
    QTest::newRow("same wide again") << QList<double>{wide, 1.0, 1.0} << QList<double>{wide, 1.0, 1.0} << false;
    QTest::newRow("back to design") << QList<double>{wide, 1.0, 1.0} << design << true;
    // Exact comparison: a change below any tolerance still counts.
    QTest::newRow("tiny change") << design << QList<double>{1.0 + 1e-12, 1.0, 1.0} << true;
}

void TestSysManager::windowRatioEmitsOnlyOnChange()
{
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(bool, emits);
    WindowScale::setRatios(before[0], before[1], before[2]);
    QSignalSpy spy(WindowScale::instance(), &WindowScale::ratioChanged);
    WindowScale::setRatios(after[0], after[1], after[2]);
    QCOMPARE(spy.count(), emits ? 1 : 0);
    QCOMPARE(WindowScale::hRatio, after[0]);
    QCOMPARE(WindowScale::vRatio, after[1]);
    QCOMPARE(WindowScale::fontRatio, after[2]);
}

void TestSysManager::windowSizeGivesRatios_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("font");
    QTest::newRow("design size") << QSize(1169, 750) << 1.0 << 1.0 << 1.0;
    QTest::newRow("main window") << QSize(1198, 750) << 1198.0 / 1169.0 << 1.0 << 1.0;
    QTest::newRow("half height") << QSize(1169, 375) << 1.0 << 0.5 << 0.5;
    QTest::newRow("double") << QSize(2338, 1500) << 2.0 << 2.0 << 2.0;
}

void TestSysManager::windowSizeGivesRatios()
{
    QFETCH(QSize, size);
    QFETCH(double, h);
    QFETCH(double, v);
    QFETCH(double, font);
    WindowScale::setRatios(0.25, 0.25, 0.25);
    QSignalSpy spy(WindowScale::instance(), &WindowScale::ratioChanged);
    m_manager->applyWindowSize(size);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(WindowScale::hRatio, h);
    QCOMPARE(WindowScale::vRatio, v);
    QCOMPARE(WindowScale::fontRatio, font);
    m_manager->applyWindowSize(size);
    QCOMPARE(spy.count(), 1);
}

void TestSysManager::language_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en title bar") << 0 << "TitleBar" << "File" << "FILE";
    QTest::newRow("en priority") << 0 << "TitleBar" << "Priority" << "PRIORITY";
    QTest::newRow("en notice") << 0 << "MsgBox" << "Notice" << "NOTICE";
    QTest::newRow("en question notice") << 0 << "OptionDialog" << "Notice" << "NOTICE";
    QTest::newRow("en volume") << 0 << "VolumeBox" << "IN VOL" << "MAIN VOL";
    QTest::newRow("en aux") << 0 << "InputCfgTitle" << "AUX" << "Aux";
    QTest::newRow("en start") << 0 << "SpeakerTestBox" << "Start" << "START";
    QTest::newRow("en other text as written") << 0 << "TitleBar" << "Language" << "Language";
    QTest::newRow("en wrong context") << 0 << "VolumeBox" << "File" << "File";
    QTest::newRow("zh warning title") << 1 << "DelayCloser" << "Warning!!!" << QString::fromUtf8("警告!!!");
    QTest::newRow("zh warning text") << 1 << "DelayCloser" << "The program has been opened, please check!"
                                     << QString::fromUtf8("程序已被打开，请检查！");
    QTest::newRow("zh notice, no english capitals") << 1 << "MsgBox" << "Notice" << QString::fromUtf8("提示");
    QTest::newRow("2 leaves source") << 2 << "TitleBar" << "File" << "File";
    QTest::newRow("2 leaves notice") << 2 << "MsgBox" << "Notice" << "Notice";
    QTest::newRow("-1 leaves source") << -1 << "VolumeBox" << "IN VOL" << "IN VOL";
}

void TestSysManager::language()
{
    QFETCH(int, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    // Start from a translated state, so that "no translation" must also remove it.
    m_manager->setLanguage(language == 0 ? 1 : 0);
    LanguageWatcher widget;
    m_manager->setLanguage(language);

    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), shown);
    QCOMPARE(savedLanguage(), QString::number(language));
    QCOMPARE(ConfigManger::instance()->language(), unsigned(language));
    QTRY_VERIFY(widget.changes >= 1); // posted to top-level widgets
}

void TestSysManager::startUpInstallsSavedLanguage()
{
    delete m_manager;
    QSettings("zelmo", "vusk").setValue("Start/Language", 1);
    m_manager = new SysManager(qApp);
    QCOMPARE(QCoreApplication::translate("DelayCloser", "Warning!!!"), QString::fromUtf8("警告!!!"));

    delete m_manager;
    QSettings("zelmo", "vusk").clear();
    m_manager = new SysManager(qApp);
    QCOMPARE(QCoreApplication::translate("TitleBar", "Home"), QString("HOME")); // never set: English
}

void TestSysManager::styleSheetsReadToZeroByteAndSkipMissing()
{
    QTemporaryDir dir;
    QFile first(dir.filePath("first.qss"));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.write(QByteArray("QLabel { color: white; }\n") + '\0' + QByteArray("QFrame { trailing garbage"));
    first.close();
    QFile second(dir.filePath("second.qss"));
    QVERIFY(second.open(QIODevice::WriteOnly));
    second.write(QString::fromUtf8("QLabel#标题 { color: red; }\n").toUtf8());
    second.close();

    const QString sheet = WindowScale::readStyleSheets(
        {first.fileName(), dir.filePath("missing.qss"), second.fileName()});
    QCOMPARE(sheet, QString::fromUtf8("QLabel { color: white; }\nQLabel#标题 { color: red; }\n"));
}

void TestSysManager::styleSheetAppliedAndParses()
{
    s_parseWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectParseWarnings);
    QWidget window;
    auto* label = new QLabel("text", &window);
    auto* button = new QPushButton("button", &window);
    auto* combo = new QComboBox(&window);
    combo->addItem("item");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qInstallMessageHandler(previous);
    QVERIFY2(s_parseWarnings.isEmpty(), qPrintable(s_parseWarnings.join('\n')));

    QVERIFY(!qApp->styleSheet().isEmpty());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
    QCOMPARE(button->palette().color(QPalette::Button), QColor(174, 174, 174));
}

void TestSysManager::sharedFontRendersLatinAndChinese()
{
    const QFont font = WindowScale::appFont();
    QCOMPARE(font.family(), QString::fromUtf8("微软雅黑"));
    QCOMPARE(font.pixelSize(), 14);
    QVERIFY(qApp->font().family() != font.family()); // copied by widgets, not the application font

    // Both scripts must come from the face the family resolves to.
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY2(raw.isValid(), qPrintable(QFontInfo(font).family()));
    QVERIFY2(raw.supportsCharacter(QChar('A')), qPrintable(raw.familyName()));
    QVERIFY2(raw.supportsCharacter(QChar(0x4E2D)), qPrintable(raw.familyName())); // 中
}

void TestSysManager::shutdownRunsStopStepsOnceInReverse()
{
    QStringList order;
    m_manager->addShutdownStep([&order] { order << "device 0"; });
    m_manager->addShutdownStep([&order] { order << "device 1"; });
    m_manager->shutdown();
    m_manager->shutdown();
    QCOMPARE(order, QStringList({"device 1", "device 0"}));

    // Destroyed without an explicit shutdown: the steps still run.
    QStringList late;
    auto* other = new SysManager(qApp);
    other->addShutdownStep([&late] { late << "stopped"; });
    delete other;
    QCOMPARE(late, QStringList{"stopped"});
    m_manager = new SysManager(qApp); // cleanup() expects one
}

void TestSysManager::showMainWindowsShowsRegisteredWindow()
{
    QWidget window;
    m_manager->setMainWindow(&window);
    QCOMPARE(m_manager->mainWindow(), &window);
    m_manager->showMainWindows();
    QVERIFY(window.isVisible());
}

// Start-up ends with the start panel; the main window and its pages follow its first
// frame, hidden.
void TestSysManager::mainWindowBuiltAfterStartPanelsFirstFrame()
{
    StartPanel* panel = StartPanel::instance();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!m_manager->mainWindow());
    PaintWatcher watcher(panel, [this] { return m_manager->mainWindow() != nullptr; });
    panel->update();
    QTRY_VERIFY(m_manager->mainWindow());
    QVERIFY(watcher.paints > 0);
    QVERIFY(!watcher.builtAtFirstPaint);
    QVERIFY(!m_manager->mainWindow()->isVisible());
    QVERIFY(panel->isVisible());
}

void TestSysManager::startPanelHandsOverToMainWindow_data()
{
    QTest::addColumn<bool>("dataError");
    QTest::newRow("model chosen") << false;
    QTest::newRow("device data error") << true;
}

void TestSysManager::startPanelHandsOverToMainWindow()
{
    QFETCH(bool, dataError);
    QWidget window;
    m_manager->setMainWindow(&window);
    DevManager* registry = DevManager::instance();
    QVERIFY(registry);
    StartPanel* panel = StartPanel::instance();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QVERIFY(!window.isVisible());

    if (dataError)
        emit registry->DspDevDataError();
    else
        registry->setModel(0x8C00A102);
    QVERIFY(!panel->isVisible());
    QVERIFY(window.isVisible());

    // A second start-up (a test's, not the program's) reuses the one panel.
    delete m_manager;
    m_manager = new SysManager(qApp);
    QCOMPARE(StartPanel::instance(), panel);
    QVERIFY(panel->isVisible());
}

QTEST_MAIN(TestSysManager)

// The facade belongs to the manager, and the EQ mode read from or written to the
// settings reaches it.
void TestSysManager::facadeOwnedAndFollowsStoredEqType()
{
    DataManager* facade = DataManager::instance();
    QVERIFY(facade);
    QCOMPARE(facade->parent(), m_manager);
    QCOMPARE(int(facade->channels().size()), 16);
    QSignalSpy changed(facade, &DataManager::eqTypeChanged);
    ConfigManger::instance()->setEQType(1);
    QCOMPARE(facade->eqType(), 1);
    facade->setEQType(0);
    QCOMPARE(ConfigManger::instance()->eqType(), 1u);
    QCOMPARE(facade->eqType(), 1);
    QCOMPARE(changed.count(), 3);
}

void TestSysManager::facadeStartsInStoredEqType()
{
    delete m_manager;
    QSettings("zelmo", "vusk").setValue("Setup/EQType", 1);
    m_manager = new SysManager(qApp);
    QCOMPARE(DataManager::instance()->eqType(), 1);
}

#include "tst_sysmanager.moc"
