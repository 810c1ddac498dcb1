#pragma once

#include <QFrame>

#include <functional>

class DevSourceSelector;
class HomeOverlays;
class HomePage;
class MainWindow;
class OutputConfigPanel;
class QGridLayout;
class QStackedWidget;

// The main window's body: the input source selector and the output channel selector
// above the page stack, whose one page is the home page with its overlay pages.
class MainPanel : public QFrame
{
    Q_OBJECT

public:
    // Creates the panel and its window on the first call; every call gives the window
    // its fixed 1198 x 750, centres it on the desktop and shows it.
    static MainWindow* createMainWindow();
    // The same without showing it: created on the first call, sized and centred.
    static MainWindow* placeMainWindow();
    // Creates the panel and its window, hidden, on the first call: the window with the
    // panel's frame at once, the channel strip and the home page as pieces of the staged
    // build under way, or right after the frame when none is.
    static MainWindow* buildMainWindow();
    static MainPanel* instance();
    static MainWindow* mainWindow();

    static constexpr int WindowWidth = 1198;
    static constexpr int WindowHeight = 750;

    explicit MainPanel(QWidget* parent = nullptr);
    ~MainPanel() override;

    // The home page and the overlays laid over it; null while the page is still to be
    // built.
    QWidget* homeArea() const;
    HomePage* homePage() const { return m_homePage; }
    HomeOverlays* overlays() const;
    OutputConfigPanel* outputSelector() const { return m_outputSelector; }
    DevSourceSelector* sourceSelector() const { return m_sourceSelector; }
    // Starts (true) or stops (false) the device's analyser poll: page id 4 starts it,
    // every other page stops it. By default the parameter facade's analyser calls.
    void setMicSpectrumControl(std::function<void(bool)> control);

public slots:
    void doCurrentPageChanged(int pageType);

private:
    void buildOutputSelector();
    void buildHomePage();

    QGridLayout* m_layout;
    QStackedWidget* m_pageStack;
    DevSourceSelector* m_sourceSelector;
    OutputConfigPanel* m_outputSelector = nullptr;
    HomePage* m_homePage = nullptr;
    std::function<void(bool)> m_micSpectrum;
    int m_currentPage; // the last page id other than the analyser's
};
