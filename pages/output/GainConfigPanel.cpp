#include "pages/output/GainConfigPanel.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/output/GainConfigBox.h"

#include <QEvent>
#include <QScrollBar>

GainConfigPanel::GainConfigPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    setupUi(this);
    m_boxes = {m_pGainCfgBox1, m_pGainCfgBox2, m_pGainCfgBox3, m_pGainCfgBox4, m_pGainCfgBox5, m_pGainCfgBox6,
        m_pGainCfgBox7, m_pGainCfgBox8};
    DataManager* facade = DataManager::instance();
    for (int k = 0; k < m_boxes.size(); ++k)
        m_boxes[k]->setChannels(facade->channel(2 * k), facade->channel(2 * k + 1));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Named before its sheet is set: a widget's style is worked out when the sheet is set
    // and not again when the name changes, so the program-wide "areaWidget" rule (no
    // background over the panel's gradient) would miss it. A sheet also resets the fonts
    // below it, so the sizes are applied after it.
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("areaWidget"));
    scrollAreaWidgetContents_2->setStyleSheet(QStringLiteral("#areaWidget{background-color:transparent;border: none;}"));
    // The window may be built after the device reported its outputs: the pairs of the
    // count in force now, laid out.
    doDspDevChanged();
}

void GainConfigPanel::setDisplayMode(int mode)
{
    for (GainConfigBox* box : m_boxes)
        box->setDisplayMode(mode);
    m_pMuteLabel->setVisible(mode == GainConfigBox::VolumeMode);
    m_pPhaseLabel->setVisible(mode == GainConfigBox::DelayMode);
}

void GainConfigPanel::resizeContents()
{
    const QFont font = DesignScale::font(9);
    for (QLabel* label : {m_pPhaseLabel, m_pMuteLabel}) {
        label->setFont(font);
        label->setFixedWidth(DesignScale::width(30));
    }
    head_v_layout->setContentsMargins(0, DesignScale::height(6), 0, DesignScale::height(6));
    top_h_layout->setContentsMargins(0, 0, DesignScale::width(6), 0);
    top_h_layout->setSpacing(DesignScale::width(3));
}

void GainConfigPanel::doHorizontalScrollBarChanged(int value)
{
    QScrollBar* bar = scrollArea->horizontalScrollBar();
    bar->setValue(value == 0 ? 0 : int(value / 100.0 * bar->maximum()));
}

void GainConfigPanel::doDspDevChanged()
{
    const int pairs = DevManager::currentOutputCount() / 2;
    for (int k = 0; k < m_boxes.size(); ++k)
        m_boxes[k]->setVisible(k < pairs);
    resizeContents();
}

void GainConfigPanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi(this);
}
