#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QSize;
class QTranslator;
class QWidget;

// Builds the program in its fixed start-up order, sets what every widget shares (the
// shared font and the window ratios, held by WindowScale) and installs the translation.
class SysManager : public QObject
{
    Q_OBJECT

public:
    explicit SysManager(QObject* parent = nullptr);
    ~SysManager() override;

    static SysManager* instance();
    // The main window's resize handling: ratios from its size against the design size.
    void applyWindowSize(const QSize& size);

    // Saves the language ("Start/Language") and installs its translation.
    void setLanguage(int language);

    // The window a second start of the program brings to the front and
    // showMainWindows() shows.
    QWidget* mainWindow() const;
    void setMainWindow(QWidget* window);
    // Builds the program's main window with its pages (hidden), or finishes the build
    // under way, at once, unless a main window is registered already, a piece of the
    // build is running or the shutdown has begun. Start-up builds the window in pieces
    // once the start panel has shown its first frame; whatever needs the whole window
    // sooner calls this.
    void buildMainWindow();
    // Starts the build in pieces, one per pass of the event loop (StagedBuild); the
    // window is registered when the last piece is done. Start-up calls this after the
    // start panel's first frame.
    void startMainWindowBuild();
    // The start panel, shown at the end of start-up; whoever builds it registers it
    // here. The main window's model gate waits while it is visible.
    QWidget* startPanel() const;
    void setStartPanel(QWidget* panel);

    // Stop steps run by shutdown() in reverse order of registration. Whatever holds
    // the HID library (link threads, the open port) registers its stop here, because
    // the library is released right after shutdown().
    void addShutdownStep(std::function<void()> step);
    // Runs the stop steps once; later calls do nothing.
    void shutdown();

    // The compiled-in translation for a stored language (0 English, 1 Chinese); empty
    // for any other value, which means no translation at all.
    static QString translationFile(int language);

public slots:
    void showMainWindows();

private:
    void loadTranslation();
    void connectDeviceView();
    void buildNextPiece();
    void completeMainWindow();
    void paintMainWindowAhead();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_startPanel;
    QTranslator* m_translator = nullptr;
    std::vector<std::function<void()>> m_shutdownSteps;
    bool m_shutDown = false;
    bool m_buildingMainWindow = false;
    bool m_completing = false;
    bool m_showWhenBuilt = false;
    QTimer m_pieceTimer;
};
