#pragma once

#include "controls/PagePart.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

class DataManager;
class DevManager;

// The one place that tells every living PagePart what happened: a completed load of
// the facade's device, a device change in the registry, a window ratio change. Each part
// hears each event once, parents before the parts inside them (in the order they were
// built).
class PageHub : public QObject
{
    Q_OBJECT

public:
    static PageHub* instance();

    // The facade and registry whose loads and device changes the parts follow; whoever
    // builds them (the program, a test fixture) attaches them. Attaching again replaces
    // the earlier ones; null detaches.
    void attach(DataManager* facade, DevManager* registry);

    void add(PagePart* part);
    void remove(PagePart* part);
    const QList<PagePart*>& parts() const { return m_parts; }

    // Each part in turn; a part deleted meanwhile is skipped.
    void syncAll();
    void deviceChangedAll();
    void resizeAll();

private:
    explicit PageHub(QObject* parent);
    template <typename Call>
    void forEach(Call call);

    QList<PagePart*> m_parts;
    QList<QMetaObject::Connection> m_attached;
};
