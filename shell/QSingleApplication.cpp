#include "shell/QSingleApplication.h"

#include "controls/Slider.h"
#include "device/Timing.h"
#include "shell/ShellLog.h"
#include "shell/SysManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include <hidapi/hidapi.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool s_hidReady = false;

// The handle pictures of a focused and an unfocused slider, by orientation
// (2 is vertical, anything else horizontal).
QString sliderHandlePicture(int orientation, bool focused)
{
    if (orientation == 2)
        return focused ? QStringLiteral("://images/slider-handleIn.png")
                       : QStringLiteral("://images/slider-handle.png");
    return focused ? QStringLiteral("://images/h-slider-handleIn.png")
                   : QStringLiteral("://images/h-slider-handle.png");
}

// Swaps the handle picture of exactly a Slider (not a subclass).
void setSliderHandle(QWidget* widget, bool focused)
{
    if (!widget || widget->metaObject() != &Slider::staticMetaObject)
        return;
    auto* slider = static_cast<Slider*>(widget);
    slider->setHandlePixmap(QPixmap(sliderHandlePicture(slider->orientation(), focused)));
}

} // namespace

QSingleApplication::QSingleApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("VUSK"));

    {
        // The connection alone is the message: the running copy restores its window.
        QLocalSocket probe;
        probe.connectToServer(serverName(), QIODevice::ReadWrite);
        if (probe.waitForConnected(Timing::ms(Timing::InstanceProbe))) {
            m_isRunning = true;
            qCInfo(lcShell) << "another instance is running";
            return;
        }
    }

    listen();

    if (hid_init() == 0) {
        s_hidReady = true;
        qCInfo(lcShell) << "HID library initialised";
    } else {
        qCWarning(lcShell) << "HID library could not be initialised";
    }
}

QSingleApplication::~QSingleApplication()
{
    // QApplication's own destructor still moves the focus away from the windows left
    // open (the start panel); by then this part of the object is gone.
    disconnect(this, &QApplication::focusChanged, this, &QSingleApplication::doFocusChanged);
    // The links' worker threads read and write through the HID library until they
    // are stopped; releasing the library under them would pull it from a running read.
    if (SysManager* manager = SysManager::instance())
        manager->shutdown();
    if (s_hidReady) {
        hid_exit();
        s_hidReady = false;
        qCInfo(lcShell) << "HID library released";
    }
}

// A bare name puts the socket in the temporary folder that every user shares, where a
// directory or another user's socket under that name would leave this user without a
// guard, or turn this user's only copy away. The runtime folder is this user's alone
// when the session names one. Without XDG_RUNTIME_DIR the toolkit would make one under
// the shared temporary folder, which another user can take first: the guard then lives
// in a folder of this user's cache, inside the home that only this user writes.
QString QSingleApplication::serverName()
{
    const QString name = QStringLiteral("VUSK");
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime + QLatin1Char('/') + name;
    }
    // A socket's path has room for about a hundred bytes; a deeper home keeps the old place.
    constexpr int SocketPathRoom = 100;
    const QString own = privateFolder() + QLatin1Char('/') + name;
    if (own.size() > name.size() + 1 && QFile::encodeName(own).size() < SocketPathRoom)
        return own;
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
#else
    return name;
#endif
}

#ifdef Q_OS_UNIX
// This user's cache folder of the program, made if missing and closed to everyone else;
// empty when it cannot be had or belongs to someone else.
QString QSingleApplication::privateFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/VUSK");
    if (!QDir().mkpath(folder))
        return QString();
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid())
        return QString();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}
#endif

bool QSingleApplication::hidLibraryReady()
{
    return s_hidReady;
}

void QSingleApplication::listen()
{
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    connect(this, &QApplication::focusChanged, this, &QSingleApplication::doFocusChanged);

    if (m_server->listen(serverName())) {
        qCInfo(lcShell) << "listening on" << m_server->fullServerName();
        return;
    }
    // A copy that crashed leaves its socket entry behind; nobody answered the probe,
    // so the entry is stale.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError
        && QLocalServer::removeServer(serverName()) && m_server->listen(serverName())) {
        qCInfo(lcShell) << "removed a stale server entry; listening on" << m_server->fullServerName();
        return;
    }
    qCWarning(lcShell) << "single-instance server not listening:" << m_server->errorString();
}

void QSingleApplication::newLocalConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
        delete socket;
    qCInfo(lcShell) << "another start: restoring the main window";
    if (SysManager* manager = SysManager::instance()) {
        manager->buildMainWindow(); // the window may still be in pieces
        if (QWidget* window = manager->mainWindow()) {
            // showNormal() alone leaves a window that is already visible where it is,
            // under whatever covers it.
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    }
}

void QSingleApplication::doFocusChanged(QWidget* old, QWidget* now)
{
    setSliderHandle(old, false);
    setSliderHandle(now, true);
}
