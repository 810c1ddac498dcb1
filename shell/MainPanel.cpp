#include "shell/MainPanel.h"

#include "controls/StagedBuild.h"
#include "device/BothDevices.h"
#include "device/DataManager.h"
#include "pages/output/DevSourceSelector.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/HomePage.h"
#include "pages/output/OutputConfigPanel.h"
#include "pages/PageId.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>

namespace {

MainPanel* s_instance = nullptr;
QPointer<MainWindow> s_window;

} // namespace

MainWindow* MainPanel::createMainWindow()
{
    placeMainWindow()->show();
    return s_window;
}

MainWindow* MainPanel::placeMainWindow()
{
    buildMainWindow();
    s_window->setFixedSize(WindowWidth, WindowHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        s_window->move(desk.left() + qMax(0, (desk.width() - WindowWidth) / 2),
                       desk.top() + qMax(0, (desk.height() - WindowHeight) / 2));
    }
    return s_window;
}

MainWindow* MainPanel::buildMainWindow()
{
    if (s_window)
        return s_window;
    // The pages go in after the window holds the panel: a widget tree moved to another
    // parent has the style sheet worked out again for every widget in it.
    const bool atOnce = !StagedBuild::isActive();
    if (atOnce)
        StagedBuild::begin();
    auto* panel = new MainPanel;
    s_window = new MainWindow(panel);
    connect(s_window, &MainWindow::currentPageChanged, panel, &MainPanel::doCurrentPageChanged);
    if (atOnce)
        StagedBuild::finish();
    return s_window;
}

MainPanel* MainPanel::instance() { return s_instance; }

MainWindow* MainPanel::mainWindow()
{
    // The program builds its main window in pieces once the start panel is on screen;
    // asked for before it is whole, it is finished now.
    if (SysManager* sys = SysManager::instance())
        sys->buildMainWindow();
    return s_window;
}

MainPanel::MainPanel(QWidget* parent)
    : QFrame(parent)
    , m_currentPage(PageHome)
{
    s_instance = this;
    // Six buttons: built at once, not as a piece of the staged build.
    m_sourceSelector = new DevSourceSelector(this);
    m_pageStack = new QStackedWidget(this);

    // Row 0 holds the input source selector (column 0) and the output channel selector
    // (column 1); the page stack spans both below them.
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(2);
    m_layout->setVerticalSpacing(2);
    m_layout->addWidget(m_sourceSelector, 0, 0);
    m_layout->addWidget(m_pageStack, 1, 0, 1, 2);
    m_layout->setColumnStretch(0, 0);
    m_layout->setColumnStretch(1, 1);
    m_layout->setRowStretch(1, 1);

    // The facade is looked up at each switch: it may come and go independently of the panel.
    m_micSpectrum = [](bool on) {
        DataManager* facade = DataManager::instance();
        if (!facade)
            return;
        if (on)
            facade->startMicSpectrum();
        else
            facade->stopMicSpectrum();
    };

    StagedBuild::add(this, [this] { buildOutputSelector(); });
    StagedBuild::add(this, [this] { buildHomePage(); });
}

void MainPanel::buildOutputSelector()
{
    m_outputSelector = new OutputConfigPanel(this);
    m_layout->addWidget(m_outputSelector, 0, 1);
    m_outputSelector->resizeContents();
}

void MainPanel::buildHomePage()
{
    m_homePage = new HomePage(m_pageStack);
    m_pageStack->addWidget(m_homePage);
    if (m_outputSelector)
        connect(m_homePage, &HomePage::horizontalScrollBarChanged, m_outputSelector,
                &OutputConfigPanel::doHorizontalScrollBarChanged);
    // A page chosen while the page was still to be built.
    if (m_currentPage != PageHome)
        m_homePage->setCurrentPage(m_currentPage);
}

MainPanel::~MainPanel()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void MainPanel::setMicSpectrumControl(std::function<void(bool)> control) { m_micSpectrum = std::move(control); }

QWidget* MainPanel::homeArea() const { return m_homePage; }

HomeOverlays* MainPanel::overlays() const { return m_homePage ? m_homePage->overlays() : nullptr; }

void MainPanel::doCurrentPageChanged(int pageType)
{
    if (pageType == PageRta) {
        if (m_micSpectrum)
            m_micSpectrum(true);
        return;
    }
    m_currentPage = pageType;
    if (m_homePage) {
        m_pageStack->setCurrentWidget(m_homePage);
        m_homePage->setCurrentPage(pageType);
    }
    if (m_micSpectrum)
        m_micSpectrum(false);
}
