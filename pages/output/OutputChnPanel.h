#pragma once

#include <QFrame>
#include <QPushButton>
#include <QRect>

class DelayGroup;
class DelaySlider;
class DelaySpinBox;
class PhaseBtn;

// A channel's tag: "CH." over the channel number on a light rounded key.
class OutputChnBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit OutputChnBtn(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    QRect tagRect() const { return m_tagRect; }
    QRect numberRect() const { return m_numberRect; }

    void resizeContents();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const int m_channel;
    QRect m_tagRect;
    QRect m_numberRect;
};

// One channel's row: tag, delay slider, delay field and phase on one background, and the
// channel's group buttons beside it.
class OutputChnPanel : public QFrame
{
    Q_OBJECT

public:
    explicit OutputChnPanel(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    OutputChnBtn* tag() const { return m_tag; }
    DelaySlider* delaySlider() const { return m_slider; }
    DelaySpinBox* delaySpinBox() const { return m_spinBox; }
    PhaseBtn* phaseBtn() const { return m_phase; }
    DelayGroup* delayGroup() const { return m_group; }

    void syncDisplay();
    void resizeContents();

private:
    const int m_channel;
    OutputChnBtn* m_tag;
    DelaySlider* m_slider;
    DelaySpinBox* m_spinBox;
    PhaseBtn* m_phase;
    DelayGroup* m_group;
    QFrame* m_bg;
};
