#include "pages/output/HomePage.h"

#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/input/InputCfgPage.h"
#include "pages/KeptPlace.h"
#include "pages/output/CrossOverBox.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQWaveControler.h"
#include "pages/output/eqwin.h"
#include "pages/output/FrequencyConfigBox.h"
#include "pages/output/GainConfigPanel.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/VolumeBox.h"
#include "pages/output/WaveSwitchBox.h"
#include "pages/PageId.h"
#include "ui_HomePage_Style20.h"

#include <QEvent>
#include <QScrollBar>

namespace {

// Display modes of the two channel-pair panels.
constexpr int GainVolumeMode = 1;
constexpr int GainDelayMode = 2;

// Beyond this many outputs the channel-wide strips no longer fit and scroll together.
constexpr int OutputsWithoutScrolling = 12;

// A page that a later part of the program fills in: an empty frame under the page's
// real name, so that placement and page switching already work on it.
KeptPlace* keptPlace(const char* name, QWidget* parent)
{
    auto* frame = new KeptPlace(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

} // namespace

HomePage::HomePage(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , ui(new Ui::HomePage_Style20)
{
    ui->setupUi(this);
    // The names are crossed: "m_pLPCfgBox" edits the high-pass side, "m_pHPCfgBox" the low-pass.
    ui->m_pLPCfgBox->setMode(FrequencyConfigBox::HighPass, false);
    ui->m_pHPCfgBox->setMode(FrequencyConfigBox::LowPass, false);
    ui->m_pGainMutePanel->setDisplayMode(GainVolumeMode);
    ui->m_pDelayPhasePanel->setDisplayMode(GainDelayMode);

    // Overlay pages, laid over the page's upper part by page id.
    m_overlays = new HomeOverlays(this);
    auto* inputPage = new InputCfgPage(this);
    m_overlays->setPage(PageInput, inputPage);
    m_overlays->setPage(PageDelay, keptPlace("DelayGroupPage", this));
    m_overlays->setPage(PageMic, keptPlace("MicMainPanel", this));
    m_overlays->setCrossOverAnchor(ui->m_pCrossOverBox);
    m_overlays->setCurrentPage(PageHome);

    ui->m_pInVolBox->setMode(VolumeBox::SourceVolume);
    ui->m_pOutVolBox->setMode(VolumeBox::MainVolume);
    doWaveSwitchChanged();
    locateInputCfgPage();
    ui->horizontalScrollBar->setRange(0, 100);

    connect(ui->m_pWaveSwitcher, &WaveSwitchBox::stateChanged, this, &HomePage::doWaveSwitchChanged);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::sourceChanged, this, &HomePage::locateInputCfgPage);
    for (GainConfigPanel* panel : {ui->m_pGainMutePanel, ui->m_pDelayPhasePanel})
        connect(ui->horizontalScrollBar, &QScrollBar::valueChanged, panel,
                &GainConfigPanel::doHorizontalScrollBarChanged);
    connect(ui->horizontalScrollBar, &QScrollBar::valueChanged, inputPage, &InputCfgPage::doHorizontalScrollBarChanged);
    connect(ui->horizontalScrollBar, &QScrollBar::valueChanged, this, &HomePage::horizontalScrollBarChanged);

    resizeContents();
    ui->m_pCarFrame->hide();
}

HomePage::~HomePage() = default;

QScrollBar* HomePage::scrollBar() const { return ui->horizontalScrollBar; }

void HomePage::setCurrentPage(int pageType)
{
    locateInputCfgPage();
    m_overlays->setCurrentPage(pageType);
}

void HomePage::resizeContents()
{
    locateInputCfgPage();
}

void HomePage::doWaveSwitchChanged()
{
    ui->m_pEQDispPanel->applyCurveVisibility(ui->m_pWaveSwitcher->curveStates());
}

void HomePage::locateInputCfgPage()
{
    m_overlays->locate();
    const DevManager* dm = DevManager::instance();
    if (dm && dm->outputCount() <= OutputsWithoutScrolling) {
        ui->horizontalScrollBar->setValue(0);
        ui->horizontalScrollBar->hide();
    } else {
        ui->horizontalScrollBar->show();
    }
}

void HomePage::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void HomePage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    locateInputCfgPage();
}
