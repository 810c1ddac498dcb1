#include "pages/output/EqChannelCurve.h"

#include "controls/DesignScale.h"
#include "controls/UiClock.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double EnableFloor = 0.001;
constexpr int PeakHandleSize = 11;
constexpr int CrossoverHandleSize = 7;
constexpr int HandleAlpha = 166;
constexpr quint64 AllBands = (quint64(1) << EqChannelCurve::BandCount) - 1;
// Fewer jobs than these cost less in the GUI thread than waking the thread pool.
constexpr size_t ParallelBands = 8; // band responses, about 10 us each
constexpr size_t ParallelSums = 4;  // channel sums, 33 additions per column each

// Time of the previous drag event of any curve; bursts are counted across curves.
qint64 g_lastDragMs = std::numeric_limits<qint64>::min() / 2;

int handleSize(int band) { return band < BandNumbers::EqCount ? PeakHandleSize : CrossoverHandleSize; }

bool isBand(int band) { return band >= 0 && band < EqChannelCurve::BandCount; }

// Text in the y-up plot frame, drawn upright: the box spans plot y from yLow to yHigh.
void drawUprightText(QPainter* painter, int left, int right, int yLow, int yHigh, int flags, const QString& text)
{
    painter->save();
    painter->scale(1.0, -1.0);
    painter->drawText(QRect(QPoint(left, -yHigh), QPoint(right, -yLow)), flags, text);
    painter->restore();
}

} // namespace

EqChannelCurve::EqChannelCurve(int channel)
    : m_channel(channel)
    , m_axis(EqAxis::instance())
{
    initCrossoverTable();
    DataManager* facade = DataManager::instance();
    OutputChannel* handle = facade ? facade->channel(channel) : nullptr;
    for (int b = 0; b < BandCount; ++b) {
        m_bands[size_t(b)].bind(b, handle);
        m_handles[size_t(b)] = QRect(0, 0, handleSize(b), handleSize(b));
    }
}

void EqChannelCurve::setSelected(bool selected)
{
    m_selected = selected;
    m_heldBand = -1;
    m_grab = Grab();
}

void EqChannelCurve::setHeldBand(int band) { m_heldBand = band; }

void EqChannelCurve::setVisible(bool visible) { m_visible = visible; }

void EqChannelCurve::setColor(const QColor& color) { m_color = color; }

void EqChannelCurve::refresh()
{
    for (int b = 0; b < BandCount; ++b) {
        EqBandCurve& band = m_bands[size_t(b)];
        band.updateHandle();
        moveHandle(b, EqMath::truncToInt(band.handleX()), EqMath::truncToInt(band.handleY()));
    }
    m_pending = AllBands;
    if (m_visible)
        computePending();
}

void EqChannelCurve::resizePoints()
{
    const int n = m_axis->columnCount();
    m_points = QVector<QPoint>(n, QPoint(0, 0));
    for (int b = 0; b < BandCount; ++b) {
        EqBandCurve& band = m_bands[size_t(b)];
        band.setPointCount(n);
        m_handles[size_t(b)] =
            QRect(EqMath::truncToInt(band.handleX()), EqMath::truncToInt(band.handleY()), handleSize(b), handleSize(b));
    }
    m_pending = AllBands;
    m_sumValid = false;
    if (m_visible)
        computePending();
}

void EqChannelCurve::updateAllBands()
{
    for (EqBandCurve& band : m_bands)
        band.updateHandle();
    m_pending = AllBands;
}

void EqChannelCurve::updateBand(int band)
{
    if (!isBand(band))
        return;
    m_bands[size_t(band)].updateHandle();
    m_pending |= quint64(1) << band;
}

void EqChannelCurve::updateChangedBands()
{
    for (int b = 0; b < BandCount; ++b)
        if (!isPending(b) && m_bands[size_t(b)].valuesChanged())
            updateBand(b);
}

int EqChannelCurve::hitTest(const QPoint& point) const
{
    for (int b = 0; b < BandCount; ++b)
        if (m_handles[size_t(b)].contains(point) && m_bands[size_t(b)].enable() > EnableFloor)
            return b;
    return -1;
}

void EqChannelCurve::moveHandle(int band, int x, int y)
{
    if (!isBand(band))
        return;
    QRect& r = m_handles[size_t(band)];
    r.moveTo(x - r.width() / 2, y - r.height() / 2);
}

void EqChannelCurve::grabBand(int band, const QPoint& pointer)
{
    m_grab = Grab();
    if (!isBand(band))
        return;
    const EqBandCurve& curve = m_bands[size_t(band)];
    m_grab = {band, pointer, curve.frequency(), curve.gain(), curve.handleX(), curve.handleY()};
}

void EqChannelCurve::dragBand(int band, int x, int y, bool force)
{
    // Before the first resize the axis has no height, and no position maps to a gain.
    if (!isBand(band) || !m_axis->isSized())
        return;
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    m_heldBand = band;
    EqBandCurve& curve = m_bands[size_t(band)];
    double f = m_axis->xToFreq(float(x));
    double g = double(m_axis->yToDb(float(y)));
    if (m_grab.band == band) {
        // The band keeps its offset from the pointer. Along an axis the pointer has not
        // moved on, the band keeps its value itself: mapping its handle back would not
        // give the same whole hertz.
        const QPoint moved = QPoint(x, y) - m_grab.pointer;
        f = moved.x() == 0 ? double(m_grab.freq) : double(m_axis->xToFreq(m_grab.handleX + float(moved.x())));
        g = moved.y() == 0 ? m_grab.gain : double(m_axis->yToDb(m_grab.handleY + float(moved.y())));
    }
    if (band >= BandNumbers::EqCount)
        g = -3.0;

    const qint64 now = UiClock::nowMs();
    if (now - g_lastDragMs > BurstGapMs)
        m_dragCount = 0;
    g_lastDragMs = now;
    const bool send = force || m_dragCount % SendStep == 0;
    ++m_dragCount;

    // Held within the limits before truncation: with the mouse grabbed, x can lie far
    // right of the plot, where the frequency overflows an int (or is infinite).
    const double fHeld = std::isnan(f) ? facade->freqMin : std::clamp(f, facade->freqMin, facade->freqMax);
    curve.setParams(int(fHeld), g, curve.q(), EqMath::truncToInt(curve.enable()), send);
    curve.updateHandle();
    m_pending |= quint64(1) << band;
    moveHandle(band, EqMath::truncToInt(curve.handleX()), EqMath::truncToInt(curve.handleY()));
}

void EqChannelCurve::wheelBand(int band, double step)
{
    if (!isBand(band))
        return;
    m_bands[size_t(band)].wheel(step);
    m_pending |= quint64(1) << band;
}

void EqChannelCurve::resetDragCount() { m_dragCount = 0; }

quint64 EqChannelCurve::summedBands() const
{
    quint64 mask = 0;
    for (int b = 0; b < BandCount; ++b) {
        const EqBandCurve& band = m_bands[size_t(b)];
        if (!(band.enable() > EnableFloor))
            continue;
        if (b < BandNumbers::EqCount) {
            if (BandNumbers::isAllPassType(band.type()))
                continue;
        }
        mask |= quint64(1) << b;
    }
    return mask;
}

void EqChannelCurve::takePending(std::vector<EqBandCurve*>& work)
{
    const bool changed = m_pending != 0;
    for (int b = 0; b < BandCount; ++b) {
        if ((m_pending >> b) & 1u) {
            EqBandCurve& band = m_bands[size_t(b)];
            band.prepare();
            work.push_back(&band);
        }
    }
    m_pending = 0;
    m_dueMask = summedBands();
    m_sumDue = changed || !m_sumValid || m_dueMask != m_summedBands;
}

void EqChannelCurve::computePending() { computePending({this}); }

void EqChannelCurve::computePending(const std::vector<EqChannelCurve*>& curves)
{
    if (curves.empty())
        return;
    std::vector<EqBandCurve*> bands;
    std::vector<EqChannelCurve*> sums;
    for (EqChannelCurve* c : curves) {
        c->takePending(bands);
        if (c->m_sumDue)
            sums.push_back(c);
    }
    // Every job below writes only its own curve and reads the shared column table, built
    // here first, in the GUI thread.
    const EqAxis::ColumnTable& columns = curves.front()->m_axis->columns();
    auto evaluate = [&columns](EqBandCurve* band) { band->evaluate(columns); };
    if (bands.size() >= ParallelBands)
        QtConcurrent::blockingMap(bands, evaluate);
    else
        std::for_each(bands.begin(), bands.end(), evaluate);
    auto sum = [](EqChannelCurve* c) { c->sumBands(c->m_dueMask); };
    if (sums.size() >= ParallelSums)
        QtConcurrent::blockingMap(sums, sum);
    else
        std::for_each(sums.begin(), sums.end(), sum);
    for (EqChannelCurve* c : sums)
        c->m_sumDue = false;
}

void EqChannelCurve::sumCurve() { sumBands(summedBands()); }

void EqChannelCurve::sumBands(quint64 mask)
{
    const int n = m_axis->columnCount();
    if (n <= 0)
        return;
    if (m_points.size() != n)
        m_points = QVector<QPoint>(n, QPoint(0, 0));
    // Band by band in band order, which adds each column's values in the same order as
    // a per-column loop would.
    thread_local std::vector<float> sum;
    sum.assign(size_t(n), 0.0f);
    for (int b = 0; b < BandCount; ++b) {
        if (!((mask >> b) & 1u))
            continue;
        const QVector<float>& v = m_bands[size_t(b)].points();
        const int m = std::min(n, v.size());
        for (int i = 0; i < m; ++i)
            sum[size_t(i)] += v[i];
    }
    for (int i = 0; i < n; ++i)
        m_points[i] = QPoint(i, EqMath::truncToInt(sum[size_t(i)]));
    m_summedBands = mask;
    m_sumValid = true;
}

void EqChannelCurve::markHeldBand(int heldBand)
{
    // The held band is being edited on the selected curve only; the facade marks the
    // other curves of the EQ channel set as it changes them.
    if (m_selected && isBand(heldBand))
        m_pending |= quint64(1) << heldBand;
}

void EqChannelCurve::draw(QPainter* painter, int heldBand)
{
    // The view brings every visible curve up to date, in one batch, before drawing.
    if (!m_visible)
        return;

    DataManager* facade = DataManager::instance();
    const bool current = facade && facade->currentChannel() && facade->currentChannel()->id == m_channel;
    const bool on = !facade || facade->isChnOn(m_channel);
    QPen pen(m_color, current ? 3 : 1, on ? Qt::SolidLine : Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Runs above the -20 dB line, each one polyline; the curve breaks where it dips below.
    const float floorY = m_axis->dbToY(-20.0f);
    const int n = m_points.size();
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool above = i<n&& float(m_points[i].y())> floorY;
        if (above && start < 0)
            start = i;
        if (!above && start >= 0) {
            painter->drawPolyline(m_points.constData() + start, i - start);
            start = -1;
        }
    }

    if (m_selected)
        drawHandles(painter, heldBand);
}

void EqChannelCurve::drawHandles(QPainter* painter, int heldBand)
{
    QPen pen(m_color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QColor fill = m_color;
    fill.setAlpha(HandleAlpha);
    painter->setPen(pen);
    painter->setBrush(fill);

    for (int b = 0; b < BandCount; ++b) {
        const EqBandCurve& band = m_bands[size_t(b)];
        moveHandle(b, EqMath::truncToInt(band.handleX()), EqMath::truncToInt(band.handleY()));
        if (!(band.enable() >= EnableFloor))
            continue;
        const QRect& r = m_handles[size_t(b)];
        if (b >= BandNumbers::EqCount) {
            painter->drawRect(r);
            continue;
        }
        painter->drawEllipse(r);
        if (b == heldBand) {
            const QString label = QCoreApplication::translate("eqwin", "F:%1\nG:%2\nQ:%3")
                                      .arg(double(band.frequency()), 0, 'f', 0)
                                      .arg(band.gain(), 0, 'f', 1)
                                      .arg(band.q(), 0, 'f', 1);
            drawUprightText(painter, r.left(), r.right() + DesignScale::width(40), r.top() + DesignScale::height(15),
                            r.bottom() + DesignScale::height(45), Qt::AlignLeft | Qt::AlignTop, label);
            band.drawPoints(painter);
        } else {
            drawUprightText(painter, r.left() - DesignScale::width(20), r.right() + DesignScale::width(20),
                            r.top() + DesignScale::height(15), r.bottom() + DesignScale::height(20), Qt::AlignCenter,
                            QString::number(b + 1));
        }
    }
    if (isBand(heldBand)) {
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(m_handles[size_t(heldBand)].adjusted(-3, -3, 3, 3));
    }
}
