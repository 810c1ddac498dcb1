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
    static MainPanel* instance();
    static MainWindow* mainWindow();

    static constexpr int WindowWidth = 1198;
    static constexpr int WindowHeight = 750;

    explicit MainPanel(QWidget* parent = nullptr);
    ~MainPanel() override;

    // The home page and the overlays laid over it.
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
    QGridLayout* m_layout;
    QStackedWidget* m_pageStack;
    DevSourceSelector* m_sourceSelector;
    OutputConfigPanel* m_outputSelector;
    HomePage* m_homePage;
    std::function<void(bool)> m_micSpectrum;
};
