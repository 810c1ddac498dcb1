#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

#include <memory>

class QButtonGroup;
class QPushButton;
namespace Ui {
class EQWaveControler;
}

// The grid beside the EQ view: EQ bypass of each channel ("CH1".."CH16") or of all
// ("Bypass"), "Reset" of the EQ channel set, and the parametric/graphic switch, which
// stays hidden because the mode comes from the saved setting alone.
class EQWaveControler final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { doDevTypeChanged(); }

    explicit EQWaveControler(QWidget* parent = nullptr);
    ~EQWaveControler() override;

    const QList<QPushButton*>& channelButtons() const { return m_buttons; }
    QPushButton* bypassButton() const;
    QPushButton* resetButton() const;
    QPushButton* peqButton() const;
    QPushButton* geqButton() const;
    void resizeContents() override;

public slots:
    void syncDisplay() override;
    void doBypassBtnClicked();
    void doResetBtnClicked();
    void doEQTypeBtnClicked();
    void doDevTypeChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::unique_ptr<Ui::EQWaveControler> ui;
    QList<QPushButton*> m_buttons;
    QButtonGroup* m_modeGroup;
};
