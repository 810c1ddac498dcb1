#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

class OutputChnPanel;
class QScrollArea;

// Delay, phase and delay groups of every output channel, a row per channel in a scrolled
// column. Built for the 16 output records; a row shows while its channel is one of the
// device's outputs.
class DelayPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit DelayPanel(QWidget* parent = nullptr);

    const QList<OutputChnPanel*>& rows() const { return m_rows; }

    void deviceChanged() override;
    void resizeContents() override;

public slots:
    void _onMaxBtnClicked();
    void syncDisplay() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDeviceRows();

    QScrollArea* m_area;
    QList<OutputChnPanel*> m_rows;
};
