/*
 * Binds the result cards and the test box to the device data. The constructor gives each card its
 * channel; after that every speakerStateChanged() runs syncDisplay(), which refreshes the cards
 * and then moves the markers.
 */
#include "pages/output/SpeakerTestPanel.h"

#include "device/DataManager.h"
#include "pages/output/SpeakerStateBox.h"
#include "pages/output/SpeakerTestBox.h"

#include <QEvent>

SpeakerTestPanel::SpeakerTestPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    setupUi(this);
    // The list order is the output number: the loop below hands channel i to entry i, so
    // reordering entries would show results on the wrong card.
    m_cards = {m_pSpeaker1, m_pSpeaker2, m_pSpeaker3, m_pSpeaker4,  m_pSpeaker5,  m_pSpeaker6,
               m_pSpeaker7, m_pSpeaker8, m_pSpeaker9, m_pSpeaker10, m_pSpeaker11, m_pSpeaker12};
    DataManager* facade = DataManager::instance();
    if (facade) {
        for (int i = 0; i < m_cards.size(); ++i)
            m_cards[i]->setChannel(facade->channel(i));
        connect(facade, &DataManager::speakerStateChanged, this, &SpeakerTestPanel::syncDisplay);
    }
    resizeContents();
    syncDisplay();
}

void SpeakerTestPanel::syncDisplay()
{
    for (SpeakerStateBox* card : qAsConst(m_cards))
        card->syncDisplay();
    m_pTestBox->placeMarkers();
}

void SpeakerTestPanel::resizeContents()
{
    for (SpeakerStateBox* card : qAsConst(m_cards))
        card->resizeContents();
    m_pTestBox->resizeContents();
}

void SpeakerTestPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi(this);
    QFrame::changeEvent(event);
}
