/*
 * Ties a switch, a number edit and a slider together as the level control of one input and output
 * pair. A change in the edit or the slider is copied to the other, remembered while the switch is
 * on, and emitted. Switching off drops the level to MinDb, and switching on brings the remembered
 * one back. The remembered levels sit in one static table shared by the boxes and indexed by the
 * current source, so setCell() has to be called before the user can change anything.
 */
#include "pages/input/InputCfgBox.h"

#include "controls/DesignScale.h"
#include "device/FamilyLayout.h"
#include "device/StereoInputs.h"
#include "pages/input/InputRows.h"

#include <QEvent>
#include <QSignalBlocker>

#include <array>
#include <limits>

namespace {

constexpr int Outputs = FamilyLayout::MaxOutputs;
constexpr int LowInputs = FamilyLayout::MaxInputSlots;
constexpr int LowSources = StereoInputs::FirstSource; // HIGH-IN and LOW-IN

// The level a cell had when it was switched off, per source, output and input.
class MutedVolumes
{
public:
    MutedVolumes() { reset(); }

    void reset()
    {
        // A cell whose level was never remembered comes up with this fill value when it is
        // switched on; low and stereo sources each have their own.
        for (auto& source : m_low)
            for (auto& output : source)
                output.fill(InputCfgBox::UnsetLowDb);
        for (auto& source : m_stereo)
            for (auto& output : source)
                output.fill(InputCfgBox::UnsetStereoDb);
    }

    // Null outside the table.
    float* slot(int source, int output, int input)
    {
        if (output < 0 || output >= Outputs || input < 0)
            return nullptr;
        if (source >= 0 && source < LowSources)
            return input < LowInputs ? &m_low[source][output][input] : nullptr;
        // A stereo source keeps two values per output, so input must be a side, 0 or 1, and not
        // the number of an input.
        if (StereoInputs::isStereo(source))
            return input < 2 ? &m_stereo[source - LowSources][output][input] : nullptr;
        return nullptr;
    }

private:
    std::array<std::array<std::array<float, LowInputs>, Outputs>, LowSources> m_low;
    std::array<std::array<std::array<float, 2>, Outputs>, StereoInputs::Pairs> m_stereo;
};

MutedVolumes& mutedVolumes()
{
    static MutedVolumes table;
    return table;
}

// The floor of the range stands for "switched off", not for a level to come back to.
bool isFloor(double dB) { return dB > InputCfgBox::MinDb - 0.001 && dB < InputCfgBox::MinDb + 0.001; }

} // namespace

InputCfgBox::InputCfgBox(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    m_pVolSlider->setOrientation(1);
    m_pVolSlider->setRange(MinDb, MaxDb);
    m_pVolSlider->setSingleStep(0.1);
    m_pVolSlider->setTickInterval(10.0);
    m_pVolSlider->setTicksVisible(false);
    m_pVolSlider->setShadeWhenDisabled(false);
    mutedVolumes(); // the table exists from the first cell on

    connect(m_pVolSw, &QPushButton::clicked, this, &InputCfgBox::doMuteStateChanged);
    connect(m_pVolEdit, QOverload<double>::of(&DoubleSpinBox::valueChanged), this, &InputCfgBox::doEditValueChanged);
    connect(m_pVolSlider, &Slider::valueChanged, this, &InputCfgBox::doSliderValueChanged);
}

void InputCfgBox::setCell(int input, int output)
{
    m_input = input;
    m_output = output;
}

void InputCfgBox::setVolume(double dB)
{
    // With both blocked, a level set by code emits no volumeChanged() and leaves the remembered
    // level alone.
    const QSignalBlocker b1(m_pVolEdit), b2(m_pVolSlider);
    m_pVolEdit->setValue(dB);
    m_pVolSlider->setValue(dB);
}

void InputCfgBox::setSwitch(bool on)
{
    // Only the switch moves here; the caller brings level and enabled state in line with
    // setVolume() and setControlsEnabled().
    const QSignalBlocker blocker(m_pVolSw);
    m_pVolSw->setChecked(on);
}

void InputCfgBox::setControlsEnabled(bool enabled)
{
    m_pVolEdit->setEnabled(enabled);
    m_pVolSlider->setEnabled(enabled);
}

bool InputCfgBox::isSwitchedOn() const { return m_pVolSw->isChecked(); }

void InputCfgBox::resizeContents()
{
    setMinimumWidth(DesignScale::width(78));
    setFixedHeight(DesignScale::height(52));
    top_v_layout->setSpacing(DesignScale::height(3));
    top_v_layout->setContentsMargins(DesignScale::width(3), DesignScale::height(3), DesignScale::width(3),
                                     DesignScale::height(3));
    btn_h_layout->setSpacing(DesignScale::width(2));
    btn_h_layout->setContentsMargins(DesignScale::width(1), 0, DesignScale::width(1), 0);
    m_pVolSw->setFixedSize(DesignScale::size(QSize(15, 14)));
    m_pVolEdit->setFixedSize(DesignScale::size(QSize(36, 14)));
    m_pVolEdit->setEditFont(DesignScale::font(9));
    m_pVolSlider->setFixedHeight(DesignScale::height(16));
}

void InputCfgBox::storeMutedVolume(int output, int input, float dB)
{
    if (float* slot = mutedVolumes().slot(InputRows::currentSource(), output, input))
        *slot = dB;
}

float InputCfgBox::mutedVolume(int output, int input)
{
    const float* slot = mutedVolumes().slot(InputRows::currentSource(), output, input);
    // NaN marks a cell outside the table. It compares unequal even to itself, so test for it with
    // std::isnan().
    return slot ? *slot : std::numeric_limits<float>::quiet_NaN();
}

void InputCfgBox::resetMutedVolumes() { mutedVolumes().reset(); }

int InputCfgBox::tableInput() const
{
    return StereoInputs::isStereo(InputRows::currentSource()) ? StereoInputs::sideOf(m_input) : m_input;
}

void InputCfgBox::remember(double dB)
{
    if (!isFloor(dB))
        storeMutedVolume(m_output, tableInput(), float(dB));
}

void InputCfgBox::doMuteStateChanged()
{
    double level = MinDb;
    // The click arrives after the button has toggled, so this is already the new state. A cell at
    // -6 dB, above the floor, stores -6 when switched off and shows MinDb; the next click reads -6
    // back.
    if (isSwitchedOn()) {
        level = mutedVolume(m_output, tableInput());
    } else {
        // A cell dragged down to the floor before it was switched off keeps its last
        // audible level.
        remember(m_pVolEdit->value());
    }
    setControlsEnabled(isSwitchedOn());
    // Overwrites the edit, so the old level has to be remembered before this. It is silent, which
    // is why volumeChanged() is emitted by hand below.
    setVolume(level);
    emit muteStateChanged();
    emit volumeChanged(level);
}

void InputCfgBox::doEditValueChanged(double val)
{
    {
        // Blocked, the slider does not run doSliderValueChanged() in turn, so one edit gives one
        // volumeChanged().
        const QSignalBlocker blocker(m_pVolSlider);
        m_pVolSlider->setValue(val);
    }
    if (isSwitchedOn())
        remember(val);
    emit volumeChanged(val);
}

void InputCfgBox::doSliderValueChanged(double val)
{
    {
        const QSignalBlocker blocker(m_pVolEdit);
        m_pVolEdit->setValue(val);
    }
    // While the switch is off a change still goes out, but the level to come back to stays as it
    // was.
    if (isSwitchedOn())
        remember(val);
    emit volumeChanged(val);
}

void InputCfgBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Texts already set on the widgets do not follow a new translator by themselves, so they are
    // set again here.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi(this);
}
