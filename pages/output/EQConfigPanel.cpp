/*
 * Fills a row with the ruler and the band strips in staged pieces, then carries values both ways.
 * A strip's edit signal reaches one of the do... slots, the sending strip supplies the band, and
 * the facade gets the value. The facade's change signals lead back to syncDisplay, which reads the
 * selected channel into the strips. Those signals are connected by the last piece, once all strips
 * exist.
 */
#include "pages/output/EQConfigPanel.h"

#include "controls/DesignScale.h"
#include "controls/StagedBuild.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EQdBRule.h"
#include "pages/output/EQSlider.h"

#include <QHBoxLayout>

EQConfigPanel::EQConfigPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , m_facade(DataManager::instance())
    , m_ruler(new EQdBRule(this))
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_ruler);
    const int bands = m_facade ? m_facade->eqBandCount() : BandNumbers::EqCount;
    // With 31 bands the pieces cover 0-7, 8-15, 16-23 and 24-30. The captures are by value because
    // a piece may run after this loop has ended.
    for (int first = 0; first < bands; first += StripsPerPiece)
        StagedBuild::add(this, [this, first, bands] { addStrips(first, qMin(first + StripsPerPiece, bands)); });
    StagedBuild::add(this, [this] { connectStrips(); });
}

void EQConfigPanel::addStrips(int first, int end)
{
    const QList<int>& iso = DataManager::isoBandFrequencies();
    for (int band = first; band < end; ++band) {
        auto* strip = new EQSlider(band, this);
        strip->setFrequency(iso.value(band));
        connect(strip, &EQSlider::gainValueChanged, this, &EQConfigPanel::doGainValueChanged);
        connect(strip, &EQSlider::frequencyChanged, this, &EQConfigPanel::doFrequencyChanged);
        connect(strip, &EQSlider::qValueChanged, this, &EQConfigPanel::doQValueChanged);
        // Appending in band order keeps the list index equal to the band, which syncDisplay relies
        // on.
        m_strips.append(strip);
        m_layout->addWidget(strip);
    }
}

// Once every strip is there: the selected channel's bands, and the facade's reports.
void EQConfigPanel::connectStrips()
{
    // Reports sent while the strips were being built had no receiver here, so the current state is
    // read once directly.
    syncDisplay();
    doEQTypeChanged();
    if (m_facade) {
        connect(m_facade, &DataManager::eqChannelChanged, this, &EQConfigPanel::syncDisplay);
        connect(m_facade, &DataManager::eqParamChanged, this, &EQConfigPanel::syncDisplay);
        connect(m_facade, &DataManager::eqTypeChanged, this, &EQConfigPanel::doEQTypeChanged);
    }
}

void EQConfigPanel::resizeContents()
{
    m_ruler->setFont(DesignScale::font(10));
    const QFont stripFont = DesignScale::font(9);
    // setStripFont also lays out the strip's controls again.
    for (EQSlider* strip : qAsConst(m_strips))
        strip->setStripFont(stripFont);
    m_layout->setSpacing(DesignScale::width(4));
}

void EQConfigPanel::syncDisplay()
{
    const OutputChannel* channel = m_facade ? m_facade->currentChannel() : nullptr;
    // Without a channel the strips keep what they last showed.
    if (!channel)
        return;
    for (int band = 0; band < m_strips.size(); ++band) {
        EQSlider* strip = m_strips[band];
        strip->setFrequency(channel->eqFreq(band));
        strip->setQ(channel->eqQ(band));
        // Has to come before setEnabledState, which reads the gain field to choose the switch
        // picture.
        strip->setGain(channel->eqGain(band));
        strip->setType(channel->eqBandType(band));
        strip->setEnabledState(channel->eqEnable(band) != 0);
    }
}

void EQConfigPanel::doEQTypeChanged()
{
    const int mode = m_facade ? m_facade->eqType() : 0;
    for (EQSlider* strip : qAsConst(m_strips))
        strip->setGraphicMode(mode);
}

int EQConfigPanel::senderBand() const
{
    // sender() is set only while a signal is being delivered; a direct call yields -1, which the
    // slots drop.
    const auto* strip = qobject_cast<const EQSlider*>(sender());
    return strip ? strip->band() : -1;
}

void EQConfigPanel::doGainValueChanged(double gv)
{
    const int band = senderBand();
    if (band >= 0 && m_facade)
        m_facade->setEQGain(band, gv);
}

void EQConfigPanel::doFrequencyChanged(int f)
{
    const int band = senderBand();
    if (band >= 0 && m_facade)
        m_facade->setEQFreq(band, f, true);
}

void EQConfigPanel::doQValueChanged(double qv)
{
    const int band = senderBand();
    if (band >= 0 && m_facade)
        m_facade->setEQQ(band, qv);
}

void EQConfigPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    resizeContents();
}
