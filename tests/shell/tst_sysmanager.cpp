#include "controls/StagedBuild.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/GainConfigPanel.h"
#include "pages/output/HomePage.h"
#include "pages/output/OutputConfigPanel.h"
#include "shell/ConfigManger.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "support/device/TestTiming.h"

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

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
    PaintWatcher(QWidget* target, std::function<bool()> built)
        : m_built(std::move(built))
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

// Hands every event of the application to `seen` while it lives.
class EventSpy : public QObject
{
public:
    explicit EventSpy(std::function<void(QObject*, QEvent*)> seen)
        : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    ~EventSpy() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_seen;
};

// Every widget below `root`, depth first in the order of its parent's children: class,
// name, and where it lies in `root` when it shows with it.
QStringList widgetTree(QWidget* root)
{
    QStringList out;
    std::function<void(QWidget*, int)> walk = [&](QWidget* w, int depth) {
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (!c)
                continue;
            QString line = QStringLiteral("%1%2 %3").arg(QString(depth, QLatin1Char(' ')),
                                                         QLatin1String(c->metaObject()->className()), c->objectName());
            if (c->isVisibleTo(root)) {
                const QRect r(c->mapTo(root, QPoint()), c->size());
                line += QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            } else {
                line += QStringLiteral(" hidden");
            }
            out << line;
            walk(c, depth + 1);
        }
    };
    walk(root, 0);
    return out;
}

// The main panel of a build in one go, every piece run the moment it is added, in a
// window of the program's size once its events are through.
QStringList panelBuiltInOneGo()
{
    if (StagedBuild::isActive())
        return {QStringLiteral("a staged build is under way")};
    auto* panel = new MainPanel;
    MainWindow window(panel);
    window.setFixedSize(MainPanel::WindowWidth, MainPanel::WindowHeight);
    window.show();
    passTimers(0);
    return widgetTree(panel);
}

// The numbers of channel buttons, channel-pair boxes and band strips of the window.
QList<int> boxCounts()
{
    MainPanel* panel = MainPanel::instance();
    if (!panel || !panel->homePage() || !panel->outputSelector())
        return {};
    QList<int> counts;
    int buttons = 0;
    while (panel->outputSelector()->box(buttons))
        ++buttons;
    counts << buttons;
    for (GainConfigPanel* p : panel->homePage()->findChildren<GainConfigPanel*>())
        counts << p->boxes().size();
    for (EQConfigPanel* p : panel->homePage()->findChildren<EQConfigPanel*>())
        counts << p->strips().size();
    return counts;
}

int mainWindowCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<MainWindow*>(w) != nullptr;
    return n;
}

// Starts the build with the start panel's first frame and runs the event loop a pass at
// a time until `stop` holds or the window is registered; false when neither came.
// The main window's build runs at the machine's pace: a sanitizer build beside a full load
// took over 10 s. Only a build that never ends runs this out.
constexpr qint64 BuildPatience = 60000;

bool buildUntil(SysManager* manager, const std::function<bool()>& stop)
{
    QTimer wake; // a pass waits for events: never longer than this
    wake.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    StartPanel::instance()->update();
    while (elapsed.elapsed() < BuildPatience) {
        if (stop() || manager->mainWindow())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return false;
}

QString savedLanguage() { return QSettings("zelmo", "vusk").value("Start/Language").toString(); }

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
    void mainWindowSizedWithoutReachingTheScreen();
    void stagedBuildGivesTheWindowOfABuildInOneGo();
    void modelChosenMidBuildShowsTheWholeWindowOnce();
    void pageChosenBeforeItsPageIsBuilt();
    void showAskedFromInsideTheBuildComesWhenWhole();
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
    QCOMPARE(WindowScale::hRatio(), after[0]);
    QCOMPARE(WindowScale::vRatio(), after[1]);
    QCOMPARE(WindowScale::fontRatio(), after[2]);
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
    QCOMPARE(WindowScale::hRatio(), h);
    QCOMPARE(WindowScale::vRatio(), v);
    QCOMPARE(WindowScale::fontRatio(), font);
    m_manager->applyWindowSize(size);
    QCOMPARE(spy.count(), 1);
}

void TestSysManager::language_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en title bar") << 0 << "TitleBar"
                                  << "File"
                                  << "FILE";
    QTest::newRow("en priority") << 0 << "TitleBar"
                                 << "Priority"
                                 << "PRIORITY";
    QTest::newRow("en notice") << 0 << "MsgBox"
                               << "Notice"
                               << "NOTICE";
    QTest::newRow("en question notice") << 0 << "OptionDialog"
                                        << "Notice"
                                        << "NOTICE";
    QTest::newRow("en volume") << 0 << "VolumeBox"
                               << "IN VOL"
                               << "MAIN VOL";
    QTest::newRow("en aux") << 0 << "InputCfgTitle"
                            << "AUX"
                            << "Aux";
    QTest::newRow("en start") << 0 << "SpeakerTestBox"
                              << "Start"
                              << "START";
    QTest::newRow("en other text as written") << 0 << "TitleBar"
                                              << "Language"
                                              << "Language";
    QTest::newRow("en wrong context") << 0 << "VolumeBox"
                                      << "File"
                                      << "File";
    QTest::newRow("zh warning title") << 1 << "DelayCloser"
                                      << "Warning!!!" << QString::fromUtf8("警告!!!");
    QTest::newRow("zh warning text") << 1 << "DelayCloser"
                                     << "The program has been opened, please check!"
                                     << QString::fromUtf8("程序已被打开，请检查！");
    QTest::newRow("zh notice, no english capitals") << 1 << "MsgBox"
                                                    << "Notice" << QString::fromUtf8("提示");
    QTest::newRow("2 leaves source") << 2 << "TitleBar"
                                     << "File"
                                     << "File";
    QTest::newRow("2 leaves notice") << 2 << "MsgBox"
                                     << "Notice"
                                     << "Notice";
    QTest::newRow("-1 leaves source") << -1 << "VolumeBox"
                                      << "IN VOL"
                                      << "IN VOL";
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

    const QString sheet =
        WindowScale::readStyleSheets({first.fileName(), dir.filePath("missing.qss"), second.fileName()});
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

// Without a device the start panel is all there is on the screen: the main window's
// widgets get their real sizes, and the window its first paint, without its window
// ever being mapped (a blank window would flicker over the panel).
void TestSysManager::mainWindowSizedWithoutReachingTheScreen()
{
    QList<QWindow*> mapped;
    EventSpy spy([&mapped](QObject* watched, QEvent* event) {
        if (auto* w = qobject_cast<QWindow*>(watched))
            if ((event->type() == QEvent::Show || event->type() == QEvent::Expose) && !mapped.contains(w))
                mapped << w;
    });
    QVERIFY(buildUntil(m_manager, [] { return false; }));
    QWidget* window = m_manager->mainWindow();
    QVERIFY(window);
    passTimers(0); // the first paint ahead of the first show, in a pass of its own
    QVERIFY(window->isHidden());
    QCOMPARE(MainPanel::instance()->width(), MainPanel::WindowWidth);
    QVERIFY(MainPanel::instance()->height() < MainPanel::WindowHeight);
    QVERIFY(MainPanel::instance()->height() > MainPanel::WindowHeight / 2);
    QVERIFY(!mapped.contains(window->windowHandle()));
    QVERIFY(StartPanel::instance()->isVisible());
}

// The pieces of the build run on passes of their own, so the start panel paints between
// them; the window they leave behind is the one a build in one go gives.
void TestSysManager::stagedBuildGivesTheWindowOfABuildInOneGo()
{
    // Both are built for the same ratios, the ones before the window's first show.
    WindowScale::setRatios(1.0, 1.0, 1.0);
    StartPanel* panel = StartPanel::instance();
    PaintWatcher watcher(panel, [] { return false; });
    QVERIFY(buildUntil(m_manager, [] { return MainPanel::instance() != nullptr; }));
    QVERIFY(!m_manager->mainWindow());
    const int paintsBefore = watcher.paints;
    panel->update();
    int paintsWhileBuilding = 0;
    QVERIFY(buildUntil(m_manager, [&] {
        if (!m_manager->mainWindow())
            paintsWhileBuilding = watcher.paints - paintsBefore;
        return false;
    }));
    QVERIFY(paintsWhileBuilding > 0);
    QVERIFY(!StagedBuild::isActive());

    auto* window = qobject_cast<MainWindow*>(m_manager->mainWindow());
    QVERIFY(window);
    QVERIFY(window->isHidden());
    QCOMPARE(MainPanel::instance()->window(), window);
    window->show();
    passTimers(0);
    const QStringList staged = widgetTree(MainPanel::instance());
    QVERIFY(staged.size() > 100);
    window->hide();

    WindowScale::setRatios(1.0, 1.0, 1.0);
    QCOMPARE(staged, panelBuiltInOneGo());
}

// A model chosen (as a device's arrival would) while pieces are still waiting finishes the
// build at once: the window shows whole, and the pieces left do not come again.
void TestSysManager::modelChosenMidBuildShowsTheWholeWindowOnce()
{
    QVERIFY(buildUntil(m_manager, [] {
        return MainPanel::instance() && StagedBuild::pending() > 0 && !MainPanel::instance()->homePage();
    }));
    QVERIFY(!m_manager->mainWindow());
    QVERIFY(StagedBuild::pending() > 0);

    DevManager::instance()->setModel(0x8C00A102);
    QWidget* window = m_manager->mainWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!StartPanel::instance()->isVisible());
    QVERIFY(!StagedBuild::isActive());
    QCOMPARE(boxCounts(), QList<int>({16, 8, 8, 31}));
    QCOMPARE(mainWindowCount(), 1);

    passTimers(0);
    QCOMPARE(m_manager->mainWindow(), window);
    QCOMPARE(mainWindowCount(), 1);
    QCOMPARE(boxCounts(), QList<int>({16, 8, 8, 31}));
    QCOMPARE(StagedBuild::pending(), 0);
    QVERIFY(window->isVisible());
}

// The title bar comes with the window's first piece; a page chosen on it before the home
// page is built is the one shown once it is.
void TestSysManager::pageChosenBeforeItsPageIsBuilt()
{
    QVERIFY(buildUntil(m_manager, [] { return MainPanel::instance() != nullptr; }));
    MainPanel* mainPanel = MainPanel::instance();
    QVERIFY(!mainPanel->homePage());
    auto* window = qobject_cast<MainWindow*>(mainPanel->window());
    QVERIFY(window);
    QPushButton* delay = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text().compare(QLatin1String("delay"), Qt::CaseInsensitive) == 0)
            delay = b;
    QVERIFY(delay);
    QTest::mouseClick(delay, Qt::LeftButton);
    QCOMPARE(window->currentPage(), 5);

    QVERIFY(buildUntil(m_manager, [] { return false; }));
    QCOMPARE(m_manager->mainWindow(), window);
    HomePage* home = mainPanel->homePage();
    QVERIFY(home);
    for (const char* name : {"InputCfgPage", "DelayGroupPage", "MicMainPanel"}) {
        QWidget* page = home->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(page, name);
        QCOMPARE(page->isVisibleTo(home), qstrcmp(name, "DelayGroupPage") == 0);
    }
}

// What a piece sets off cannot finish the build under itself: a show asked for there
// comes when the last piece is done.
void TestSysManager::showAskedFromInsideTheBuildComesWhenWhole()
{
    QVERIFY(buildUntil(m_manager, [] { return MainPanel::instance() != nullptr; }));
    QObject owner;
    bool shownInPiece = true;
    StagedBuild::add(&owner, [&] {
        m_manager->showMainWindows();
        shownInPiece = m_manager->mainWindow() != nullptr;
    });
    QVERIFY(buildUntil(m_manager, [] { return false; }));
    QVERIFY(!shownInPiece);
    QWidget* window = m_manager->mainWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(boxCounts(), QList<int>({16, 8, 8, 31}));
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
