#pragma once

#include <QFrame>

class OutputChannel;
class QLabel;
class QPushButton;

// One output's delay and phase test result: its number, measured delay, distance and
// polarity ("N" for a result at 0 degrees, "R" otherwise). A read-out only: none of its
// buttons takes a click or the focus.
class SpeakerStateBox : public QFrame
{
    Q_OBJECT

public:
    explicit SpeakerStateBox(QWidget* parent = nullptr);

    // Cards of even channel ids stand on the left of the test box, odd ones on the right.
    void setChannel(OutputChannel* channel);
    OutputChannel* channel() const { return m_channel; }
    bool isLeft() const { return m_left; }

    // The bound channel's result; nothing without a channel.
    void syncDisplay();
    // Fonts and minimum width for the window ratios.
    void resizeContents();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutChildren();
    void retranslateUi();

    OutputChannel* m_channel = nullptr;
    bool m_left = true;
    QPushButton* m_chButton;
    QLabel* m_number;
    QPushButton* m_delay;
    QPushButton* m_distance;
    QPushButton* m_polarity;
    QLabel* m_delayUnit;
    QLabel* m_distanceUnit;
};
