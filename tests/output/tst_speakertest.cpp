/*
 * Checks the delay and phase test views at two levels. The layout functions (boxLayout,
 * markerRect, rowLines, columnLines, cardSlots) are compared with worked pixel numbers without any
 * widget; one shared panel is then driven against a simulated device. A run starts in runTest(),
 * which stores the answers the device will give, empties the packet log and clicks Start; after it
 * the cards, the markers or the packets from sentStarts() are compared. The fixture is reset
 * before each row, but the panel lives as long as the class, so slider value and panel size carry
 * over unless a test sets them back.
 */
#include "controls/Slider.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/SpeakerStateBox.h"
#include "pages/output/SpeakerTestBox.h"
#include "pages/output/SpeakerTestGeometry.h"
#include "pages/output/SpeakerTestPanel.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimMeasure.h"
#include "support/device/SimSubMix.h"
#include "support/PageFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace SpeakerTestGeometry;

namespace {

// The whole test start payload: f32 gain at byte 0, f32 1000.0 at byte 8, zeros to 48
// bytes. 50.0 = 1.5625 x 2^5 = 0x42480000, 51.0 = 1.59375 x 2^5 = 0x424C0000,
// 1000.0 = 1.953125 x 2^9 = 0x447A0000; little-endian.
QString startPayload(const char* gainBytes)
{
    // The text has the form QByteArray::toHex(' ') gives: lower-case digits, one blank between
    // bytes, none at the ends. gainBytes fills bytes 0 to 3, the literal bytes 4 to 11 and the
    // repeat the rest: 4 + 8 + 36 = 48.
    return QString::fromLatin1(gainBytes) + QStringLiteral(" 00 00 00 00 00 00 7a 44")
         + QStringLiteral(" 00").repeated(36);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

} // namespace

// The delay and phase test views against the simulated 16-output device: where the
// markers and the card read-outs go, what the cards show of a test run, and what the
// Start button sends.
class TestSpeakerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    // Both helpers are built on the simulator inside fx, so they are declared after it: members
    // are destroyed in reverse order, the panel first and fx last.
    std::unique_ptr<SimMeasure> meter;
    std::unique_ptr<SimSubMix> subMix; // answers the block read after each load
    std::unique_ptr<SpeakerTestPanel> panel;

    SpeakerTestBox* box() const { return panel->testBox(); }
    QPushButton* button(int card, const QString& name) const
    {
        return panel->cards().at(card)->findChild<QPushButton*>(name);
    }
    // The polarity button is found by being checkable, the Delay and Distance buttons by object
    // name. A second checkable button in a card would make the result depend on child order.
    QPushButton* polarity(int card) const
    {
        for (QPushButton* b : panel->cards().at(card)->findChildren<QPushButton*>())
            if (b->isCheckable())
                return b;
        return nullptr;
    }
    // The device's test answers, then a click on Start; the packet log starts afresh.
    void runTest(const QVector<float>& distances, const QVector<float>& polarities)
    {
        // The answers have to be in place before the click. Draining before clearing keeps packets
        // still queued by earlier steps out of the new log. A failed QVERIFY returns from this
        // helper only: the test is marked failed, but the caller's next lines still run.
        meter->setTestResults(distances, polarities);
        QVERIFY(fx->drain());
        fx->clearCommands();
        QTest::mouseClick(box()->startButton(), Qt::LeftButton);
    }
    QStringList sentStarts()
    {
        // Draining first lets a start packet that is still queued reach the log. The text returned
        // on failure equals no payload, so the caller's comparison fails and prints the reason.
        if (!fx->drain())
            return {QStringLiteral("queue did not drain")};
        QStringList out;
        for (const QByteArray& payload : fx->packets(Cmd::CmdStartDelayPhaseTest))
            out << QString::fromLatin1(payload.toHex(' '));
        return out;
    }

private slots:
    void initTestCase()
    {
        // The clock is switched before the fixture and the views are built. The fixture comes
        // before the two helpers, which take its simulator, and the panel last.
        UiClock::setManual(1000000);
        fx = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated);
        meter = std::make_unique<SimMeasure>(fx->rig().sim);
        subMix = std::make_unique<SimSubMix>(fx->rig().sim);
        panel = std::make_unique<SpeakerTestPanel>();
        QVERIFY(PageFixture::show(panel.get(), {1065, 218}));
    }

    void cleanupTestCase()
    {
        // Reverse order of building: the cards point to the fixture's channel objects, so the
        // panel goes while those still exist.
        panel.reset();
        subMix.reset();
        meter.reset();
        fx.reset();
        UiClock::setAutomatic();
    }

    void init() { fx->reset(); }

    // A 498 x 190 box at ratio 1: margins 10, inner (10, 10) 478 x 170, pad 58 wide
    // from x 220 (ends before 278), 210 px free on a side: 21 px per metre. Rows of
    // (170 + 1) / 6 = 28 px, markers of 16: y = 10 + 28 (h / 2) + 6 + 1.
    void placement_data()
    {
        // Even indexes, the odd channel numbers, stand left of the pad at x = 220 - 16 - 21 x
        // metres; odd indexes stand right of it at x = 278 + 21 x metres. At 10 m that is -6 and
        // 488. The channel column is the index, one less than the CH number.
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QRect>("marker");
        QTest::newRow("CH02 at 0 m: against the pad") << 1 << 0.0 << QRect(278, 17, 16, 16);
        QTest::newRow("CH01 at 0 m: against the pad") << 0 << 0.0 << QRect(204, 17, 16, 16);
        QTest::newRow("CH04 at 10 m: at the outer margin") << 3 << 10.0 << QRect(488, 45, 16, 16);
        QTest::newRow("CH03 at 10 m: at the outer margin") << 2 << 10.0 << QRect(-6, 45, 16, 16);
        // The margin is no limit: 278 + 21 x 12 = 530 lies right of the 498 px box.
        QTest::newRow("CH06 at 12 m: beyond") << 5 << 12.0 << QRect(530, 73, 16, 16);
        QTest::newRow("CH05 at 12 m: beyond") << 4 << 12.0 << QRect(-48, 73, 16, 16);
        // 21 x 3.4 = 71.4, so x is 278 + 71 = 349; index 7 is in row 7 / 2 = 3, y = 10 + 84 + 7 =
        // 101.
        QTest::newRow("CH08 at 3.4 m") << 7 << 3.4 << QRect(349, 101, 16, 16);
        QTest::newRow("CH12 at 1 m: sixth row") << 11 << 1.0 << QRect(299, 157, 16, 16);
        // The row formula simply runs on past the six rows: index 12 gives row 6, y = 10 + 168 + 7
        // = 185, below the inner area that ends at 180.
        QTest::newRow("CH13 below the grid") << 12 << 0.0 << QRect(204, 185, 16, 16);
        QTest::newRow("CH16 below the grid") << 15 << 0.0 << QRect(278, 213, 16, 16);
        // Device values that are no distance.
        QTest::newRow("NaN at the pad") << 9 << NaN << QRect(278, 129, 16, 16);
        // Below zero counts as 0 m. Taken as it is, -3 m would give 204 + 63 = 267 and put the
        // marker over the pad.
        QTest::newRow("-3 m at the pad") << 8 << -3.0 << QRect(204, 129, 16, 16);
        // Metres are capped at 100 before they become pixels, 278 + 2100 = 2378; 21 x 1e30 would
        // fit no int.
        QTest::newRow("1e30 m at 100 m") << 9 << 1e30 << QRect(2378, 129, 16, 16);
        QTest::newRow("-1e30 m at the pad") << 8 << -1e30 << QRect(204, 129, 16, 16);
        // Infinity takes the same cap on the left side: 204 - 2100 = -1896.
        QTest::newRow("infinity at 100 m") << 8 << Inf << QRect(-1896, 129, 16, 16);
    }

    void placement()
    {
        QFETCH(int, channel);
        QFETCH(double, metres);
        QFETCH(QRect, marker);
        const BoxLayout layout = boxLayout({498, 190}, 1.0, 1.0);
        QCOMPARE(markerRect(layout, channel, metres), marker);
    }

    // The grid's lines stay inside the margins whatever the size and ratios.
    void gridInsideTheMargins_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::newRow("498 x 190") << QSize(498, 190) << 1.0;
        // A ratio of about 1.025 gives fractional margins and steps, so rounding could push the
        // last line out.
        QTest::newRow("609 x 218 wide window") << QSize(609, 218) << 1198.0 / 1169.0;
        // Two margins of 10 leave 10 px of width for 23 column lines and exceed the height of 12,
        // yet the same bounds must hold.
        QTest::newRow("30 x 12") << QSize(30, 12) << 1.0;
    }

    void gridInsideTheMargins()
    {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        const BoxLayout layout = boxLayout(size, ratio, 1.0);
        const QVector<int> ys = rowLines(layout);
        const QVector<int> xs = columnLines(layout);
        // Six rows need seven lines, the closing one included.
        QCOMPARE(ys.size(), 7);
        QCOMPARE(xs.size(), 23);
        QCOMPARE(ys.first(), layout.inner.top());
        QCOMPARE(xs.first(), layout.inner.left());
        // QRect::bottom() is top + height - 1, so the + 1 allows a line exactly on the closing
        // edge: 180 for an inner area from 10 with height 170.
        QVERIFY(ys.last() <= layout.inner.bottom() + 1);
        QVERIFY(xs.last() <= layout.inner.right() + 1);
    }

    // A 226 x 34 card at ratio 1: margins 6 and 3, gaps 5, slots 48, 66, the rest (61)
    // and 24. Left cards run channel, delay, distance, polarity; right ones mirrored.
    void cardSlots_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<QList<int>>("slotX"); // channel, delay, distance, polarity
        // Left: 6, 6 + 48 + 5 = 59, 59 + 66 + 5 = 130, 130 + 61 + 5 = 196. Right, counted from
        // polarity: 6, 6 + 24 + 5 = 35, 35 + 61 + 5 = 101, 101 + 66 + 5 = 172.
        QTest::newRow("left") << true << QList<int>{6, 59, 130, 196};
        QTest::newRow("right") << false << QList<int>{172, 101, 35, 6};
    }

    void cardSlots()
    {
        QFETCH(bool, left);
        QFETCH(QList<int>, slotX);
        // The full name is needed: inside the class, the test method cardSlots() hides the
        // function that the using directive brings in.
        const CardSlots c = SpeakerTestGeometry::cardSlots({226, 34}, left, 1.0, 1.0);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{c.channelButton.x(), c.delayButton.x(), c.distanceButton.x(), c.polarity.x()}), slotX);
        QCOMPARE(c.channelButton.size(), QSize(23, 13));
        QCOMPARE(c.channelButton.y(), 3 + (28 - 13) / 2);
        // The number takes what the button leaves of its slot, 48 - 23 = 25. The units below do
        // the same: 66 - 42 = 24 and 61 - 42 = 19.
        QCOMPARE(c.number, QRect(slotX[0] + 23, 3, 25, 28));
        QCOMPARE(c.delayButton.width(), 42);
        QCOMPARE(c.delayUnit, QRect(slotX[1] + 42, 3, 24, 28));
        QCOMPARE(c.distanceUnit, QRect(slotX[2] + 42, 3, 19, 28));
        QCOMPARE(c.polarity.right(), slotX[3] + 23);
    }

    // Twelve cards on outputs 0..11 of a 16-output device, odd channel numbers left of the
    // test box; sixteen markers.
    void twelveCardsOnChannels0To11()
    {
        // The first count comes from the widget tree, the second from the panel's own list;
        // together they show that no card exists outside the list.
        QCOMPARE(panel->findChildren<SpeakerStateBox*>().size(), 12);
        QCOMPARE(panel->cards().size(), 12);
        QCOMPARE(DataManager::ChannelCount, 16);
        for (int i = 0; i < 12; ++i) {
            SpeakerStateBox* card = panel->cards().at(i);
            QVERIFY(card->channel());
            QCOMPARE(card->channel(), fx->facade()->channel(i));
            QCOMPARE(card->isLeft(), i % 2 == 0);
            QCOMPARE(card->geometry().right() < box()->geometry().left(), i % 2 == 0);
            // i & ~1 clears the lowest bit, so 6 and 7 are both compared with card 6: the two
            // cards of a pair share a row.
            QCOMPARE(card->geometry().top(), panel->cards().at(i & ~1)->geometry().top());
            const QStringList texts = [card] {
                QStringList t;
                for (QLabel* l : card->findChildren<QLabel*>())
                    t << l->text();
                return t;
            }();
            QVERIFY2(texts.contains(QString::asprintf("%02d", i + 1)), qPrintable(texts.join(',')));
        }
        QCOMPARE(box()->markers().size(), 16);
    }

    void runShowsEachResult_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("sign");
        // The expected delay in each row is the distance divided by 0.34 metres per millisecond:
        // 3.4 / 0.34 = 10.0. Both read-outs have one decimal, so 0.34 m shows as 0.3.
        QTest::newRow("3.4 m at 0 degrees") << 0 << "10.0"
                                            << "3.4"
                                            << "N";
        QTest::newRow("1.7 m at 180 degrees") << 1 << "5.0"
                                              << "1.7"
                                              << "R";
        QTest::newRow("no measurement: zeroed") << 2 << "0.0"
                                                << "0.0"
                                                << "N";
        QTest::newRow("NaN distance: zeroed") << 3 << "0.0"
                                              << "0.0"
                                              << "N";
        QTest::newRow("0.34 m at 180 degrees") << 11 << "1.0"
                                               << "0.3"
                                               << "R";
    }

    // The cards read the test's results from the device once it has run.
    void runShowsEachResult()
    {
        QFETCH(int, card);
        QFETCH(QString, delay);
        QFETCH(QString, distance);
        QFETCH(QString, sign);
        // A small positive polarity value reads as 180 degrees (R), a small negative one as 0
        // degrees (N). Card 3 keeps the positive default but expects N, since its NaN distance
        // zeroes the whole result.
        QVector<float> d(12, 0.34f), p(12, 0.01f);
        d[0] = 3.4f;
        p[0] = -0.01f;
        d[1] = 1.7f;
        d[2] = 2.0f;
        p[2] = 0.5f; // no measurement: the device zeroes the output
        d[3] = std::nanf("");
        runTest(d, p);
        QCOMPARE(button(card, QStringLiteral("Delay"))->text(), delay);
        QCOMPARE(button(card, QStringLiteral("Distance"))->text(), distance);
        QCOMPARE(polarity(card)->text(), sign);
        QCOMPARE(polarity(card)->isChecked(), sign == QLatin1String("N"));
    }

    // Markers follow the results; a distance far beyond any box stays a bounded pixel
    // position (1e30 is a finite float the device passes on).
    void markersFollowTheResults()
    {
        QVector<float> d(12, 0.0f), p(12, -0.01f);
        d[1] = 10.0f;
        d[4] = 2.5f;
        d[5] = 1e30f;
        d[6] = std::nanf("");
        runTest(d, p);
        const BoxLayout layout = box()->boxLayout();
        const QList<QPushButton*>& markers = box()->markers();
        QCOMPARE(markers[0]->geometry(), markerRect(layout, 0, 0.0));
        // At 10 m the marker's left edge is the first pixel past the inner area, as with 488 = 10
        // + 478 in placement_data().
        QCOMPARE(markers[1]->x(), layout.inner.right() + 1);
        QCOMPARE(markers[4]->geometry(), markerRect(layout, 4, 2.5));
        QCOMPARE(markers[5]->geometry(), markerRect(layout, 5, MaxPlacedMetres));
        QVERIFY(markers[5]->x() < 20 * box()->width());
        QCOMPARE(markers[6]->geometry(), markerRect(layout, 6, 0.0));
        // The test gives results for outputs 0 to 11 only; the last four markers have rows 6 and
        // 7, below the grid.
        for (int h = 12; h < 16; ++h)
            QVERIFY(markers[h]->y() > layout.inner.bottom());

        // A new size places them again.
        panel->resize(1000, 240);
        // The layout is asked for again, because the one taken above belongs to the old size.
        QCOMPARE(markers[4]->geometry(), markerRect(box()->boxLayout(), 4, 2.5));
        // The panel is shared, so later tests need its usual size back.
        panel->resize(1065, 218);
    }

    void startSendsTheSliderGain_data()
    {
        QTest::addColumn<int>("upKeys");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("payload");
        QTest::newRow("untouched") << 0 << "50" << startPayload("00 00 48 42");
        QTest::newRow("one step up") << 1 << "51" << startPayload("00 00 4c 42");
    }

    void startSendsTheSliderGain()
    {
        QFETCH(int, upKeys);
        QFETCH(QString, label);
        QFETCH(QString, payload);
        Slider* slider = box()->gainSlider();
        slider->setValue(50); // an earlier row moved it
        slider->setFocus();
        for (int i = 0; i < upKeys; ++i) {
            // The clock is in manual mode since initTestCase(), so the test itself has to put time
            // between key presses.
            UiClock::advance(1000);
            QTest::keyClick(slider, Qt::Key_Up);
        }
        QCOMPARE(box()->valueLabel()->text(), label);
        runTest(QVector<float>(12, 1.0f), QVector<float>(12, 0.01f));
        // Comparing the whole list also proves that the click sent exactly one start packet.
        QCOMPARE(sentStarts(), QStringList{payload});
    }

    // Building, refreshing, relaying out and translating the views send nothing.
    void refreshSendsNothing()
    {
        // Without the drain, commands left from an earlier test could land in the cleared log and
        // count against the views.
        QVERIFY(fx->drain());
        fx->clearCommands();
        {
            // The inner block ends before the checks, so whatever destroying the panel might send
            // is covered too.
            SpeakerTestPanel another;
            QVERIFY(PageFixture::show(&another, {1065, 218}));
            QCOMPARE(another.testBox()->valueLabel()->text(), QStringLiteral("50"));
            fx->load();
            emit fx->facade()->speakerStateChanged();
            WindowScale::setRatios(1198.0 / 1169.0, 1.0, 1.0);
            // The ratios are global; going back to 1.0 is a second relayout and leaves them right
            // for the other tests.
            WindowScale::setRatios(1.0, 1.0, 1.0);
            // sendEvent() delivers at once and takes no ownership, so one event on the stack can
            // serve all the receivers.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&another, &change);
            for (SpeakerStateBox* card : another.cards())
                QCoreApplication::sendEvent(card, &change);
            QCoreApplication::sendEvent(another.testBox(), &change);
        }
        QVERIFY(fx->commands().isEmpty());
        QVERIFY(fx->drain());
        QVERIFY(fx->packets(Cmd::CmdStartDelayPhaseTest).isEmpty());
    }

    // Read-outs only: a click or a key on a card changes nothing.
    void cardsTakeNoInput()
    {
        QPushButton* p = polarity(0);
        const bool checked = p->isChecked();
        // The click goes to the card at the point where the polarity button stands, not to the
        // button itself.
        QTest::mouseClick(panel->cards().at(0), Qt::LeftButton, Qt::NoModifier, p->geometry().center());
        QCOMPARE(p->isChecked(), checked);
        QCOMPARE(p->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestSpeakerTest)
#include "tst_speakertest.moc"
