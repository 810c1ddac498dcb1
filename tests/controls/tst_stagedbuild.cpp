#include "controls/StagedBuild.h"

#include <QObject>
#include <QtTest>

#include <memory>

namespace {

// A page as a tree of pieces written "name(child child ...)": each piece notes its name
// in the log and then hands its children over as pieces, as a constructor adds its
// costly parts at its end.
struct Node
{
    QString name;
    std::vector<Node> children;
};

Node parse(const QString& text, int& at)
{
    Node node;
    while (at < text.size() && text.at(at).isLetterOrNumber())
        node.name += text.at(at++);
    if (at < text.size() && text.at(at) == QLatin1Char('(')) {
        ++at;
        while (at < text.size() && text.at(at) != QLatin1Char(')')) {
            if (text.at(at) == QLatin1Char(' ')) {
                ++at;
                continue;
            }
            node.children.push_back(parse(text, at));
        }
        ++at;
    }
    return node;
}

void build(QObject* owner, const Node& node, QStringList* log)
{
    log->append(node.name);
    for (const Node& child : node.children)
        StagedBuild::add(owner, [owner, child, log] { build(owner, child, log); });
}

} // namespace

class TestStagedBuild : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { StagedBuild::abandon(); }

    void outsideABuildAPieceRunsAtOnce();
    void piecesKeepTheOrderOfABuildInOneGo_data();
    void piecesKeepTheOrderOfABuildInOneGo();
    void pieceAddedFromOutsideGoesLast();
    void pieceOfDestroyedOwnerIsDropped();
    void finishRunsWhatIsLeftAndEndsTheBuild();
    void noRunFromInsideAPiece();
    void abandonDropsEveryPiece();
};

void TestStagedBuild::outsideABuildAPieceRunsAtOnce()
{
    QObject owner;
    int runs = 0;
    StagedBuild::add(&owner, [&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(!StagedBuild::isActive());
    QCOMPARE(StagedBuild::pending(), 0);
    QVERIFY(!StagedBuild::runNext());
}

void TestStagedBuild::piecesKeepTheOrderOfABuildInOneGo_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("pieces");

    QTest::newRow("one piece") << "a" << 1;
    QTest::newRow("flat") << "a(b c d)" << 4;
    QTest::newRow("two levels") << "w(o(o1 o2) h(u g(g1 g2 g3) s(s1 s2)) last)" << 14;
    QTest::newRow("chain") << "a(b(c(d(e))))" << 5;
    QTest::newRow("first child deep") << "r(a(b(c d) e) f)" << 7;
}

// Run a piece at a time, the pieces come in the order in which the same constructors
// would build them in one go, one piece per call.
void TestStagedBuild::piecesKeepTheOrderOfABuildInOneGo()
{
    QFETCH(QString, tree);
    QFETCH(int, pieces);
    int at = 0;
    const Node root = parse(tree, at);
    QObject owner;

    QStringList inOneGo;
    StagedBuild::add(&owner, [&] { build(&owner, root, &inOneGo); });
    QCOMPARE(inOneGo.size(), pieces);

    QStringList staged;
    StagedBuild::begin();
    QVERIFY(StagedBuild::isActive());
    StagedBuild::add(&owner, [&] { build(&owner, root, &staged); });
    QVERIFY(staged.isEmpty());
    int calls = 0;
    bool left = true;
    while (left) {
        left = StagedBuild::runNext();
        ++calls;
        QCOMPARE(staged.size(), calls);
    }
    QCOMPARE(calls, pieces);
    QCOMPARE(staged, inOneGo);
    QVERIFY(StagedBuild::isActive()); // until finished
    StagedBuild::finish();
    QVERIFY(!StagedBuild::isActive());
}

// A piece added from outside any piece waits behind everything queued so far, the
// pieces those add included.
void TestStagedBuild::pieceAddedFromOutsideGoesLast()
{
    QObject owner;
    QStringList log;
    int at = 0;
    const Node first = parse(QStringLiteral("a(b(c) d)"), at);
    StagedBuild::begin();
    StagedBuild::add(&owner, [&] { build(&owner, first, &log); });
    StagedBuild::add(&owner, [&] { log << QStringLiteral("late"); });
    QVERIFY(StagedBuild::runNext()); // a, queueing b and d ahead of "late"
    StagedBuild::add(&owner, [&] { log << QStringLiteral("later"); });
    StagedBuild::finish();
    QCOMPARE(log, QStringList({"a", "b", "c", "d", "late", "later"}));
}

void TestStagedBuild::pieceOfDestroyedOwnerIsDropped()
{
    auto gone = std::make_unique<QObject>();
    QObject kept;
    QStringList log;
    StagedBuild::begin();
    StagedBuild::add(gone.get(), [&] { log << QStringLiteral("gone"); });
    StagedBuild::add(&kept, [&] { log << QStringLiteral("kept"); });
    gone.reset();
    QCOMPARE(StagedBuild::pending(), 2);
    StagedBuild::finish();
    QCOMPARE(log, QStringList{"kept"});
}

void TestStagedBuild::finishRunsWhatIsLeftAndEndsTheBuild()
{
    QObject owner;
    QStringList log;
    int at = 0;
    const Node root = parse(QStringLiteral("a(b(c) d(e))"), at);
    StagedBuild::begin();
    StagedBuild::add(&owner, [&] { build(&owner, root, &log); });
    QVERIFY(StagedBuild::runNext());
    QVERIFY(StagedBuild::runNext());
    QCOMPARE(log, QStringList({"a", "b"}));
    StagedBuild::finish();
    QCOMPARE(log, QStringList({"a", "b", "c", "d", "e"}));
    QVERIFY(!StagedBuild::isActive());
    QCOMPARE(StagedBuild::pending(), 0);
    StagedBuild::add(&owner, [&] { log << QStringLiteral("after"); });
    QCOMPARE(log.last(), QStringLiteral("after"));
}

// What a piece sets off must not run the build under it: the pieces after it wait.
void TestStagedBuild::noRunFromInsideAPiece()
{
    QObject owner;
    QStringList log;
    bool runningSeen = false;
    StagedBuild::begin();
    StagedBuild::add(&owner, [&] {
        runningSeen = StagedBuild::isRunningPiece();
        log << QStringLiteral("first");
        QVERIFY(StagedBuild::runNext()); // reports what is left, runs nothing
        StagedBuild::finish();
        log << QStringLiteral("first done");
    });
    StagedBuild::add(&owner, [&] { log << QStringLiteral("second"); });
    QVERIFY(StagedBuild::runNext());
    QVERIFY(runningSeen);
    QVERIFY(!StagedBuild::isRunningPiece());
    QVERIFY(StagedBuild::isActive());
    QCOMPARE(log, QStringList({"first", "first done"}));
    StagedBuild::finish();
    QCOMPARE(log, QStringList({"first", "first done", "second"}));
}

void TestStagedBuild::abandonDropsEveryPiece()
{
    QObject owner;
    int runs = 0;
    StagedBuild::begin();
    for (int i = 0; i < 3; ++i)
        StagedBuild::add(&owner, [&] { ++runs; });
    StagedBuild::abandon();
    QVERIFY(!StagedBuild::isActive());
    QCOMPARE(StagedBuild::pending(), 0);
    StagedBuild::finish();
    QCOMPARE(runs, 0);
    StagedBuild::add(&owner, [&] { ++runs; });
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestStagedBuild)
#include "tst_stagedbuild.moc"
