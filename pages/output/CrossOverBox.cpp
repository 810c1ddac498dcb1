/*
 * Shows and edits the high-pass and low-pass bands of the current output channel: four exclusive
 * buttons for the mode and one list per band for the filter family. syncDisplay() carries the
 * channel's values to the controls with their signals blocked; doBtnClicked() and
 * doEqModeChanged() carry user choices to the DataManager. The box keeps no copy of the settings,
 * so the channel remains the only source. Without a DataManager the controls can still be operated
 * but change nothing.
 */
#include "pages/output/CrossOverBox.h"

#include "controls/DesignScale.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqControlRules.h"
#include "ui_CrossOverBox_Style20.h"

#include <QButtonGroup>
#include <QEvent>
#include <QSignalBlocker>

using EqControlRules::CrossoverMode;

namespace {

quint32 currentModelId()
{
    // Model 0 stands for the case without a registry.
    const DevManager* registry = DevManager::instance();
    return registry ? registry->currentModelId() : 0u;
}

} // namespace

CrossOverBox::CrossOverBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , ui(new Ui::CrossOverBox_Style20)
    , m_group(new QButtonGroup(this))
    , m_facade(DataManager::instance())
{
    ui->setupUi(this);
    // Checking one button unchecks the previous one, so each change of mode toggles two buttons
    // and calls doBtnClicked() twice.
    m_group->setExclusive(true);
    for (QPushButton* button : {ui->m_pHpBtn, ui->m_pLpBtn, ui->m_pOffBtn, ui->m_pBpBtn}) {
        button->setCheckable(true);
        m_group->addButton(button);
    }
    // That model has only the first family; the style sheets show a drop-down arrow for
    // "TypeSelCom" alone.
    const bool singleFamily = currentModelId() == DeviceModels::SteepCrossoverModel;
    for (ComboBox* box : {ui->m_pTypeSelBox1, ui->m_pTypeSelBox2}) {
        if (singleFamily) {
            // Entries go from the end, so the first family keeps index 0, the number that
            // familyForQ() and qForFamily() are used with.
            while (box->count() > 1)
                box->removeItem(box->count() - 1);
            box->setObjectName(QStringLiteral("TypeNonSelCom"));
        } else {
            box->setObjectName(QStringLiteral("TypeSelCom"));
        }
    }

    resizeContents();
    syncDisplay();

    // The slots are connected only after the lists are cut and the first values shown, so that
    // nothing done during setup is written to the channel as if the user had chosen it.
    for (QAbstractButton* button : m_group->buttons())
        connect(button, &QAbstractButton::toggled, this, &CrossOverBox::doBtnClicked);
    for (ComboBox* box : {ui->m_pTypeSelBox1, ui->m_pTypeSelBox2})
        connect(box, QOverload<int>::of(&ComboBox::currentIndexChanged), this, &CrossOverBox::doEqModeChanged);
    if (m_facade) {
        // One signal covers a change of channel and the other a change of values; either way the
        // whole display is read anew.
        connect(m_facade, &DataManager::eqChannelChanged, this, &CrossOverBox::syncDisplay);
        connect(m_facade, &DataManager::eqParamChanged, this, &CrossOverBox::syncDisplay);
    }
}

CrossOverBox::~CrossOverBox() = default;

QAbstractButton* CrossOverBox::modeButton(int mode) const
{
    switch (CrossoverMode(mode)) {
    case CrossoverMode::HighPass: return ui->m_pHpBtn;
    case CrossoverMode::LowPass: return ui->m_pLpBtn;
    case CrossoverMode::BandPass: return ui->m_pBpBtn;
    // Off leaves the switch and shares the final return with any number that is not a mode, so the
    // result is never null.
    case CrossoverMode::Off: break;
    }
    return ui->m_pOffBtn;
}

void CrossOverBox::syncDisplay()
{
    const OutputChannel* channel = m_facade ? m_facade->currentChannel() : nullptr;
    // With no current channel the controls keep what they showed last.
    if (!channel)
        return;
    // For these two bands the "enable" value is a slope, not a flag: it is read as a double here,
    // and doBtnClicked() writes slopes through setEQEnabled().
    const double hpSlope = channel->eqEnable(BandNumbers::HighPass);
    const double lpSlope = channel->eqEnable(BandNumbers::LowPass);
    // The family has no field of its own; it is derived from the band's Q, and doEqModeChanged()
    // writes it back the same way.
    const int hpFamily = BandNumbers::familyForQ(channel->eqQ(BandNumbers::HighPass));
    const int lpFamily = BandNumbers::familyForQ(channel->eqQ(BandNumbers::LowPass));

    // Without the blockers, checking a button here would run doBtnClicked() and replace the
    // channel's actual slopes with those the rules give for the mode, and setting a list would
    // rewrite the Q. All four buttons are blocked because checking one also unchecks another.
    // Blocking does not disturb that exclusivity, and it lasts until the function returns.
    const QSignalBlocker b1(ui->m_pHpBtn), b2(ui->m_pLpBtn), b3(ui->m_pOffBtn), b4(ui->m_pBpBtn);
    const QSignalBlocker c1(ui->m_pTypeSelBox1), c2(ui->m_pTypeSelBox2);
    modeButton(int(EqControlRules::crossoverModeFor(hpSlope, lpSlope)))->setChecked(true);
    ui->m_pTypeSelBox1->setCurrentIndex(hpFamily);
    ui->m_pTypeSelBox2->setCurrentIndex(lpFamily);
}

void CrossOverBox::doBtnClicked()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    // The button that lost its check toggles too; only the one now checked acts.
    if (!button || !button->isChecked() || !m_facade)
        return;
    // The off button needs no branch: it is the one left when none of the other three matches.
    CrossoverMode mode = CrossoverMode::Off;
    if (button == ui->m_pHpBtn)
        mode = CrossoverMode::HighPass;
    else if (button == ui->m_pLpBtn)
        mode = CrossoverMode::LowPass;
    else if (button == ui->m_pBpBtn)
        mode = CrossoverMode::BandPass;
    // The model is read at the click: the box is built before any device has reported.
    const EqControlRules::CrossoverSlopes slopes = EqControlRules::crossoverSlopesFor(mode, currentModelId());
    // Both bands are written for every mode, so a change from band pass to high pass also replaces
    // the old low-pass slope. The slopes are worked out before the first write, so a display
    // refresh between the two writes cannot alter the second.
    m_facade->setEQEnabled(BandNumbers::HighPass, slopes.highPass);
    m_facade->setEQEnabled(BandNumbers::LowPass, slopes.lowPass);
}

void CrossOverBox::doEqModeChanged(int index)
{
    if (!m_facade)
        return;
    // The first list belongs to the high-pass band; any other sender, and also a direct call
    // without one, means the low-pass band.
    const int band = sender() == ui->m_pTypeSelBox1 ? BandNumbers::HighPass : BandNumbers::LowPass;
    // The list position is the family number, so the entries must stay in family order.
    m_facade->setEQQ(band, BandNumbers::qForFamily(index));
}

void CrossOverBox::resizeContents()
{
    setFixedHeight(DesignScale::height(68));
    const QFont buttonFont = DesignScale::font(12);
    // The loop runs over the button group, so a mode button has to be in it to get its size and
    // font.
    for (QAbstractButton* button : m_group->buttons()) {
        button->setFixedSize(DesignScale::size(QSize(40, 26)));
        button->setFont(buttonFont);
    }
    const QFont small = DesignScale::font(10);
    for (ComboBox* w : {ui->m_pTypeSelBox1, ui->m_pTypeSelBox2}) {
        w->setFixedHeight(DesignScale::height(26));
        w->setFont(small);
    }
    for (QLabel* label : {ui->m_pHpLabel, ui->m_pLpLabel}) {
        label->setFixedHeight(DesignScale::height(26));
        label->setFont(small);
    }
    QFont title = DesignScale::font(16);
    title.setBold(true);
    ui->m_pCrossOverLabel->setFont(title);
    ui->btn_h_layout->setSpacing(DesignScale::width(9));
    ui->top_grid->setContentsMargins(DesignScale::width(9), DesignScale::height(3), DesignScale::width(3),
                                     DesignScale::height(3));
}

void CrossOverBox::changeEvent(QEvent* event)
{
    // Only the form's texts are renewed; the channel's values are not read again here.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
