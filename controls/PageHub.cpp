/*
 * Passes three events on to a list of parts that PagePart's constructor and destructor keep up to
 * date. attach() chooses whose loads and device changes are followed, while the window ratio is
 * connected once, when the hub is built.
 */
#include "controls/PageHub.h"

#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

PagePart::PagePart(QWidget* self, Refresh refresh)
    : m_self(self)
    , m_refresh(refresh)
{
    // The derived part is not constructed yet at this point, so add() may only store the pointer;
    // a virtual call would reach the empty base version.
    PageHub::instance()->add(this);
}

PagePart::~PagePart() { PageHub::instance()->remove(this); }

PageHub* PageHub::instance()
{
    // The hub dies with the application object that owns it; the pointer then reads as null and
    // the next call builds a new hub.
    static QPointer<PageHub> s_hub;
    if (!s_hub)
        s_hub = new PageHub(QCoreApplication::instance());
    return s_hub;
}

PageHub::PageHub(QObject* parent)
    : QObject(parent)
{
    connect(WindowScale::instance(), &WindowScale::ratioChanged, this, &PageHub::resizeAll);
}

void PageHub::attach(DataManager* facade, DevManager* registry)
{
    // Cuts just the connections made by attach(), so the ratio connection survives.
    for (const QMetaObject::Connection& c : qAsConst(m_attached))
        disconnect(c);
    m_attached.clear();
    if (facade)
        m_attached << connect(facade, &DataManager::dspParamLoaded, this, &PageHub::syncAll);
    if (registry)
        m_attached << connect(registry, &DevManager::DspDevChanged, this, &PageHub::deviceChangedAll);
}

void PageHub::add(PagePart* part)
{
    if (!m_parts.contains(part))
        m_parts.append(part);
}

void PageHub::remove(PagePart* part) { m_parts.removeOne(part); }

template <typename Call>
void PageHub::forEach(Call call)
{
    // A call may build or delete parts (a page built on demand, a strip rebuilt for a
    // new output count): walk a snapshot and skip the parts gone meanwhile.
    const QList<PagePart*> snapshot = m_parts;
    // A part added during the walk is not in the snapshot and first hears the next event.
    for (PagePart* part : snapshot)
        if (m_parts.contains(part))
            call(part);
}

void PageHub::syncAll()
{
    forEach([](PagePart* p) {
        if (p->refresh() == PagePart::Refresh::OnLoad)
            p->syncDisplay();
    });
}

void PageHub::deviceChangedAll()
{
    forEach([](PagePart* p) { p->deviceChanged(); });
}

void PageHub::resizeAll()
{
    forEach([](PagePart* p) { p->resizeContents(); });
}
