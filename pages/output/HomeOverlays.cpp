#include "pages/output/HomeOverlays.h"

#include "controls/DesignScale.h"
#include "controls/PagePart.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/PageId.h"

#include <QEvent>
#include <QWidget>

namespace {

// Every overlay page is a page part; placing it lays it out for its new size.
// Puts an overlay page over the host at `at`, `size` big and on top. Its contents are
// laid out again only when its size changes: a window ratio change reaches every page
// from the page hub anyway, and most placings (page switches, the host's resizes) leave
// the size as it was.
void place(QWidget* page, const QPoint& at, const QSize& size)
{
    const bool resized = page->size() != size;
    page->setFixedSize(size);
    page->move(at);
    if (resized)
        if (auto* part = dynamic_cast<PagePart*>(page))
            part->resizeContents();
    page->raise();
}

} // namespace

HomeOverlays::HomeOverlays(QWidget* host)
    : QObject(host)
    , m_host(host)
{
    host->installEventFilter(this);
}

void HomeOverlays::setPage(int pageType, PagePart* part)
{
    QWidget* page = part ? part->partWidget() : nullptr;
    QPointer<QWidget>* slot = pageType == PageInput ? &m_input
                            : pageType == PageDelay ? &m_delay
                            : pageType == PageMic   ? &m_mic
                                                    : nullptr;
    if (!slot)
        return;
    *slot = page;
    if (page) {
        // Given its parent again, a page would have the style sheet worked out anew for
        // every widget on it.
        if (page->parentWidget() != m_host)
            page->setParent(m_host);
        page->setVisible(m_currentPage == pageType);
    }
    locate();
}

QWidget* HomeOverlays::page(int pageType) const
{
    switch (pageType) {
    case PageInput: return m_input;
    case PageDelay: return m_delay;
    case PageMic: return m_mic;
    default: return nullptr;
    }
}

void HomeOverlays::setCrossOverAnchor(QWidget* anchor)
{
    m_crossOver = anchor;
    locate();
}

void HomeOverlays::setInputSourceQuery(std::function<int()> query)
{
    m_inputSource = std::move(query);
    locate();
}

void HomeOverlays::setCurrentPage(int pageType)
{
    m_currentPage = pageType;
    locate();
    for (int id : {PageInput, PageDelay, PageMic})
        if (QWidget* w = page(id))
            w->setVisible(id == pageType);
}

int HomeOverlays::inputRows() const
{
    int source = 0;
    if (m_inputSource)
        source = m_inputSource();
    else if (const DataManager* facade = DataManager::instance())
        source = facade->inputSource();
    const DevManager* dm = DevManager::instance();
    if (source == 0)
        return dm ? dm->inputCount() : 0;
    if (source == 1)
        return dm ? dm->lowInputCount() : 0;
    return 2; // the stereo pair of a high-group source
}

void HomeOverlays::locate()
{
    const int x0 = DesignScale::width(OverlayLeft);
    // From x0 to the host's right edge coordinate, and three scaled pixels over it.
    const int width = ((m_host->width() - 1) - x0) + DesignScale::width(3);

    if (m_input) {
        const int wanted = DesignScale::height(inputRows() * InputRowHeight);
        place(m_input, QPoint(x0, 0), QSize(width, qMin(wanted, DesignScale::height(InputMaxHeight))));
    }
    if (m_delay)
        place(m_delay, QPoint(x0, 0), QSize(width, DesignScale::height(DelayHeight)));
    if (m_mic) {
        int left = x0;
        if (m_crossOver)
            left = m_crossOver->mapTo(m_host, QPoint(m_crossOver->width() - 1, 0)).x();
        place(m_mic, QPoint(left, 0), DesignScale::size(QSize(MicWidth, MicHeight)));
    }
}

bool HomeOverlays::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        locate();
    return QObject::eventFilter(watched, event);
}
