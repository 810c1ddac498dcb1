#include "HomeOverlays.h"
#include "NamedCall.h"
#include "PageId.h"

#include <QWidget>
#include <QtTest>

// A widget that offers the layout call the shell makes by name.
class LaysItselfOut : public QWidget
{
    Q_OBJECT

public:
    int calls = 0;

public slots:
    void resizeContents() { ++calls; }
};

// Methods the shell calls by name: a name the widget does not offer is reported (in a
// debug build the default report stops the program) instead of doing nothing.
class TestNamedCall : public QObject
{
    Q_OBJECT

    QList<QByteArray> failures;

private slots:
    void init()
    {
        failures.clear();
        NamedCall::setFailureHandler([this](const QByteArray& message) { failures << message; });
    }
    void cleanup() { NamedCall::setFailureHandler(nullptr); }

    void offeredMethodIsCalled()
    {
        LaysItselfOut w;
        QVERIFY(NamedCall::call(&w, "resizeContents()"));
        QCOMPARE(w.calls, 1);
        QVERIFY(failures.isEmpty());
    }

    void missingMethodIsReported_data()
    {
        QTest::addColumn<bool>("offersOther");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("plain widget") << false << QByteArray("resizeContents()")
                                      << QByteArray("QWidget \"w\" offers no resizeContents()");
        QTest::newRow("other arguments") << true << QByteArray("resizeContents( int )")
                                         << QByteArray("LaysItselfOut \"w\" offers no resizeContents(int)");
    }
    void missingMethodIsReported()
    {
        QFETCH(bool, offersOther);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, report);
        LaysItselfOut offering;
        QWidget plain;
        QWidget* w = offersOther ? static_cast<QWidget*>(&offering) : &plain;
        w->setObjectName(QStringLiteral("w"));
        QVERIFY(!NamedCall::call(w, signature.constData()));
        QCOMPARE(failures, QList<QByteArray>{report});
        QCOMPARE(offering.calls, 0);
    }

    // The home overlays lay out their pages by name: a page that cannot is reported
    // when the host is resized, one that can is laid out.
    void overlayPagesAreLaidOut()
    {
        QWidget host;
        HomeOverlays overlays(&host);
        auto* bare = new QWidget;
        bare->setObjectName(QStringLiteral("input page"));
        auto* able = new LaysItselfOut;
        overlays.setPage(PageInput, bare);
        overlays.setPage(PageDelay, able);
        failures.clear();
        able->calls = 0;
        host.resize(900, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(able->calls > 0);
        QVERIFY(!failures.isEmpty());
        for (const QByteArray& f : failures)
            QCOMPARE(f, QByteArray("QWidget \"input page\" offers no resizeContents()"));
    }
};

QTEST_MAIN(TestNamedCall)
#include "tst_namedcall.moc"
