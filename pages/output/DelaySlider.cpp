/*
 * Shows a channel's delay as a slider with a painted ruler and sends slider moves to the facade.
 * The path runs both ways: a move goes out through setChnDelay(), and chnDelayChanged brings the
 * stored delay back through syncDisplay(), which sets the slider with its signals blocked. The
 * ruler's arithmetic lives in free functions without widget state. resizeContents() prepares the
 * title rectangle and tick lengths that paintEvent() uses.
 */
#include "pages/output/DelaySlider.h"

#include "controls/DesignScale.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace DelayRuler {

namespace {

// Heights within one wave of ten ticks, before scaling: rising to the middle and falling again.
constexpr int TallWave[10] = {2, 6, 9, 11, 13, 13, 11, 9, 6, 2};
constexpr int ShortWave[10] = {2, 4, 6, 7, 8, 8, 7, 6, 4, 2};

constexpr int DesignWidth = 236;
constexpr int TitleHeight = 10;
constexpr int SliderHeight = 10;
constexpr int SliderTop = 24; // the slider sits below the title and the ruler
constexpr int TickGap = 6;    // ticks stand this far lower than centred on a slider under the title

} // namespace

int tickLength(int i, double vRatio)
{
    if (i < 0 || i >= Ticks)
        return 0;
    // Even waves are tall, odd ones short. Tick 23 is in wave 2 at place 3, so its factor is 11;
    // at a ratio of 1.5 that is 16.5, rounded to 17. Tick 13 takes the short 7 instead.
    const int wave = i / 10;
    const int factor = wave % 2 == 0 ? TallWave[i % 10] : ShortWave[i % 10];
    return int(std::lround(vRatio * factor));
}

// Only full steps count: 250 / 20 lights 12 ticks, and 19 lights none.
int litTicks(int value) { return qBound(0, value / ValuePerTick, Ticks); }

// The spacing stays fractional until the end, so rounding does not add up: at 236 pixels a tick is
// 4.72 wide and tick 10 stands at 47.
int tickX(int i, int sliderWidth) { return int(i * (sliderWidth / double(Ticks))); }

int tickTop(const QRect& title, int sliderHeight, int length)
{
    // QRect::bottom() is top + height - 1. For a title of height 10 at 0, a slider of 10 and a
    // length of 6, this gives 9 + 2 - 0 + 6 = 17.
    return title.bottom() + (sliderHeight - length) / 2 - title.top() + TickGap;
}

int sliderValue(double ms)
{
    // Rounding a NaN or an infinity to an integer has no defined result, so both are caught first.
    if (!std::isfinite(ms))
        return 0;
    // Limited before the conversion, so a huge delay cannot overflow: 25 ms gives 1000. Rounding
    // matters because 0.29 * 100 falls just below 29 in binary and would be cut to 28.
    return int(std::lround(qBound(0.0, ms * 100, double(SliderMax))));
}

} // namespace DelayRuler

using namespace DelayRuler;

DelaySlider::DelaySlider(int channel, QWidget* parent)
    : QFrame(parent)
    , m_channel(channel)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_layout(new QVBoxLayout(this))
{
    m_slider->setRange(0, SliderMax);
    m_layout->addWidget(m_slider, 0, Qt::AlignCenter);

    connect(m_slider, &QSlider::valueChanged, this, &DelaySlider::_onSliderChanged);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::chnDelayChanged, this, &DelaySlider::_onDelayChanged);
    resizeContents();
}

void DelaySlider::syncDisplay()
{
    // Without the blocker, setValue() would emit valueChanged and write the delay back, rounded to
    // hundredths and limited to the slider's range.
    const QSignalBlocker quiet(m_slider);
    if (DataManager* facade = DataManager::instance())
        m_slider->setValue(sliderValue(facade->chnDelay(m_channel)));
    // The ruler is painted by this frame, not by the slider, so the frame has to be repainted
    // itself.
    update();
}

void DelaySlider::_onDelayChanged(int nChnId)
{
    if (nChnId == m_channel)
        syncDisplay();
}

void DelaySlider::_onSliderChanged(int val)
{
    // Hundredths of a millisecond: the facade takes the delay with its fraction.
    if (DataManager* facade = DataManager::instance())
        facade->setChnDelay(m_channel, val / 100.0, true);
}

void DelaySlider::resizeContents()
{
    m_layout->setContentsMargins(0, DesignScale::height(SliderTop), 0, 0);
    const int width = DesignScale::width(DesignWidth);
    m_titleRect = QRect(0, 0, width, DesignScale::height(TitleHeight));
    m_slider->setFixedSize(width, DesignScale::height(SliderHeight));
    // The lengths depend on the window's vertical ratio and are kept between paints, so they are
    // rebuilt at each resize.
    m_tickLengths.clear();
    for (int i = 0; i < Ticks; ++i)
        m_tickLengths << tickLength(i, WindowScale::vRatio());
    update();
}

void DelaySlider::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(244, 244, 244));
    p.setFont(DesignScale::font(10));
    p.drawText(m_titleRect, Qt::AlignCenter, tr("DELAY"));

    const int lit = litTicks(m_slider->value());
    const QColor on(81, 78, 168);
    const QColor off(3, 3, 7);
    for (int i = 0; i < m_tickLengths.size(); ++i) {
        const int length = m_tickLengths[i];
        const int x = tickX(i, m_slider->width());
        const int top = tickTop(m_titleRect, m_slider->height(), length);
        // Ticks 0 to lit - 1 are lit, so a value of 0 lights none.
        if (i < lit) {
            p.setPen(QPen(on, 2));
            p.setBrush(on);
        } else {
            p.setPen(off);
            p.setBrush(off);
        }
        p.drawLine(x, top, x, top + length);
    }
}

void DelaySlider::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        update();
}
