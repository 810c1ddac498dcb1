/*
 * Lets a channel join one of the delay groups, and passes a delay change of that channel on to the
 * others in its group. Each object enters itself in one shared list when built and leaves it when
 * destroyed, and that list is how it finds the other members. The group number is a copy of the
 * page settings' value: syncDisplay() loads it, a click writes it back. Until the first
 * syncDisplay() or click an object counts as ungrouped.
 */
#include "pages/output/DelayGroup.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "pages/PageSettings.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

namespace {

QList<DelayGroup*>& registered()
{
    static QList<DelayGroup*> s_instances;
    return s_instances;
}

} // namespace

DelayGroup::DelayGroup(int channel, QWidget* parent)
    : QFrame(parent)
    , m_channel(channel)
    , m_group(PageSettings::NoDelayGroup)
    , m_layout(new QGridLayout(this))
{
    m_layout->setSpacing(0);
    for (int i = 0; i < PageSettings::DelayGroups; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("groupBtn"));
        button->setCheckable(true);
        // Fills two columns row by row: button 3 lands in row 1, column 1.
        m_layout->addWidget(button, i / 2, i % 2, Qt::AlignCenter);
        m_buttons << button;
        connect(button, &QPushButton::clicked, this, &DelayGroup::_onDelayGroupChanged);
    }
    registered() << this;

    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::chnDelayDeltaChanged, this, &DelayGroup::_onChnDelayDeltaChanged);
    retranslateUi();
    resizeContents();
}

DelayGroup::~DelayGroup() { registered().removeOne(this); }

const QList<DelayGroup*>& DelayGroup::instances() { return registered(); }

void DelayGroup::syncDisplay()
{
    m_group = PageSettings::instance()->delayGroup(m_channel);
    showGroup();
}

void DelayGroup::showGroup()
{
    // setChecked() does not emit clicked, so showing the group never runs the click handler again.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_group);
}

void DelayGroup::_onDelayGroupChanged()
{
    const int clicked = m_buttons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (clicked < 0)
        return;
    // The button has already toggled when clicked arrives, so this is the new state. A second
    // click on the checked button therefore finds it unchecked and leaves the group.
    if (m_buttons[clicked]->isChecked()) {
        m_group = clicked;
        showGroup();
    } else {
        m_group = PageSettings::NoDelayGroup;
    }
    PageSettings::instance()->setDelayGroup(m_channel, m_group);
}

void DelayGroup::_onChnDelayDeltaChanged(int nChnId, double delta)
{
    // Each object hears the changes of all channels; this test lets only the changed channel's own
    // object go on, so the others do not repeat the shift.
    if (nChnId != m_channel || m_group == PageSettings::NoDelayGroup)
        return;
    QList<int> members;
    for (const DelayGroup* other : registered())
        if (other != this && other->m_group == m_group)
            members << other->m_channel;
    if (!members.isEmpty())
        DataManager::instance()->shiftChnDelay(members, float(delta));
}

void DelayGroup::retranslateUi()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setText(tr(" GP 0%1").arg(i + 1));
}

void DelayGroup::resizeContents()
{
    const int x = DesignScale::width(4);
    const int y = DesignScale::height(4);
    m_layout->setContentsMargins(x, y, x, y);
    for (QPushButton* button : m_buttons) {
        button->setFixedSize(DesignScale::size({47, 20}));
        button->setFont(DesignScale::font(10));
    }
}

void DelayGroup::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
