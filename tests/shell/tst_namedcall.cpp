#include "shell/NamedCall.h"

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
};

QTEST_MAIN(TestNamedCall)
#include "tst_namedcall.moc"
