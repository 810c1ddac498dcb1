#include "shell/MainWindow.h"

#include "device/BothDevices.h"
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "shell/ConfigManger.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/MainPanel.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int KeyBufferLimit = 128;

} // namespace

MainWindow::MainWindow(MainPanel* panel)
    : QFrame(nullptr)
    , m_panel(panel)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    m_keyBuffer.reserve(KeyBufferLimit);
    m_titleBar = new WndTitleBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar, 0);
    layout->addWidget(m_panel, 1);

    connect(m_titleBar, &WndTitleBar::currentPageChanged, this, &MainWindow::currentPageChanged);
    connectBothDevices(&DSPDevice::dspParamLoaded, this, &MainWindow::doDspParamLoaded);
    if (DevManager* dm = DevManager::instance()) {
        connect(dm, &DevManager::DspDevChanged, this, &MainWindow::updateVersion);
        connect(dm, &DevManager::DspDevDataError, this, &MainWindow::doDspDevDataError);
    }
    connect(ConfigManger::instance(), &ConfigManger::hiddenModeChanged, this, &MainWindow::updateVersion);
}

void MainWindow::setUiEnabled(bool enabled)
{
    m_panel->setEnabled(enabled);
    m_titleBar->titleBar()->setOnline(enabled);
}

int MainWindow::currentPage() const { return m_titleBar->titleBar()->currentPage(); }

void MainWindow::updateVersion()
{
    if (ConfigManger::instance()->isHiddenMode()) {
        setUiEnabled(true);
        return;
    }
    // A device that has identified itself still carries its family's placeholder model
    // id: its own comes with its first load, which runs the gate again. Until then
    // nothing speaks of a mismatch, nor keeps the panels of an earlier device greyed.
    const DSPDevice* device = DSPDevice::currentDevice();
    if (device && device->isConnected() && !device->isParamLoaded()) {
        setUiEnabled(true);
        return;
    }
    const DevManager* dm = DevManager::instance();
    const quint32 model = dm ? dm->currentModelId() : 0;
    if (DeviceModels::supported().contains(model) || (dm && dm->isCompatibleDevice())) {
        setUiEnabled(true);
        return;
    }
    setUiEnabled(false);
    MsgBox::showMsg(tr("Equipment mismatch"), tr("Tips"), true);
}

void MainWindow::doDspParamLoaded()
{
    // While the start panel is up, the model on screen is still the user's to choose.
    const SysManager* sys = SysManager::instance();
    const QWidget* startPanel = sys ? sys->startPanel() : nullptr;
    if (startPanel && startPanel->isVisible())
        return;
    updateVersion();
}

void MainWindow::doDspDevDataError() { setUiEnabled(false); }

// The window system's close (Alt+F4, the taskbar) goes the way of the close button:
// accepted, it would only hide the window and leave the program running unseen, still
// holding the device and the single-instance guard, and skip the unsaved-scene question.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!event->spontaneous()) {
        QFrame::closeEvent(event);
        return;
    }
    event->ignore();
    m_titleBar->closeWindow();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        m_keyBuffer += QChar(key).toLower();
    // Key codes are upper case; a lower-case code only comes from a synthetic event.
    else if (key >= 'a' && key <= 'z')
        m_keyBuffer += QChar(key);

    if (m_keyBuffer.contains(QLatin1String("korvi"))) {
        m_keyBuffer.clear();
        ConfigManger::instance()->setHiddenMode(true);
        m_titleBar->showHiddenModeMark(true);
    } else if (m_keyBuffer.contains(QLatin1Char('q'))) {
        m_keyBuffer.clear();
        ConfigManger::instance()->setHiddenMode(false);
        m_titleBar->showHiddenModeMark(false);
    } else if (m_keyBuffer.size() >= KeyBufferLimit) {
        m_keyBuffer.clear();
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (SysManager* sys = SysManager::instance())
        sys->applyWindowSize(size());
}
