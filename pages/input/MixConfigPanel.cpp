/*
 * Links fourteen rows of level field, fader and enable button to the inputs of the output channel
 * selected in DataManager. Device and source changes settle which rows are visible and enabled,
 * then syncDisplay fills them, showing a disabled row as off and at the lowest level. User input
 * goes the other way: a level slot finds its row by the sender's place in the list, deviceInput or
 * enableMask translates for the current source, and DataManager takes the result. Display updates
 * block the controls' signals, so they do not come back as user changes.
 */
#include "pages/input/MixConfigPanel.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "controls/Slider.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "device/StereoInputs.h"
#include "pages/input/InputRows.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

Q_LOGGING_CATEGORY(mixLog, "vusk.mixpanel", QtInfoMsg)

// A stereo source's rows in the panel: 2s + 4 (left) and 2s + 5 (right).
int panelRow(int source, StereoInputs::Side side) { return 2 * source + 4 + side; }

int maxInputs()
{
    // Without a registry every row counts as present, so the panel shows all 14.
    const DevManager* registry = DevManager::instance();
    return registry ? registry->maxInputCount() : MixConfigPanel::Rows;
}

} // namespace

MixConfigPanel::MixConfigPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
{
    setupUi(this);
    // A row is an index into the edit, slider and enable lists alike, so they must keep the same
    // order. panelRow counts on it too: source 2 gives 2 * 2 + 4 = 8, the first BT entry.
    m_edits = {m_pMainEdit1, m_pMainEdit2, m_pMainEdit3, m_pMainEdit4,   m_pMainEdit5,   m_pMainEdit6, m_pMainEdit7,
               m_pMainEdit8, m_pBTEdit1,   m_pBTEdit2,   m_pSIPDIFEdit1, m_pSIPDIFEdit2, m_pDSDEdit1,  m_pDSDEdit2};
    m_sliders = {m_pMainSlider1,   m_pMainSlider2,   m_pMainSlider3, m_pMainSlider4, m_pMainSlider5,
                 m_pMainSlider6,   m_pMainSlider7,   m_pMainSlider8, m_pBTSlider1,   m_pBTSlider2,
                 m_pSIPDIFSlider1, m_pSIPDIFSlider2, m_pDSDSlider1,  m_pDSDSlider2};
    m_enableBtns = {m_pMainBtn1, m_pMainBtn2, m_pMainBtn3, m_pMainBtn4,   m_pMainBtn5,   m_pMainBtn6, m_pMainBtn7,
                    m_pMainBtn8, m_pBTBtn1,   m_pBTBtn2,   m_pSIPDIFBtn1, m_pSIPDIFBtn2, m_pDSDBtn1,  m_pDSDBtn2};
    m_relayBtns = {m_pRelayBtn1, m_pRelayBtn2, m_pRelayBtn3, m_pRelayBtn4,
                   m_pRelayBtn5, m_pRelayBtn6, m_pRelayBtn7, m_pRelayBtn8};

    const QPixmap levelPage(QStringLiteral("://images/eqslider-subpage.png"));
    for (int row = 0; row < Rows; ++row) {
        Slider* slider = m_sliders.at(row);
        // The range is set before the slider is connected, so a value it has to adjust is not sent
        // to the device.
        slider->setRange(MinDb, MaxDb);
        slider->setSingleStep(0.1);
        slider->setTickInterval(10.0);
        slider->setPagePixmaps(QPixmap(), levelPage);
        m_enableBtns.at(row)->setObjectName(QStringLiteral("enableBtn"));
        connect(m_enableBtns.at(row), &QPushButton::clicked, this, &MixConfigPanel::doBtnClicked);
        connect(m_edits.at(row), QOverload<double>::of(&DoubleSpinBox::valueChanged), this,
                &MixConfigPanel::doEditValueChanged);
        connect(slider, &Slider::valueChanged, this, &MixConfigPanel::doSliderValueChanged);
    }
    for (QPushButton* relay : qAsConst(m_relayBtns)) {
        relay->hide();
        connect(relay, &QPushButton::clicked, this, &MixConfigPanel::doRelayBtnClicked);
    }
    m_pRexLabel->hide();
    m_pRexSlider->hide();

    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::selectedChannelChanged, this, &MixConfigPanel::syncDisplay);
        connect(facade, &DataManager::sourceChanged, this, &MixConfigPanel::doSourceChanged);
    }
    doDspDevChanged();
    doSourceChanged();
}

int MixConfigPanel::deviceInput(int row) const
{
    const int source = InputRows::currentSource();
    // For a stereo source only the side of the row counts, so a row outside the pair would also
    // land on one of the pair's inputs. syncDisplay therefore asks for enabled rows only.
    return StereoInputs::isStereo(source) ? StereoInputs::row(source, StereoInputs::sideOf(row)) : row;
}

int MixConfigPanel::enableMask() const
{
    const int source = InputRows::currentSource();
    if (StereoInputs::isStereo(source)) {
        InputRows::Rules rules;
        rules.source = source;
        // The callback is given input rows while the buttons sit at panel rows, so each input is
        // turned into the panel row of the same side. The bound covers a source without columns:
        // source 5 would give rows 14 and 15, past the end of the list, and they count as
        // unchecked.
        return rules.mask(2 * StereoInputs::Pairs, [&](int input) {
            const int row = panelRow(source, StereoInputs::sideOf(input));
            return row < Rows && m_enableBtns.at(row)->isChecked();
        });
    }
    // One bit per row: rows 0 and 2 checked give 0x5. syncDisplay unchecks disabled rows, so their
    // bits stay clear.
    int mask = 0;
    for (int row = 0; row < Rows; ++row)
        if (m_enableBtns.at(row)->isChecked())
            mask |= 1 << row;
    return mask;
}

void MixConfigPanel::doSourceChanged()
{
    const int source = InputRows::currentSource();
    const int inputs = maxInputs();
    for (int row = 0; row < Rows; ++row) {
        const bool on = StereoInputs::isStereo(source)
                          ? row == panelRow(source, StereoInputs::Left) || row == panelRow(source, StereoInputs::Right)
                          : row < inputs;
        m_edits.at(row)->setEnabled(on);
        m_sliders.at(row)->setEnabled(on);
        m_enableBtns.at(row)->setEnabled(on);
    }
    // Must come last: syncDisplay reads the enabled flags set above to decide which rows show
    // device values.
    syncDisplay();
}

void MixConfigPanel::syncDisplay()
{
    const DataManager* facade = DataManager::instance();
    for (int row = 0; row < Rows; ++row) {
        QPushButton* button = m_enableBtns.at(row);
        // isEnabledTo(this) leaves out whether the panel itself is enabled, so the rows keep their
        // values while the whole panel is disabled.
        const bool on = button->isEnabledTo(this);
        {
            const QSignalBlocker blocker(button);
            button->setChecked(on && facade && facade->isInputEnabled(deviceInput(row)));
        }
        const bool levelShown = m_edits.at(row)->isEnabledTo(this);
        showRow(row, levelShown && facade ? facade->inputVolume(deviceInput(row)) : MinDb);
    }
    for (int row = 0; row < RelayRows; ++row) {
        const QSignalBlocker blocker(m_relayBtns.at(row));
        m_relayBtns.at(row)->setChecked(facade && facade->isInputRelayHigh(row));
    }
    updateRelayTexts();
}

void MixConfigPanel::showRow(int row, double dB)
{
    // Both blockers last to the end of the method. Without them setValue would run the level
    // slots, and a mere refresh would be sent to the device.
    const QSignalBlocker b1(m_edits.at(row)), b2(m_sliders.at(row));
    m_edits.at(row)->setValue(dB);
    m_sliders.at(row)->setValue(dB);
}

void MixConfigPanel::updateRelayTexts()
{
    for (QPushButton* relay : qAsConst(m_relayBtns))
        relay->setText(relay->isChecked() ? tr("HI") : tr("LOW"));
}

void MixConfigPanel::doBtnClicked()
{
    // clicked arrives after the button has toggled, so the mask already holds the new state. It is
    // built from all the buttons because the device is given every input in one value.
    const int mask = enableMask();
    qCDebug(mixLog, "input enable mask 0x%x", unsigned(mask));
    if (DataManager* facade = DataManager::instance())
        facade->setInputEnable(mask);
}

void MixConfigPanel::doRelayBtnClicked()
{
    const int row = m_relayBtns.indexOf(qobject_cast<QPushButton*>(sender()));
    if (row < 0)
        return;
    if (DataManager* facade = DataManager::instance())
        facade->setInputRelay(row, m_relayBtns.at(row)->isChecked() ? 1 : 0);
    updateRelayTexts();
}

void MixConfigPanel::doEditValueChanged(double val)
{
    setLevel(m_edits.indexOf(qobject_cast<DoubleSpinBox*>(sender())), val);
}

void MixConfigPanel::doSliderValueChanged(double val)
{
    setLevel(m_sliders.indexOf(qobject_cast<Slider*>(sender())), val);
}

void MixConfigPanel::setLevel(int row, double dB)
{
    if (row < 0)
        return;
    // Sets the control the user moved as well as its partner, so a field set to -12.5 puts the
    // fader at -12.5 before the device is told.
    showRow(row, dB);
    if (DataManager* facade = DataManager::instance())
        facade->setInputVolume(deviceInput(row), dB);
}

void MixConfigPanel::deviceChanged()
{
    doDspDevChanged();
    doSourceChanged();
}

void MixConfigPanel::doDspDevChanged()
{
    const int inputs = maxInputs();
    for (int row = 0; row < Rows; ++row) {
        // With 10 inputs, rows 0..9 show and rows 10..13 are hidden, whatever the current source
        // is.
        const bool shown = row < inputs;
        m_edits.at(row)->setVisible(shown);
        m_sliders.at(row)->setVisible(shown);
        m_enableBtns.at(row)->setVisible(shown);
    }
}

void MixConfigPanel::resizeContents()
{
    const QFont font = DesignScale::font(12);
    for (QLabel* label : {m_pMixLabel, m_pMainLabel, m_pSIPDIFLabel, m_pDSDLabel, m_pBTLabel, m_pVolumeLabel,
                          m_pEnableLabel, m_pRexLabel})
        label->setFont(font);
    m_pMixLabel->setFixedSize(DesignScale::width(100), DesignScale::height(18));
    m_pMainLabel->setFixedHeight(DesignScale::height(18));
    m_pEnableLabel->setFixedWidth(DesignScale::width(150));
    m_pVolumeLabel->setFixedWidth(DesignScale::width(150));
    for (DoubleSpinBox* edit : qAsConst(m_edits)) {
        edit->setFixedSize(DesignScale::size(QSize(40, 20)));
        edit->setEditFont(font);
    }
    // One height-based length serves both sides, so the buttons stay square even if width and
    // height scale differently.
    const int side = DesignScale::height(16);
    for (QPushButton* button : qAsConst(m_enableBtns))
        button->setFixedSize(side, side);
    for (QPushButton* relay : qAsConst(m_relayBtns))
        relay->setFixedSize(DesignScale::size(QSize(36, 20)));
    rex_h_layout->setSpacing(10);
    top_grid_layout->setHorizontalSpacing(DesignScale::width(15));
    top_grid_layout->setVerticalSpacing(DesignScale::height(6));
    top_grid_layout->setContentsMargins(DesignScale::width(6), DesignScale::height(4), DesignScale::width(6),
                                        DesignScale::height(10));
}

void MixConfigPanel::showEvent(QShowEvent* event)
{
    // Sizes are taken again on every show, which picks up a scale that changed while the panel was
    // hidden.
    resizeContents();
    QFrame::showEvent(event);
}

void MixConfigPanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        // Has to follow retranslateUi, which cannot know which of the two texts a relay's state
        // calls for.
        updateRelayTexts();
    }
}
