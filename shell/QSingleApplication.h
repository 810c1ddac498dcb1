#pragma once

#include <QApplication>

class QLocalServer;

// The application object. Its constructor decides whether this process is the one
// running copy: a copy that finds another one answering under the application name
// stays passive (no server, no HID library); the first copy serves that name so that
// a later start brings its main window to the front.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int& argc, char** argv);
    // Stops what still uses the HID library (SysManager::shutdown), then releases it.
    ~QSingleApplication() override;

    bool isRunning() const { return m_isRunning; }
    // The name this copy listens under; before it listens, or when it cannot, the
    // name it would take first.
    static QString serverName();
    // True between hid_init and hid_exit.
    static bool hidLibraryReady();

public slots:
    void newLocalConnection();
    void doFocusChanged(QWidget* old, QWidget* now);

private:
    static bool anotherCopyAnswers();
    // Listens in the first place that can hold the guard; says so once when none can.
    void listen();
    bool listenAt(const QString& name);

    QLocalServer* m_server = nullptr;
    bool m_isRunning = false;
};
