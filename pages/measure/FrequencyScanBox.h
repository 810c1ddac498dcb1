#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QPointer>

class OutputChannel;
class QPushButton;

// One output channel's row of the sweep panel: its number, its colour and a button that
// starts its sweep. A row without a channel shows only the button and starts nothing.
class FrequencyScanBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit FrequencyScanBox(QWidget* parent = nullptr);

    void setChannel(OutputChannel* channel);
    OutputChannel* channel() const { return m_channel; }
    QPushButton* startButton() const { return m_start; }

    void resizeContents() override;

signals:
    void startClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The button's text comes with the language: it reads "Start" from the first
    // language change on.
    void changeEvent(QEvent* event) override;

private:
    void placeButton();

    QPushButton* m_start;
    QPointer<OutputChannel> m_channel;
};
