#pragma once

#include <QFrame>
#include <QRect>
#include <QVector>

class QSlider;
class QVBoxLayout;

// The ruler's arithmetic, apart from the widget so that it can be checked by tables.
namespace DelayRuler {

constexpr int Ticks = 50;
constexpr int SliderMax = 1000;  // hundredths of a millisecond: 0..10 ms
constexpr int ValuePerTick = 20; // one tick stands for 0.2 ms

// Length of tick i (0..49) in screen pixels for a vertical ratio: five waves of ten,
// tall ones (ticks 1-10, 21-30, 41-50) and short ones between.
int tickLength(int i, double vRatio);
// Ticks lit for a slider value (value / 20, within 0..50).
int litTicks(int value);
// Left edge of tick i over a slider `sliderWidth` pixels wide.
int tickX(int i, int sliderWidth);
// Top of a tick of `length` pixels under the title rectangle, beside a slider
// `sliderHeight` pixels high.
int tickTop(const QRect& title, int sliderHeight, int length);
// The slider position of a delay in ms: hundredths, rounded, within the slider's range
// (a value that is no number shows as 0).
int sliderValue(double ms);

} // namespace DelayRuler

// One channel's delay as a horizontal slider over a painted ruler, 0..10 ms in steps of
// 0.01 ms. A moved slider sets the channel's delay (its group follows); the slider shows
// the channel's delay whenever it changes.
class DelaySlider : public QFrame
{
    Q_OBJECT

public:
    explicit DelaySlider(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    QSlider* slider() const { return m_slider; }
    const QVector<int>& tickLengths() const { return m_tickLengths; }

    void syncDisplay();
    void resizeContents();

public slots:
    void _onSliderChanged(int val);
    void _onDelayChanged(int nChnId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const int m_channel;
    QSlider* m_slider;
    QVBoxLayout* m_layout;
    QRect m_titleRect;
    QVector<int> m_tickLengths;
};
