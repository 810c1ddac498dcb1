/*
 * Edits a channel's delay in milliseconds and keeps the field in step with the facade. A committed
 * value goes out through setChnDelay(), and chnDelayChanged brings the stored delay back through
 * syncDisplay(), whoever changed it. The field keeps no delay of its own besides what it displays,
 * and without a facade it stays usable but sends nothing.
 */
#include "pages/output/DelaySpinBox.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "device/DataManager.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr double MaxMs = 10.0; // this field's own end; the facade allows more

} // namespace

DelaySpinBox::DelaySpinBox(int channel, QWidget* parent)
    : QFrame(parent)
    , m_channel(channel)
    , m_spinBox(new DoubleSpinBox(this))
    , m_unit(new QLabel(this))
    , m_layout(new QVBoxLayout(this))
{
    m_spinBox->setRange(DataManager::delayMinMs, MaxMs);
    m_spinBox->setDecimals(2);
    m_spinBox->setSingleStep(0.01);
    m_spinBox->setAlignment(Qt::AlignCenter);
    // Too narrow for step arrows: keys and the wheel step.
    m_spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_unit->setAlignment(Qt::AlignCenter);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0); // field and unit fill the 42 px exactly
    m_layout->addWidget(m_spinBox, 0, Qt::AlignCenter);
    m_layout->addWidget(m_unit, 0, Qt::AlignCenter);

    // The function asks the facade at the time of each call instead of keeping a copy, so it gives
    // the delay as it is then. Without a facade the field's own value answers.
    m_spinBox->setHeldValue([this] {
        const DataManager* facade = DataManager::instance();
        return facade ? facade->chnDelay(m_channel) : m_spinBox->value();
    });
    connect(m_spinBox, &DoubleSpinBox::valueCommitted, this, &DelaySpinBox::_onSpinBoxChanged);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::chnDelayChanged, this, &DelaySpinBox::_onDelayChanged);
    retranslateUi();
    resizeContents();
}

void DelaySpinBox::syncDisplay()
{
    // Blocks all signals of the field while it is set, valueCommitted among them; a refresh must
    // not come back as an edit and set the delay again.
    const QSignalBlocker quiet(m_spinBox);
    if (DataManager* facade = DataManager::instance())
        m_spinBox->setValue(facade->chnDelay(m_channel));
}

void DelaySpinBox::_onDelayChanged(int nChnId)
{
    // The signal is shared by all channels and carries the number of the changed one, so other
    // channels' changes are dropped here.
    if (nChnId == m_channel)
        syncDisplay();
}

void DelaySpinBox::_onSpinBoxChanged(double val)
{
    // The value is already in milliseconds and goes on unscaled.
    if (DataManager* facade = DataManager::instance())
        facade->setChnDelay(m_channel, val, true);
}

void DelaySpinBox::retranslateUi() { m_unit->setText(tr("MS")); }

void DelaySpinBox::resizeContents()
{
    m_spinBox->setFixedSize(DesignScale::size({49, 25}));
    m_spinBox->setEditFont(DesignScale::font(12));
    m_unit->setFixedSize(DesignScale::size({49, 12}));
    m_unit->setFont(DesignScale::font(10));
}

void DelaySpinBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
