#include "pages/output/EQSlider.h"

#include "controls/BgCComboBox.h"
#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "controls/Slider.h"
#include "controls/threeSwitchBtn.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqControlRules.h"

#include <QEvent>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Gives `box` a value from a refresh, signals blocked. Every strip is refreshed after any
// band edit, and a number box repaints on every setValue, its value changed or not: 93
// boxes per step of a drag. One that holds the value, with nothing typed into it since,
// is left alone.
void showValue(DoubleSpinBox* box, double value)
{
    const double held = qBound(box->minimum(), QString::number(value, 'f', box->decimals()).toDouble(), box->maximum());
    if (held == box->value() && box->cleanText() == box->textFromValue(held))
        return;
    const QSignalBlocker block(box);
    box->setValue(value);
}

} // namespace

EQSlider::EQSlider(int band, QWidget* parent)
    : QFrame(parent)
    , m_band(band)
    , m_switch(new threeSwitchBtn(this))
    , m_typeBox(new BgCComboBox(band, this))
    , m_gainBox(new DoubleSpinBox(this))
    , m_freqBox(new DoubleSpinBox(this))
    , m_qBox(new DoubleSpinBox(this))
    , m_slider(new Slider(this))
{
    // The facade's limits as whole numbers: the Q field reaches down to 0 although the
    // facade holds Q at 0.7 and up.
    const double gainMin = int(DataManager::gainMin);
    const double gainMax = int(DataManager::gainMax);
    const double freqMin = int(DataManager::freqMin);
    const double freqMax = int(DataManager::freqMax);
    const double qMin = int(DataManager::qMin);
    const double qMax = int(DataManager::qMax);

    m_switch->setCheckable(true);
    m_typeBox->addItems({QString(), QString(), QString()});
    retranslateUi();
    // The highlight flags outlive the boxes; a new box shows "PEAK".
    BgCComboBox::setHighlight(band, false);

    for (DoubleSpinBox* box : {m_gainBox, m_freqBox, m_qBox})
        box->setAlignment(Qt::AlignCenter);
    m_gainBox->setRange(gainMin, gainMax);
    m_gainBox->setSingleStep(0.1);
    m_gainBox->setDecimals(1);
    m_freqBox->setRange(freqMin, freqMax);
    m_freqBox->setSingleStep(1);
    m_freqBox->setDecimals(0);
    m_freqBox->setKiloFormat(false);
    m_qBox->setRange(qMin, qMax);
    m_qBox->setSingleStep(0.1);
    m_qBox->setDecimals(1);

    m_slider->setRange(gainMin, gainMax);
    m_slider->setSingleStep(0.1);
    m_slider->setTickInterval(6);
    m_slider->setTicksVisible(false);
    // Only the groove below the handle is filled.
    m_slider->setPagePixmaps(QPixmap(), QPixmap(QStringLiteral("://images/slider-addpage.png")));

    connect(m_switch, &threeSwitchBtn::clicked, this, &EQSlider::doEnableBtnClicked);
    connect(m_typeBox, QOverload<int>::of(&BgCComboBox::currentIndexChanged), this, &EQSlider::doCurrIndexChanged);
    connect(m_slider, &Slider::valueChanged, this, &EQSlider::doSliderValueChanged);
    // The facade applies a gain or a Q to the whole EQ set as a change from the current
    // channel's value: that value is the one the fields compare with.
    m_gainBox->setHeldValue([this] { return heldValue(&OutputChannel::eqGain, m_gainBox); });
    m_freqBox->setHeldValue([this] { return heldValue(&OutputChannel::eqFreq, m_freqBox); });
    m_qBox->setHeldValue([this] { return heldValue(&OutputChannel::eqQ, m_qBox); });
    for (DoubleSpinBox* box : {m_gainBox, m_freqBox, m_qBox})
        connect(box, &DoubleSpinBox::valueCommitted, this, &EQSlider::doEditVlaueChanged);
}

template <typename T>
double EQSlider::heldValue(T (OutputChannel::*read)(int) const, const DoubleSpinBox* box) const
{
    const DataManager* facade = DataManager::instance();
    const OutputChannel* channel = facade ? facade->currentChannel() : nullptr;
    // Without a channel nothing takes the edit: the field's own value commits nothing.
    return channel ? double((channel->*read)(m_band)) : box->value();
}

// Item texts only: the index, and with it the band's type, stays.
void EQSlider::retranslateUi()
{
    m_typeBox->setItemText(0, tr("PEAK"));
    m_typeBox->setItemText(1, tr("APF1"));
    m_typeBox->setItemText(2, tr("APF2"));
}

void EQSlider::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void EQSlider::setFrequency(int hz) { showValue(m_freqBox, hz); }

void EQSlider::setQ(double q) { showValue(m_qBox, q); }

void EQSlider::setGain(double dB)
{
    showValue(m_gainBox, dB);
    const QSignalBlocker blockSlider(m_slider);
    m_slider->setValue(dB);
}

void EQSlider::setType(int code)
{
    const int item = EqControlRules::itemForTypeCode(code);
    if (item < 0)
        return;
    const QSignalBlocker block(m_typeBox);
    m_typeBox->setCurrentIndex(item);
    // Compared with the flag, not with the item shown before: after a choice in the box
    // the refresh finds the new item already selected.
    const bool allPass = BandNumbers::isAllPassType(code);
    if (BgCComboBox::isHighlighted(m_band) != allPass)
        BgCComboBox::setHighlight(m_band, allPass);
}

void EQSlider::setEnabledState(bool on)
{
    const QSignalBlocker block(m_switch);
    m_switch->setState(EqControlRules::bandSwitchState(on, m_gainBox->value()));
    m_switch->setChecked(on);
}

void EQSlider::setGraphicMode(int mode)
{
    m_freqBox->setEnabled(mode == 0);
    m_qBox->setEnabled(mode == 0);
}

void EQSlider::setStripFont(const QFont& font)
{
    m_typeBox->setFont(font);
    for (DoubleSpinBox* box : {m_gainBox, m_freqBox, m_qBox})
        box->setEditFont(font);
    layoutChildren();
}

void EQSlider::layoutChildren()
{
    const int w = width();
    const int h = height();
    const int e = DesignScale::height(16);
    const int g = DesignScale::height(3);
    m_switch->setGeometry((w - e) / 2, 0, e, e);
    m_typeBox->setGeometry(0, e + g, w, e);
    m_gainBox->setGeometry(0, 2 * (e + g), w, e);
    const int qTop = h - 1 - e;
    m_qBox->setGeometry(0, qTop, w, e);
    const int freqTop = qTop - g - e;
    m_freqBox->setGeometry(0, freqTop, w, e);
    const int sliderTop = 2 * (e + g) + e + g;
    m_slider->setGeometry(0, sliderTop, w, qMax(0, freqTop - g - sliderTop));
}

void EQSlider::doEnableBtnClicked()
{
    if (DataManager* facade = DataManager::instance())
        facade->setEQEnabled(m_band, m_switch->isChecked() ? 1 : 0);
}

void EQSlider::doSliderValueChanged(double v)
{
    setGain(v);
    emit gainValueChanged(v);
}

void EQSlider::doEditVlaueChanged()
{
    QObject* box = sender();
    if (box == m_gainBox) {
        const double v = m_gainBox->value();
        setGain(v);
        emit gainValueChanged(v);
    } else if (box == m_freqBox) {
        emit frequencyChanged(int(m_freqBox->value()));
    } else if (box == m_qBox) {
        emit qValueChanged(m_qBox->value());
    }
}

void EQSlider::doCurrIndexChanged(int index)
{
    const int code = EqControlRules::typeCodeForItem(index);
    if (code < 0)
        return;
    if (DataManager* facade = DataManager::instance())
        facade->setEQBandType(m_band, code);
}

void EQSlider::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildren();
}
