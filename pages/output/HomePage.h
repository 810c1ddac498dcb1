#pragma once

#include "controls/PagePart.h"

#include <QFrame>

class CrossOverBox;
class EQConfigPanel;
class EQWaveControler;
class FrequencyConfigBox;
class GainConfigPanel;
class HomeOverlays;
class QGridLayout;
class QHBoxLayout;
class QScrollBar;
class QVBoxLayout;
class ReadWriteOptionBox;
class SpeakerLocator;
class VolumeBox;
class WaveSwitchBox;
class eqwin;

// The page under the channel strip: master volumes, per-channel volume, mute, phase and
// delay, the crossover, the equaliser with its response view and the scene slots. It
// carries the input, delay and microphone pages, which the title bar lays over its upper
// part, and one scroll bar that moves every channel-wide strip together.
//
// The page's frame and layouts come at once; its boxes follow as pieces of a staged
// build (StagedBuild), in the order and the places of the page's form. Until then
// the page refreshes and lays out the boxes it has.
class HomePage final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { locateInputCfgPage(); }
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    // Shows the overlay of a page id (3 input, 5 delay, 6 microphone); any other id hides
    // all three.
    void setCurrentPage(int pageType);
    // Places the overlay pages and the band strips' scroll bar again after a window ratio
    // change.
    void resizeContents() override;

    HomeOverlays* overlays() const { return m_overlays; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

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
    void buildUpperBoxes();
    void buildGainPanel(GainConfigPanel** panel, const char* name, int row, int column, int mode);
    void buildCurveArea();
    void buildStrips();
    void buildOverlays();
    void retranslate();

    QGridLayout* m_upperGrid;
    QHBoxLayout* m_lowerRow;
    SpeakerLocator* m_carFrame; // built and kept in step, hidden once the page is whole
    HomeOverlays* m_overlays;
    // Null until built.
    VolumeBox* m_inVolBox = nullptr;
    VolumeBox* m_outVolBox = nullptr;
    FrequencyConfigBox* m_highPassBox = nullptr;
    FrequencyConfigBox* m_lowPassBox = nullptr;
    CrossOverBox* m_crossOverBox = nullptr;
    ReadWriteOptionBox* m_rwOptionBox = nullptr;
    EQWaveControler* m_eqWaveCtrler = nullptr;
    GainConfigPanel* m_gainMutePanel = nullptr;
    GainConfigPanel* m_delayPhasePanel = nullptr;
    WaveSwitchBox* m_waveSwitcher = nullptr;
    QVBoxLayout* m_curveColumn = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    eqwin* m_eqDispPanel = nullptr;
    EQConfigPanel* m_eqCfgPanel = nullptr;
};
