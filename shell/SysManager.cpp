#include "shell/SysManager.h"

#include "controls/NewKeyControl.h"
#include "controls/PageHub.h"
#include "controls/StagedBuild.h"
#include "controls/WindowScale.h"
#include "device/BothDevices.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/HidTypes.h"
#include "device/HidWatcher.h"
#include "shell/ConfigManger.h"
#include "shell/CurrentDeviceView.h"
#include "shell/dialogs/MsgBoxNotifier.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/ShellLog.h"
#include "shell/StartPanel.h"

#include <QApplication>
#include <QEvent>
#include <QSize>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

namespace {

SysManager* s_instance = nullptr;

const QString AppFontFamily = QStringLiteral("微软雅黑");
constexpr int AppFontPixelSize = 14;

// The shared family is a Windows font. Where it is missing, take a CJK family that
// also carries Latin glyphs, so both scripts come from one face.
const QStringList AppFontSubstitutes = {
    QStringLiteral("Microsoft YaHei"),    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
    QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"),
};

} // namespace

SysManager::SysManager(QObject* parent)
    : QObject(parent)
{
    // Each step relies on the ones before it; the start panel's pictures decode on
    // other threads meanwhile.
    StartPanel::preloadPictures();
    s_instance = this;

    registerDeviceMetaTypes();
    m_pieceTimer.setSingleShot(true);
    m_pieceTimer.setInterval(0);
    connect(&m_pieceTimer, &QTimer::timeout, this, &SysManager::buildNextPiece);

    qApp->setStyleSheet(
        WindowScale::readStyleSheets({QStringLiteral("://styles/common.qss"), QStringLiteral("://styles/panels.qss")}));

    QFont::insertSubstitutions(AppFontFamily, AppFontSubstitutes);
    QFont appFont;
    appFont.setFamily(AppFontFamily);
    appFont.setPixelSize(AppFontPixelSize);
    WindowScale::setAppFont(appFont);

    DevManager::createInstance();
    ConfigManger::instance(this);
    // The device layer reaches the notice and question boxes through this.
    MsgBoxNotifier::install();

    HidWatcher::createInstance(MakerVendorId);

    // Each device object starts its link and tries its port at once.
    DSPDevice::createDevices();
    addShutdownStep(&DSPDevice::shutdownAll);
    // The parameter facade with its 16 channel handles, listening to both devices. Every
    // page part follows its loads and the registry's device changes.
    new DataManager(this);
    PageHub::instance()->attach(DataManager::instance(), DevManager::instance());
    // The EQ mode lives in the settings; every read or write of it reaches the facade.
    ConfigManger::instance()->setEQTypeSink([](int type) {
        if (DataManager* facade = DataManager::instance())
            facade->setEQType(type);
    });
    // Reading the stored mode hands it to the facade, which starts in it.
    ConfigManger::instance()->eqType();
    connectDeviceView();
    loadTranslation();

    // Until a device identifies itself or the user confirms a model, only the start
    // panel is shown. The main window's pages take longer to build than the rest of
    // start-up together: they are built once the panel's first frame is on screen, a
    // piece per pass of the event loop, so that the panel goes on answering.
    StartPanel::showPanel();
    setStartPanel(StartPanel::instance());
    StartPanel::instance()->installEventFilter(this);

    DevManager* registry = DevManager::instance();
    connect(registry, &DevManager::DspDevChanged, this, &SysManager::showMainWindows);
    connect(registry, &DevManager::DspDevDataError, this, &SysManager::showMainWindows);
    qCInfo(lcShell) << "start-up done";
}

// The start panel and the about box see the current device through this view.
void SysManager::connectDeviceView()
{
    CurrentDeviceView* view = CurrentDeviceView::instance();
    CurrentDeviceView::Source source;
    source.isConnected = [] {
        const DSPDevice* device = DSPDevice::currentDevice();
        return device && device->isConnected();
    };
    source.versionText = [] {
        const DSPDevice* device = DSPDevice::currentDevice();
        return device ? device->versionText() : QString();
    };
    source.deviceName = [](quint32 modelId) {
        const DSPDevice* device = DSPDevice::currentDevice();
        return device ? device->deviceName(int(modelId)) : QString();
    };
    view->setSource(source);
    connectBothDevices(&DSPDevice::connectStateChanged, view, &CurrentDeviceView::connectStateChanged);
    connectBothDevices(&DSPDevice::dspParamLoaded, view, &CurrentDeviceView::dspParamLoaded);
    connectBothDevices(&DSPDevice::modeInfoLoaded, view, &CurrentDeviceView::modeInfoLoaded);
}

SysManager::~SysManager()
{
    shutdown();
    // The main window's pages hold the facade's channel handles, which go with this
    // object: while the application lives (the program built again in one process) the
    // window goes too, and the next build makes its own. Once the application object is
    // being destroyed no widget may be deleted any more.
    if (QCoreApplication::instance())
        delete MainPanel::mainWindow();
    if (s_instance == this) {
        s_instance = nullptr;
        WindowScale::clearAppFont();
    }
}

SysManager* SysManager::instance() { return s_instance; }

void SysManager::applyWindowSize(const QSize& size)
{
    const double h = double(size.width()) / WindowScale::DesignWidth;
    const double v = double(size.height()) / WindowScale::DesignHeight;
    WindowScale::setRatios(h, v, qMin(h, v));
}

void SysManager::setLanguage(int language)
{
    ConfigManger::instance(this)->setLanguage(language);
    loadTranslation();
}

QString SysManager::translationFile(int language)
{
    switch (language) {
    case 0: return QStringLiteral(":/language/lang_en_us.qm");
    case 1: return QStringLiteral(":/language/lang_zh_cn.qm");
    default: return QString();
    }
}

void SysManager::loadTranslation()
{
    if (!m_translator)
        m_translator = new QTranslator(this);
    // Installing the same translator twice would list it twice.
    QCoreApplication::removeTranslator(m_translator);

    const QString file = translationFile(int(ConfigManger::instance(this)->language()));
    if (file.isEmpty()) {
        qCInfo(lcShell) << "no translation installed";
        return;
    }
    if (!m_translator->load(file))
        qCWarning(lcShell) << "translation not loaded:" << file;
    QCoreApplication::installTranslator(m_translator);
}

QWidget* SysManager::mainWindow() const { return m_mainWindow; }

void SysManager::setMainWindow(QWidget* window) { m_mainWindow = window; }

QWidget* SysManager::startPanel() const { return m_startPanel; }

void SysManager::setStartPanel(QWidget* panel) { m_startPanel = panel; }

void SysManager::addShutdownStep(std::function<void()> step) { m_shutdownSteps.push_back(std::move(step)); }

void SysManager::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_pieceTimer.stop();
    StagedBuild::abandon();
    qCInfo(lcShell) << "shutdown:" << m_shutdownSteps.size() << "stop steps";
    for (auto it = m_shutdownSteps.rbegin(); it != m_shutdownSteps.rend(); ++it)
        (*it)();
    m_shutdownSteps.clear();
}

void SysManager::showMainWindows()
{
    buildMainWindow();
    // Asked for from inside the build itself, the window shows once it is whole.
    m_showWhenBuilt = !m_mainWindow;
    if (m_mainWindow)
        m_mainWindow->show();
}

bool SysManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_startPanel) {
        watched->removeEventFilter(this);
        // A timer rather than a queued call (as a zero one would be): the event loop
        // turns once after the frame, so input and timers already due go first.
        QTimer::singleShot(1, this, &SysManager::startMainWindowBuild);
    }
    return QObject::eventFilter(watched, event);
}

void SysManager::startMainWindowBuild()
{
    if (m_mainWindow || m_buildingMainWindow || m_shutDown)
        return;
    m_buildingMainWindow = true;
    StagedBuild::begin();
    StagedBuild::add(this, [] { MainPanel::buildMainWindow(); });
    m_pieceTimer.start();
}

void SysManager::buildNextPiece()
{
    if (m_mainWindow || !m_buildingMainWindow || m_shutDown)
        return;
    if (StagedBuild::runNext())
        m_pieceTimer.start();
    else
        completeMainWindow();
}

void SysManager::buildMainWindow()
{
    // A piece that asks for the main window must not finish the build under itself, nor
    // must the window's first show; after the shutdown nothing is built any more.
    if (m_mainWindow || m_completing || m_shutDown || StagedBuild::isRunningPiece())
        return;
    m_pieceTimer.stop();
    m_buildingMainWindow = true;
    StagedBuild::begin();
    MainPanel::buildMainWindow();
    completeMainWindow();
}

void SysManager::completeMainWindow()
{
    StagedBuild::finish();
    m_completing = true;
    // The window is shown once without reaching the screen, so that every widget in it
    // gets its real size, and stays hidden until a device or the start panel asks for it.
    MainWindow* window = MainPanel::placeMainWindow();
    window->setAttribute(Qt::WA_DontShowOnScreen, true);
    window->show();
    setMainWindow(window);
    // Lists the controls as they stand in the shown window.
    NewKeyControl::instance(this);
    MainPanel::instance()->doCurrentPageChanged(window->currentPage());
    window->hide();
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
    // The translation was installed before these widgets existed; the change event
    // they would have had then lets each one take its translated texts.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &languageChange);
    m_completing = false;
    m_buildingMainWindow = false;
    if (m_showWhenBuilt)
        showMainWindows();
    else
        QTimer::singleShot(1, this, &SysManager::paintMainWindowAhead);
}

// The first paint of the window (style rules worked out per widget, pictures and glyphs
// loaded, curves computed) would otherwise hold the event loop at the moment a device
// has identified itself, just before its load starts. Painted once into a picture now,
// in a pass of its own, its first show on the screen costs about as much as a repaint.
void SysManager::paintMainWindowAhead()
{
    QWidget* window = m_mainWindow;
    if (!window || window->isVisible() || m_shutDown)
        return;
    window->setAttribute(Qt::WA_DontShowOnScreen, true);
    window->show();
    window->grab();
    window->hide();
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
}
