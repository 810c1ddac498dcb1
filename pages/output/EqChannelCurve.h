#pragma once

#include "device/BandNumbers.h"
#include "pages/output/EqBandCurve.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <array>
#include <vector>

class EqAxis;
class QPainter;

// The summed EQ and crossover curve of one output channel with its 33 band curves
// (bands 0..30 the equaliser, 31 the high-pass, 32 the low-pass) and their handles.
// Only the selected channel's curve shows handles and takes edits.
//
// Band responses are recomputed lazily: edits and loads only mark bands pending, and a
// curve recomputes its pending bands when it is drawn. An invisible curve computes
// nothing, however many edits it collects.
class EqChannelCurve
{
public:
    static constexpr int BandCount = BandNumbers::Count;
    static constexpr int SendStep = 4;     // a drag sends every fourth event of a burst
    static constexpr int BurstGapMs = 300; // a longer pause starts a new burst

    // Builds and binds the band curves of channel `channel` (0..15) of the facade.
    explicit EqChannelCurve(int channel);

    void setSelected(bool selected);
    void setHeldBand(int band);
    void setVisible(bool visible);
    void setColor(const QColor& color);

    // Every band recomputed (pending instead while invisible), handles centred, summed.
    void refresh();
    // Per-pixel vectors for the axis's plot width.
    void resizePoints();
    // Handles follow the channel's values; the responses become pending.
    void updateAllBands();
    void updateBand(int band);
    // updateBand() for every band whose values differ from those its response was
    // computed from.
    void updateChangedBands();

    // The first enabled band whose handle contains `point` (edges included), or -1.
    int hitTest(const QPoint& point) const;
    void moveHandle(int band, int x, int y);

    // A press on band `band`'s handle at `pointer` (plot coordinates): a drag that
    // follows moves the band by as much as the pointer moved since.
    void grabBand(int band, const QPoint& pointer);
    // The pointer at (x, y) moves the band: by its way from the grab when the band was
    // grabbed, else to the pointer itself.
    void dragBand(int band, int x, int y, bool force);
    void wheelBand(int band, double step);
    void resetDragCount();

    // Draws the curve as last computed: computePending() runs first.
    void draw(QPainter* painter, int heldBand);
    // What a paint recomputes besides the pending bands: the held band of the selected
    // curve. Lets the view bring all its curves up to date in one go before drawing.
    void markHeldBand(int heldBand);
    // Recomputes every pending band (and the sum when anything changed).
    void computePending();
    // computePending() for several curves at once, the bands' responses and the sums
    // spread over the cores when there are enough of them.
    static void computePending(const std::vector<EqChannelCurve*>& curves);
    // Channel sum of the enabled, drawn bands, one whole-pixel point per column.
    void sumCurve();

    bool isSelected() const { return m_selected; }
    bool isVisible() const { return m_visible; }
    QColor color() const { return m_color; }
    int heldBand() const { return m_heldBand; }
    int channelIndex() const { return m_channel; }
    const QVector<QPoint>& points() const { return m_points; }
    QRect handleRect(int band) const { return m_handles[size_t(band)]; }
    const EqBandCurve& bandCurve(int band) const { return m_bands[size_t(band)]; }
    bool isPending(int band) const { return (m_pending >> band) & 1u; }

private:
    // The bands that count in the sum, one bit each.
    quint64 summedBands() const;
    // Designs the pending bands and lists them for evaluation; notes whether the sum
    // must be made again. GUI thread only: it reads the channel.
    void takePending(std::vector<EqBandCurve*>& work);
    // The sum of the bands in `mask`, from their per-pixel values alone.
    void sumBands(quint64 mask);
    void drawHandles(QPainter* painter, int heldBand);

    bool m_selected = false;
    QColor m_color;
    int m_heldBand = -1;
    int m_channel;
    EqAxis* m_axis;
    std::array<EqBandCurve, BandCount> m_bands;
    std::array<QRect, BandCount> m_handles;
    QVector<QPoint> m_points;
    // A set, not a list: any number of edits leaves at most 33 bands to recompute.
    quint64 m_pending = 0;
    bool m_visible = false;
    int m_dragCount = 0;
    // The grab of the band being dragged: where the pointer took it, and the band's
    // frequency, gain and handle position then.
    struct Grab
    {
        int band = -1;
        QPoint pointer;
        int freq = 0;
        double gain = 0.0;
        float handleX = 0.0f;
        float handleY = 0.0f;
    };
    Grab m_grab;

    bool m_sumValid = false;
    quint64 m_summedBands = 0; // which bands the stored sum holds
    bool m_sumDue = false;     // takePending() found the sum out of date
    quint64 m_dueMask = 0;     // the bands the due sum is to hold
};
