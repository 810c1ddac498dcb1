#include "pages/input/MicEQPanel.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "device/DataManager.h"
#include "device/SubMixBlock.h"
#include "pages/output/FrequencyConfigBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int TenthsPerDb = 10;
// Gains this close to zero are sent as zero: the field shows hundredths, the slider
// tenths, and neither should leave a band a hair off flat.
constexpr double FlatGain = 0.1;

QLabel* centredLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

DoubleSpinBox* bandBox(const QString& name, double min, double max, QWidget* parent)
{
    auto* box = new DoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

MicEQPanel::MicEQPanel(QWidget* parent)
    : QWidget(parent)
    , PagePart(this)
    , m_title(centredLabel("m_pTitleLabel", this))
    , m_freqLabel(centredLabel("m_pFreqLabel", this))
    , m_gainLabel(centredLabel("m_pGainLabel", this))
    , m_qLabel(centredLabel("m_pQsLabel", this))
    , m_highPass(new FrequencyConfigBox(this))
    , m_lowPass(new FrequencyConfigBox(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title, 0, Qt::AlignHCenter);

    auto* bands = new QHBoxLayout;
    auto* captions = new QVBoxLayout;
    captions->addWidget(m_freqLabel, 0, Qt::AlignHCenter);
    captions->addStretch();
    captions->addWidget(m_gainLabel, 0, Qt::AlignHCenter);
    captions->addWidget(m_qLabel, 0, Qt::AlignHCenter);
    bands->addLayout(captions);
    for (int i = 0; i < BandCount; ++i) {
        Band& band = m_bands[i];
        band.freq = bandBox(QStringLiteral("m_pFreqSpinBox%1").arg(i), SubMixBlock::MicBandFreqMin,
                            SubMixBlock::MicBandFreqMax, this);
        band.freq->setDecimals(0);
        band.freq->setKiloFormat(false);
        band.gainSlider = new QSlider(Qt::Vertical, this);
        band.gainSlider->setObjectName(QStringLiteral("m_pGainSlider%1").arg(i));
        band.gainSlider->setRange(int(SubMixBlock::MicBandGainMin) * TenthsPerDb,
                                  int(SubMixBlock::MicBandGainMax) * TenthsPerDb);
        band.gainSlider->setTracking(false);
        band.gainSlider->setPageStep(1);
        band.gain = bandBox(QStringLiteral("m_pGainSpinBox%1").arg(i), SubMixBlock::MicBandGainMin,
                            SubMixBlock::MicBandGainMax, this);
        // Hundredths, so that a gain between the slider's tenths can be typed.
        band.gain->setDecimals(2);
        band.gain->setSingleStep(0.1);
        band.q =
            bandBox(QStringLiteral("m_pQsSpinBox%1").arg(i), SubMixBlock::MicBandQMin, SubMixBlock::MicBandQMax, this);

        auto* strip = new QVBoxLayout;
        strip->addWidget(band.freq, 0, Qt::AlignHCenter);
        strip->addWidget(band.gainSlider, 0, Qt::AlignHCenter);
        strip->addWidget(band.gain, 0, Qt::AlignHCenter);
        strip->addWidget(band.q, 0, Qt::AlignHCenter);
        bands->addLayout(strip);
    }
    column->addLayout(bands);

    m_highPass->setObjectName(QStringLiteral("m_pMicHighPassBox"));
    m_lowPass->setObjectName(QStringLiteral("m_pMicLowPassBox"));
    m_highPass->setMode(FrequencyConfigBox::HighPass, true);
    m_lowPass->setMode(FrequencyConfigBox::LowPass, true);
    auto* filters = new QHBoxLayout;
    filters->addWidget(m_highPass);
    filters->addWidget(m_lowPass);
    column->addLayout(filters);
    // The band row keeps its natural height, so the captions' stretch takes exactly the
    // sliders' height and "GAIN" and "QS" sit beside their fields.
    column->addStretch();

    resizeContents();
    retranslateUi();
    syncDisplay();

    // Connected once the ranges are set: a range clamping a start value is no edit.
    for (int i = 0; i < BandCount; ++i) {
        const Band& band = m_bands[i];
        const auto changed = QOverload<double>::of(&DoubleSpinBox::valueChanged);
        connect(band.freq, changed, this, [this, i](double hz) { _onFreqSpinBoxChanged(i, hz); });
        connect(band.gain, changed, this, [this, i](double dB) { _onGainSpinBoxChanged(i, dB); });
        connect(band.q, changed, this, [this, i](double q) { _onQsSpinBoxChanged(i, q); });
        connect(band.gainSlider, &QSlider::valueChanged, this,
                [this, i](int tenths) { _onGainSliderChanged(i, tenths); });
    }
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::micEQChanged, this, &MicEQPanel::syncFilter);
        connect(facade, &DataManager::micLoaded, this, &MicEQPanel::syncDisplay);
    }
}

MicEQPanel::~MicEQPanel()
{
    // A field in the middle of an edit ends it when it loses its focus during the
    // teardown: nothing of a panel being destroyed may reach the device.
    for (const Band& band : m_bands)
        for (DoubleSpinBox* box : {band.freq, band.gain, band.q})
            disconnect(box, nullptr, this, nullptr);
}

void MicEQPanel::_onFreqSpinBoxChanged(int band, double hz)
{
    if (DataManager* facade = DataManager::instance())
        facade->setMicEQFreq(band, float(hz));
}

void MicEQPanel::_onGainSpinBoxChanged(int band, double dB)
{
    if (dB > -FlatGain && dB < FlatGain)
        dB = 0.0;
    showGain(band, dB);
    if (DataManager* facade = DataManager::instance())
        facade->setMicEQGain(band, float(dB));
}

void MicEQPanel::_onGainSliderChanged(int band, int tenths)
{
    const double dB = double(tenths) / TenthsPerDb;
    {
        const QSignalBlocker block(m_bands[band].gain);
        m_bands[band].gain->setValue(dB);
    }
    if (DataManager* facade = DataManager::instance())
        facade->setMicEQGain(band, float(dB));
}

void MicEQPanel::_onQsSpinBoxChanged(int band, double q)
{
    if (DataManager* facade = DataManager::instance())
        facade->setMicEQQ(band, float(q));
}

// The slider follows the field's shown value, rounded to the nearest tenth with halves
// upward (-0.25 dB is -2, 0.25 dB is 3). Taking the shown value rather than the device's
// float keeps a typed -0.15 on the same tenth whether the slider is set from the field or
// from the device's answer.
void MicEQPanel::showGain(int band, double dB)
{
    const Band& b = m_bands[band];
    const QSignalBlocker b1(b.gain), b2(b.gainSlider);
    b.gain->setValue(dB);
    b.gainSlider->setValue(qRound(b.gain->value() * TenthsPerDb));
}

void MicEQPanel::syncFilter(int band)
{
    if (band < 0 || band >= BandCount)
        return;
    const DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    showGain(band, facade->micEQGain(band));
    const QSignalBlocker block(m_bands[band].q);
    m_bands[band].q->setValue(facade->micEQQ(band));
}

void MicEQPanel::syncDisplay()
{
    const DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    for (int band = 0; band < BandCount; ++band) {
        syncFilter(band);
        const QSignalBlocker block(m_bands[band].freq);
        m_bands[band].freq->setValue(facade->micEQFreq(band));
    }
}

void MicEQPanel::resizeContents()
{
    const QFont font = DesignScale::font(12);
    m_title->setFixedSize(DesignScale::size(QSize(500, 35)));
    for (QLabel* label : {m_title, m_freqLabel, m_gainLabel, m_qLabel})
        label->setFont(font);
    for (QLabel* label : {m_freqLabel, m_gainLabel, m_qLabel})
        label->setFixedSize(DesignScale::size(QSize(70, 25)));
    for (const Band& band : m_bands) {
        for (DoubleSpinBox* box : {band.freq, band.gain, band.q}) {
            box->setFixedSize(DesignScale::size(QSize(42, 25)));
            box->setEditFont(font);
        }
        band.gainSlider->setFixedSize(DesignScale::size(QSize(42, 120)));
    }
    for (FrequencyConfigBox* box : {m_highPass, m_lowPass})
        box->setFixedWidth(DesignScale::width(180));
}

void MicEQPanel::retranslateUi()
{
    m_title->setText(tr("MIC EQ"));
    m_freqLabel->setText(tr("FREQ"));
    m_gainLabel->setText(tr("GAIN"));
    m_qLabel->setText(tr("QS"));
}

void MicEQPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
