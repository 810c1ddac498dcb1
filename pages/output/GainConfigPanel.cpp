#include "pages/output/GainConfigPanel.h"

#include "controls/DesignScale.h"
#include "controls/StagedBuild.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/output/GainConfigBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

GainConfigPanel::GainConfigPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_mode(GainConfigBox::AllMode)
{
    resize(979, 237);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget gets its name and sheet, and its place in the scroll area, before
    // anything is put on it: a widget given a sheet or a new parent has the sheet worked
    // out again for everything below it. Named before its sheet is set: a widget's style
    // is worked out when the sheet is set and not again when the name changes, so the
    // program-wide "areaWidget" rule (no background over the panel's gradient) would miss it.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("areaWidget"));
    m_content->setStyleSheet(QStringLiteral("#areaWidget{background-color:transparent;border: none;}"));
    m_scrollArea->setWidget(m_content);
    outer->addWidget(m_scrollArea);

    m_row = new QHBoxLayout(m_content);
    m_row->setObjectName(QStringLiteral("top_h_layout"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_headColumn = new QVBoxLayout;
    m_headColumn->setObjectName(QStringLiteral("head_v_layout"));
    m_headColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_phaseLabel = new QLabel(m_content);
    m_phaseLabel->setObjectName(QStringLiteral("m_pPhaseLabel"));
    m_phaseLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    m_headColumn->addWidget(m_phaseLabel);
    m_muteLabel = new QLabel(m_content);
    m_muteLabel->setObjectName(QStringLiteral("m_pMuteLabel"));
    m_muteLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    m_headColumn->addWidget(m_muteLabel);
    m_row->addLayout(m_headColumn);
    retranslateUi();

    for (int first = 0; first < BoxCount; first += BoxesPerPiece)
        StagedBuild::add(this, [this, first] { addBoxes(first, first + BoxesPerPiece); });
    // Last, the pairs of the device known by then; built while a device's arrival is
    // being reported, the panel would not hear of it.
    StagedBuild::add(this, [this] { doDspDevChanged(); });
}

// Box k (0..7) shows channels 2k and 2k + 1.
void GainConfigPanel::addBoxes(int first, int end)
{
    DataManager* facade = DataManager::instance();
    for (int k = first; k < end; ++k) {
        auto* box = new GainConfigBox(m_content);
        box->setObjectName(QStringLiteral("m_pGainCfgBox%1").arg(k + 1));
        box->setFrameShape(QFrame::StyledPanel);
        box->setFrameShadow(QFrame::Raised);
        m_row->addWidget(box);
        box->setChannels(facade->channel(2 * k), facade->channel(2 * k + 1));
        box->setDisplayMode(m_mode);
        box->resizeContents();
        m_boxes << box;
    }
}

void GainConfigPanel::setDisplayMode(int mode)
{
    m_mode = mode;
    for (GainConfigBox* box : m_boxes)
        box->setDisplayMode(mode);
    m_muteLabel->setVisible(mode == GainConfigBox::VolumeMode);
    m_phaseLabel->setVisible(mode == GainConfigBox::DelayMode);
}

void GainConfigPanel::resizeContents()
{
    const QFont font = DesignScale::font(9);
    for (QLabel* label : {m_phaseLabel, m_muteLabel}) {
        label->setFont(font);
        label->setFixedWidth(DesignScale::width(30));
    }
    m_headColumn->setContentsMargins(0, DesignScale::height(6), 0, DesignScale::height(6));
    m_row->setContentsMargins(0, 0, DesignScale::width(6), 0);
    m_row->setSpacing(DesignScale::width(3));
}

void GainConfigPanel::doHorizontalScrollBarChanged(int value)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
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
        retranslateUi();
}

// The texts keep the translation context of the form the panel was first drawn in.
void GainConfigPanel::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("GainConfigPanel_Style20", "Frame"));
    m_phaseLabel->setText(QCoreApplication::translate("GainConfigPanel_Style20", "PHASE"));
    m_muteLabel->setText(QCoreApplication::translate("GainConfigPanel_Style20", "MUTE"));
}
