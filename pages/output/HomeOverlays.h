#pragma once

#include "pages/PageId.h"

#include <QObject>
#include <QPointer>

#include <functional>

class PagePart;
class QWidget;

// The pages laid over the upper part of the home page: input (page id 3) and delay (5)
// from 120 design pixels right of the host's left edge to its right edge, the
// microphone page (6) from the crossover box's right edge. Exactly the page of the
// current id is shown; any other id hides all three. Placement follows the host's
// size; the host calls locate() when the window ratios, the device's input counts or
// the input source change.
class HomeOverlays : public QObject
{
    Q_OBJECT

public:
    static constexpr int OverlayLeft = 120;   // design px from the host's left edge
    static constexpr int InputRowHeight = 56; // design px per input row
    static constexpr int InputMaxHeight = 650;
    static constexpr int DelayHeight = 280;
    static constexpr int MicWidth = 600;
    static constexpr int MicHeight = 620;

    explicit HomeOverlays(QWidget* host);

    // The page shown for `pageType` (3, 5 or 6); it becomes a child of the host and is
    // laid out whenever it is placed.
    void setPage(int pageType, PagePart* page);
    QWidget* page(int pageType) const;
    // The box whose right edge is the microphone page's left edge; without one the
    // microphone page starts where the others do.
    void setCrossOverAnchor(QWidget* anchor);
    // The input source (0 HIGH-IN, 1 LOW-IN, other: a stereo source); the current
    // device's unless set.
    void setInputSourceQuery(std::function<int()> query);

    void setCurrentPage(int pageType);
    int currentPage() const { return m_currentPage; }

public slots:
    // Re-places the overlays (resize, ratio change, device or source change).
    void locate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int inputRows() const;

    QWidget* m_host;
    QPointer<QWidget> m_input;
    QPointer<QWidget> m_delay;
    QPointer<QWidget> m_mic;
    QPointer<QWidget> m_crossOver;
    std::function<int()> m_inputSource;
    int m_currentPage = PageHome;
};
