/*
 * Wraps a generated form and gives access to three of its panels; the form creates them, and the
 * page adds only the renewal of its texts on a language change.
 */
#include "pages/measure/RATInfoPage.h"

#include "pages/measure/FrequencyScanPanel.h"
#include "pages/output/EQConfigPanel.h"
#include "ui_RATInfoPage_Style20.h"

#include <QEvent>

RATInfoPage::RATInfoPage(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::RATInfoPage_Style20)
{
    ui->setupUi(this);
}

// Defined here, where the form class is complete, because the unique_ptr member needs the full
// type to delete it.
RATInfoPage::~RATInfoPage() = default;

SpeakerTestPanel* RATInfoPage::speakerTestPanel() const { return ui->m_pSpkTestPanel; }

EQConfigPanel* RATInfoPage::eqPanel() const { return ui->m_pEQCfgPanel; }

FrequencyScanPanel* RATInfoPage::scanPanel() const { return ui->m_pFreqScanPanel; }

void RATInfoPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
