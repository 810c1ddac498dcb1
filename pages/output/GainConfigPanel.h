#pragma once

#include "controls/PagePart.h"
#include "ui_GainConfigPanel_Style20.h"

#include <QFrame>
#include <QList>

class GainConfigBox;

// A row of eight channel-pair boxes (channels 1-2 .. 15-16) under a header column, in
// one display mode for all: volume and mute (1) or delay and phase (2). Shows as many
// pairs as the device has outputs; the home page scrolls it with its one scroll bar.
class GainConfigPanel : public QFrame, public PagePart, private Ui::GainConfigPanel_Style20
{
    Q_OBJECT

public:
    void deviceChanged() override { doDspDevChanged(); }
    explicit GainConfigPanel(QWidget* parent = nullptr);

    void setDisplayMode(int mode);
    void resizeContents() override;
    const QList<GainConfigBox*>& boxes() const { return m_boxes; }

public slots:
    // value: scroll position in percent, 0..100.
    void doHorizontalScrollBarChanged(int value);
    void doDspDevChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<GainConfigBox*> m_boxes;
};
