/*
 * Edits volume, mute, delay and phase of a left and right output channel, optionally linked. The
 * display mode decides which controls are visible and whether the faders, and the value stored per
 * column, mean dB or milliseconds. An edit is traced to its side through sender(); volume edits
 * and linked delay edits then pass through follow and applyPair, which updates both columns before
 * sending what changed. Signals are blocked wherever device values are shown, so they do not
 * return as edits. The owner calls setChannels first and syncDisplay after it.
 */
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
    // The shortest form drops needless decimals: 180.0 reads "180°", while 22.5 would keep its
    // fraction.
    return QStringLiteral("%1°").arg(QString::number(degrees, 'g', QLocale::FloatingPointShortest));
}

} // namespace

GainConfigBox::GainConfigBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_linkSwitcher(new LinkSwitcher(this))
{
    // Made kind by kind, left before right: the order of Qt's focus chain.
    for (Column& c : m_columns)
        c.volumeBox = new DoubleSpinBox(this);
    for (Column& c : m_columns)
        c.delayBox = new DoubleSpinBox(this);
    for (Column& c : m_columns)
        c.slider = new Slider(this);
    for (Column& c : m_columns)
        c.muteButton = new QPushButton(this);
    for (Column& c : m_columns)
        c.phaseButton = new QPushButton(this);

    for (Column& c : m_columns) {
        c.muteButton->setObjectName(QStringLiteral("Switch"));
        c.phaseButton->setObjectName(QStringLiteral("Phase"));
        c.volumeBox->setAlignment(Qt::AlignCenter);
        c.delayBox->setAlignment(Qt::AlignCenter);
        c.muteButton->setCheckable(true);
        c.phaseButton->setCheckable(true);
    }

    // Runs before the connections below, so the fader ranges it sets cannot reach the slots as
    // edits.
    setDisplayMode(AllMode);

    for (Column& c : m_columns) {
        c.volumeBox->setRange(VolumeMinDb, VolumeMaxDb);
        c.volumeBox->setSingleStep(0.1);
        c.volumeBox->setDecimals(1);
        c.delayBox->setRange(DataManager::delayMinMs, DataManager::delayMaxMs);
        c.delayBox->setSingleStep(0.01);
        c.delayBox->setDecimals(2);
    }
    retranslateUi();

    connect(m_linkSwitcher, &LinkSwitcher::stateChanged, this, &GainConfigBox::onLinkBtnStateChanged);
    connect(PageSettings::instance(), &PageSettings::delayLinkChanged, this, &GainConfigBox::onLinkStateChanged);
    // Qt emits clicked for user clicks but not for setChecked, so the click handlers can set the
    // partner's button without being entered again.
    for (Column& c : m_columns)
        for (QPushButton* button : {c.muteButton, c.phaseButton})
            connect(button, &QPushButton::clicked, this, &GainConfigBox::doBtnClicked);
    for (Column& c : m_columns) {
        // The lambdas keep the column and not its channel, so they follow a later setChannels; the
        // columns must therefore stay at the same address. Without a channel the field's own value
        // counts as held.
        const Column* col = &c;
        c.volumeBox->setHeldValue([col] { return col->channel ? col->channel->volume() : col->volumeBox->value(); });
        c.delayBox->setHeldValue([col] { return col->channel ? col->channel->delay() : col->delayBox->value(); });
    }
    for (Column& c : m_columns)
        for (DoubleSpinBox* box : {c.volumeBox, c.delayBox})
            connect(box, &DoubleSpinBox::valueCommitted, this, &GainConfigBox::doEditValueChanged);
    for (Column& c : m_columns)
        connect(c.slider, &Slider::valueChanged, this, &GainConfigBox::doSliderValueChanged);
}

void GainConfigBox::setChannels(OutputChannel* left, OutputChannel* right)
{
    // Storing the channels does not refresh the controls; they show the former pair until
    // syncDisplay runs.
    if (left == column(Left).channel && right == column(Right).channel)
        return;
    column(Left).channel = left;
    column(Right).channel = right;
    // Ids count from 0 and labels from 1: channels 2 and 3 are labelled "3" and "4".
    if (left && right)
        m_linkSwitcher->setLabels(QString::number(left->id + 1), QString::number(right->id + 1));
}

void GainConfigBox::setDisplayMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Qt refuses a second layout on a widget that still has one, so the old one goes first. The
    // controls survive because they are children of this box; only the layout and its nested
    // layouts are deleted.
    delete layout();
    for (Column& c : m_columns)
        c.slider->setTicksVisible(false);

    // Columns 1 and 3 hold the two channels; the link switch spans them and the gap.
    auto* grid = new QGridLayout;
    grid->addWidget(m_linkSwitcher, 0, 1, 1, 3);
    const bool volume = mode == AllMode || mode == VolumeMode;
    const bool delay = mode == AllMode || mode == DelayMode;
    for (Side side : {Left, Right}) {
        Column& c = column(side);
        const int at = side == Left ? 1 : 3;
        grid->addWidget(c.slider, 2, at);
        if (mode != AllMode && mode != VolumeMode && mode != DelayMode)
            continue;
        // Each control is shown or hidden explicitly: one that is left out of the new grid is
        // still a child of the box and would stay on screen at its old place.
        c.volumeBox->setVisible(volume);
        c.muteButton->setVisible(volume);
        c.delayBox->setVisible(delay);
        c.phaseButton->setVisible(delay);
        if (mode == AllMode) {
            // Row 3: mute and phase side by side above the delay field.
            grid->addWidget(c.volumeBox, 1, at);
            auto* stack = new QVBoxLayout;
            stack->setSpacing(1);
            auto* row = new QHBoxLayout;
            row->addWidget(c.muteButton);
            row->addWidget(c.phaseButton);
            stack->addLayout(row);
            stack->addWidget(c.delayBox);
            grid->addLayout(stack, 3, at);
        } else {
            grid->addWidget(volume ? c.volumeBox : c.delayBox, 1, at);
            grid->addWidget(volume ? c.muteButton : c.phaseButton, 3, at, Qt::AlignHCenter);
        }
    }
    if (mode == DelayMode) {
        // A box may enter delay mode more than once; one connection each is enough.
        connect(DataManager::instance(), &DataManager::chnDelayChanged, this, &GainConfigBox::doDelayChanged,
                Qt::UniqueConnection);
        connect(DataManager::instance(), &DataManager::chnPhaseChanged, this, &GainConfigBox::doPhaseChanged,
                Qt::UniqueConnection);
    }
    // Rows 0 to 3 hold the link switch, value field, fader and buttons. Row 4 is empty and takes
    // one eighth of the stretch as space below.
    const int stretch[] = {1, 2, 2, 2, 1};
    for (int row = 0; row < 5; ++row)
        grid->setRowStretch(row, stretch[row]);
    setLayout(grid);

    const bool delayFaders = mode == DelayMode;
    // Faders carry volume in every mode but DelayMode. The steps match those of the number fields,
    // 0.01 ms and 0.1 dB.
    for (Column& c : m_columns) {
        if (delayFaders)
            c.slider->setRange(DataManager::delayMinMs, DataManager::delayMaxMs);
        else
            c.slider->setRange(VolumeMinDb, VolumeMaxDb);
        c.slider->setSingleStep(delayFaders ? 0.01 : 0.1);
        c.slider->setTickInterval(delayFaders ? 2.5 : 10.0);
    }
    // Must follow setLayout, because the spacings are applied to the grid that is then current.
    resizeContents();
    // Reloads the stored values too, which the change of mode may have turned from dB into
    // milliseconds or back.
    syncDisplay();
}

void GainConfigBox::syncDisplay()
{
    // Both sides are needed; with only one channel nothing is refreshed.
    if (!column(Left).channel || !column(Right).channel)
        return;
    const bool delay = m_mode == DelayMode;
    for (Column& c : m_columns) {
        // Taken from the channel and not from a field, which is limited to one or two decimals.
        // Later edits are compared with this value.
        c.value = delay ? c.channel->delay() : c.channel->volume();
        // All five controls are blocked until the column is filled. A fader that announced its new
        // value would start an edit and, when linked, move the other column as well.
        const QSignalBlocker b1(c.volumeBox), b2(c.delayBox), b3(c.slider), b4(c.muteButton), b5(c.phaseButton);
        c.volumeBox->setValue(c.channel->volume());
        c.slider->setValue(c.value);
        c.delayBox->setValue(c.channel->delay());
        c.muteButton->setChecked(c.channel->isOn());
        // The button has two states, so every phase other than 0 counts as inverted.
        c.phaseButton->setChecked(c.channel->phase() != 0.0);
    }
    // The phase text is derived from the checked state and so has to be set after it.
    retranslateUi();
}

void GainConfigBox::retranslateUi()
{
    // Degrees are not translated.
    for (Column& c : m_columns)
        c.phaseButton->setText(phaseText(c.phaseButton->isChecked() ? PhaseInverted : PhaseNormal));
}

void GainConfigBox::onLinkBtnStateChanged()
{
    // The setting is kept per channel pair: ids 4 and 5 both belong to pair 2. In the other modes
    // the switch affects this box but is not stored.
    if (m_mode == DelayMode && column(Left).channel)
        PageSettings::instance()->setDelayLink(column(Left).channel->id / 2, isLinked());
}

void GainConfigBox::onLinkStateChanged()
{
    if (m_mode != DelayMode || !column(Left).channel)
        return;
    // Blocked so that a link state arriving from the settings is not written back to them by
    // onLinkBtnStateChanged.
    const QSignalBlocker blocker(m_linkSwitcher);
    m_linkSwitcher->setLinked(PageSettings::instance()->isDelayLinked(column(Left).channel->id / 2));
}

void GainConfigBox::doBtnClicked()
{
    QObject* button = sender();
    for (Side side : {Left, Right}) {
        if (button == column(side).muteButton)
            clickMute(side);
        else if (button == column(side).phaseButton)
            clickPhase(side);
    }
    // Done last, when the clicked button and a linked partner have both reached their final state.
    retranslateUi();
}

// The clicked button has already toggled by now, so its checked state is the new one. A linked
// partner takes over that state but keeps its own volume.
void GainConfigBox::clickMute(Side side)
{
    if (!column(side).channel)
        return;
    sendVolume(side);
    Column& partner = column(other(side));
    if (isLinked() && partner.channel) {
        partner.muteButton->setChecked(column(side).muteButton->isChecked());
        sendVolume(other(side));
    }
}

// Linked phase buttons flip together, so the pair keeps its relative polarity.
void GainConfigBox::clickPhase(Side side)
{
    if (!column(side).channel)
        return;
    sendPhase(side);
    Column& partner = column(other(side));
    if (isLinked() && partner.channel) {
        // The partner is flipped and not set equal: with left at 0° and right at 180°, a click on
        // the left gives 180° and 0°.
        partner.phaseButton->setChecked(!partner.phaseButton->isChecked());
        sendPhase(other(side));
    }
}

// Volume and mute state travel in one call, so the stored value must be a volume. That holds
// outside DelayMode, which hides the mute buttons. The caller has checked the channel.
void GainConfigBox::sendVolume(Side side)
{
    const Column& c = column(side);
    DataManager::instance()->setChnVolume(c.channel->id, c.value, c.muteButton->isChecked());
}

void GainConfigBox::sendPhase(Side side)
{
    const Column& c = column(side);
    DataManager::instance()->setChnPhase(c.channel->id, c.phaseButton->isChecked() ? PhaseInverted : PhaseNormal);
}

// Leaves the output side untouched when the widget belongs to neither column, so callers must test
// the result.
bool GainConfigBox::sideOf(const QObject* widget, Side* side) const
{
    for (Side s : {Left, Right}) {
        const Column& c = column(s);
        if (widget == c.volumeBox || widget == c.delayBox || widget == c.slider || widget == c.muteButton
            || widget == c.phaseButton) {
            *side = s;
            return true;
        }
    }
    return false;
}

void GainConfigBox::doEditValueChanged(double val)
{
    QObject* box = sender();
    Side side = Left;
    if (!sideOf(box, &side))
        return;
    // The side alone is not enough: with both fields visible the stored values are volumes, so a
    // delay edit must not be combined with them.
    const bool volumeBox = box == column(side).volumeBox;
    const bool delayBox = box == column(side).delayBox;
    if (m_mode == DelayMode) {
        if (!delayBox)
            return;
        // The new pair is worked out from the values held before the edit, the edited side and the
        // link state.
        const Pair next = follow(stored(), side, val, isLinked());
        applyDelays(next.left, next.right);
    } else if (delayBox) {
        // Only mode 0 shows the delay fields; they are not linked there.
        if (column(side).channel)
            DataManager::instance()->setChnDelay(column(side).channel->id, val, true);
    } else if (volumeBox) {
        const Pair next = follow(stored(), side, val, isLinked());
        applyVolumes(next.left, next.right);
    }
}

void GainConfigBox::doSliderValueChanged(double val)
{
    QObject* slider = sender();
    Side side = Left;
    // sideOf also accepts the other controls of a column, hence the second test.
    if (!sideOf(slider, &side) || slider != column(side).slider)
        return;
    if (m_mode == DelayMode && !isLinked()) {
        // The field and the stored value follow through doDelayChanged.
        if (column(side).channel)
            DataManager::instance()->setChnDelay(column(side).channel->id, val, true);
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

// Shows the new pair first and sends it afterwards. The order matters for delays: sending one can
// be answered through doDelayChanged with the value the channel really holds, and showing the
// requested pair later would overwrite that answer.
void GainConfigBox::applyPair(const Pair& values, bool delay)
{
    for (Side side : {Left, Right}) {
        Column& c = column(side);
        DoubleSpinBox* box = delay ? c.delayBox : c.volumeBox;
        // The field and the fader mirror each other; unblocked, setting one could start a further
        // edit from inside this one.
        const QSignalBlocker b1(box), b2(c.slider);
        box->setValue(values[side]);
        c.slider->setValue(values[side]);
    }
    // A side is sent when this edit moves it from what the pair held before: a side left
    // as it was is not sent, also when the device holds a value outside the range the
    // fields set. A delay sent for one side moves that channel's delay group, which may
    // hold the other side: its stored value then follows the group (doDelayChanged) and
    // must not be sent back at the value it had before.
    const Pair before = stored();
    // The snapshot above stays fixed during the loop, even when sending the left delay changes the
    // right column's stored value through doDelayChanged.
    const auto clamp = delay ? clampDelay : clampVolume;
    for (Side side : {Left, Right}) {
        Column& c = column(side);
        const double value = clamp(values[side]);
        // The first test skips a side the edit did not move. The second skips one that was pushed
        // beyond its limit and, once clamped, is back at the value it already held.
        if (values[side] == before[side] || value == before[side] || !c.channel)
            continue;
        // Stored before sending, for two reasons: sendVolume reads the volume from here, and a
        // delay announced in reply may replace it with the channel's actual value, which must be
        // the one that remains.
        c.value = value;
        // A delay is announced, so the channel's delay group on the delay page moves too.
        if (delay)
            DataManager::instance()->setChnDelay(c.channel->id, value, true);
        else
            sendVolume(side);
    }
}

// Connected once DelayMode has been entered and still active after leaving it, hence the test of
// the mode below. Controls are blocked because the device already has this delay.
void GainConfigBox::doDelayChanged(int nChnId)
{
    for (Column& c : m_columns) {
        if (!c.channel || c.channel->id != nChnId)
            continue;
        const double ms = c.channel->delay();
        const QSignalBlocker b1(c.delayBox), b2(c.slider);
        c.delayBox->setValue(ms);
        // Outside delay mode the fader and the stored value hold volumes.
        if (m_mode == DelayMode) {
            c.slider->setValue(ms);
            c.value = ms;
        }
    }
}

void GainConfigBox::doPhaseChanged(int nChnId)
{
    for (Column& c : m_columns) {
        if (!c.channel || c.channel->id != nChnId)
            continue;
        const double degrees = c.channel->phase();
        const QSignalBlocker blocker(c.phaseButton);
        c.phaseButton->setChecked(degrees != 0.0);
        // Shows the phase as reported, while retranslateUi knows only the two button states.
        c.phaseButton->setText(phaseText(degrees));
    }
}

void GainConfigBox::resizeContents()
{
    m_linkSwitcher->setFixedHeight(DesignScale::height(25));
    const QFont editFont = DesignScale::font(11);
    const QFont buttonFont = DesignScale::font(9);
    m_linkSwitcher->setLabelFont(editFont);
    for (Column& c : m_columns) {
        for (DoubleSpinBox* box : {c.volumeBox, c.delayBox}) {
            box->setEditFont(editFont);
            box->setFixedSize(DesignScale::size(QSize(30, 18)));
        }
        c.muteButton->setFont(buttonFont);
        c.muteButton->setFixedSize(DesignScale::size(QSize(18, 18)));
        c.phaseButton->setFont(buttonFont);
        c.phaseButton->setFixedSize(DesignScale::size(QSize(24, 16)));
    }
    // Spacings and margins belong to the grid, which setDisplayMode replaces, so they are set
    // again here along with the fixed sizes.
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

// The switch itself holds the link state; no copy is kept here that could differ from what is
// shown.
bool GainConfigBox::isLinked() const { return m_linkSwitcher->isLinked(); }
