#pragma once

#include "controls/PagePart.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

class EqAxis;
class EqChannelCurve;
class OutputChannel;

// The response-curve view of the home page: over a 20 Hz..20 kHz, +15..-20 dB grid the
// summed EQ and crossover response of every output channel whose curve is switched on,
// in the channel's colour. The selected channel's curve is drawn wide and shows its band
// handles: a drag sets a band's frequency and gain (a crossover keeps -3 dB), the wheel
// over a handle its Q or crossover slope. Edits go to the facade for the whole EQ channel
// set; a drag sends the first event of each burst, every fourth after it and the release.
class eqwin final : public QWidget, public PagePart
{
    Q_OBJECT

public:
    explicit eqwin(QWidget* parent = nullptr);
    ~eqwin() override;

    // One flag per channel: which curves are drawn.
    void applyCurveVisibility(const QList<bool>& flags);
    // Lays the view out again after a change of the window ratios.
    void resizeContents() override;

    // Brings every curve a paint will draw up to date, all in one batch so that the work
    // spreads over the cores.
    void computeVisibleCurves();

    int curveCount() const { return int(m_curves.size()); }
    EqChannelCurve* curve(int channel) const;
    EqChannelCurve* selectedCurve() const { return m_selected; }
    int heldBand() const { return m_heldBand; }
    int currentChannelIndex() const { return m_currentChannel; }

public slots:
    void doSelectedChannelChanged(OutputChannel* pChn);
    void doEqParamChanged();
    void allCurveInit();
    void doChnSelected(int ci);
    void syncDisplay();
    void setVisibleCurve(const QList<bool>& curves);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint axisPoint(const QPointF& pos) const;
    // The static grid and its labels, drawn once per size and window ratios.
    const QPixmap& grid();
    void paintGrid(QPainter* painter) const;

    int m_heldBand = -1;
    QPoint m_pressPos;       // where the left button went down, widget pixels
    bool m_dragging = false; // the pointer has left the press point by a drag distance
    int m_currentChannel = 0;
    EqAxis* m_axis;
    std::vector<std::unique_ptr<EqChannelCurve>> m_curves;
    EqChannelCurve* m_selected = nullptr;

    QPixmap m_grid;
    QString m_gridKey;
};
