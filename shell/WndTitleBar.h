#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QPoint>

#include <functional>

class QLabel;
class QPushButton;
class TitleBar;

// The main window's own title bar: logo, the page title bar, the hidden-mode mark and
// the window buttons. Moves the frameless window when dragged and runs the close flow.
class WndTitleBar final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit WndTitleBar(QWidget* parent = nullptr);

    TitleBar* titleBar() const { return m_titleBar; }
    void showHiddenModeMark(bool on);
    QString hiddenModeMark() const;

    // What ends the program once the close flow allows it; quitting the application
    // unless replaced (tests).
    static void setQuitAction(std::function<void()> quit);

signals:
    void currentPageChanged(int pageType);

public slots:
    void resizeContents() override;
    void closeWindow();
    void maximizeWindow();
    void minimizeWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void quit();
    bool saveBeforeQuit();

    QPoint m_dragOffset; // (0, 0): no drag under way
    QLabel* m_logo;
    TitleBar* m_titleBar;
    QLabel* m_hiddenMark;
    QPushButton* m_minimizeBtn;
    QPushButton* m_maximizeBtn;
    QPushButton* m_closeBtn;
    bool m_closing = false;
};
