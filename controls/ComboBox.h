#pragma once

#include <QComboBox>

class ChnTypeCfgMenu;
class OutputChannel;

// A combo box whose list follows the style sheet. Given an output channel it is in
// channel mode: instead of its list it opens that channel's speaker-type menu just
// under its left edge, one menu at a time.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    // Null leaves channel mode.
    void setChannel(OutputChannel* channel) { m_channel = channel; }
    OutputChannel* channel() const { return m_channel; }
    // The speaker-type menu while it is open, else null.
    ChnTypeCfgMenu* openMenu() const { return m_openMenu; }

    void showPopup() override;
    void hidePopup() override;

public slots:
    void doMenuClosed(QObject* menu);

private:
    OutputChannel* m_channel = nullptr;
    ChnTypeCfgMenu* m_openMenu = nullptr;
};
