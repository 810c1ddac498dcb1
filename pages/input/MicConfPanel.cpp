#include "pages/input/MicConfPanel.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "device/DataManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// One level row: the slider counts half decibels, the field decibels. The facade's
// setter and getter reach the current device, which clamps to its own bounds (treble and
// bass wider than their rows).
struct LevelRow
{
    const char* name; // object name stem
    const char* caption;
    int sliderMin;
    int sliderMax;
    void (DataManager::*set)(float);
    float (DataManager::*get)() const;
};

const LevelRow Levels[MicConfPanel::LevelCount] = {
    {"MicVol", QT_TRANSLATE_NOOP("MicConfPanel", "Mic Volume"), -24, 24, &DataManager::setMicVolume,
     &DataManager::micVolume},
    {"Echo", QT_TRANSLATE_NOOP("MicConfPanel", "Echo Volume"), -160, 24, &DataManager::setEchoVolume,
     &DataManager::echoVolume},
    {"Treble", QT_TRANSLATE_NOOP("MicConfPanel", "Treble Volume"), -20, 20, &DataManager::setTrebleVolume,
     &DataManager::trebleVolume},
    {"Bass", QT_TRANSLATE_NOOP("MicConfPanel", "Bass Volume"), -20, 20, &DataManager::setBassVolume,
     &DataManager::bassVolume},
};

constexpr double HalfDb = 0.5;

} // namespace

MicConfPanel::MicConfPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_muteBtn(new QPushButton(this))
{
    auto* column = new QVBoxLayout(this);
    for (int level = 0; level < LevelCount; ++level) {
        const LevelRow& spec = Levels[level];
        const QString stem = QLatin1String(spec.name);
        Row& row = m_rows[level];
        row.label = new QLabel(this);
        row.label->setObjectName(QStringLiteral("m_p%1Label").arg(stem));
        row.label->setAlignment(Qt::AlignCenter);
        row.slider = new QSlider(Qt::Horizontal, this);
        row.slider->setObjectName(QStringLiteral("m_p%1Slider").arg(stem));
        row.slider->setRange(spec.sliderMin, spec.sliderMax);
        row.slider->setTracking(false);
        row.slider->setPageStep(1);
        row.spinBox = new DoubleSpinBox(this);
        row.spinBox->setObjectName(QStringLiteral("m_p%1SpinBox").arg(stem));
        row.spinBox->setRange(spec.sliderMin * HalfDb, spec.sliderMax * HalfDb);
        row.spinBox->setSingleStep(HalfDb);
        row.spinBox->setAlignment(Qt::AlignCenter);
        row.spinBox->setKeyboardTracking(false);
        row.spinBox->setSuffix(QStringLiteral("dB"));

        auto* line = new QHBoxLayout;
        line->addWidget(row.label);
        line->addWidget(row.slider);
        line->addWidget(row.spinBox);
        column->addLayout(line);
    }
    m_muteBtn->setObjectName(QStringLiteral("m_pMuteBtn"));
    m_muteBtn->setCheckable(true);
    column->addWidget(m_muteBtn, 0, Qt::AlignHCenter);

    resizeContents();
    retranslateUi();
    syncDisplay();

    // Connected once the ranges are set: a range clamping a start value is no edit.
    for (int level = 0; level < LevelCount; ++level) {
        connect(m_rows[level].slider, &QSlider::valueChanged, this,
                [this, level](int halfDb) { sendLevel(level, halfDb * HalfDb); });
        connect(m_rows[level].spinBox, QOverload<double>::of(&DoubleSpinBox::valueChanged), this,
                [this, level](double dB) { sendLevel(level, dB); });
    }
    connect(m_muteBtn, &QPushButton::clicked, this, &MicConfPanel::_onMuteBtnClicked);
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::micChanged, this, &MicConfPanel::syncDisplay);
        connect(facade, &DataManager::micLoaded, this, &MicConfPanel::syncDisplay);
    }
}

MicConfPanel::~MicConfPanel()
{
    // A field in the middle of an edit ends it when it loses its focus during the
    // teardown: nothing of a panel being destroyed may reach the device.
    for (const Row& row : m_rows)
        disconnect(row.spinBox, nullptr, this, nullptr);
}

QSlider* MicConfPanel::slider(int level) const
{
    return level >= 0 && level < LevelCount ? m_rows[level].slider : nullptr;
}

DoubleSpinBox* MicConfPanel::spinBox(int level) const
{
    return level >= 0 && level < LevelCount ? m_rows[level].spinBox : nullptr;
}

void MicConfPanel::sendLevel(int level, double dB)
{
    // The member pointer is taken out first: with its bounds check on, GCC 12 checks an
    // unset copy of the index in a call through `(object->*array[i].member)`.
    const auto set = Levels[level].set;
    if (DataManager* facade = DataManager::instance())
        (facade->*set)(float(dB));
}

void MicConfPanel::_onMuteBtnClicked()
{
    if (DataManager* facade = DataManager::instance())
        facade->setMicOn(!m_muteBtn->isChecked());
}

void MicConfPanel::syncDisplay()
{
    const DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    for (int level = 0; level < LevelCount; ++level) {
        const auto get = Levels[level].get;
        const double dB = (facade->*get)();
        const Row& row = m_rows[level];
        const QSignalBlocker b1(row.slider), b2(row.spinBox);
        // Half decibels truncated toward zero: -0.3 dB sits on the slider's 0.
        row.slider->setValue(int(dB * 2));
        row.spinBox->setValue(dB);
    }
    // Only clicked() sends: setting the state from the device is no click.
    m_muteBtn->setChecked(!facade->isMicOn());
}

void MicConfPanel::resizeContents()
{
    const QFont font = DesignScale::font(12);
    for (const Row& row : m_rows) {
        row.label->setFixedSize(DesignScale::size(QSize(120, 25)));
        row.label->setFont(font);
        row.slider->setFixedSize(DesignScale::size(QSize(350, 25)));
        row.spinBox->setFixedSize(DesignScale::size(QSize(60, 25)));
        row.spinBox->setEditFont(font);
    }
    m_muteBtn->setFixedSize(DesignScale::size(QSize(60, 25)));
    m_muteBtn->setFont(font);
}

void MicConfPanel::retranslateUi()
{
    for (int level = 0; level < LevelCount; ++level)
        m_rows[level].label->setText(tr(Levels[level].caption));
    m_muteBtn->setText(tr("Mute"));
}

void MicConfPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}
