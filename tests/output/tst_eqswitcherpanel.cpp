/*
 * Drives an EQSwitcherPanel with real clicks and window scale changes, then reads back its labels,
 * link state, signals and sent commands. One PageFixture serves the whole run: init() resets it
 * and shows a new panel, and cleanup() destroys that panel before the next reset. The ratios of
 * WindowScale are set through static calls and outlive a panel, so the tests that change them put
 * them back to 1.0.
 */
#include "controls/LinkSwitcher.h"
#include "controls/WindowScale.h"
#include "pages/output/EQSwitcherPanel.h"
#include "support/PageFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Joins the linked pairs in panel order: "3-4" for one, "1-2 3-4" for two, empty for none.
// Comparing with a single pair thus also proves that no other is linked.
QString linkedPairs(const EQSwitcherPanel& panel)
{
    QStringList out;
    for (LinkSwitcher* s : panel.switchers())
        if (s->isLinked())
            out << s->leftLabel()->text() + QLatin1Char('-') + s->rightLabel()->text();
    return out.join(QLatin1Char(' '));
}

} // namespace

// The channel-pair link header: its six pairs and header, at most one pair linked, and no
// command from building or refreshing it.
class TestEQSwitcherPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<PageFixture>();
        PageFixture::useProgramLook(true);
    }

    void cleanupTestCase()
    {
        PageFixture::useProgramLook(false);
        m_fixture.reset();
    }

    void init()
    {
        m_fixture->reset();
        m_panel = std::make_unique<EQSwitcherPanel>();
        QVERIFY(PageFixture::show(m_panel.get(), QSize(136, 300)));
    }

    void cleanup() { m_panel.reset(); }

    void pairsAndHeader()
    {
        QStringList pairs;
        for (LinkSwitcher* s : m_panel->switchers()) {
            pairs << s->leftLabel()->text() + QLatin1Char('-') + s->rightLabel()->text();
            QCOMPARE(s->leftLabel()->font().pixelSize(), 16);
        }
        QCOMPARE(pairs.join(QLatin1Char(' ')), QStringLiteral("1-2 3-4 5-6 7-8 9-10 11-12"));
        QStringList header;
        // Direct children only: the labels inside the switchers would otherwise join the header
        // text.
        for (QLabel* label : m_panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!label->pixmap(Qt::ReturnByValue).isNull()) {
                QCOMPARE(label->size(), QSize(20, 20));
                header << QStringLiteral("[link]");
            } else {
                QCOMPARE(label->height(), 20);
                header << label->text();
            }
        }
        QCOMPARE(header.join(QLatin1Char(' ')), QStringLiteral("L [link] R"));
        QCOMPARE(m_panel->width(), 136);
        QCOMPARE(linkedPairs(*m_panel), QString());

        // Switchers stack top to bottom in pair order below the header.
        int y = 20;
        for (LinkSwitcher* s : m_panel->switchers()) {
            // y is the lowest edge so far, at first that of the 20 px header: gaps pass, an
            // overlap or a wrong order fails.
            QVERIFY(s->y() >= y);
            y = s->y() + s->height();
        }
    }

    // Each row: the pair linked first (-1: none) and the pair clicked. Only the clicked
    // switcher reports a change, once.
    void atMostOnePairLinked_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("linked");

        QTest::newRow("3-4 while 1-2 is linked") << 0 << 1 << "3-4";
        QTest::newRow("5-6 while 11-12 is linked") << 5 << 2 << "5-6";
        QTest::newRow("11-12 alone") << -1 << 5 << "11-12";
        // Both clicks hit 7-8: the first links it, the second unlinks it, so no pair is left.
        QTest::newRow("unlinking the only linked pair") << 3 << 3 << "";
    }

    void atMostOnePairLinked()
    {
        QFETCH(int, first);
        QFETCH(int, clicked);
        QFETCH(QString, linked);

        const QList<LinkSwitcher*>& switchers = m_panel->switchers();
        // Clicked before the spies exist, so this first change is not counted.
        if (first >= 0)
            QTest::mouseClick(switchers.at(first)->linkButton(), Qt::LeftButton);
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (LinkSwitcher* s : switchers)
            spies << std::make_shared<QSignalSpy>(s, &LinkSwitcher::stateChanged);

        QTest::mouseClick(switchers.at(clicked)->linkButton(), Qt::LeftButton);
        QCOMPARE(linkedPairs(*m_panel), linked);
        // A switcher unlinked by another's click changes silently: with 1-2 linked and 3-4
        // clicked, 3-4 counts 1 and 1-2 counts 0.
        for (int i = 0; i < switchers.size(); ++i)
            QVERIFY2(spies.at(i)->count() == (i == clicked ? 1 : 0), qPrintable(QStringLiteral("pair %1").arg(i)));
        // The unlinked switcher's frame follows its state.
        if (first >= 0 && first != clicked)
            QCOMPARE(switchers.at(first)->property("State").toString(), QStringLiteral("0"));
    }

    void sizesFollowTheWindow()
    {
        WindowScale::setRatios(0.8, 0.9, 0.75);
        QCOMPARE(m_panel->width(), 108); // trunc(136 x 0.8)
        QCOMPARE(m_panel->switchers().first()->leftLabel()->font().pixelSize(), 12);
        WindowScale::setRatios(1.0, 1.0, 1.0);
        // Exactly 136 again: scaling the truncated 108 back up would give 135, so the width has to
        // come from the unscaled size.
        QCOMPARE(m_panel->width(), 136);
    }

    void buildingAndRefreshingSendNothing()
    {
        // A second panel beside m_panel: the one command count at the end covers its building and
        // the refreshes of both.
        auto other = std::make_unique<EQSwitcherPanel>();
        m_fixture->load();
        m_fixture->setOutputCount(12);
        WindowScale::setRatios(0.8, 0.9, 0.8);
        WindowScale::setRatios(1.0, 1.0, 1.0);
        QCOMPARE(m_fixture->commands().size(), 0);
    }

private:
    // Declared before the panel and so destroyed after it.
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<EQSwitcherPanel> m_panel;
};

QTEST_MAIN(TestEQSwitcherPanel)
#include "tst_eqswitcherpanel.moc"
