#pragma once

#include "device/OutputChannel.h"
#include "pages/output/SpeakerGroup.h"

#include <QPointer>
#include <QPushButton>

// One output channel's numbered button on the car map. It shows only while it stands at a
// position (a SpeakerGroup); a click makes its channel the current one.
class Speaker : public QPushButton
{
    Q_OBJECT

public:
    Speaker(OutputChannel* channel, QWidget* parent);

    OutputChannel* channel() const { return m_channel; }
    SpeakerGroup* group() const { return m_group; }

    // Moves the button to `group` (to the end of its row), or off the map with null.
    void setGroup(SpeakerGroup* group);
    // Checked exactly when its channel is the facade's current channel; sends nothing.
    void updateChecked();

public slots:
    void doBtnClicked();

private:
    // The facade owns the handle and may go first at shutdown.
    QPointer<OutputChannel> m_channel;
    QPointer<SpeakerGroup> m_group;
};
