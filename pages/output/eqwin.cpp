#include "pages/output/eqwin.h"

#include "controls/ChannelColor.h"
#include "controls/DesignScale.h"
#include "controls/WheelSteps.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

eqwin::eqwin(QWidget* parent)
    : QWidget(parent)
    , PagePart(this, Refresh::OwnSignals)
    , m_axis(EqAxis::instance())
{
    // A curve for every channel the facade has: the device's output count changes with
    // hot-plug and the model pick, and only the curves of its outputs are drawn.
    for (int i = 0; i < DataManager::ChannelCount; ++i) {
        auto curve = std::make_unique<EqChannelCurve>(i);
        curve->setColor(channelColor(i));
        curve->refresh();
        curve->setHeldBand(-1);
        curve->setSelected(false);
        m_curves.push_back(std::move(curve));
    }
    if (!m_curves.empty()) {
        m_selected = m_curves.front().get();
        m_selected->setSelected(true);
    }
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::selectedChannelChanged, this, &eqwin::doSelectedChannelChanged);
        connect(facade, &DataManager::eqParamChanged, this, &eqwin::doEqParamChanged);
        connect(facade, &DataManager::dspParamLoaded, this, &eqwin::allCurveInit);
    }
    setMouseTracking(true);
}

eqwin::~eqwin() = default;

EqChannelCurve* eqwin::curve(int channel) const
{
    if (channel < 0 || channel >= curveCount())
        return nullptr;
    return m_curves[size_t(channel)].get();
}

void eqwin::applyCurveVisibility(const QList<bool>& flags)
{
    const int n = std::min(flags.size(), curveCount());
    for (int i = 0; i < n; ++i)
        m_curves[size_t(i)]->setVisible(flags[i]);
    update();
}

void eqwin::setVisibleCurve(const QList<bool>& curves) { applyCurveVisibility(curves); }

void eqwin::resizeContents()
{
    m_gridKey.clear();
    update();
}

void eqwin::doSelectedChannelChanged(OutputChannel* pChn)
{
    if (pChn)
        doChnSelected(pChn->id);
}

void eqwin::doEqParamChanged()
{
    if (!m_selected)
        return;
    if (m_heldBand == -1) {
        syncDisplay();
        return;
    }
    // A band is held: the edit is most likely the mouse's, on the held band. A band
    // stays held after a wheel step, though, while the band strips and crossover boxes
    // edit other bands: those are found by their values. Either way the curve is drawn
    // again; several requests before the paint make one paint.
    if (DataManager* facade = DataManager::instance())
        for (OutputChannel* ch : facade->eqChannels())
            if (EqChannelCurve* c = curve(ch->id)) {
                c->updateBand(m_heldBand);
                c->updateChangedBands();
            }
    update();
}

void eqwin::allCurveInit()
{
    for (auto& c : m_curves)
        c->updateAllBands();
}

void eqwin::doChnSelected(int ci)
{
    for (int i = 0; i < curveCount(); ++i)
        m_curves[size_t(i)]->setSelected(i == ci);
    m_heldBand = -1;
    m_currentChannel = ci;
    m_selected = curve(ci);
    if (m_selected)
        m_selected->refresh();
    update();
}

void eqwin::syncDisplay()
{
    if (DataManager* facade = DataManager::instance())
        for (OutputChannel* ch : facade->eqChannels())
            if (EqChannelCurve* c = curve(ch->id))
                c->updateAllBands();
    update();
}

QPoint eqwin::axisPoint(const QPointF& pos) const
{
    const QPoint whole = pos.toPoint();
    return m_axis->toAxisPoint(float(whole.x()), float(whole.y()));
}

void eqwin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Before the first resize no position maps to a gain: nothing can be held.
        m_pressPos = event->localPos().toPoint();
        m_dragging = false;
        if (m_selected && m_axis->isSized()) {
            const QPoint p = axisPoint(event->localPos());
            m_heldBand = m_selected->hitTest(p);
            m_selected->setHeldBand(m_heldBand);
            m_selected->grabBand(m_heldBand, p);
        } else {
            m_heldBand = -1;
        }
    }
    update();
}

void eqwin::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton) {
        m_heldBand = -1;
        m_dragging = false;
        return;
    }
    if (m_heldBand >= 0 && m_selected) {
        // A press selects; the band moves only once the pointer has left the press
        // point by a drag distance, so that a hand's tremor in a click changes nothing.
        if (!m_dragging)
            m_dragging =
                (event->localPos().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
        if (m_dragging) {
            const QPoint p = axisPoint(event->localPos());
            m_selected->dragBand(m_heldBand, p.x(), p.y(), false);
        }
    }
    update();
}

void eqwin::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_selected) {
        m_heldBand = -1;
        m_dragging = false;
        return;
    }
    m_selected->resetDragCount();
    // The release of a drag always sends; a click has changed nothing to send.
    if (m_heldBand >= 0 && m_dragging) {
        const QPoint p = axisPoint(event->localPos());
        m_selected->dragBand(m_heldBand, p.x(), p.y(), true);
    }
    m_dragging = false;
    m_heldBand = -1;
    m_selected->setHeldBand(-1);
    m_selected->grabBand(-1, QPoint());
}

void eqwin::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int band = m_selected && m_axis->isSized() ? m_selected->hitTest(axisPoint(event->position())) : -1;
    if (band < 0) {
        update();
        return;
    }
    m_heldBand = band;
    m_selected->setHeldBand(band);
    const double step = WheelSteps::notches(event->angleDelta().y()) * 0.1;
    m_selected->wheelBand(band, step);
    update();
}

void eqwin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_axis->resize(width(), height());
    for (auto& c : m_curves) {
        c->updateAllBands();
        c->resizePoints();
    }
    update();
}

void eqwin::computeVisibleCurves()
{
    std::vector<EqChannelCurve*> shown;
    const int n = std::min(DevManager::currentOutputCount(), curveCount());
    for (int i = 0; i < n; ++i) {
        EqChannelCurve* c = m_curves[size_t(i)].get();
        if (!c->isVisible())
            continue;
        c->markHeldBand(m_heldBand);
        shown.push_back(c);
    }
    EqChannelCurve::computePending(shown);
}

const QPixmap& eqwin::grid()
{
    const QFont font = DesignScale::font(8);
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6 %7")
                            .arg(width())
                            .arg(height())
                            .arg(WindowScale::hRatio())
                            .arg(WindowScale::vRatio())
                            .arg(dpr)
                            .arg(font.key())
                            .arg(double(m_axis->plotWidth()));
    if (key == m_gridKey)
        return m_grid;
    m_gridKey = key;
    // Shared through the pixmap cache: a view of the same size and ratios (after a resize
    // back, or another view) finds the grid and its labels drawn already.
    const QString cacheKey = QStringLiteral("eqwin grid ") + key;
    if (QPixmapCache::find(cacheKey, &m_grid))
        return m_grid;
    m_grid = QPixmap(size() * dpr);
    m_grid.setDevicePixelRatio(dpr);
    m_grid.fill(Qt::transparent);
    QPainter painter(&m_grid);
    painter.setFont(font);
    paintGrid(&painter);
    painter.end();
    QPixmapCache::insert(cacheKey, m_grid);
    return m_grid;
}

void eqwin::paintGrid(QPainter* painter) const
{
    const double hR = WindowScale::hRatio();
    const double vR = WindowScale::vRatio();
    const float k = m_axis->dbUnit();
    const int k4 = EqMath::truncToInt(4.0f * k);
    painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine, Qt::SquareCap));
    painter->translate(QPointF(m_axis->originX(), m_axis->zeroLineY()));

    // dB scale: 15 dB at the top to -20 dB at the bottom, y growing downwards here.
    for (int j = 0; j <= 7; ++j) {
        const int y = EqMath::truncToInt((j - 3) * k);
        if (j == 7) {
            painter->drawLine(-3, EqMath::truncToInt(-3.0f * k), -3, k4);
            painter->drawLine(0, k4, EqMath::truncToInt(m_axis->plotWidth()), k4);
        }
        painter->drawLine(-3, y, -13, y);
        if (j < 7)
            for (int m = 1; m <= 4; ++m) {
                const int ym = EqMath::truncToInt(float(y) + m * k / 5.0f);
                painter->drawLine(-3, ym, -7, ym);
            }
        const QRect box(EqMath::truncToInt(-35 * hR), EqMath::truncToInt(float(y) - k / 5.0f),
                        EqMath::truncToInt(20 * hR), EqMath::truncToInt(2.0f * k / 5.0f));
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1dB").arg(15 - 5 * j));
    }

    // Frequency scale at the ISO one-third-octave frequencies.
    const int labelWidth = EqMath::truncToInt(120 * hR);
    const int labelTop = EqMath::truncToInt(double(k4) + 8 * vR);
    const int labelHeight = EqMath::truncToInt(12 * vR);
    for (int f : DataManager::isoBandFrequencies()) {
        const int x = EqMath::truncToInt(m_axis->freqToX(float(f)));
        painter->drawLine(x, k4, x, k4 + 4);
        painter->drawText(QRect(x - labelWidth / 2, labelTop, labelWidth, labelHeight), Qt::AlignCenter,
                          QString::number(double(f), 'g', 6));
    }
}

void eqwin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    painter.drawPixmap(0, 0, grid());

    painter.translate(QPointF(m_axis->originX(), m_axis->zeroLineY()));
    painter.scale(1.0, -1.0); // y grows upwards from the 0 dB line
    painter.setFont(DesignScale::font(8));

    DataManager* facade = DataManager::instance();
    if (facade && facade->currentChannel())
        m_currentChannel = facade->currentChannel()->id;
    computeVisibleCurves();
    const int n = std::min(DevManager::currentOutputCount(), curveCount());
    // The current channel first, so that the other visible curves are drawn over it.
    if (EqChannelCurve* c = curve(m_currentChannel); c && m_currentChannel < n)
        c->draw(&painter, m_heldBand);
    for (int i = 0; i < n; ++i)
        if (i != m_currentChannel)
            m_curves[size_t(i)]->draw(&painter, m_heldBand);
}
