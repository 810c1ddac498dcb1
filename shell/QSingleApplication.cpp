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
#include <sys/stat.h>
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

    if (anotherCopyAnswers()) {
        m_isRunning = true;
        qCInfo(lcShell) << "another instance is running";
        return;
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

#ifdef Q_OS_UNIX
namespace {

const QLatin1String GuardName("VUSK");
// A socket's path has room for about a hundred bytes.
constexpr int SocketPathRoom = 100;

// Where the guard may live, in the order tried. A bare name would put the socket in the
// temporary folder that every user shares, where a directory or another user's socket
// under that name would leave this user without a guard, or turn this user's only copy
// away. The runtime folder is this user's alone when the session names one (without
// XDG_RUNTIME_DIR the toolkit would make one under the shared temporary folder, which
// another user can take first); then a folder in this user's cache; then, for a home
// where nothing can be made, a folder of this user's own in the temporary folder.
QStringList guardFolders()
{
    QStringList folders;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        folders << QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QLatin1String("/VUSK");
    folders << QDir::tempPath() + QLatin1String("/VUSK-") + QString::number(::getuid());
    folders.removeAll(QString());
    return folders;
}

// True when `folder` is this user's alone: a directory, not a link, owned by this user,
// closed to everyone else and writable. Made (mode 0700) when missing if `make`.
bool isOwnFolder(const QString& folder, bool make)
{
    const QByteArray path = QFile::encodeName(folder);
    if (make && !QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).path();
        if (QDir().mkpath(parent))
            ::mkdir(path.constData(), 0700);
    }
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) && ::chmod(path.constData(), 0700) != 0)
        return false;
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

// The guard's name in `folder`; empty when it does not fit a socket's path.
QString guardIn(const QString& folder)
{
    const QString name = folder + QLatin1Char('/') + GuardName;
    return QFile::encodeName(name).size() < SocketPathRoom ? name : QString();
}

QString s_listeningName;

} // namespace
#endif

QString QSingleApplication::serverName()
{
#ifdef Q_OS_UNIX
    if (!s_listeningName.isEmpty())
        return s_listeningName;
    for (const QString& folder : guardFolders()) {
        QString name = guardIn(folder);
        if (!name.isEmpty() && isOwnFolder(folder, false))
            return name;
    }
    return QString();
#else
    return QStringLiteral("VUSK");
#endif
}

// A copy that runs listens in the first folder that could hold the guard when it
// started, and this one may find another first (a folder made or spoilt since), so every
// place is asked.
bool QSingleApplication::anotherCopyAnswers()
{
    QStringList names;
#ifdef Q_OS_UNIX
    for (const QString& folder : guardFolders()) {
        const QString name = guardIn(folder);
        if (!name.isEmpty() && isOwnFolder(folder, false))
            names << name;
    }
#else
    names << serverName();
#endif
    for (const QString& name : names) {
        // The connection alone is the message: the running copy restores its window.
        QLocalSocket probe;
        probe.connectToServer(name, QIODevice::ReadWrite);
        if (probe.waitForConnected(Timing::ms(Timing::InstanceProbe)))
            return true;
    }
    return false;
}

bool QSingleApplication::hidLibraryReady() { return s_hidReady; }

void QSingleApplication::listen()
{
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    connect(this, &QApplication::focusChanged, this, &QSingleApplication::doFocusChanged);

#ifdef Q_OS_UNIX
    QStringList names;
    for (const QString& folder : guardFolders()) {
        const QString name = guardIn(folder);
        if (!name.isEmpty() && isOwnFolder(folder, true))
            names << name;
        else
            qCInfo(lcShell) << "no place for the single-instance guard in" << folder;
    }
#else
    const QStringList names{serverName()};
#endif
    QString failure = QStringLiteral("no folder of this user's own");
    for (const QString& name : names) {
        if (listenAt(name)) {
#ifdef Q_OS_UNIX
            s_listeningName = name;
#endif
            return;
        }
        failure = m_server->errorString();
        qCInfo(lcShell) << "single-instance server cannot listen at" << name << ":" << failure;
    }
    // The program runs on without the guard; said once, as a later copy may open the
    // device beside this one.
    qCWarning(lcShell).noquote() << "single-instance guard off, a second copy will not be turned away:" << failure;
}

bool QSingleApplication::listenAt(const QString& name)
{
    if (m_server->listen(name)) {
        qCInfo(lcShell) << "listening on" << m_server->fullServerName();
        return true;
    }
    // A copy that crashed leaves its socket entry behind; nobody answered the probe,
    // so the entry is stale.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(name)
        && m_server->listen(name)) {
        qCInfo(lcShell) << "removed a stale server entry; listening on" << m_server->fullServerName();
        return true;
    }
    return false;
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
