#pragma once

#include "controls/PagePart.h"

#include <QFrame>

class MicConfPanel;
class MicEQPanel;

// The microphone page of karaoke models ("MIC"): the levels and mute above the
// microphone equaliser. The home page lays it over its upper part.
class MicMainPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit MicMainPanel(QWidget* parent = nullptr);

    MicConfPanel* confPanel() const { return m_conf; }
    MicEQPanel* eqPanel() const { return m_eq; }

private:
    MicConfPanel* m_conf;
    MicEQPanel* m_eq;
};
