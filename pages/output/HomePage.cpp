/*
 * Builds the home page in stages: the constructor makes the empty layouts and the overlay manager,
 * and queued pieces then fill them. Later pieces use widgets made by earlier ones, so their order
 * matters. One scroll bar, running from 0 to 100, moves the gain panels and the input and delay
 * overlays together. Page switches, resizes and source changes all pass through
 * locateInputCfgPage(), which places the overlays and decides whether the scroll bar shows.
 */
#include "pages/output/HomePage.h"

#include "controls/StagedBuild.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/input/InputCfgPage.h"
#include "pages/input/MicMainPanel.h"
#include "pages/output/CrossOverBox.h"
#include "pages/output/DelayGroupPage.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQWaveControler.h"
#include "pages/output/eqwin.h"
#include "pages/output/FrequencyConfigBox.h"
#include "pages/output/GainConfigPanel.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "pages/output/SpeakerLocator.h"
#include "pages/output/VolumeBox.h"
#include "pages/output/WaveSwitchBox.h"
#include "pages/PageId.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Display modes of the two channel-pair panels.
constexpr int GainVolumeMode = 1;
// Both values must equal GainConfigBox::VolumeMode and DelayMode: the panel compares the mode with
// those to choose between its MUTE and PHASE labels.
constexpr int GainDelayMode = 2;

// Beyond this many outputs the channel-wide strips no longer fit and scroll together.
constexpr int OutputsWithoutScrolling = 12;

} // namespace

HomePage::HomePage(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    setObjectName(QStringLiteral("HomePage_Style20"));
    resize(969, 453);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    retranslate();

    // The car map's column and, right of it, the upper boxes in their own grid; below
    // both the curve switches and the equaliser column, which takes the extra width.
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(2);
    outer->setContentsMargins(0, 0, 0, 0);
    m_carFrame = new SpeakerLocator(this);
    m_carFrame->setObjectName(QStringLiteral("m_pCarFrame"));
    outer->addWidget(m_carFrame, 0, 0);
    m_upperGrid = new QGridLayout;
    m_upperGrid->setObjectName(QStringLiteral("gridLayout"));
    m_upperGrid->setSpacing(2);
    m_upperGrid->setContentsMargins(0, 0, 0, 0);
    // Row 1 takes the spare height, and columns 2 and 3, which hold the two gain panels, share the
    // spare width equally. Columns 0 and 1 have no stretch.
    m_upperGrid->setRowStretch(1, 1);
    m_upperGrid->setColumnStretch(2, 1);
    m_upperGrid->setColumnStretch(3, 1);
    outer->addLayout(m_upperGrid, 0, 1);
    m_lowerRow = new QHBoxLayout;
    m_lowerRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_lowerRow->setSpacing(2);
    outer->addLayout(m_lowerRow, 1, 0, 1, 2);
    // Row 0 has no stretch of its own, so extra height goes to this row, which runs under both
    // columns.
    outer->setRowStretch(1, 2);
    outer->setColumnStretch(1, 1);

    // Made at once and not in a piece: setCurrentPage() and resizeEvent() use it without a null
    // test and may run before the pieces do. It copes with overlay pages that have not been set
    // yet.
    m_overlays = new HomeOverlays(this);

    // Keep this order: buildStrips() needs m_curveColumn from buildCurveArea(), and the pieces
    // queued by buildOverlays() connect m_scrollBar to both gain panels.
    StagedBuild::add(this, [this] { buildUpperBoxes(); });
    StagedBuild::add(this, [this] { buildGainPanel(&m_gainMutePanel, "m_pGainMutePanel", 0, 2, GainVolumeMode); });
    StagedBuild::add(this, [this] { buildGainPanel(&m_delayPhasePanel, "m_pDelayPhasePanel", 0, 3, GainDelayMode); });
    StagedBuild::add(this, [this] { buildCurveArea(); });
    StagedBuild::add(this, [this] { buildStrips(); });
    StagedBuild::add(this, [this] { buildOverlays(); });
}

// Nothing is deleted by hand: the widgets and m_overlays are Qt children of this page or of a
// frame on it.
HomePage::~HomePage() = default;

// The level boxes, the crossover, the scene slots and the EQ view controls.
void HomePage::buildUpperBoxes()
{
    m_inVolBox = new VolumeBox(this);
    m_inVolBox->setObjectName(QStringLiteral("m_pInVolBox"));
    m_upperGrid->addWidget(m_inVolBox, 0, 0);
    m_outVolBox = new VolumeBox(this);
    m_outVolBox->setObjectName(QStringLiteral("m_pOutVolBox"));
    m_upperGrid->addWidget(m_outVolBox, 0, 1);
    // The names are crossed: "m_pLPCfgBox" edits the high-pass side, "m_pHPCfgBox" the low-pass.
    m_highPassBox = new FrequencyConfigBox(this);
    m_highPassBox->setObjectName(QStringLiteral("m_pLPCfgBox"));
    m_upperGrid->addWidget(m_highPassBox, 1, 0);
    m_lowPassBox = new FrequencyConfigBox(this);
    m_lowPassBox->setObjectName(QStringLiteral("m_pHPCfgBox"));
    m_upperGrid->addWidget(m_lowPassBox, 1, 1);
    m_crossOverBox = new CrossOverBox(this);
    m_crossOverBox->setObjectName(QStringLiteral("m_pCrossOverBox"));
    m_upperGrid->addWidget(m_crossOverBox, 2, 0, 1, 2);
    m_rwOptionBox = new ReadWriteOptionBox(this);
    m_rwOptionBox->setObjectName(QStringLiteral("m_pRwOptionBox"));
    m_upperGrid->addWidget(m_rwOptionBox, 2, 2);
    m_eqWaveCtrler = new EQWaveControler(this);
    m_eqWaveCtrler->setObjectName(QStringLiteral("m_pEQWaveCtrler"));
    m_upperGrid->addWidget(m_eqWaveCtrler, 2, 3);

    m_highPassBox->setMode(FrequencyConfigBox::HighPass, false);
    m_lowPassBox->setMode(FrequencyConfigBox::LowPass, false);
    m_inVolBox->setMode(VolumeBox::SourceVolume);
    m_outVolBox->setMode(VolumeBox::MainVolume);
    // From here on the microphone page starts at the crossover's right edge. The edge is read anew
    // on each locate(), so a position taken before the grid has settled is corrected by a later
    // call.
    m_overlays->setCrossOverAnchor(m_crossOverBox);
}

// One of the two channel-pair panels, over the first two rows of its column.
void HomePage::buildGainPanel(GainConfigPanel** panel, const char* name, int row, int column, int mode)
{
    *panel = new GainConfigPanel(this);
    (*panel)->setObjectName(QLatin1String(name));
    m_upperGrid->addWidget(*panel, row, column, 2, 1);
    (*panel)->setDisplayMode(mode);
}

// The curve switches and, in the equaliser column, the scroll bar and the response view.
void HomePage::buildCurveArea()
{
    m_waveSwitcher = new WaveSwitchBox(this);
    m_waveSwitcher->setObjectName(QStringLiteral("m_pWaveSwitcher"));
    m_lowerRow->addWidget(m_waveSwitcher);
    auto* column = new QFrame(this);
    column->setObjectName(QStringLiteral("EQConfigFrame"));
    // An explicit minimum width replaces the one the contents ask for, so wide strips cannot force
    // the page wider. The 0 leaves the minimum height to the contents.
    column->setMinimumSize(100, 0);
    m_curveColumn = new QVBoxLayout(column);
    m_curveColumn->setObjectName(QStringLiteral("verticalLayout"));
    m_curveColumn->setSpacing(0);
    m_curveColumn->setContentsMargins(0, 0, 0, 0);
    m_scrollBar = new QScrollBar(column);
    m_scrollBar->setObjectName(QStringLiteral("horizontalScrollBar"));
    m_scrollBar->setOrientation(Qt::Horizontal);
    m_curveColumn->addWidget(m_scrollBar);
    m_eqDispPanel = new eqwin(column);
    m_eqDispPanel->setObjectName(QStringLiteral("m_pEQDispPanel"));
    m_curveColumn->addWidget(m_eqDispPanel);
    m_lowerRow->addWidget(column, 1);

    // The signal reports only later changes, so the switches' present states are applied to the
    // new view by hand.
    doWaveSwitchChanged();
    connect(m_waveSwitcher, &WaveSwitchBox::stateChanged, this, &HomePage::doWaveSwitchChanged);
}

void HomePage::buildStrips()
{
    // The layout's parent widget is the EQConfigFrame, which puts the strips below the response
    // view.
    m_eqCfgPanel = new EQConfigPanel(m_curveColumn->parentWidget());
    m_eqCfgPanel->setObjectName(QStringLiteral("m_pEQCfgPanel"));
    m_curveColumn->addWidget(m_eqCfgPanel);
}

// Last: the overlay pages, the scroll bar's wiring and the layout of the whole page.
void HomePage::buildOverlays()
{
    // Each overlay page is a piece of its own: together they would hold the event loop
    // for longer than a frame or two.
    StagedBuild::add(this, [this] {
        auto* inputPage = new InputCfgPage(this);
        // setPage() shows the page if its id is already the current one, so a page chosen before
        // this piece ran still appears.
        m_overlays->setPage(PageInput, inputPage);
        connect(m_scrollBar, &QScrollBar::valueChanged, inputPage, &InputCfgPage::doHorizontalScrollBarChanged);
    });
    StagedBuild::add(this, [this] {
        auto* delayPage = new DelayGroupPage(this);
        delayPage->setObjectName(QStringLiteral("DelayGroupPage"));
        m_overlays->setPage(PageDelay, delayPage);
        connect(m_scrollBar, &QScrollBar::valueChanged, delayPage, &DelayGroupPage::doHorizontalScrollBarChanged);
    });
    StagedBuild::add(this, [this] { m_overlays->setPage(PageMic, new MicMainPanel(this)); });
    StagedBuild::add(this, [this] {
        locateInputCfgPage();
        // The panels read the value as a percentage: at 50, a strip whose own maximum is 300 moves
        // to 150. QScrollBar's default maximum of 99 would stop them short of the end.
        m_scrollBar->setRange(0, 100);
        if (DataManager* facade = DataManager::instance())
            connect(facade, &DataManager::sourceChanged, this, &HomePage::locateInputCfgPage);
        // The input overlay's height depends on the source: one row per input for sources 0 and 1,
        // two rows for any other, which is 2 * 56 = 112 design pixels.
        for (GainConfigPanel* panel : {m_gainMutePanel, m_delayPhasePanel})
            connect(m_scrollBar, &QScrollBar::valueChanged, panel, &GainConfigPanel::doHorizontalScrollBarChanged);
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &HomePage::horizontalScrollBarChanged);
        resizeContents();
        // A hidden widget takes no room of its own in the grid, which leaves the width to the
        // upper boxes.
        m_carFrame->hide();
    });
}

void HomePage::setCurrentPage(int pageType)
{
    // The overlay manager places its pages itself when the id changes; this call also brings the
    // scroll bar in line with the device's output count.
    locateInputCfgPage();
    m_overlays->setCurrentPage(pageType);
}

// The overlays' offsets and heights are design pixels, so a new window ratio means placing them
// again.
void HomePage::resizeContents() { locateInputCfgPage(); }

void HomePage::doWaveSwitchChanged()
{
    // A call before buildCurveArea() has run does nothing, provided both pointers start as null.
    if (m_waveSwitcher && m_eqDispPanel)
        m_eqDispPanel->applyCurveVisibility(m_waveSwitcher->curveStates());
}

void HomePage::locateInputCfgPage()
{
    m_overlays->locate();
    // A resize can arrive before buildCurveArea() has made the bar; the overlays are placed by
    // then and the rest is left out.
    if (!m_scrollBar)
        return;
    const DevManager* dm = DevManager::instance();
    // 12 outputs hide the bar and 14 show it. Without a device manager it is shown too.
    if (dm && dm->outputCount() <= OutputsWithoutScrolling) {
        // Going back to 0 returns the connected strips to their left end. Otherwise a change from
        // 16 outputs to 12 would leave them scrolled with no bar to move them back.
        m_scrollBar->setValue(0);
        m_scrollBar->hide();
    } else {
        m_scrollBar->show();
    }
}

void HomePage::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void HomePage::retranslate()
{
    // The page's title keeps the translation context of the form it was first drawn in.
    setWindowTitle(QCoreApplication::translate("HomePage_Style20", "Frame"));
}

void HomePage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The overlays lie outside the grid, so the layout does not move them when the page changes
    // size.
    locateInputCfgPage();
}
