/*
 * Ties twelve channel rows to one plot and its control box. deviceChanged() hands each row its
 * channel or none; a row's click arrives in startScan(), which finds the channel through the
 * sending row, prepares the plot and then starts the sweep through the DataManager. The control
 * box belongs to the form and is handed to the plot once, in the constructor.
 */
#include "pages/measure/FrequencyScanPanel.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "pages/measure/FreqSpectrumBox.h"
#include "pages/measure/FrequencyScanBox.h"
#include "pages/measure/WaveControlBox.h"
#include "ui_FrequencyScanPanel_Style20.h"

#include <QEvent>

FrequencyScanPanel::FrequencyScanPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , ui(new Ui::FrequencyScanPanel_Style20)
{
    ui->setupUi(this);
    // The order of this list is the channel order: entry i gets output channel i in
    // deviceChanged().
    m_rows = {ui->m_pScanBox1, ui->m_pScanBox2, ui->m_pScanBox3, ui->m_pScanBox4,  ui->m_pScanBox5,  ui->m_pScanBox6,
              ui->m_pScanBox7, ui->m_pScanBox8, ui->m_pScanBox9, ui->m_pScanBox10, ui->m_pScanBox11, ui->m_pScanBox12};
    ui->m_pSpectrumBox->setWaveControlBox(ui->m_pWaveCtrlBox);
    for (FrequencyScanBox* row : qAsConst(m_rows))
        connect(row, &FrequencyScanBox::startClicked, this, &FrequencyScanPanel::startScan);
    // Fills the rows from whatever device state exists now; without a registry they start without
    // channels.
    deviceChanged();
    resizeContents();
}

FrequencyScanPanel::~FrequencyScanPanel() = default;

WaveControlBox* FrequencyScanPanel::waveControlBox() const { return ui->m_pWaveCtrlBox; }

FreqSpectrumBox* FrequencyScanPanel::spectrumBox() const { return ui->m_pSpectrumBox; }

void FrequencyScanPanel::deviceChanged()
{
    const DataManager* facade = DataManager::instance();
    const DevManager* registry = DevManager::instance();
    // qMin takes references, and int(Rows) passes it a temporary, so the class constant needs no
    // definition of its own.
    const int outputs = registry ? qMin(registry->outputCount(), int(Rows)) : 0;
    // The loop visits the rows past the last output too, so that a change to a smaller device
    // clears their old channels. With 8 outputs rows 0 to 7 get channels and rows 8 to 11 get
    // null.
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows[row]->setChannel(facade && row < outputs ? facade->channel(row) : nullptr);
}

void FrequencyScanPanel::resizeContents()
{
    ui->top_grid->setHorizontalSpacing(DesignScale::width(2));
    ui->top_grid->setContentsMargins(DesignScale::width(6), DesignScale::height(6), DesignScale::width(10),
                                     DesignScale::height(8));
}

void FrequencyScanPanel::startScan()
{
    // sender() is null when the slot is called directly rather than by a row's signal; the call
    // then ends without effect, as it does for a row with no channel.
    auto* row = qobject_cast<FrequencyScanBox*>(sender());
    OutputChannel* channel = row ? row->channel() : nullptr;
    DataManager* facade = DataManager::instance();
    if (!channel || !facade)
        return;
    // The plot gets its mode and channel before the device is told to start, so it is already set
    // to this channel when sweep data comes in.
    ui->m_pSpectrumBox->setMode(WaveControlBox::Sweep);
    ui->m_pSpectrumBox->setScanChannel(channel);
    facade->startFreqSweep(channel->id);
}

void FrequencyScanPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
