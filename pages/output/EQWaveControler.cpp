/*
 * Ties the channel bypass buttons, the common bypass, the reset and the mode buttons to the facade
 * and the page settings. A click is passed to the facade, whose change signals run syncDisplay to
 * set the buttons again from the channels' own flags. The device's output count decides which
 * channel buttons are visible and which channels count towards the common bypass state.
 */
#include "pages/output/EQWaveControler.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqControlRules.h"
#include "pages/PageSettings.h"
#include "ui_EQWaveControler.h"

#include <QButtonGroup>
#include <QEvent>
#include <QSignalBlocker>

EQWaveControler::EQWaveControler(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , ui(new Ui::EQWaveControler)
    , m_modeGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    // The position in this list is the channel index handed to the facade, so CH1 must stay at 0
    // and CH16 at 15.
    m_buttons = {ui->m_pChn1Btn,  ui->m_pChn2Btn,  ui->m_pChn3Btn,  ui->m_pChn4Btn,  ui->m_pChn5Btn,  ui->m_pChn6Btn,
                 ui->m_pChn7Btn,  ui->m_pChn8Btn,  ui->m_pChn9Btn,  ui->m_pChn10Btn, ui->m_pChn11Btn, ui->m_pChn12Btn,
                 ui->m_pChn13Btn, ui->m_pChn14Btn, ui->m_pChn15Btn, ui->m_pChn16Btn};
    // The style sheets draw the buttons by these names.
    for (QPushButton* button : qAsConst(m_buttons)) {
        // Must follow setupUi, which gives each button its own name. Afterwards the buttons share
        // a name, so they are told apart by pointer, not by a name lookup.
        button->setObjectName(QStringLiteral("bypassBtn"));
        button->setCheckable(true);
    }
    for (QPushButton* button : {ui->m_pBypassBtn, ui->m_pResetBtn, ui->m_pPEQBtn, ui->m_pGEQBtn})
        button->setObjectName(QStringLiteral("CtrlButton"));
    ui->m_pBypassBtn->setCheckable(true);
    ui->m_pPEQBtn->setCheckable(true);
    ui->m_pGEQBtn->setCheckable(true);
    m_modeGroup->setExclusive(true);
    // The ids are the values doEQTypeBtnClicked saves as the EQ type: 0 parametric, 1 graphic.
    m_modeGroup->addButton(ui->m_pPEQBtn, 0);
    m_modeGroup->addButton(ui->m_pGEQBtn, 1);

    // Reading the saved mode also hands it to the facade, which tells the band strips.
    const bool graphic = PageSettings::instance()->eqType() != 0;
    (graphic ? ui->m_pGEQBtn : ui->m_pPEQBtn)->setChecked(true);

    // clicked is not emitted by setChecked, so the setChecked calls in syncDisplay and in the slot
    // itself do not start another bypass edit.
    for (QPushButton* button : qAsConst(m_buttons))
        connect(button, &QPushButton::clicked, this, &EQWaveControler::doBypassBtnClicked);

    resizeContents();
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::eqChannelChanged, this, &EQWaveControler::syncDisplay);
        connect(facade, &DataManager::eqParamChanged, this, &EQWaveControler::syncDisplay);
    }
    connect(ui->m_pBypassBtn, &QPushButton::clicked, this, &EQWaveControler::doBypassBtnClicked);
    connect(ui->m_pResetBtn, &QPushButton::clicked, this, &EQWaveControler::doResetBtnClicked);
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &EQWaveControler::doEQTypeBtnClicked);

    ui->m_pPEQBtn->hide();
    ui->m_pGEQBtn->hide();
    doDevTypeChanged();
}

// Defined here because the unique_ptr needs the complete Ui::EQWaveControler, which only the
// generated header provides.
EQWaveControler::~EQWaveControler() = default;

QPushButton* EQWaveControler::bypassButton() const { return ui->m_pBypassBtn; }
QPushButton* EQWaveControler::resetButton() const { return ui->m_pResetBtn; }
QPushButton* EQWaveControler::peqButton() const { return ui->m_pPEQBtn; }
QPushButton* EQWaveControler::geqButton() const { return ui->m_pGEQBtn; }

void EQWaveControler::resizeContents()
{
    const QFont channelFont = DesignScale::font(10);
    for (QPushButton* button : qAsConst(m_buttons)) {
        button->setMinimumHeight(DesignScale::height(25));
        button->setFont(channelFont);
    }
    const QFont ctrlFont = DesignScale::font(12);
    for (QPushButton* button : {ui->m_pPEQBtn, ui->m_pGEQBtn, ui->m_pBypassBtn, ui->m_pResetBtn}) {
        button->setFixedSize(DesignScale::size(QSize(60, 22)));
        button->setFont(ctrlFont);
    }
    ui->top_grid->setHorizontalSpacing(DesignScale::width(3));
    ui->top_grid->setVerticalSpacing(DesignScale::width(3));
    ui->top_grid->setContentsMargins(DesignScale::width(5), DesignScale::height(3), DesignScale::width(5),
                                     DesignScale::height(3));
}

void EQWaveControler::syncDisplay()
{
    const DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    // Only the device's outputs count: channels past them always read "not bypassed".
    const int outputs = DevManager::currentOutputCount();
    int bypassed = 0;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const OutputChannel* channel = facade->channel(i);
        // A channel index without a channel shows as not bypassed.
        const bool on = channel && channel->isBypass();
        const QSignalBlocker block(m_buttons[i]);
        m_buttons[i]->setChecked(on);
        if (on && i < outputs)
            ++bypassed;
    }
    // An empty result leaves the common button as it is.
    if (const std::optional<bool> master = EqControlRules::masterBypassFor(bypassed, outputs)) {
        const QSignalBlocker block(ui->m_pBypassBtn);
        ui->m_pBypassBtn->setChecked(*master);
    }
}

// A click takes one of three routes: the common button writes every channel, a channel inside the
// EQ set writes the whole set, and any other channel writes only itself. With channels 2 and 3 in
// the set, clicking CH3 (index 2) gives both the new state, while clicking CH6 changes index 5
// alone.
void EQWaveControler::doBypassBtnClicked()
{
    DataManager* facade = DataManager::instance();
    auto* source = qobject_cast<QPushButton*>(sender());
    if (!facade || !source)
        return;
    // Each setEQBypass refreshes this grid (eqParamChanged), so the states to apply are
    // read before the first call.
    const bool on = source->isChecked();
    // All 16 channels are written, including those whose buttons are hidden. The refresh after the
    // first call may already change the common button, as only part of the channels are done by
    // then; the local copy keeps the later calls consistent.
    if (source == ui->m_pBypassBtn) {
        for (int i = 0; i < m_buttons.size(); ++i) {
            m_buttons[i]->setChecked(on);
            facade->setEQBypass(i, on);
        }
        return;
    }
    const int index = m_buttons.indexOf(source);
    if (index < 0)
        return;
    // Held as a local list, so the loop does not depend on the facade's own list staying unchanged
    // during the calls.
    const QList<OutputChannel*> set = facade->eqChannels();
    if (set.contains(facade->channel(index))) {
        for (const OutputChannel* channel : set) {
            // The range check guards only the button access; the facade is called for each channel
            // of the set.
            if (channel->id >= 0 && channel->id < m_buttons.size())
                m_buttons[channel->id]->setChecked(on);
            facade->setEQBypass(channel->id, on);
        }
    } else {
        facade->setEQBypass(index, on);
    }
}

void EQWaveControler::doResetBtnClicked()
{
    if (DataManager* facade = DataManager::instance())
        facade->resetEQ();
}

// The group is exclusive and has had a checked button since construction, so checkedId() is 0 or 1
// here, not -1.
void EQWaveControler::doEQTypeBtnClicked() { PageSettings::instance()->setEQType(m_modeGroup->checkedId()); }

void EQWaveControler::doDevTypeChanged()
{
    const int outputs = DevManager::currentOutputCount();
    // With 8 outputs, buttons 0 to 7 show and 8 to 15 hide. Hidden buttons still follow their
    // channels in syncDisplay.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(i < outputs);
}

void EQWaveControler::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
