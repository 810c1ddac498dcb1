/*
 * Draws either the averaged microphone spectrum as bars or a channel's sweep as a curve, as the
 * mode of the attached WaveControlBox decides. DataManager's signals bring new results, which are
 * copied into members, and painting reads only those copies. Mouse movement picks a bar whose
 * frequency and level go to the control box as text. Without a control box no result is taken in
 * and neither graph is drawn, so one has to be set first.
 */
#include "pages/measure/FreqSpectrumBox.h"

#include "controls/ChannelColor.h"
#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/MeasureResults.h"
#include "device/OutputChannel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

FreqSpectrumBox::FreqSpectrumBox(QWidget* parent)
    : SpectrumWidget(parent)
    , m_facade(DataManager::instance())
    , m_averages(SpectrumScale::Bars, 0.0)
    , m_curve(SpectrumScale::SweepPositions, MeasureResults::SweepUnmeasured)
{
    setMouseTracking(true);
    if (m_facade) {
        connect(m_facade, &DataManager::micSpectrumChanged, this, &FreqSpectrumBox::doMicSpectrumChanged);
        connect(m_facade, &DataManager::freqSweepChanged, this, &FreqSpectrumBox::doFreqSweepChanged);
    }
}

void FreqSpectrumBox::setWaveControlBox(WaveControlBox* box)
{
    // Setting the same box again must end here, since the code below deletes the old box and would
    // then go on using it.
    if (box == m_control)
        return;
    if (m_control) {
        // The widget owns the box it was given and deletes it on replacement; disconnecting first
        // keeps anything emitted during its destruction from reaching this widget.
        disconnect(m_control, nullptr, this, nullptr);
        delete m_control;
    }
    m_control = box;
    if (box)
        connect(box, &WaveControlBox::exitScan, this, &FreqSpectrumBox::exitFrequencyScan);
    updateReadout();
    update();
}

void FreqSpectrumBox::setMode(int mode)
{
    if (!m_control)
        return;
    m_control->setMode(mode);
    updateReadout();
    update();
}

void FreqSpectrumBox::setScanChannel(OutputChannel* channel)
{
    if (channel == m_scanChannel)
        return;
    m_scanChannel = channel;
    // The old curve belongs to another channel, so it is dropped at once and not left until the
    // next result. The bars do not depend on the channel, hence the repaint in sweep mode only.
    m_curve.fill(MeasureResults::SweepUnmeasured);
    m_lastIndex = 0;
    if (inSweep())
        update();
}

void FreqSpectrumBox::exitFrequencyScan() { setMode(WaveControlBox::Analyser); }

bool FreqSpectrumBox::inSweep() const { return m_control && m_control->mode() == WaveControlBox::Sweep; }

void FreqSpectrumBox::doMicSpectrumChanged()
{
    // A held display takes in no spectra at all, so the averages and the readout stay frozen
    // together.
    if (!m_control || inSweep() || m_control->isHeld() || !m_facade)
        return;
    const QVector<double> spectrum = m_facade->micSpectrum();
    if (spectrum.size() < SpectrumScale::Bars)
        return;
    m_history.append(spectrum.mid(0, SpectrumScale::Bars));
    // Twice the averaging depth is kept, and at least two spectra: depth 4 keeps 8. The loop
    // matters when the depth is lowered, as several old spectra then have to go at once.
    const int kept = 2 * qMax(1, m_control->averageDepth());
    while (m_history.size() > kept)
        m_history.removeFirst();
    for (int i = 0; i < SpectrumScale::Bars; ++i) {
        double sum = 0;
        for (const QVector<double>& s : qAsConst(m_history))
            sum += s[i];
        // Divides by the number actually stored, so the average is right before the history has
        // filled up.
        m_averages[i] = sum / m_history.size();
    }
    updateReadout();
    update();
}

void FreqSpectrumBox::doFreqSweepChanged()
{
    if (!inSweep() || !m_scanChannel || !m_facade)
        return;
    const MeasureResults::SweepCurve result = m_facade->chnSweepResult(m_scanChannel->id);
    // paintCurve indexes the points by sweep position, so a result of another length is refused
    // and the previous curve stays.
    if (result.points.size() != SpectrumScale::SweepPositions)
        return;
    m_curve = result.points;
    // Clamped because it is the last index paintCurve reads.
    m_lastIndex = qBound(0, result.shown, SpectrumScale::SweepPositions - 1);
    update();
}

QString FreqSpectrumBox::readoutText() const
{
    if (!m_mouseInside || !m_control || inSweep())
        return QString();
    const SpectrumScale& s = scale();
    return QStringLiteral("%1   %2dB")
        .arg(SpectrumScale::frequencyText(s.frequency(s.barCentre(m_hovered)), 1))
        .arg(m_averages[m_hovered] - 100, 0, 'f', 2);
}

void FreqSpectrumBox::updateReadout()
{
    if (m_control)
        m_control->setReadout(readoutText());
}

void FreqSpectrumBox::mouseMoveEvent(QMouseEvent* event)
{
    SpectrumWidget::mouseMoveEvent(event);
    const int bar = scale().barAt(event->pos().x());
    // Moving within one bar changes nothing on screen, so it costs no repaint.
    if (bar == m_hovered && m_mouseInside)
        return;
    m_hovered = bar;
    m_mouseInside = true;
    updateReadout();
    update();
}

void FreqSpectrumBox::enterEvent(QEvent* event)
{
    SpectrumWidget::enterEvent(event);
    // m_hovered is left alone, so the bar hovered last is shown until the first move.
    m_mouseInside = true;
    updateReadout();
    update();
}

void FreqSpectrumBox::leaveEvent(QEvent* event)
{
    SpectrumWidget::leaveEvent(event);
    m_mouseInside = false;
    updateReadout();
    update();
}

void FreqSpectrumBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the graph lies on top of it.
    SpectrumWidget::paintEvent(event);
    if (!m_control)
        return;
    QPainter painter(this);
    if (inSweep())
        paintCurve(painter);
    else
        paintBars(painter);
}

void FreqSpectrumBox::paintBars(QPainter& painter) const
{
    const SpectrumScale& s = scale();
    if (s.barWidth() <= 0 || s.plotHeight() <= 0)
        return;
    const QRect plot(QPoint(s.left(), s.top()), QPoint(s.right(), s.bottom()));
    const double perCent = s.plotHeight() / 100.0;
    const int inset = DesignScale::width(3);
    const int radius = DesignScale::width(4);
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // Every bar spans the plot from top to bottom, so one vertical gradient fills them all.
    QLinearGradient fill(0, s.bar(0).top(), 0, s.bar(0).bottom());
    fill.setColorAt(0, QColor(45, 2, 105));
    fill.setColorAt(0.5, QColor(163, 48, 252));
    fill.setColorAt(1, QColor(45, 2, 105));
    painter.setBrush(fill);
    for (int i = 0; i < SpectrumScale::Bars; ++i) {
        const QRect r = s.bar(i);
        // With a plot 200 pixels high perCent is 2, so an average of 75 starts 50 pixels below the
        // top. The body runs a little past the bottom, where the clip trims its rounded lower
        // corners.
        const double top = r.top() + (100 - m_averages[i]) * perCent;
        const QRectF body(QPointF(r.left() + inset, top), QPointF(r.right() - inset, s.bottom() + inset));
        painter.drawRoundedRect(body, radius, radius);
    }
    if (m_mouseInside) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(0, 255, 255));
        const int level = int(s.top() + (100 - m_averages[m_hovered]) * perCent);
        const int centre = int(s.barCentre(m_hovered));
        painter.drawLine(s.left(), level, s.right(), level);
        painter.drawLine(centre, s.top(), centre, s.bottom());
    }
    painter.restore();
}

void FreqSpectrumBox::paintCurve(QPainter& painter) const
{
    if (!m_scanChannel)
        return;
    const SpectrumScale& s = scale();
    const double perDb = s.plotHeight() / 100.0;
    // 0 dB lies on the top edge and -100 dB on the bottom: at 300 pixels of height, -20 dB is 60
    // pixels down.
    const auto pointY = [&](int i) { return s.top() - m_curve[i] * perDb; };
    QPainterPath path(QPointF(s.sweepX(0), pointY(0)));
    for (int i = 1; i <= m_lastIndex; ++i)
        path.lineTo(s.sweepX(i), pointY(i));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(channelColor(m_scanChannel->id));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // A vertical line marks how far the sweep has come and goes away once the last position is
    // reached.
    if (m_lastIndex < SpectrumScale::SweepPositions - 1) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int x = s.sweepX(m_lastIndex);
        painter.drawLine(x, s.top(), x, s.bottom());
    }
    painter.restore();
}
