#pragma once

#include "controls/PagePart.h"

#include <QFrame>

#include <memory>

class HomeOverlays;
class QScrollBar;
namespace Ui {
class HomePage_Style20;
}

// The page under the channel strip: master volumes, per-channel volume, mute, phase and
// delay, the crossover, the equaliser with its response view and the scene slots. It
// carries the input, delay and microphone pages, which the title bar lays over its upper
// part, and one scroll bar that moves every channel-wide strip together.
class HomePage : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { locateInputCfgPage(); }
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    // Shows the overlay of a page id (3 input, 5 delay, 6 microphone); any other id hides
    // all three.
    void setCurrentPage(int pageType);
    // Refreshes the boxes that have no refresh of their own, after a parameter load.
    void resizeContents() override;

    HomeOverlays* overlays() const { return m_overlays; }
    QScrollBar* scrollBar() const;

signals:
    // Position of the page's scroll bar in percent (0..100).
    void horizontalScrollBarChanged(int value);

public slots:
    void doWaveSwitchChanged();
    void locateInputCfgPage();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::HomePage_Style20> ui;
    HomeOverlays* m_overlays;
};
