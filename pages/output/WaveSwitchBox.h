#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

#include <memory>

class WaveSwitchButton;
namespace Ui {
class WaveSwitchBox;
}

// The column of "CH1".."CH16" buttons that chooses which channel curves the EQ view draws.
// Whenever the EQ channel set changes exactly its channels are switched on; the user may
// then switch single curves on or off.
class WaveSwitchBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    void deviceChanged() override { doDevTypeChanged(); }

    explicit WaveSwitchBox(QWidget* parent = nullptr);
    ~WaveSwitchBox() override;

    // The checked state of every button, channel 0 first.
    QList<bool> curveStates() const;
    const QList<WaveSwitchButton*>& buttons() const { return m_buttons; }
    void resizeContents() override;

signals:
    void stateChanged();

public slots:
    void doEQChnChanged();
    void doDevTypeChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::unique_ptr<Ui::WaveSwitchBox> ui;
    QList<WaveSwitchButton*> m_buttons;
};
