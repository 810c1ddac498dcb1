/*
 * Keeps one checkable button per channel and reports which are checked. Clicks and changes of the
 * EQ channel set both end in stateChanged(), which carries no data; a receiver reads the result
 * from curveStates(). The device type affects only which buttons are visible.
 */
#include "pages/output/WaveSwitchBox.h"

#include "controls/ChannelColor.h"
#include "controls/DesignScale.h"
#include "controls/WaveSwitchButton.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "ui_WaveSwitchBox.h"

#include <QEvent>

WaveSwitchBox::WaveSwitchBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , ui(new Ui::WaveSwitchBox)
{
    ui->setupUi(this);
    // The position in this list is the channel id: the colours, doEQChnChanged() and curveStates()
    // all index by it.
    m_buttons = {ui->m_pChn1Btn,  ui->m_pChn2Btn,  ui->m_pChn3Btn,  ui->m_pChn4Btn,  ui->m_pChn5Btn,  ui->m_pChn6Btn,
                 ui->m_pChn7Btn,  ui->m_pChn8Btn,  ui->m_pChn9Btn,  ui->m_pChn10Btn, ui->m_pChn11Btn, ui->m_pChn12Btn,
                 ui->m_pChn13Btn, ui->m_pChn14Btn, ui->m_pChn15Btn, ui->m_pChn16Btn};
    for (int i = 0; i < m_buttons.size(); ++i) {
        WaveSwitchButton* button = m_buttons[i];
        button->setCheckable(true);
        button->setColor(channelColor(i));
        // clicked comes from the user and not from setChecked(), so doEQChnChanged() can switch
        // many buttons and still emit stateChanged() just once.
        connect(button, &WaveSwitchButton::clicked, this, &WaveSwitchBox::stateChanged);
    }
    resizeContents();
    doEQChnChanged();
    doDevTypeChanged();
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::eqChannelChanged, this, &WaveSwitchBox::doEQChnChanged);
}

// Defined here because the header only forward-declares Ui::WaveSwitchBox, and unique_ptr needs
// the complete type to delete it.
WaveSwitchBox::~WaveSwitchBox() = default;

QList<bool> WaveSwitchBox::curveStates() const
{
    QList<bool> states;
    for (const WaveSwitchButton* button : m_buttons)
        states << button->isChecked();
    return states;
}

void WaveSwitchBox::resizeContents()
{
    setMinimumWidth(DesignScale::width(58));
    const QFont buttonFont = DesignScale::font(11);
    for (WaveSwitchButton* button : qAsConst(m_buttons))
        button->setFont(buttonFont);
    QFont chFont = DesignScale::font(13);
    chFont.setBold(true);
    ui->m_pChLabel->setFont(chFont);
    ui->m_pChLabel->setFixedHeight(DesignScale::height(20));
    QFont displayFont = DesignScale::font(9);
    displayFont.setBold(true);
    ui->m_pDispLabel->setFont(displayFont);
    ui->m_pDispLabel->setFixedHeight(DesignScale::height(16));
    ui->m_pTitlePad->setMinimumHeight(DesignScale::height(46));
}

void WaveSwitchBox::doEQChnChanged()
{
    // Clearing everything first drops curves the user had switched on by hand. With EQ channels 2
    // and 3, only CH3 and CH4 end up checked.
    for (WaveSwitchButton* button : qAsConst(m_buttons))
        button->setChecked(false);
    if (const DataManager* facade = DataManager::instance())
        for (const OutputChannel* channel : facade->eqChannels())
            if (channel && channel->id >= 0 && channel->id < m_buttons.size())
                m_buttons[channel->id]->setChecked(true);
    emit stateChanged();
}

void WaveSwitchBox::doDevTypeChanged()
{
    // Hiding a button leaves its checked state alone, so curveStates() still has an entry for
    // every button, including those beyond the device's outputs.
    const int outputs = DevManager::currentOutputCount();
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(i < outputs);
}

void WaveSwitchBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
