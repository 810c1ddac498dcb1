#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class MainPanel;
class WndTitleBar;

// The application's one frameless top-level window: its title bar above the main panel.
// Holds the model gate (panels disabled for a model this program does not support) and
// the hidden mode, switched by typing in the window, which opens the gate for any model.
class MainWindow : public QFrame
{
    Q_OBJECT

public:
    explicit MainWindow(MainPanel* panel);

    WndTitleBar* wndTitleBar() const { return m_titleBar; }
    MainPanel* panel() const { return m_panel; }
    // Panels on or off; the title bar's "File" menu stays usable either way.
    void setUiEnabled(bool enabled);
    int currentPage() const;

signals:
    void currentPageChanged(int pageType);

public slots:
    void doDspParamLoaded();
    void doDspDevDataError();
    void updateVersion();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MainPanel* m_panel;
    WndTitleBar* m_titleBar;
    QString m_keyBuffer;
};
