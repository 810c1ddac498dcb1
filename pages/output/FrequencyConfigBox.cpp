/*
 * Shows and edits one side of a crossover, either for the selected output channel or for the
 * microphone. Device notifications lead to syncDisplay, which reads the held values and puts them
 * into the field, knob and slope buttons with signals blocked. User edits go the other way,
 * through sendFrequency or doBtnClicked to the DataManager. The mode and the microphone flag
 * together select the band for both directions, so setMode has to come before the box shows or
 * sends anything.
 */
#include "pages/output/FrequencyConfigBox.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqControlRules.h"
#include "ui_FrequencyConfigBox_Style20.h"

#include <QButtonGroup>
#include <QEvent>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr int MicHighPassBand = 5;
constexpr int MicLowPassBand = 6;
constexpr double KnobMin = 4.321928094887363;     // log2(20)
constexpr double KnobMax = 14.287712379549449;    // log2(20000)
// The knob is logarithmic, so one step multiplies the frequency by about 1.0069: roughly 7 Hz at
// 1000 Hz, but only 0.14 Hz at 20 Hz, where rounding to whole Hz can leave the result unchanged.
constexpr double KnobStep = 0.009965784284662086; // a thousandth of the range

} // namespace

FrequencyConfigBox::FrequencyConfigBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , ui(new Ui::FrequencyConfigBox_Style20)
    , m_slopeGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    // The ids run from 0 in order of steepness and are the button positions EqControlRules works
    // with, so reordering this list would change the slopes that are sent.
    int id = 0;
    for (QPushButton* button : {ui->m_pSlp6, ui->m_pSlp12, ui->m_pSlp18, ui->m_pSlp24, ui->m_pSlp30, ui->m_pSlp36,
                                ui->m_pSlp42, ui->m_pSlp48}) {
        button->setCheckable(true);
        m_slopeGroup->addButton(button, id++);
    }
    ui->m_pFreqEdit->setDecimals(0);
    ui->m_pFreqEdit->setKiloFormat(false);
    ui->m_pFreqEdit->setAlignment(Qt::AlignCenter);

    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::eqParamChanged, this, &FrequencyConfigBox::syncDisplay);
        connect(facade, &DataManager::eqChannelChanged, this, &FrequencyConfigBox::syncDisplay);
        connect(facade, &DataManager::speakerTypeChanged, this, &FrequencyConfigBox::doSpeakerTypeChanged);
        connect(facade, &DataManager::micEQChanged, this, &FrequencyConfigBox::_onRecvMicEQ);
        connect(facade, &DataManager::micLoaded, this, &FrequencyConfigBox::syncDisplay);
    }
    ui->m_pFreqEdit->setHeldValue([this] { return heldFrequency(); });
    connect(ui->m_pFreqEdit, &DoubleSpinBox::valueCommitted, this, &FrequencyConfigBox::doEditValueChanged);
    connect(m_slopeGroup, &QButtonGroup::idClicked, this, &FrequencyConfigBox::doBtnClicked);
}

FrequencyConfigBox::~FrequencyConfigBox()
{
    // The field loses its focus while the widgets are torn down, which ends its editing:
    // nothing of a box being destroyed may reach the device.
    disconnect(ui->m_pFreqEdit, nullptr, this, nullptr);
}

int FrequencyConfigBox::channelBand() const
{
    return m_mode == HighPass ? BandNumbers::HighPass : BandNumbers::LowPass;
}

int FrequencyConfigBox::micBand() const { return m_mode == HighPass ? MicHighPassBand : MicLowPassBand; }

void FrequencyConfigBox::setMode(int mode, bool micMode)
{
    m_micMode = micMode;
    // Setting the same mode again changes only the microphone flag; the range, title and displayed
    // values are not touched.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The range first: setRange announces the value it clamps (0 up to log2 20) as one
    // to send, which nobody may hear yet.
    ui->m_pSlopeKnob->setRange(KnobMin, KnobMax);
    ui->m_pSlopeKnob->setSingleStep(KnobStep);
    // Connected here and not in the constructor because the range has to be in place first.
    // Changing from one side to the other runs this again, and the unique connection keeps one
    // knob turn from being sent twice.
    connect(ui->m_pSlopeKnob, &Knob::valueChanged, this, &FrequencyConfigBox::doKnobValueChanged, Qt::UniqueConnection);
    updateTitle();
    const DataManager* facade = DataManager::instance();
    if (facade && facade->currentChannel())
        resetFreqRange();
    syncDisplay();
}

void FrequencyConfigBox::updateTitle()
{
    if (m_mode == HighPass)
        ui->m_pFreqLabel->setText(tr("HP Freq"));
    else if (m_mode == LowPass)
        ui->m_pFreqLabel->setText(tr("LP Freq"));
}

// The caller must have checked that the DataManager exists, as both callers do. Signals are
// blocked because a new range may clamp the shown number, which is not an edit by the user.
void FrequencyConfigBox::resetFreqRange()
{
    const DataManager* facade = DataManager::instance();
    const QSignalBlocker block(ui->m_pFreqEdit);
    ui->m_pFreqEdit->setRange(int(facade->freqMin), int(facade->freqMax));
}

void FrequencyConfigBox::showSlope(double slopeIndex)
{
    const QSignalBlocker block(m_slopeGroup);
    // Slope 4 gives button 3, "24"; slope 0 gives -1, and the branch below clears the group.
    const int button = EqControlRules::slopeButtonForIndex(slopeIndex);
    if (button >= 0) {
        m_slopeGroup->button(button)->setChecked(true);
    } else if (QAbstractButton* checked = m_slopeGroup->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it for a moment.
        m_slopeGroup->setExclusive(false);
        checked->setChecked(false);
        m_slopeGroup->setExclusive(true);
    }
}

void FrequencyConfigBox::showFrequency(double hz)
{
    {
        const QSignalBlocker block(ui->m_pFreqEdit);
        ui->m_pFreqEdit->setValue(hz);
    }
    // A corrupt frequency of 0 or less has no logarithm; the knob shows its end instead.
    const QSignalBlocker block(ui->m_pSlopeKnob);
    // The limit of 1 Hz gives log2(1) = 0, below the knob's range. The knob is blocked as well as
    // the field, since doKnobValueChanged would otherwise treat a displayed value as a turn and
    // write it back.
    ui->m_pSlopeKnob->setValue(EqControlRules::knobForFrequency(qMax(hz, 1.0)));
}

void FrequencyConfigBox::syncDisplay()
{
    // Without a mode there is no band to read, and the knob has no range yet.
    if (m_mode == NoMode)
        return;
    if (m_micMode) {
        const DataManager* facade = DataManager::instance();
        if (!facade)
            return;
        showFrequency(facade->micEQFreq(micBand()));
        // For these two bands the enable value is a slope index and not a plain on/off flag, as
        // doBtnClicked writes it.
        showSlope(facade->micEQEnabled(micBand()));
        return;
    }
    const DataManager* facade = DataManager::instance();
    const OutputChannel* channel = facade ? facade->currentChannel() : nullptr;
    if (!channel) {
        if (facade) {
            const QSignalBlocker block(ui->m_pFreqEdit);
            // With no channel the field rests at the open end of its side: the lowest frequency
            // for a high-pass, the highest for a low-pass.
            ui->m_pFreqEdit->setValue(int(m_mode == HighPass ? facade->freqMin : facade->freqMax));
        }
        showSlope(0);
        return;
    }
    const int band = channelBand();
    const double slope = channel->eqEnable(band);
    // A side with slope 0 disables the whole box, including its slope buttons, so it has to be
    // switched on from elsewhere. Microphone mode returns above and leaves the enabled state
    // alone.
    setEnabled(slope != 0);
    showFrequency(channel->eqFreq(band));
    showSlope(slope);
}

// What the device holds for the field: the current channel's band (the facade writes
// it to the whole EQ set), or the microphone band. Without either the field's own value,
// so that nothing is committed.
double FrequencyConfigBox::heldFrequency() const
{
    const DataManager* facade = DataManager::instance();
    if (facade && m_mode != NoMode) {
        if (m_micMode)
            return facade->micEQFreq(micBand());
        if (const OutputChannel* channel = facade->currentChannel())
            return channel->eqFreq(channelBand());
    }
    return ui->m_pFreqEdit->value();
}

void FrequencyConfigBox::doSpeakerTypeChanged()
{
    const DataManager* facade = DataManager::instance();
    if (facade && facade->currentChannel())
        resetFreqRange();
}

void FrequencyConfigBox::doEditValueChanged()
{
    if (m_mode != NoMode)
        sendFrequency(int(ui->m_pFreqEdit->value()), true);
}

void FrequencyConfigBox::doKnobValueChanged(double v, bool isSend)
{
    // Rounding absorbs the error of the logarithm: a knob at 9.96578 gives 1000 Hz, where
    // truncating 999.99 would give 999.
    sendFrequency(EqControlRules::frequencyForKnob(v), isSend);
}

// The selected channel's crossover band frequency (`send` false: only the local
// parameters, a knob turn between sends), or the microphone band's, which always goes.
void FrequencyConfigBox::sendFrequency(int hz, bool send)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    if (m_micMode)
        facade->setMicEQFreq(micBand(), hz);
    else
        facade->setEQFreq(channelBand(), hz, send);
}

void FrequencyConfigBox::doBtnClicked()
{
    QAbstractButton* checked = m_slopeGroup->checkedButton();
    if (!checked || !checked->isChecked())
        return;
    // Ids 0..7 become slopes 1..8, so a click here never switches the side off.
    const int slope = EqControlRules::slopeIndexForButton(m_slopeGroup->id(checked));
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    if (m_micMode)
        facade->setMicEQEnabled(micBand(), slope);
    else
        facade->setEQEnabled(channelBand(), slope);
}

void FrequencyConfigBox::_onRecvMicEQ(int band)
{
    if (!m_micMode)
        return;
    // The signal names the microphone band that changed; only the one this box shows needs a
    // refresh.
    if ((m_mode == HighPass && band == MicHighPassBand) || (m_mode == LowPass && band == MicLowPassBand))
        syncDisplay();
}

// Computes every size from the design scale afresh, so it can be repeated at any time; showEvent
// does so at each show.
void FrequencyConfigBox::resizeContents()
{
    ui->m_pSlopeKnob->setMinimumHeight(DesignScale::height(80));
    const QFont buttonFont = DesignScale::font(12);
    for (QAbstractButton* button : m_slopeGroup->buttons()) {
        button->setFixedSize(DesignScale::size(QSize(20, 18)));
        button->setFont(buttonFont);
    }
    ui->m_pFreqEdit->setEditFont(DesignScale::font(12));
    ui->m_pFreqEdit->setFixedHeight(DesignScale::height(20));
    ui->DBOctText->setFont(DesignScale::font(10));
    QFont bold = DesignScale::font(12);
    bold.setBold(true);
    ui->m_pSlopeLabel->setFont(bold);
    ui->HzText->setFont(bold);
    QFont title = DesignScale::font(14);
    title.setBold(true);
    ui->m_pFreqLabel->setFont(title);
    ui->freq_h_layout->setSpacing(DesignScale::width(4));
    ui->slope_grid->setContentsMargins(DesignScale::width(3), DesignScale::height(3), DesignScale::width(3),
                                       DesignScale::height(9));
    ui->slope_grid->setHorizontalSpacing(1);
    ui->slope_grid->setVerticalSpacing(1);
    ui->top_h_layout->setContentsMargins(DesignScale::width(6), DesignScale::height(3), DesignScale::width(3),
                                         DesignScale::height(3));
}

void FrequencyConfigBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Has to follow retranslateUi, which puts the form's own text back into the label and so
        // loses the title that depends on the mode.
        updateTitle();
    }
    QFrame::changeEvent(event);
}

void FrequencyConfigBox::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    resizeContents();
}
