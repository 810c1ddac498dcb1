#include "shell/SysManager.h"
#include "support/SingleApplicationTest.h"

#include <QtTest>

#include <QLocalSocket>

// This test process is itself the running copy: its application object serves the
// single-instance name in a private temporary folder, and the test plays the later
// start by connecting to it.
class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstInstanceServesTheName();
    void connectionRestoresMainWindow_data();
    void connectionRestoresMainWindow();

private:
    static void knock();

    SysManager* m_manager = nullptr;
};

void TestSingleApplication::init() { m_manager = new SysManager(qApp); }

void TestSingleApplication::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
}

void TestSingleApplication::knock()
{
    QLocalSocket socket;
    socket.connectToServer(QSingleApplication::serverName());
    QVERIFY(socket.waitForConnected(5000));
}

void TestSingleApplication::firstInstanceServesTheName()
{
    auto* app = qobject_cast<QSingleApplication*>(qApp);
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    QVERIFY(QSingleApplication::hidLibraryReady());
    QCOMPARE(QCoreApplication::applicationName(), QString("VUSK"));
    // In this user's runtime folder, not the temporary folder every user shares.
    QVERIFY(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/VUSK"));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/VUSK"));
}

void TestSingleApplication::connectionRestoresMainWindow_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("hidden behind the start panel") << "hidden";
    QTest::newRow("minimised") << "minimised";
    QTest::newRow("maximised") << "maximised";
    QTest::newRow("covered by another window") << "covered";
}

void TestSingleApplication::connectionRestoresMainWindow()
{
    QFETCH(QString, state);
    QWidget startPanel; // stands in front while the main window is still hidden
    startPanel.show();
    QWidget window;
    if (state == "minimised")
        window.showMinimized();
    else if (state == "maximised")
        window.showMaximized();
    else if (state == "covered")
        window.show();
    m_manager->setMainWindow(&window);
    if (state == "covered") {
        startPanel.raise();
        startPanel.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &startPanel);
    }

    knock();
    QTRY_VERIFY(window.isVisible());
    QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
    // The running copy comes to the front.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

VUSK_SINGLE_APPLICATION_TEST_MAIN(TestSingleApplication)

#include "tst_singleapplication.moc"
