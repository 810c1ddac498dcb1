#include "pages/output/GainConfigBox.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "controls/LinkSwitcher.h"
#include "controls/Slider.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/PageSettings.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace GainPairRules;

namespace {

constexpr double PhaseInverted = 180.0; // degrees
constexpr double PhaseNormal = 0.0;

QString phaseText(double degrees)
{
    return QStringLiteral("%1°").arg(QString::number(degrees, 'g', QLocale::FloatingPointShortest));
}

} // namespace

GainConfigBox::GainConfigBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_linkSwitcher(new LinkSwitcher(this))
    , m_leftVolumeBox(new DoubleSpinBox(this))
    , m_rightVolumeBox(new DoubleSpinBox(this))
    , m_leftDelayBox(new DoubleSpinBox(this))
    , m_rightDelayBox(new DoubleSpinBox(this))
    , m_leftSlider(new Slider(this))
    , m_rightSlider(new Slider(this))
    , m_leftMuteBtn(new QPushButton(this))
    , m_rightMuteBtn(new QPushButton(this))
    , m_leftPhaseBtn(new QPushButton(this))
    , m_rightPhaseBtn(new QPushButton(this))
{
    const QList<DoubleSpinBox*> volumeBoxes {m_leftVolumeBox, m_rightVolumeBox};
    const QList<DoubleSpinBox*> delayBoxes {m_leftDelayBox, m_rightDelayBox};
    const QList<QPushButton*> buttons {m_leftMuteBtn, m_rightMuteBtn, m_leftPhaseBtn, m_rightPhaseBtn};

    m_leftMuteBtn->setObjectName(QStringLiteral("Switch"));
    m_rightMuteBtn->setObjectName(QStringLiteral("Switch"));
    m_leftPhaseBtn->setObjectName(QStringLiteral("Phase"));
    m_rightPhaseBtn->setObjectName(QStringLiteral("Phase"));
    for (DoubleSpinBox* box : volumeBoxes + delayBoxes)
        box->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : buttons)
        button->setCheckable(true);

    setDisplayMode(AllMode);

    for (DoubleSpinBox* box : volumeBoxes) {
        box->setRange(VolumeMinDb, VolumeMaxDb);
        box->setSingleStep(0.1);
        box->setDecimals(1);
    }
    for (DoubleSpinBox* box : delayBoxes) {
        box->setRange(DataManager::delayMinMs, DataManager::delayMaxMs);
        box->setSingleStep(0.01);
        box->setDecimals(2);
    }
    retranslateUi();

    connect(m_linkSwitcher, &LinkSwitcher::stateChanged, this, &GainConfigBox::onLinkBtnStateChanged);
    connect(PageSettings::instance(), &PageSettings::delayLinkChanged, this, &GainConfigBox::onLinkStateChanged);
    for (QPushButton* button : buttons)
        connect(button, &QPushButton::clicked, this, &GainConfigBox::doBtnClicked);
    for (Side side : {Left, Right}) {
        DoubleSpinBox* volume = side == Left ? m_leftVolumeBox : m_rightVolumeBox;
        DoubleSpinBox* delay = side == Left ? m_leftDelayBox : m_rightDelayBox;
        volume->setHeldValue([this, side, volume] { return channel(side) ? channel(side)->volume() : volume->value(); });
        delay->setHeldValue([this, side, delay] { return channel(side) ? channel(side)->delay() : delay->value(); });
    }
    for (DoubleSpinBox* box : volumeBoxes + delayBoxes)
        connect(box, &DoubleSpinBox::valueCommitted, this, &GainConfigBox::doEditValueChanged);
    connect(m_leftSlider, &Slider::valueChanged, this, &GainConfigBox::doSliderValueChanged);
    connect(m_rightSlider, &Slider::valueChanged, this, &GainConfigBox::doSliderValueChanged);
}

void GainConfigBox::setChannels(OutputChannel* left, OutputChannel* right)
{
    if (left == m_left && right == m_right)
        return;
    m_left = left;
    m_right = right;
    if (m_left && m_right)
        m_linkSwitcher->setLabels(QString::number(m_left->id + 1), QString::number(m_right->id + 1));
}

void GainConfigBox::setDisplayMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    delete layout();
    m_leftSlider->setTicksVisible(false);
    m_rightSlider->setTicksVisible(false);

    // Columns 1 and 3 hold the two channels; the link switch spans them and the gap.
    auto* grid = new QGridLayout;
    grid->addWidget(m_linkSwitcher, 0, 1, 1, 3);
    grid->addWidget(m_leftSlider, 2, 1);
    grid->addWidget(m_rightSlider, 2, 3);
    switch (mode) {
    case AllMode:
        grid->addWidget(m_leftVolumeBox, 1, 1);
        grid->addWidget(m_rightVolumeBox, 1, 3);
        for (Side side : {Left, Right}) {
            auto* column = new QVBoxLayout;
            column->setSpacing(1);
            auto* row = new QHBoxLayout;
            row->addWidget(muteButton(side));
            row->addWidget(phaseButton(side));
            column->addLayout(row);
            column->addWidget(side == Left ? m_leftDelayBox : m_rightDelayBox);
            grid->addLayout(column, 3, side == Left ? 1 : 3);
        }
        for (QWidget* w : std::initializer_list<QWidget*> {m_leftVolumeBox, m_rightVolumeBox, m_leftDelayBox,
                 m_rightDelayBox, m_leftMuteBtn, m_rightMuteBtn, m_leftPhaseBtn, m_rightPhaseBtn})
            w->show();
        break;
    case VolumeMode:
        m_leftPhaseBtn->hide();
        m_rightPhaseBtn->hide();
        m_leftDelayBox->hide();
        m_rightDelayBox->hide();
        m_leftVolumeBox->show();
        m_rightVolumeBox->show();
        m_leftMuteBtn->show();
        m_rightMuteBtn->show();
        grid->addWidget(m_leftVolumeBox, 1, 1);
        grid->addWidget(m_rightVolumeBox, 1, 3);
        grid->addWidget(m_leftMuteBtn, 3, 1, Qt::AlignHCenter);
        grid->addWidget(m_rightMuteBtn, 3, 3, Qt::AlignHCenter);
        break;
    case DelayMode:
        m_leftPhaseBtn->show();
        m_rightPhaseBtn->show();
        m_leftDelayBox->show();
        m_rightDelayBox->show();
        m_leftVolumeBox->hide();
        m_rightVolumeBox->hide();
        m_leftMuteBtn->hide();
        m_rightMuteBtn->hide();
        grid->addWidget(m_leftDelayBox, 1, 1);
        grid->addWidget(m_rightDelayBox, 1, 3);
        grid->addWidget(m_leftPhaseBtn, 3, 1, Qt::AlignHCenter);
        grid->addWidget(m_rightPhaseBtn, 3, 3, Qt::AlignHCenter);
        // A box may enter delay mode more than once; one connection each is enough.
        connect(DataManager::instance(), &DataManager::chnDelayChanged, this, &GainConfigBox::doDelayChanged,
            Qt::UniqueConnection);
        connect(DataManager::instance(), &DataManager::chnPhaseChanged, this, &GainConfigBox::doPhaseChanged,
            Qt::UniqueConnection);
        break;
    default:
        break;
    }
    const int stretch[] = {1, 2, 2, 2, 1};
    for (int row = 0; row < 5; ++row)
        grid->setRowStretch(row, stretch[row]);
    setLayout(grid);

    const bool delay = mode == DelayMode;
    for (Slider* slider : {m_leftSlider, m_rightSlider}) {
        if (delay)
            slider->setRange(DataManager::delayMinMs, DataManager::delayMaxMs);
        else
            slider->setRange(VolumeMinDb, VolumeMaxDb);
        slider->setSingleStep(delay ? 0.01 : 0.1);
        slider->setTickInterval(delay ? 2.5 : 10.0);
    }
    resizeContents();
    syncDisplay();
}

void GainConfigBox::syncDisplay()
{
    if (!m_left || !m_right)
        return;
    const bool delay = m_mode == DelayMode;
    m_leftValue = delay ? m_left->delay() : m_left->volume();
    m_rightValue = delay ? m_right->delay() : m_right->volume();
    {
        const QSignalBlocker b1(m_leftVolumeBox), b2(m_rightVolumeBox), b3(m_leftDelayBox), b4(m_rightDelayBox),
            b5(m_leftSlider), b6(m_rightSlider), b7(m_leftMuteBtn), b8(m_rightMuteBtn), b9(m_leftPhaseBtn),
            b10(m_rightPhaseBtn);
        m_leftVolumeBox->setValue(m_left->volume());
        m_rightVolumeBox->setValue(m_right->volume());
        m_leftSlider->setValue(m_leftValue);
        m_rightSlider->setValue(m_rightValue);
        m_leftDelayBox->setValue(m_left->delay());
        m_rightDelayBox->setValue(m_right->delay());
        m_leftMuteBtn->setChecked(m_left->isOn());
        m_rightMuteBtn->setChecked(m_right->isOn());
        m_leftPhaseBtn->setChecked(m_left->phase() != 0.0);
        m_rightPhaseBtn->setChecked(m_right->phase() != 0.0);
    }
    retranslateUi();
}

void GainConfigBox::retranslateUi()
{
    // Degrees are not translated.
    for (QPushButton* button : {m_leftPhaseBtn, m_rightPhaseBtn})
        button->setText(phaseText(button->isChecked() ? PhaseInverted : PhaseNormal));
}

void GainConfigBox::onLinkBtnStateChanged()
{
    if (m_mode == DelayMode && m_left)
        PageSettings::instance()->setDelayLink(m_left->id / 2, isLinked());
}

void GainConfigBox::onLinkStateChanged()
{
    if (m_mode != DelayMode || !m_left)
        return;
    const QSignalBlocker blocker(m_linkSwitcher);
    m_linkSwitcher->setLinked(PageSettings::instance()->isDelayLinked(m_left->id / 2));
}

void GainConfigBox::doBtnClicked()
{
    QObject* button = sender();
    for (Side side : {Left, Right}) {
        if (button == muteButton(side))
            clickMute(side);
        else if (button == phaseButton(side))
            clickPhase(side);
    }
    retranslateUi();
}

void GainConfigBox::clickMute(Side side)
{
    if (!channel(side))
        return;
    sendVolume(side);
    if (isLinked() && channel(other(side))) {
        muteButton(other(side))->setChecked(muteButton(side)->isChecked());
        sendVolume(other(side));
    }
}

// Linked phase buttons flip together, so the pair keeps its relative polarity.
void GainConfigBox::clickPhase(Side side)
{
    if (!channel(side))
        return;
    sendPhase(side);
    if (isLinked() && channel(other(side))) {
        QPushButton* partner = phaseButton(other(side));
        partner->setChecked(!partner->isChecked());
        sendPhase(other(side));
    }
}

void GainConfigBox::sendVolume(Side side)
{
    DataManager::instance()->setChnVolume(channel(side)->id, storedValue(side), muteButton(side)->isChecked());
}

void GainConfigBox::sendPhase(Side side)
{
    DataManager::instance()->setChnPhase(channel(side)->id,
        phaseButton(side)->isChecked() ? PhaseInverted : PhaseNormal);
}

void GainConfigBox::doEditValueChanged(double val)
{
    QObject* box = sender();
    const bool volumeBox = box == m_leftVolumeBox || box == m_rightVolumeBox;
    const bool delayBox = box == m_leftDelayBox || box == m_rightDelayBox;
    const Side side = (box == m_leftVolumeBox || box == m_leftDelayBox) ? Left : Right;
    if (m_mode == DelayMode) {
        if (!delayBox)
            return;
        const Pair next = follow(stored(), side, val, isLinked());
        applyDelays(next.left, next.right);
    } else if (delayBox) {
        // Only mode 0 shows the delay fields; they are not linked there.
        if (channel(side))
            DataManager::instance()->setChnDelay(channel(side)->id, val, true);
    } else if (volumeBox) {
        const Pair next = follow(stored(), side, val, isLinked());
        applyVolumes(next.left, next.right);
    }
}

void GainConfigBox::doSliderValueChanged(double val)
{
    QObject* slider = sender();
    if (slider != m_leftSlider && slider != m_rightSlider)
        return;
    const Side side = slider == m_leftSlider ? Left : Right;
    if (m_mode == DelayMode && !isLinked()) {
        // The field and the stored value follow through doDelayChanged.
        if (channel(side))
            DataManager::instance()->setChnDelay(channel(side)->id, val, true);
        return;
    }
    const Pair next = follow(stored(), side, val, isLinked());
    if (m_mode == DelayMode)
        applyDelays(next.left, next.right);
    else
        applyVolumes(next.left, next.right);
}

void GainConfigBox::applyVolumes(double left, double right) { applyPair({left, right}, false); }

void GainConfigBox::applyDelays(double left, double right) { applyPair({left, right}, true); }

void GainConfigBox::applyPair(const Pair& values, bool delay)
{
    DoubleSpinBox* leftBox = delay ? m_leftDelayBox : m_leftVolumeBox;
    DoubleSpinBox* rightBox = delay ? m_rightDelayBox : m_rightVolumeBox;
    {
        const QSignalBlocker b1(leftBox), b2(rightBox), b3(m_leftSlider), b4(m_rightSlider);
        leftBox->setValue(values.left);
        m_leftSlider->setValue(values.left);
        rightBox->setValue(values.right);
        m_rightSlider->setValue(values.right);
    }
    const auto clamp = delay ? clampDelay : clampVolume;
    for (Side side : {Left, Right}) {
        const double value = clamp(values[side]);
        if (value == storedValue(side) || !channel(side))
            continue;
        storedValue(side) = value;
        // A delay is announced, so the channel's delay group on the delay page moves too.
        if (delay)
            DataManager::instance()->setChnDelay(channel(side)->id, value, true);
        else
            sendVolume(side);
    }
}

void GainConfigBox::doDelayChanged(int nChnId)
{
    for (Side side : {Left, Right}) {
        OutputChannel* ch = channel(side);
        if (!ch || ch->id != nChnId)
            continue;
        DoubleSpinBox* box = side == Left ? m_leftDelayBox : m_rightDelayBox;
        Slider* slider = side == Left ? m_leftSlider : m_rightSlider;
        const double ms = ch->delay();
        const QSignalBlocker b1(box), b2(slider);
        box->setValue(ms);
        // Outside delay mode the fader and the stored value hold volumes.
        if (m_mode == DelayMode) {
            slider->setValue(ms);
            storedValue(side) = ms;
        }
    }
}

void GainConfigBox::doPhaseChanged(int nChnId)
{
    for (Side side : {Left, Right}) {
        OutputChannel* ch = channel(side);
        if (!ch || ch->id != nChnId)
            continue;
        const double degrees = ch->phase();
        QPushButton* button = phaseButton(side);
        const QSignalBlocker blocker(button);
        button->setChecked(degrees != 0.0);
        button->setText(phaseText(degrees));
    }
}

void GainConfigBox::resizeContents()
{
    m_linkSwitcher->setFixedHeight(DesignScale::height(25));
    const QFont editFont = DesignScale::font(11);
    const QFont buttonFont = DesignScale::font(9);
    m_linkSwitcher->setLabelFont(editFont);
    for (DoubleSpinBox* box : {m_leftVolumeBox, m_rightVolumeBox, m_leftDelayBox, m_rightDelayBox}) {
        box->setEditFont(editFont);
        box->setFixedSize(DesignScale::size(QSize(30, 18)));
    }
    for (QPushButton* button : {m_leftMuteBtn, m_rightMuteBtn}) {
        button->setFont(buttonFont);
        button->setFixedSize(DesignScale::size(QSize(18, 18)));
    }
    for (QPushButton* button : {m_leftPhaseBtn, m_rightPhaseBtn}) {
        button->setFont(buttonFont);
        button->setFixedSize(DesignScale::size(QSize(24, 16)));
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->setHorizontalSpacing(DesignScale::width(2));
        grid->setVerticalSpacing(DesignScale::height(4));
        grid->setContentsMargins(0, DesignScale::height(4), 0, DesignScale::height(6));
    }
}

void GainConfigBox::showEvent(QShowEvent* event)
{
    resizeContents();
    QFrame::showEvent(event);
}

void GainConfigBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QFrame::changeEvent(event);
}

bool GainConfigBox::isLinked() const { return m_linkSwitcher->isLinked(); }

OutputChannel* GainConfigBox::channel(Side side) const { return side == Left ? m_left : m_right; }

double& GainConfigBox::storedValue(Side side) { return side == Left ? m_leftValue : m_rightValue; }

QPushButton* GainConfigBox::muteButton(Side side) const { return side == Left ? m_leftMuteBtn : m_rightMuteBtn; }

QPushButton* GainConfigBox::phaseButton(Side side) const { return side == Left ? m_leftPhaseBtn : m_rightPhaseBtn; }
