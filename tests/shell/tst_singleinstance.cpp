#include "support/device/FileTools.h"

#include <QtTest>

#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Real vusk processes against each other. Each test gets its own temporary folder
// (where the single-instance socket lives) and settings folder; the programs report
// what they do on the "vusk.shell" logging category.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondInstanceWarnsAndQuitsWithoutHid();
    void secondInstanceWarnsInSavedLanguage();
    void staleSocketDoesNotStopFirstInstance();
    void directoryUnderSharedNameKeepsGuard();
    void withoutRuntimeFolderSharedNamesCannotBlockGuard_data();
    void withoutRuntimeFolderSharedNamesCannotBlockGuard();
    void guardFindsAFolderOfItsOwn_data();
    void guardFindsAFolderOfItsOwn();
    void withoutAnyFolderRunsAndSaysSoOnce();
    void interruptStopsLinksBeforeReleasingHid();

private:
    // Starts vusk and waits until it has finished its start-up.
    QProcess* startFirst();
    // Runs a second vusk to its end; its warning box is answered automatically.
    QString runSecond(int* exitCode);
    static bool waitForText(QProcess* process, QString* log, const QString& text);
    static void stop(QProcess* process, QString* log);

    QProcessEnvironment m_env;
    QScopedPointer<QTemporaryDir> m_dir;
    QProcess* m_first = nullptr;
    QString m_firstLog;
};

void TestSingleInstance::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    const QString base = m_dir->path();
    for (const char* sub : {"tmp", "config", "home", "runtime"})
        QVERIFY(QDir(base).mkpath(sub));
    QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert("TMPDIR", base + "/tmp");
    m_env.insert("XDG_CONFIG_HOME", base + "/config");
    m_env.insert("HOME", base + "/home");
    m_env.insert("XDG_RUNTIME_DIR", base + "/runtime");
    m_env.insert("QT_QPA_PLATFORM", "offscreen");
    m_env.insert("QT_LOGGING_RULES", "vusk.shell.info=true");
    m_env.remove("VUSK_AUTO_ANSWER");
    m_firstLog.clear();
    QVERIFY2(!qEnvironmentVariableIsEmpty("VUSK_BINARY"), "VUSK_BINARY names the program under test");
}

void TestSingleInstance::cleanup()
{
    if (m_first) {
        if (m_first->state() != QProcess::NotRunning) {
            m_first->kill();
            m_first->waitForFinished(5000);
        }
        delete m_first;
        m_first = nullptr;
    }
    m_dir.reset();
}

// A sanitizer build on a busy machine can take many seconds to start; the limits cost
// nothing when the program is quick and only bound a hang.
static constexpr int ProcessLimitMs = 90000;

bool TestSingleInstance::waitForText(QProcess* process, QString* log, const QString& text)
{
    QDeadlineTimer deadline(ProcessLimitMs);
    while (!log->contains(text)) {
        if (process->state() == QProcess::NotRunning || deadline.hasExpired())
            break;
        process->waitForReadyRead(100);
        *log += QString::fromUtf8(process->readAllStandardError());
    }
    *log += QString::fromUtf8(process->readAllStandardError());
    return log->contains(text);
}

void TestSingleInstance::stop(QProcess* process, QString* log)
{
    process->terminate(); // SIGTERM
    process->waitForFinished(ProcessLimitMs);
    *log += QString::fromUtf8(process->readAllStandardError());
}

QProcess* TestSingleInstance::startFirst()
{
    m_first = new QProcess;
    m_first->setProcessEnvironment(m_env);
    m_first->start(qEnvironmentVariable("VUSK_BINARY"), QStringList());
    if (!m_first->waitForStarted(ProcessLimitMs) || !waitForText(m_first, &m_firstLog, "start-up done")) {
        qWarning().noquote() << "first instance:" << m_firstLog;
        return nullptr;
    }
    return m_first;
}

QString TestSingleInstance::runSecond(int* exitCode)
{
    QProcess second;
    QProcessEnvironment env = m_env;
    env.insert("VUSK_AUTO_ANSWER", "1");
    second.setProcessEnvironment(env);
    second.start(qEnvironmentVariable("VUSK_BINARY"), QStringList());
    const bool finished = second.waitForFinished(ProcessLimitMs);
    *exitCode = finished && second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    if (!finished)
        second.kill();
    return QString::fromUtf8(second.readAllStandardError());
}

void TestSingleInstance::secondInstanceWarnsAndQuitsWithoutHid()
{
    QProcess* first = startFirst();
    QVERIFY(first);
    QVERIFY(m_firstLog.contains("HID library initialised"));

    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains("another instance is running"), qPrintable(secondLog));
    QVERIFY2(secondLog.contains("warning box: Warning!!! / The program has been opened, please check!"),
             qPrintable(secondLog));
    // A second copy neither serves the name, touches the HID library nor builds the program.
    QVERIFY2(!secondLog.contains("HID library"), qPrintable(secondLog));
    QVERIFY2(!secondLog.contains("listening"), qPrintable(secondLog));
    QVERIFY2(!secondLog.contains("start-up done"), qPrintable(secondLog));

    QVERIFY2(waitForText(first, &m_firstLog, "restoring the main window"), qPrintable(m_firstLog));
    QCOMPARE(first->state(), QProcess::Running);
}

// The warning speaks the language the user chose, though the second copy builds nothing
// else of the program.
void TestSingleInstance::secondInstanceWarnsInSavedLanguage()
{
    const QString settingsDir = m_dir->path() + "/config/zelmo";
    QVERIFY(QDir().mkpath(settingsDir));
    QFile settings(settingsDir + "/vusk.conf");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Start]\nLanguage=1\n");
    settings.close();

    QVERIFY(startFirst());
    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains(QString::fromUtf8("warning box: 警告!!! / 程序已被打开，请检查！")),
             qPrintable(secondLog));
}

void TestSingleInstance::staleSocketDoesNotStopFirstInstance()
{
    // What a crashed copy leaves behind: a socket file nobody accepts on.
    const QByteArray path = QFile::encodeName(m_dir->path() + "/runtime/VUSK");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(path)));

    QProcess* first = startFirst();
    QVERIFY(first);
    QVERIFY2(m_firstLog.contains("removed a stale server entry"), qPrintable(m_firstLog));
    QVERIFY2(m_firstLog.contains("HID library initialised"), qPrintable(m_firstLog));

    // The new copy really serves the name: a further start is turned away.
    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains("another instance is running"), qPrintable(secondLog));
}

// The guard meets only this user's copies: a directory under its name in the shared
// temporary folder (as another user or a stray program may leave) changes nothing, and
// a second copy is still turned away.
void TestSingleInstance::directoryUnderSharedNameKeepsGuard()
{
    QVERIFY(QDir(m_dir->path()).mkpath("tmp/VUSK"));
    QProcess* first = startFirst();
    QVERIFY(first);
    QVERIFY2(!m_firstLog.contains("not listening"), qPrintable(m_firstLog));

    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains("another instance is running"), qPrintable(secondLog));
}

// Without XDG_RUNTIME_DIR, what another user can put in the shared temporary folder: a
// plain file where the toolkit would make this user's runtime folder (it then refuses
// it), and a directory or a socket that accepts connections under every name the guard
// could take there. The first copy must still run and serve, and a second be turned away.
void TestSingleInstance::withoutRuntimeFolderSharedNamesCannotBlockGuard_data()
{
    QTest::addColumn<bool>("socket");
    QTest::newRow("directories at the shared names") << false;
    QTest::newRow("foreign sockets at the shared names") << true;
}

void TestSingleInstance::withoutRuntimeFolderSharedNamesCannotBlockGuard()
{
    QFETCH(bool, socket);
    m_env.remove("XDG_RUNTIME_DIR");
    m_env.remove("XDG_CACHE_HOME");
    const QString tmp = m_dir->path() + "/tmp/";
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user);
    QFile blocker(tmp + "runtime-" + QString::fromLocal8Bit(user->pw_name));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QStringList shared = {tmp + "VUSK", tmp + "VUSK-" + QString::number(::getuid())};
    std::vector<std::unique_ptr<QLocalServer>> foreign;
    for (const QString& path : shared) {
        if (socket) {
            foreign.push_back(std::make_unique<QLocalServer>());
            QVERIFY2(foreign.back()->listen(path), qPrintable(foreign.back()->errorString()));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
    }

    QProcess* first = startFirst();
    QVERIFY2(first, qPrintable(m_firstLog));
    QVERIFY2(m_firstLog.contains("listening on"), qPrintable(m_firstLog));
    QVERIFY2(m_firstLog.contains("HID library initialised"), qPrintable(m_firstLog));

    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains("another instance is running"), qPrintable(secondLog));
    QVERIFY2(!secondLog.contains("HID library"), qPrintable(secondLog));
    // The foreign servers never heard from either copy.
    for (const auto& server : foreign)
        QVERIFY(!server->waitForNewConnection(0));
}

// Without a runtime folder, a cache folder that cannot hold the guard sends it on to a
// folder of this user's own in the temporary folder (mode 0700), where a second copy
// still finds it.
void TestSingleInstance::guardFindsAFolderOfItsOwn_data()
{
    QTest::addColumn<QString>("cache");
    QTest::newRow("home where nothing can be made") << "file in the way";
    QTest::newRow("socket's name taken in the cache folder") << "name taken";
    QTest::newRow("read-only cache folder") << "read-only";
}

void TestSingleInstance::guardFindsAFolderOfItsOwn()
{
    QFETCH(QString, cache);
    const QString home = m_dir->path() + "/home";
    m_env.remove("XDG_RUNTIME_DIR");
    m_env.insert("XDG_CACHE_HOME", home + "/.cache");
    if (cache == "file in the way") {
        QFile file(home + "/.cache");
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (cache == "name taken") {
        // An entry at the socket's name that cannot be removed as a stale one.
        QVERIFY(QDir().mkpath(home + "/.cache/VUSK/VUSK/inside"));
    } else {
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(QDir().mkpath(home + "/.cache/VUSK"));
        QVERIFY(QFile::setPermissions(home + "/.cache/VUSK", QFile::ReadOwner | QFile::ExeOwner));
    }

    QProcess* first = startFirst();
    QVERIFY2(first, qPrintable(m_firstLog));
    const QString own = m_dir->path() + "/tmp/VUSK-" + QString::number(::getuid());
    QVERIFY2(m_firstLog.contains("listening on \"" + own + "/VUSK\""), qPrintable(m_firstLog));
    QVERIFY2(!m_firstLog.contains("guard off"), qPrintable(m_firstLog));
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(own).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::getuid());
    QCOMPARE(st.st_mode & 0777, mode_t(0700));

    int exitCode = -1;
    const QString secondLog = runSecond(&exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(secondLog.contains("another instance is running"), qPrintable(secondLog));
    QVERIFY2(!secondLog.contains("HID library"), qPrintable(secondLog));
}

// When no folder can hold the guard the program still runs, and says so once on stderr.
// What stands in the shared temporary folder under this user's name is not its own to
// remove.
void TestSingleInstance::withoutAnyFolderRunsAndSaysSoOnce()
{
    const QString home = m_dir->path() + "/home";
    m_env.remove("XDG_RUNTIME_DIR");
    m_env.insert("XDG_CACHE_HOME", home + "/.cache");
    QFile inTheWay(home + "/.cache");
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    const QString shared = m_dir->path() + "/tmp/VUSK-" + QString::number(::getuid());
    QFile foreign(shared);
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    QVERIFY(foreign.write("someone else's") > 0);
    foreign.close();

    m_first = new QProcess;
    m_first->setProcessEnvironment(m_env);
    m_first->start(qEnvironmentVariable("VUSK_BINARY"), QStringList());
    QVERIFY(m_first->waitForStarted(ProcessLimitMs));
    // The line is a warning, not an end: the start-up goes on.
    QVERIFY2(waitForText(m_first, &m_firstLog, "start-up done"), qPrintable(m_firstLog));
    QVERIFY2(m_firstLog.contains("HID library initialised"), qPrintable(m_firstLog));
    stop(m_first, &m_firstLog);
    QCOMPARE(m_firstLog.count("guard off"), 1);
    QVERIFY2(!m_firstLog.contains("removed a stale server entry"), qPrintable(m_firstLog));
    QCOMPARE(FileTools::readFile(shared), QByteArray("someone else's"));
}

void TestSingleInstance::interruptStopsLinksBeforeReleasingHid()
{
    QProcess* first = startFirst();
    QVERIFY(first);
    stop(first, &m_firstLog);
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    const int stopped = m_firstLog.indexOf("shutdown:");
    const int released = m_firstLog.indexOf("HID library released");
    QVERIFY2(stopped >= 0 && released > stopped, qPrintable(m_firstLog));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
