/*
 * Shows one channel's phase in degrees and lets two buttons switch it between 0 and 180. No phase
 * is kept here: a click writes to DataManager, and the label is read back from there on
 * chnPhaseChanged for this channel or on syncDisplay.
 */
#include "pages/output/PhaseBtn.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double Inverted = 180.0; // degrees
constexpr double Normal = 0.0;
// Largest distance from zero, in degrees, that still counts as normal.
constexpr double NormalWithin = 1e-12;

} // namespace

PhaseBtn::PhaseBtn(int channel, QWidget* parent)
    : QFrame(parent)
    , m_channel(channel)
    , m_title(new QLabel(this))
    , m_value(new QLabel(this))
    , m_up(new QPushButton(this))
    , m_down(new QPushButton(this))
    , m_labels(new QVBoxLayout)
    , m_buttons(new QVBoxLayout)
    , m_layout(new QHBoxLayout(this))
{
    m_title->setObjectName(QStringLiteral("phaseTitle"));
    m_value->setObjectName(QStringLiteral("phaseNum"));
    m_up->setObjectName(QStringLiteral("upBtn"));
    m_down->setObjectName(QStringLiteral("downBtn"));
    for (QLabel* label : {m_title, m_value})
        label->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {m_up, m_down})
        button->setCursor(Qt::PointingHandCursor);

    m_labels->setContentsMargins(0, 2, 0, 2);
    // Stretches at both ends keep the value and title centred as a pair, and the buttons likewise.
    m_labels->addStretch();
    m_labels->addWidget(m_value);
    m_labels->addWidget(m_title);
    m_labels->addStretch();
    m_buttons->setContentsMargins(0, 5, 0, 5);
    m_buttons->addStretch();
    m_buttons->addWidget(m_up);
    m_buttons->addWidget(m_down);
    m_buttons->addStretch();
    m_layout->addLayout(m_labels);
    m_layout->addLayout(m_buttons);

    connect(m_up, &QPushButton::clicked, this, &PhaseBtn::_onUpBtnClicked);
    connect(m_down, &QPushButton::clicked, this, &PhaseBtn::_onDownBtnClicked);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::chnPhaseChanged, this, &PhaseBtn::_onChnPhaseChanged);
    retranslateUi();
    resizeContents();
}

// Without a DataManager the phase counts as normal, which _onDownBtnClicked relies on.
bool PhaseBtn::isNormal() const
{
    const DataManager* facade = DataManager::instance();
    return !facade || std::abs(facade->chnPhase(m_channel)) <= NormalWithin;
}

void PhaseBtn::_onUpBtnClicked()
{
    DataManager* facade = DataManager::instance();
    // Up acts only from normal. At 90 degrees it does nothing, while down still sets 0.
    if (facade && isNormal())
        facade->setChnPhase(m_channel, Inverted);
}

void PhaseBtn::_onDownBtnClicked()
{
    // A phase that is not normal proves that the DataManager exists, so it needs no check of its
    // own.
    if (!isNormal())
        DataManager::instance()->setChnPhase(m_channel, Normal);
}

void PhaseBtn::syncDisplay()
{
    const double degrees = DataManager::instance() ? DataManager::instance()->chnPhase(m_channel) : Normal;
    // The shortest exact form drops needless digits: 180.0 reads 180°, 22.5 reads 22.5°.
    m_value->setText(QStringLiteral("%1°").arg(QString::number(degrees, 'g', QLocale::FloatingPointShortest)));
}

void PhaseBtn::_onChnPhaseChanged(int nChnId)
{
    // The signal carries a channel id, and other channels' changes must not refresh this label.
    if (nChnId == m_channel)
        syncDisplay();
}

void PhaseBtn::retranslateUi()
{
    syncDisplay();
    m_title->setText(tr("PHASE"));
}

void PhaseBtn::resizeContents()
{
    // Across, margins, labels and buttons take 3 + 35 + 15 + 3 = 56 of the 59 units the channel
    // row allows, so wider parts would soon not fit.
    m_layout->setContentsMargins(DesignScale::width(3), 0, DesignScale::width(3), 0);
    QFont bold = DesignScale::font(14);
    bold.setBold(true);
    m_value->setFont(bold);
    m_value->setFixedSize(DesignScale::size({35, 18}));
    m_title->setFont(DesignScale::font(8));
    m_title->setFixedSize(DesignScale::size({35, 10}));
    for (QPushButton* button : {m_up, m_down})
        button->setFixedSize(DesignScale::size({15, 15}));
}

void PhaseBtn::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
