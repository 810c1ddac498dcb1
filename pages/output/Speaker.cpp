/*
 * Binds a checkable button to one channel, moves it between map positions and passes its clicks to
 * the facade as a selection.
 */
#include "pages/output/Speaker.h"

#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/SpeakerGroup.h"

Speaker::Speaker(OutputChannel* channel, QWidget* parent)
    : QPushButton(parent)
    , m_channel(channel)
{
    setText(QString::number((channel ? channel->id : 0) + 1));
    setCheckable(true);
    hide();
    connect(this, &QPushButton::clicked, this, &Speaker::doBtnClicked);
}

void Speaker::setGroup(SpeakerGroup* group)
{
    if (group == m_group)
        return;
    // Leaving the old group comes first, so the button never stands in two rows.
    if (m_group)
        m_group->removeSpeaker(this);
    m_group = group;
    if (group)
        group->addSpeaker(this);
    setVisible(group != nullptr);
}

void Speaker::updateChecked()
{
    const DataManager* facade = DataManager::instance();
    const bool current = m_channel && facade && facade->currentChannel() == m_channel;
    // The previous blocking state is restored, rather than plain false, so a caller's own block
    // stays in force.
    const bool blocked = blockSignals(true);
    setChecked(current);
    blockSignals(blocked);
}

// The facade announces the new selection, and that checks this button.
void Speaker::doBtnClicked()
{
    if (DataManager* facade = DataManager::instance(); facade && m_channel)
        facade->setSelectedChannel(m_channel);
}
