#include "controls/PageHub.h"
#include "controls/WindowScale.h"
#include "device/DevManager.h"
#include "support/PageFixture.h"

#include <QFrame>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A part that counts what it is told, and may do something while it is told.
class CountingPart : public QFrame, public PagePart
{
public:
    explicit CountingPart(QWidget* parent = nullptr, Refresh refresh = Refresh::OnLoad)
        : QFrame(parent)
        , PagePart(this, refresh)
    {
    }

    void syncDisplay() override
    {
        ++syncs;
        if (onSync)
            onSync();
    }
    void deviceChanged() override { ++deviceChanges; }
    void resizeContents() override { ++resizes; }

    int syncs = 0;
    int deviceChanges = 0;
    int resizes = 0;
    std::function<void()> onSync;
};

} // namespace

// Every living part hears each load, device change and ratio change exactly once, from
// the hub, whatever it is nested in.
class TestPageHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

private slots:
    void initTestCase() { fx = std::make_unique<PageFixture>(); }
    void init() { fx->reset(); }
    void cleanupTestCase() { fx.reset(); }

    void eachPartHearsEachEventOnce()
    {
        CountingPart page;
        auto* panel = new CountingPart(&page);
        auto* box = new CountingPart(panel);
        auto* ownSignals = new CountingPart(panel, PagePart::Refresh::OwnSignals);
        const QList<CountingPart*> all = {&page, panel, box, ownSignals};

        fx->load();
        for (CountingPart* p : all)
            QCOMPARE(p->syncs, p == ownSignals ? 0 : 1);

        fx->setOutputCount(12);
        for (CountingPart* p : all)
            QCOMPARE(p->deviceChanges, 1);

        WindowScale::setRatios(1.5, 1.25, 1.25);
        WindowScale::setRatios(1.0, 1.0, 1.0);
        for (CountingPart* p : all)
            QCOMPARE(p->resizes, 2);
    }

    // A part gone before the event hears nothing; one that deletes another part while it
    // is told (a panel rebuilding its boxes) does not make the hub call the deleted one.
    void deletedPartsAreSkipped()
    {
        auto first = std::make_unique<CountingPart>();
        auto* gone = new CountingPart;
        delete gone;
        auto* doomed = new CountingPart;
        first->onSync = [&doomed] {
            delete doomed;
            doomed = nullptr;
        };
        auto last = std::make_unique<CountingPart>();
        fx->load();
        QVERIFY(!doomed);
        QCOMPARE(first->syncs, 1);
        QCOMPARE(last->syncs, 1);
    }

    // A part built while the hub calls the others waits for the next event.
    void partBuiltDuringACallWaitsForTheNextEvent()
    {
        CountingPart builder;
        std::unique_ptr<CountingPart> built;
        builder.onSync = [&built] {
            if (!built)
                built = std::make_unique<CountingPart>();
        };
        fx->load();
        QVERIFY(built);
        QCOMPARE(built->syncs, 0);
        fx->load();
        QCOMPARE(built->syncs, 1);
    }

    // Whoever builds a facade attaches it; attaching again replaces what was attached
    // (a load is not heard twice); detached, loads and device changes reach no part.
    void attachingReplacesTheFacade()
    {
        CountingPart part;
        PageHub::instance()->attach(fx->facade(), DevManager::instance());
        fx->load();
        QCOMPARE(part.syncs, 1);
        const int deviceChanges = part.deviceChanges;
        PageHub::instance()->attach(nullptr, nullptr);
        fx->load();
        fx->setOutputCount(12);
        QCOMPARE(part.syncs, 1);
        QCOMPARE(part.deviceChanges, deviceChanges);
        PageHub::instance()->attach(fx->facade(), DevManager::instance());
    }
};

QTEST_MAIN(TestPageHub)
#include "tst_pagehub.moc"
