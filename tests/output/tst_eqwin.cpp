#include "controls/BgCComboBox.h"
#include "controls/DoubleSpinBox.h"
#include "controls/UiClock.h"
#include "device/BandNumbers.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EqMath.h"
#include "pages/output/EQSlider.h"
#include "pages/output/eqwin.h"
#include "support/FreshCurve.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr int ViewWidth = 1000; // 919 plot columns
constexpr int ViewHeight = 350; // 0 dB line 155 px from the top, 40 px per 5 dB

// Payload of a band command: i32 channel, i32 band, 8 reserved, f32 enable, frequency,
// gain, Q, type.
constexpr int PayloadBand = 4;
constexpr int PayloadFreq = 20;
constexpr int PayloadGain = 24;
constexpr int PayloadQ = 28;

} // namespace

// The response view on the 16-output family's simulated device.
class TestEqWin : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    DataManager* facade = nullptr;
    std::unique_ptr<eqwin> view;

    DSPDevice* dev() const { return fx->device(); }

    // The widget pixel that maps onto the centre of a band's handle.
    QPoint handleCentre(int band) const
    {
        const QPoint c = view->selectedCurve()->handleRect(band).center();
        const EqAxis* axis = EqAxis::instance();
        return QPoint(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
    }

    void press(const QPoint& at) { MouseInput::press(view.get(), at); }
    // Each sent event leaves the queue before the next: a queued band command would
    // give way to a newer one for the same band.
    void move(const QPoint& at)
    {
        MouseInput::move(view.get(), at);
        QVERIFY(fx->drain());
    }
    void release(const QPoint& at)
    {
        MouseInput::release(view.get(), at);
        QVERIFY(fx->drain());
    }
    void wheel(const QPoint& at, int delta) { MouseInput::wheel(view.get(), at, delta); }

    // Band `band` of channel 0 in the local image (nothing sent), the view told as after
    // a load, and the handles placed by a paint.
    void setBand(int band, int freq, double gain, double q, double enable)
    {
        dev()->setEQParam(0, band, freq, gain, q, int(enable), false);
        if (enable != double(int(enable)) || !std::isfinite(enable))
            dev()->setEQEnabled(0, band, enable);
        view->allCurveInit();
        view->repaint();
    }

    // Frequencies carried by the sent band commands, in order.
    QList<float> sentFrequencies(CmdCode code = Cmd::CmdSetEqBand)
    {
        QList<float> out;
        for (const QByteArray& payload : fx->packets(code))
            out << PageFixture::floatAt(payload, PayloadFreq);
        return out;
    }

    // Rows of column x (widget pixels) that differ from the background.
    static int paintedRows(const QImage& img, int x, int yFrom, int yTo)
    {
        const QRgb background = img.pixel(img.width() - 2, yFrom);
        int n = 0;
        for (int y = yFrom; y <= yTo; ++y)
            n += img.pixel(x, y) != background;
        return n;
    }

    int columnOf(float freq) const
    {
        const EqAxis* axis = EqAxis::instance();
        return int(axis->freqToX(freq) + axis->originX());
    }

    // Every visible curve against the sum of its bands evaluated afresh at every column
    // (bands with sound values only). A cache that missed a change shows as a column
    // more than a rounding away.
    void checkCurvesAgainstFreshSums(const char* step)
    {
        const EqAxis* axis = EqAxis::instance();
        for (int c = 0; c < 2; ++c) {
            if (!view->curve(c)->isVisible())
                continue;
            const OutputChannel* ch = facade->channel(c);
            const QVector<QPoint>& points = view->curve(c)->points();
            QCOMPARE(points.size(), axis->columnCount());
            for (int i = 0; i < points.size(); ++i) {
                const float F = axis->xToFreq(float(i));
                double sum = 0.0;
                for (int b = 0; b < EqChannelCurve::BandCount; ++b) {
                    const int type = ch->eqBandType(b);
                    const bool allPass = b < BandNumbers::EqCount && (type == 8 || type == 9);
                    if (ch->eqEnable(b) > 0.001 && ch->eqGain(b) != 0.0 && !allPass)
                        sum += double(axis->dbToY(float(FreshCurve::bandDb(ch, b, F))));
                }
                const bool nearEdge = std::abs(sum - std::round(sum)) < 1e-3;
                QVERIFY2(points[i].y() == int(std::trunc(sum)) || (nearEdge && std::abs(points[i].y() - sum) < 1.01),
                         qPrintable(QString("%1: channel %2, column %3: %4 px, afresh %5 px")
                                        .arg(step)
                                        .arg(c)
                                        .arg(i)
                                        .arg(points[i].y())
                                        .arg(sum)));
            }
        }
    }

private slots:
    void initTestCase()
    {
        fx = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated);
        facade = fx->facade();
        UiClock::setManual(100000);
    }

    void init()
    {
        fx->reset();
        for (int ch = 0; ch < 2; ++ch) {
            dev()->setChnVolume(ch, 0.0, true);
            dev()->setEQBypass(ch, false);
            for (int b = 0; b < BandNumbers::EqCount; ++b)
                dev()->setEQParam(ch, b, DataManager::isoBandFrequencies()[b], 0.0, 2.0, 1, false);
            dev()->setEQParam(ch, BandNumbers::HighPass, 20, -3.0, 0.70710677, 0, false);
            dev()->setEQParam(ch, BandNumbers::LowPass, 20000, -3.0, 0.70710677, 0, false);
        }
        view = std::make_unique<eqwin>();
        view->applyCurveVisibility(QList<bool>{true});
        QVERIFY(PageFixture::show(view.get(), {ViewWidth, ViewHeight}));
        QVERIFY(fx->drain());
        fx->clearCommands();
    }

    void cleanup() { view.reset(); }

    void cleanupTestCase() { fx.reset(); }

    // Moves 100 ms apart: events 1, 5, 9 of the drag are sent and the release; every
    // event moves the band in the local image.
    void dragSendsEveryFourthEvent()
    {
        setBand(10, 200, 6.0, 2.0, 1);
        QPoint at = handleCentre(10);
        press(at);
        QCOMPARE(view->heldBand(), 10);
        QList<float> local;
        for (int i = 1; i <= 10; ++i) {
            UiClock::advance(100);
            at += QPoint(7, -3);
            move(at);
            local << float(dev()->eqFreq(0, 10));
            QVERIFY2(i == 1 || local[i - 1] > local[i - 2], "the local image follows every event");
        }
        UiClock::advance(100);
        release(at + QPoint(5, 0));
        const float released = float(dev()->eqFreq(0, 10));
        QVERIFY(fx->drain());
        QCOMPARE(sentFrequencies(), (QList<float>{local[0], local[4], local[8], released}));
        QCOMPARE(view->heldBand(), -1);
    }

    // A drag frame designs the held band once: the paint brings the curves up to date
    // before it draws them, and drawing computes nothing more.
    void dragFrameComputesHeldBandOnce()
    {
        setBand(10, 200, 6.0, 2.0, 1);
        QPoint at = handleCentre(10);
        press(at);
        view->repaint();
        for (int i = 0; i < 3; ++i) {
            UiClock::advance(100);
            at += QPoint(7, -3);
            move(at);
            const long long before = EqBandCurve::updateCount();
            view->repaint();
            QCOMPARE(EqBandCurve::updateCount(), before + 1);
        }
        UiClock::advance(100);
        release(at);
        QVERIFY(fx->drain());
    }

    // A pause of more than 300 ms starts a new burst, whose first event is sent at once.
    void pauseRestartsBurst_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("sentMoves");
        QTest::newRow("300 ms continues the burst") << 300 << 1;
        QTest::newRow("301 ms starts a new one") << 301 << 2;
    }
    void pauseRestartsBurst()
    {
        QFETCH(int, pauseMs);
        QFETCH(int, sentMoves);
        setBand(12, 315, 6.0, 2.0, 1);
        QPoint at = handleCentre(12);
        press(at);
        // The first move takes the pointer a drag distance away, which starts the drag.
        UiClock::advance(100);
        move(at += QPoint(QApplication::startDragDistance(), 0));
        UiClock::advance(100);
        move(at += QPoint(4, 0));
        UiClock::advance(pauseMs);
        move(at += QPoint(4, 0));
        QVERIFY(fx->drain());
        QCOMPARE(fx->packets(Cmd::CmdSetEqBand).size(), sentMoves);
        release(at);
    }

    // Up, down and sideways: a crossover handle follows in frequency only, at -3 dB.
    void crossoverDragKeepsMinus3dB_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("code");
        QTest::newRow("high-pass") << int(BandNumbers::HighPass) << 100 << int(Cmd::CmdSetHighPass);
        QTest::newRow("low-pass") << int(BandNumbers::LowPass) << 5000 << int(Cmd::CmdSetLowPass);
    }
    void crossoverDragKeepsMinus3dB()
    {
        QFETCH(int, band);
        QFETCH(int, freq);
        QFETCH(int, code);
        setBand(band, freq, -3.0, 0.70710677, 4);
        const QPoint at = handleCentre(band);
        press(at);
        QCOMPARE(view->heldBand(), band);
        UiClock::advance(1000);
        move(at + QPoint(0, -80));
        UiClock::advance(100);
        release(at + QPoint(40, 90));
        QVERIFY(fx->drain());
        const QList<QByteArray> sent = fx->packets(CmdCode(code));
        QCOMPARE(sent.size(), 2);
        for (const QByteArray& payload : sent)
            QCOMPARE(payload.mid(PayloadGain, 4), QByteArray::fromHex("000040c0")); // -3.0f
        QCOMPARE(dev()->eqGain(0, band), -3.0);
        QVERIFY(dev()->eqFreq(0, band) > freq);
    }

    // A press holds the first enabled band whose handle contains the point, edges
    // included; without one a drag changes nothing.
    void pressHitTest_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<double>("enable");
        QTest::addColumn<int>("held");
        QTest::newRow("centre") << QPoint(0, 0) << 1.0 << 10;
        QTest::newRow("right edge pixel") << QPoint(5, 0) << 1.0 << 10;
        QTest::newRow("left edge pixel") << QPoint(-5, 0) << 1.0 << 10;
        QTest::newRow("top edge pixel") << QPoint(0, -5) << 1.0 << 10;
        QTest::newRow("bottom edge pixel") << QPoint(0, 5) << 1.0 << 10;
        QTest::newRow("one past the right edge") << QPoint(6, 0) << 1.0 << -1;
        QTest::newRow("one past the bottom edge") << QPoint(0, 6) << 1.0 << -1;
        QTest::newRow("disabled band") << QPoint(0, 0) << 0.0 << -1;
    }
    void pressHitTest()
    {
        QFETCH(QPoint, offset);
        QFETCH(double, enable);
        QFETCH(int, held);
        setBand(10, 200, 6.0, 2.0, 1);
        const QPoint at = handleCentre(10) + offset;
        setBand(10, 200, 6.0, 2.0, enable);
        press(at);
        QCOMPARE(view->heldBand(), held);
        QCOMPARE(view->selectedCurve()->heldBand(), held);
        UiClock::advance(1000);
        move(at + QPoint(30, 30));
        release(at + QPoint(30, 30));
        QVERIFY(fx->drain());
        QCOMPARE(fx->packets(Cmd::CmdSetEqBand).isEmpty(), held < 0);
        QCOMPARE(dev()->eqFreq(0, 10) == 200, held < 0);
    }

    // One notch (120) away from the user raises Q by 0.1; on a crossover the wheel
    // changes the slope, towards the user steeper, within 1..8.
    void wheelOnHandle_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("enable");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("wantQ");
        QTest::addColumn<double>("wantEnable");
        QTest::newRow("one notch away") << 10 << 2.0 << 1.0 << 120 << 2.1 << 1.0;
        QTest::newRow("two notches towards") << 10 << 2.0 << 1.0 << -240 << 1.8 << 1.0;
        QTest::newRow("half a notch changes nothing") << 10 << 2.0 << 1.0 << 60 << 2.0 << 1.0;
        QTest::newRow("Q held at 9") << 10 << 9.0 << 1.0 << 120 << 9.0 << 1.0;
        QTest::newRow("Q held at 0.7") << 10 << 0.7 << 1.0 << -120 << 0.7 << 1.0;
        QTest::newRow("slope 4 towards") << int(BandNumbers::HighPass) << 0.70710677 << 4.0 << -120 << 0.70710677
                                         << 5.0;
        QTest::newRow("slope 4 away") << int(BandNumbers::LowPass) << 0.70710677 << 4.0 << 120 << 0.70710677 << 3.0;
        QTest::newRow("slope 8 towards stays")
            << int(BandNumbers::HighPass) << 0.70710677 << 8.0 << -120 << 0.70710677 << 8.0;
        QTest::newRow("slope 1 away stays")
            << int(BandNumbers::LowPass) << 0.70710677 << 1.0 << 120 << 0.70710677 << 1.0;
    }
    void wheelOnHandle()
    {
        QFETCH(int, band);
        QFETCH(double, q);
        QFETCH(double, enable);
        QFETCH(int, delta);
        QFETCH(double, wantQ);
        QFETCH(double, wantEnable);
        const int freq = band == BandNumbers::LowPass ? 5000 : band == BandNumbers::HighPass ? 160 : 200;
        const double gain = band >= BandNumbers::EqCount ? -3.0 : 6.0;
        setBand(band, freq, gain, q, enable);
        wheel(handleCentre(band), delta);
        QCOMPARE(view->heldBand(), band);
        QVERIFY2(std::abs(dev()->eqQ(0, band) - wantQ) < 1e-5, qPrintable(QString::number(dev()->eqQ(0, band))));
        QCOMPARE(dev()->eqEnable(0, band), wantEnable);
        QCOMPARE(dev()->eqFreq(0, band), freq);
        QCOMPARE(dev()->eqGain(0, band), gain);
    }

    void wheelOutsideHandlesChangesNothing()
    {
        setBand(10, 200, 6.0, 2.0, 1);
        wheel(handleCentre(10) + QPoint(0, 40), 120);
        QCOMPARE(view->heldBand(), -1);
        QVERIFY(fx->drain());
        QVERIFY(fx->packets(Cmd::CmdSetEqBand).isEmpty());
        QCOMPARE(dev()->eqQ(0, 10), 2.0);
    }

    // An invisible curve computes nothing, also while selected, however many edits it
    // collects; once shown it computes each band once.
    void hiddenCurveComputesNothing()
    {
        view->applyCurveVisibility({false, false});
        view->repaint();
        const long long before = EqBandCurve::updateCount();
        for (int i = 0; i < 1000; ++i) {
            const int band = i % 31;
            facade->setEQParam(0, band, DataManager::isoBandFrequencies()[band], (i % 24) - 12.0, 2.0, 1, false);
            view->repaint();
            // Each edit is an event of its own, as a user's would be: the link's heartbeats
            // get through in between.
            QCoreApplication::processEvents();
        }
        facade->selectChannel(1);
        facade->selectChannel(0);
        view->repaint();
        QCOMPARE(EqBandCurve::updateCount(), before);
        for (int b = 0; b < EqChannelCurve::BandCount; ++b)
            QVERIFY(view->curve(0)->isPending(b));

        view->applyCurveVisibility({true, false});
        view->repaint();
        QCOMPARE(EqBandCurve::updateCount(), before + EqChannelCurve::BandCount);
        view->repaint();
        QCOMPARE(EqBandCurve::updateCount(), before + EqChannelCurve::BandCount);
    }

    // Before the view's first resize no position maps to a gain: mouse edits are ignored.
    void editsWaitForFirstResize()
    {
        eqwin unsized;
        EqAxis::instance()->resize(0, 0);
        const EqChannelCurve* c = unsized.selectedCurve();
        const QPoint handle = c->handleRect(10).center();
        const QPoint at(handle.x(), -handle.y()); // origin and 0 dB line both at 0
        MouseInput::press(&unsized, at);
        QCOMPARE(unsized.heldBand(), -1);
        MouseInput::move(&unsized, at + QPoint(0, -20));
        MouseInput::release(&unsized, at + QPoint(0, -20));
        QVERIFY(fx->drain());
        QVERIFY(fx->packets(Cmd::CmdSetEqBand).isEmpty());
        QCOMPARE(dev()->eqGain(0, 10), 0.0);
        view->resize(ViewWidth + 1, ViewHeight); // the shared axis back for the next tests
        QTRY_COMPARE(EqAxis::instance()->dbUnit(), 40.0f);
    }

    // Values a device or a file could hold give a finite curve that only the sound
    // bands shape: Q 0 or NaN and slope 0.3 add nothing, slope 9 draws as slope 8.
    void corruptBandsDrawFinite()
    {
        dev()->setEQParam(0, BandNumbers::LowPass, 2000, -3.0, 0.70710677, 8, false);
        view->allCurveInit();
        view->repaint();
        const QVector<QPoint> reference = view->curve(0)->points();
        QVERIFY(reference.last().y() < -100);

        dev()->setEQParam(0, 4, 100, 6.0, 0.0, 1, false);
        dev()->setEQParam(0, 7, 200, 6.0, qQNaN(), 1, false);
        dev()->setEQParam(0, BandNumbers::HighPass, 500, -3.0, 0.70710677, 0, false);
        dev()->setEQEnabled(0, BandNumbers::HighPass, 0.3);
        dev()->setEQEnabled(0, BandNumbers::LowPass, 9.0);
        view->allCurveInit();
        view->repaint();
        QCOMPARE(view->curve(0)->points(), reference);
    }

    // The current channel is drawn 3 pixels wide, first, and the other curves over it; a
    // curve is interrupted where it dips below -20 dB and resumes above it.
    void drawing()
    {
        const int zeroY = int(EqAxis::instance()->zeroLineY());
        const int x = columnOf(2806.0f); // between two band handles
        view->applyCurveVisibility({true, false});
        const QImage wide = view->grab().toImage();
        QCOMPARE(paintedRows(wide, x, zeroY - 6, zeroY + 6), 4);
        view->applyCurveVisibility({false, true});
        const QImage thin = view->grab().toImage();
        QCOMPARE(paintedRows(thin, x, zeroY - 6, zeroY + 6), 2);
        view->applyCurveVisibility({true, true});
        const QImage both = view->grab().toImage();
        QVERIFY(both.pixel(x, zeroY) != wide.pixel(x, zeroY));
        QVERIFY(both.pixel(x, zeroY - 2) == wide.pixel(x, zeroY - 2));

        // Channel 1: two -12 dB peaks at 1 kHz take it to -24 dB there.
        dev()->setEQParam(1, 5, 1000, -12.0, 2.0, 1, false);
        dev()->setEQParam(1, 6, 1000, -12.0, 2.0, 1, false);
        view->applyCurveVisibility({false, true});
        view->allCurveInit();
        const QImage dip = view->grab().toImage();
        const int below = zeroY + 8; // under the 0 dB line, down to the plot's bottom
        const int bottom = zeroY + 160;
        QCOMPARE(paintedRows(dip, columnOf(1000.0f), below, bottom - 1), 0);
        QVERIFY(paintedRows(dip, columnOf(800.0f), below, bottom - 1) > 0);
        QVERIFY(paintedRows(dip, columnOf(1250.0f), below, bottom - 1) > 0);
    }

    // Edits of every kind, each followed by a paint: the curves drawn from the cached band
    // responses always equal the bands evaluated afresh.
    void cachedCurvesFollowEveryEdit()
    {
        for (int c = 0; c < 2; ++c) {
            for (int b = 0; b < BandNumbers::EqCount; b += 3)
                dev()->setEQParam(c, b, DataManager::isoBandFrequencies()[b] + 7 * c, (b % 7) - 3.5 + c, 1.0 + 0.3 * b,
                                  1, false);
            dev()->setEQParam(c, BandNumbers::HighPass, 60 + 10 * c, -3.0, 0.70710677 + 0.013 * c, 3 + c, false);
            dev()->setEQParam(c, BandNumbers::LowPass, 9000 - 500 * c, -3.0, 0.70710677 + 0.026, 5, false);
        }
        view->applyCurveVisibility({true, true});
        view->allCurveInit();
        view->repaint();
        checkCurvesAgainstFreshSums("loaded");

        // A drag: every move is painted.
        setBand(10, 200, 6.0, 2.0, 1);
        QPoint at = handleCentre(10);
        press(at);
        for (int i = 0; i < 3; ++i) {
            UiClock::advance(100);
            move(at += QPoint(9, -7));
            view->repaint();
            checkCurvesAgainstFreshSums("drag");
        }
        release(at);
        view->repaint();
        checkCurvesAgainstFreshSums("release");

        // The wheel: Q of a peak, the slope of a crossover.
        wheel(handleCentre(10), 240);
        view->repaint();
        checkCurvesAgainstFreshSums("wheel on a peak");
        wheel(handleCentre(BandNumbers::LowPass), -120);
        view->repaint();
        checkCurvesAgainstFreshSums("wheel on the low-pass");
        // The wheel leaves its band held; an edit of another band from elsewhere (a band
        // strip) still shows.
        facade->setEQGain(7, 9.5);
        view->repaint();
        checkCurvesAgainstFreshSums("edit of another band while one is held");

        // Both channels edited together: the unselected one changes too.
        facade->setEQChannels({facade->channel(0), facade->channel(1)});
        at = handleCentre(4);
        press(at);
        UiClock::advance(1000);
        move(at += QPoint(-6, 12));
        view->repaint();
        checkCurvesAgainstFreshSums("linked drag");
        release(at);

        // A hidden curve collects edits and shows them when shown again.
        view->applyCurveVisibility({true, false});
        facade->setEQChannels({facade->channel(1)});
        facade->setEQParam(1, 20, 2500, -7.5, 3.0, 1, false);
        facade->setEQGain(25, 4.0);
        view->repaint();
        view->applyCurveVisibility({true, true});
        view->repaint();
        checkCurvesAgainstFreshSums("shown again");

        // Which bands count: an all-pass type, a band switched off, a crossover switched off.
        facade->setEQBandType(20, 9);
        facade->setEQChannels({facade->channel(0)});
        facade->setEQEnabled(3, 0.0);
        facade->setEQEnabled(BandNumbers::HighPass, 0.0);
        view->repaint();
        checkCurvesAgainstFreshSums("bands left out");

        // Another channel selected, values loaded behind the view's back, a new size.
        facade->selectChannel(1);
        view->repaint();
        checkCurvesAgainstFreshSums("channel 1 selected");
        dev()->setEQParam(0, 6, 80, 9.0, 0.9, 1, false);
        dev()->setEQParam(1, 30, 16000, -11.0, 5.0, 1, false);
        view->allCurveInit();
        view->repaint();
        checkCurvesAgainstFreshSums("loaded again");
        view->resize(ViewWidth - 123, ViewHeight + 40);
        view->repaint();
        checkCurvesAgainstFreshSums("resized");
    }

    // A press and release on a handle, also with the pointer trembling by less than a
    // drag distance, selects the band and changes nothing.
    void clickOnHandleSendsNothing_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the handle's centre, pressed and released
        QTest::addColumn<QPoint>("tremor"); // a move between press and release
        QTest::newRow("centre") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("edge") << QPoint(4, -3) << QPoint(0, 0);
        QTest::newRow("tremor") << QPoint(-3, 2) << QPoint(2, 1);
        const int below = QApplication::startDragDistance() - 1;
        QTest::newRow("just under a drag distance") << QPoint(0, 0) << QPoint(below, 0);
    }
    void clickOnHandleSendsNothing()
    {
        QFETCH(QPoint, offset);
        QFETCH(QPoint, tremor);
        setBand(12, 250, 6.0, 2.0, 1);
        const QPoint at = handleCentre(12) + offset;
        press(at);
        QCOMPARE(view->heldBand(), 12);
        UiClock::advance(1000);
        if (!tremor.isNull())
            move(at + tremor);
        release(at + tremor);
        QVERIFY(fx->drain());
        QVERIFY(fx->packets(Cmd::CmdSetEqBand).isEmpty());
        QCOMPARE(dev()->eqFreq(0, 12), 250);
        QCOMPARE(dev()->eqGain(0, 12), 6.0);
        QCOMPARE(view->heldBand(), -1);
    }

    // A drag grabbed off the handle's centre keeps that offset: the band moves by the
    // pointer's way, and a purely vertical drag leaves the frequency exactly as it was.
    void dragKeepsGrabOffset_data()
    {
        QTest::addColumn<QPoint>("grab"); // from the handle's centre
        QTest::addColumn<QPoint>("way");  // of the pointer, widget pixels
        QTest::newRow("vertical, grabbed left of the centre") << QPoint(-4, 3) << QPoint(0, -40);
        QTest::newRow("horizontal, grabbed above the centre") << QPoint(2, -4) << QPoint(60, 0);
        QTest::newRow("diagonal") << QPoint(-5, -5) << QPoint(-30, 20);
    }
    void dragKeepsGrabOffset()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, way);
        setBand(12, 250, 6.0, 2.0, 1);
        const QPoint centre = handleCentre(12);
        const EqAxis* axis = EqAxis::instance();
        const EqBandCurve& band = view->selectedCurve()->bandCurve(12);
        const float x0 = band.handleX();
        const float y0 = band.handleY();
        press(centre + grab);
        QCOMPARE(view->heldBand(), 12);
        UiClock::advance(1000);
        move(centre + grab + way / 2);
        UiClock::advance(100);
        move(centre + grab + way);
        UiClock::advance(100);
        release(centre + grab + way);
        QVERIFY(fx->drain());

        // Plot y grows upwards.
        const int wantFreq = way.x() == 0 ? 250 : int(axis->xToFreq(x0 + float(way.x())));
        const double wantGain = way.y() == 0 ? 6.0 : double(axis->yToDb(y0 - float(way.y())));
        QCOMPARE(dev()->eqFreq(0, 12), wantFreq);
        QVERIFY2(std::abs(dev()->eqGain(0, 12) - wantGain) < 1e-4,
                 qPrintable(QString("%1 dB, want %2").arg(dev()->eqGain(0, 12)).arg(wantGain)));
        const QList<float> sent = sentFrequencies();
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last(), float(wantFreq));
    }

    // After a wheel step the band stays held; edits from the band strips, a type change
    // included, still show on the curve at the next paint, without anyone asking for one.
    void curveFollowsStripsWhileHeld()
    {
        EQConfigPanel strips;
        QVERIFY(PageFixture::show(&strips, {1000, 250}));
        view->repaint();
        QVERIFY(FreshCurve::mismatch(*view->curve(0), facade->channel(0)).isEmpty());
        wheel(handleCentre(10), 120);
        QCOMPARE(view->heldBand(), 10);
        QCoreApplication::processEvents();
        QVERIFY(FreshCurve::mismatch(*view->curve(0), facade->channel(0)).isEmpty());

        EQSlider* strip = strips.strips().at(5);
        WidgetActions::typeAndReturn(strip->gainBox(), QStringLiteral("-8"));
        QCOMPARE(dev()->eqGain(0, 5), -8.0);
        QCOMPARE(view->heldBand(), 10);
        QCoreApplication::processEvents();
        const QString afterGain = FreshCurve::mismatch(*view->curve(0), facade->channel(0));
        QVERIFY2(afterGain.isEmpty(), qPrintable(afterGain));

        strip->typeBox()->setFocus();
        QTest::keyClick(strip->typeBox(), Qt::Key_Down); // "PEAK" to "APF1"
        QCOMPARE(dev()->eqBandType(0, 5), 9);
        QCoreApplication::processEvents();
        const QString afterType = FreshCurve::mismatch(*view->curve(0), facade->channel(0));
        QVERIFY2(afterType.isEmpty(), qPrintable(afterType));
    }

    // With the mouse grabbed the pointer can leave the view far to the right: the band
    // goes to 20000 Hz, not to a wrapped-around integer.
    void dragFarRightSends20000()
    {
        dev()->setEQParam(0, 12, 400, 0.0, 2.0, 1, false);
        view->syncDisplay();
        view->repaint();
        const QPoint at = handleCentre(12);
        press(at);
        QCOMPARE(view->heldBand(), 12);
        UiClock::advance(1000);
        move(QPoint(1 << 24, at.y()));
        release(QPoint(1 << 24, at.y()));
        QVERIFY(fx->drain());

        const QList<QByteArray> sent = fx->packets(Cmd::CmdSetEqBand);
        QCOMPARE(sent.size(), 2); // the first move of the burst and the release
        for (const QByteArray& payload : sent) {
            QCOMPARE(PageFixture::intAt(payload, PayloadBand), 12);
            QCOMPARE(payload.mid(PayloadFreq, 4), QByteArray::fromHex("00409c46"));
        }
        QCOMPARE(dev()->eqFreq(0, 12), 20000);
    }
};

QTEST_MAIN(TestEqWin)
#include "tst_eqwin.moc"
