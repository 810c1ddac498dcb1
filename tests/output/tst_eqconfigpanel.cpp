/*
 * Qt Test cases for the band strips of an EQConfigPanel, covering both directions: edits in the
 * widgets go out as band commands, and changed device values come back through the facade's
 * signals. Before each case the shared fixture is reset, the EQ type is set to 0 and the UI clock
 * is put on manual. A case writes its starting device state before makePanel() builds the panel,
 * acts on a strip, then compares the logged payloads and the fields. Refresh cases write the
 * device afterwards and emit the facade's signals by hand. The last cases check geometry, ruler
 * positions and fonts against values worked out from the window ratios.
 */
#include "controls/BgCComboBox.h"
#include "controls/DoubleSpinBox.h"
#include "controls/Slider.h"
#include "controls/threeSwitchBtn.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQdBRule.h"
#include "pages/output/EQSlider.h"
#include "pages/output/EQWaveControler.h"
#include "pages/PageSettings.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QLayout>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

constexpr CmdCode CmdSetEqBand = 0x20000005;

// The number fields below a widget that paint.
class FieldPaints : public QObject
{
public:
    // Watches the fields that exist at this moment; a field created later would go unseen. Qt
    // drops the filters when this object is destroyed.
    explicit FieldPaints(QWidget* root)
    {
        for (DoubleSpinBox* box : root->findChildren<DoubleSpinBox*>())
            box->installEventFilter(this);
    }
    // A set, so a field that paints several times counts once.
    QSet<QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        // False lets the event through, so the watched fields still paint as usual.
        return false;
    }
};

// Factory band values: enable 1, ISO frequency, 0 dB, Q 5.8, PEAK.
constexpr float DefaultQ = 5.8f;

} // namespace

class TestEQConfigPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

    // The caller owns the panel. Device values meant as the starting state have to be written
    // before this call.
    std::unique_ptr<EQConfigPanel> makePanel()
    {
        auto panel = std::make_unique<EQConfigPanel>();
        PageFixture::show(panel.get(), {1000, 320});
        return panel;
    }

private slots:
    void initTestCase() { fx = std::make_unique<PageFixture>(); }
    void init()
    {
        fx->reset();
        // Type 0 leaves the frequency and Q fields editable; a mode kept from an earlier case
        // would lock them.
        PageSettings::instance()->setEQType(0);
        // From here on the time moves only when a case advances it.
        UiClock::setManual(100000);
    }
    void cleanupTestCase()
    {
        // The clock is shared static state, so it is handed back once the cases are done.
        UiClock::setAutomatic();
        fx.reset();
    }

    void stripsStartOnTheChannelValues()
    {
        auto panel = makePanel();
        QCOMPARE(panel->strips().size(), 31);
        for (int band = 0; band < 31; ++band) {
            EQSlider* strip = panel->strips()[band];
            QCOMPARE(strip->band(), band);
            QCOMPARE(strip->frequencyBox()->value(), double(DataManager::isoBandFrequencies()[band]));
            QCOMPARE(strip->qBox()->text(), QStringLiteral("5.8"));
            // State 0 together with a checked button means the band is on and its gain is flat.
            QCOMPARE(strip->enableSwitch()->state(), 0);
            QVERIFY(strip->enableSwitch()->isChecked());
        }
        // Filling 31 strips from the device must not echo any value back as an edit.
        QVERIFY(fx->commands().isEmpty());
    }

    // One key step of a fader: one band command, the field follows, nothing more.
    void faderStepSendsOnceAndFieldFollows()
    {
        auto panel = makePanel();
        EQSlider* strip = panel->strips()[10];
        QTest::keyClick(strip->gainSlider(), Qt::Key_Up);
        QCOMPARE(fx->commands().size(), 1);
        QCOMPARE(fx->commands()[0].code, CmdSetEqBand);
        // bandPayload takes channel, band, enable, frequency, gain, Q and type, in that order. A
        // command carries the whole band, so the values not edited are checked as well.
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 10, 1.0f, 200.0f, 0.1f, DefaultQ, 0.0f));
        QCOMPARE(strip->gainBox()->text(), QStringLiteral("0.1"));
        QCOMPARE(float(strip->gainSlider()->value()), 0.1f);

        // With the manual clock both key steps would otherwise fall at the same instant.
        UiClock::advance(200);
        QTest::keyClick(strip->gainSlider(), Qt::Key_Up);
        QCOMPARE(fx->commands().size(), 2);
        // The second step starts from the stored float 0.1 widened to double, adds 0.1 there and
        // is narrowed again; the expected value takes the same path so that the bytes match.
        QCOMPARE(fx->commands()[1].payload,
                 PageFixture::bandPayload(0, 10, 1.0f, 200.0f, float(double(0.1f) + 0.1), DefaultQ, 0.0f));
        QCOMPARE(strip->gainBox()->text(), QStringLiteral("0.2"));
    }

    void refreshSendsNothing()
    {
        auto panel = makePanel();
        // Arguments run channel, band, frequency, gain, Q, enable. Only the device changes here;
        // the strips learn of it from the signals emitted below.
        fx->device()->setEQParam(0, 4, 77, 3.5, 2.0, 1, true);
        fx->device()->setEQBandType(0, 5, 8);
        // Drops anything the device writes logged, leaving only what the refresh itself might
        // send.
        fx->clearCommands();
        emit fx->facade()->eqParamChanged();
        emit fx->facade()->eqChannelChanged();
        QVERIFY(fx->commands().isEmpty());
        EQSlider* strip = panel->strips()[4];
        QCOMPARE(strip->frequencyBox()->value(), 77.0);
        QCOMPARE(strip->gainBox()->value(), 3.5);
        QCOMPARE(strip->qBox()->value(), 2.0);
        QCOMPARE(float(strip->gainSlider()->value()), 3.5f);
        // Type code 8 is shown as APF2.
        QCOMPARE(panel->strips()[5]->typeBox()->currentText(), QStringLiteral("APF2"));
    }

    // Every strip is refreshed after any band edit; only a field whose value changes
    // repaints. A field with typed text not yet entered shows the value again.
    void refreshRepaintsOnlyChangedFields_data()
    {
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("typed");     // into band 4's gain field, without Return
        QTest::addColumn<QString>("repainted"); // band 4's fields: f, g, q

        const int iso = DataManager::isoBandFrequencies()[4];
        // The baseline: writing the values already shown must repaint no field at all.
        QTest::newRow("same values") << iso << 0.0 << double(DefaultQ) << QString() << "";
        QTest::newRow("gain") << iso << 3.5 << double(DefaultQ) << QString() << "g";
        QTest::newRow("frequency") << 77 << 0.0 << double(DefaultQ) << QString() << "f";
        QTest::newRow("q") << iso << 0.0 << 2.0 << QString() << "q";
        QTest::newRow("all three") << 77 << 3.5 << 2.0 << QString() << "fgq";
        // The gain stays at 0.0, yet the field shows "7" and has to go back to "0.0", so it
        // repaints although its value did not change.
        QTest::newRow("typed, not entered") << iso << 0.0 << double(DefaultQ) << "7"
                                            << "g";
    }

    void refreshRepaintsOnlyChangedFields()
    {
        QFETCH(int, freq);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(QString, typed);
        QFETCH(QString, repainted);

        auto panel = makePanel();
        // A window that is not exposed gets no paint events, and the comparison below would then
        // see none.
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        EQSlider* strip = panel->strips()[4];
        if (!typed.isEmpty()) {
            strip->gainBox()->setFocus();
            strip->gainBox()->selectAll();
            QTest::keyClicks(strip->gainBox(), typed);
            // The typed text stands in the field but is not yet its value, as no Return was
            // pressed.
            QCOMPARE(strip->gainBox()->cleanText(), typed);
        }
        // Works off the paints still pending from showing, focusing and typing, so they are not
        // counted as caused by the refresh.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        // Installed after the flush, and on the whole panel: a repaint in any other strip fails
        // the comparison too.
        FieldPaints paints(panel.get());
        fx->device()->setEQParam(0, 4, freq, gain, q, 1, false);
        emit fx->facade()->eqParamChanged();
        QCoreApplication::sendPostedEvents(); // the repaints asked for
        QCoreApplication::processEvents();

        QSet<QObject*> expected;
        if (repainted.contains(QLatin1Char('f')))
            expected.insert(strip->frequencyBox());
        if (repainted.contains(QLatin1Char('g')))
            expected.insert(strip->gainBox());
        if (repainted.contains(QLatin1Char('q')))
            expected.insert(strip->qBox());
        QCOMPARE(paints.painted, expected);
        QCOMPARE(strip->frequencyBox()->value(), double(freq));
        QCOMPARE(strip->gainBox()->value(), gain);
        // For the typed "7" this proves that the refresh replaced the text with "0.0".
        QCOMPARE(strip->gainBox()->cleanText(), QString::number(gain, 'f', 1));
        QCOMPARE(strip->qBox()->text(), QString::number(q, 'f', 1));
        // The text that was never entered must not go out as an edit either.
        QVERIFY(fx->commands().isEmpty());
    }

    void gainFieldSendsTypedGain()
    {
        auto panel = makePanel();
        EQSlider* strip = panel->strips()[0];
        WidgetActions::typeAndReturn(strip->gainBox(), QStringLiteral("-4.5"));
        QCOMPARE(fx->commands(CmdSetEqBand).size(), 1);
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 0, 1.0f, 20.0f, -4.5f, DefaultQ, 0.0f));
        // -4.5 has an exact binary form, so it compares without the float cast that a gain of 0.1
        // needs.
        QCOMPARE(strip->gainSlider()->value(), -4.5);
    }

    // Band 1's gain field (-12..12 dB, one decimal) at 0 dB: select all, type, Return.
    void gainFieldTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<double>>("gains"); // of the band commands sent

        const QList<double> none;
        // A number outside the range is pulled to the nearer end and sent as such: typing 13 logs
        // one command with gain 12.
        QTest::newRow("13 stops at 12") << "13"
                                        << "12.0" << QList<double>{12};
        QTest::newRow("-13 stops at -12") << "-13"
                                          << "-12.0" << QList<double>{-12};
        // Rounded to the field's one decimal before sending, so field and device agree on 1.3.
        QTest::newRow("1.25 rounds to 1.3") << "1.25"
                                            << "1.3" << QList<double>{1.3};
        QTest::newRow("-10") << "-10"
                             << "-10.0" << QList<double>{-10};
        QTest::newRow("-6.5") << "-6.5"
                              << "-6.5" << QList<double>{-6.5};
        // Text that is no number in this field, such as a decimal comma, letters or nothing,
        // brings back 0.0 and sends nothing.
        QTest::newRow("1,5") << "1,5"
                             << "0.0" << none;
        QTest::newRow("abc") << "abc"
                             << "0.0" << none;
        QTest::newRow("emptied") << ""
                                 << "0.0" << none;
    }
    void gainFieldTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QList<double>, gains);
        auto panel = makePanel();
        EQSlider* strip = panel->strips()[0];
        DoubleSpinBox* box = strip->gainBox();
        // An empty string gives no keys to type, so the selected text is deleted with Backspace
        // before Return.
        if (typed.isEmpty()) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            WidgetActions::typeAndReturn(box, typed);
        }

        QCOMPARE(box->text(), shown);
        const QList<PageFixture::Command> sent = fx->commands();
        // Compared before the loop, which indexes both lists by the same i.
        QCOMPARE(sent.size(), gains.size());
        for (int i = 0; i < gains.size(); ++i) {
            QCOMPARE(sent[i].code, CmdSetEqBand);
            QCOMPARE(sent[i].payload, PageFixture::bandPayload(0, 0, 1.0f, 20.0f, float(gains[i]), DefaultQ, 0.0f));
        }
        // The fader follows the last accepted gain and stays at 0 when the text was rejected.
        QCOMPARE(float(strip->gainSlider()->value()), float(gains.isEmpty() ? 0.0 : gains.last()));
    }

    // The Q field reaches down to 0; the facade holds Q at 0.7 and the field shows that.
    void qBelowTheFacadeLimitShowsTheLimit()
    {
        auto panel = makePanel();
        EQSlider* strip = panel->strips()[5];
        WidgetActions::typeAndReturn(strip->qBox(), QStringLiteral("0.3"));
        // Just one command: putting the corrected 0.7 back into the field must not count as a
        // second edit.
        QCOMPARE(fx->commands(CmdSetEqBand).size(), 1);
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 5, 1.0f, 63.0f, 0.0f, 0.7f, 0.0f));
        QCOMPARE(strip->qBox()->text(), QStringLiteral("0.7"));
    }

    void frequencyFieldSendsWholeHertz()
    {
        auto panel = makePanel();
        EQSlider* strip = panel->strips()[17];
        WidgetActions::typeAndReturn(strip->frequencyBox(), QStringLiteral("1234"));
        QCOMPARE(fx->commands(CmdSetEqBand).size(), 1);
        // Band 17 keeps its gain, Q and type; only the frequency differs from its starting value.
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 17, 1.0f, 1234.0f, 0.0f, DefaultQ, 0.0f));
    }

    // Every edit reaches each channel of the EQ channel set.
    void editsReachTheWholeSet()
    {
        // The two channels are given out of numeric order on purpose of the check below: commands
        // are expected for 5 first, then 2.
        fx->linkChannels({5, 2}, 2);
        auto panel = makePanel();
        // Linking and building may have logged commands of their own; only the key step is to be
        // counted.
        fx->clearCommands();
        QTest::keyClick(panel->strips()[3]->gainSlider(), Qt::Key_Down);
        const QList<PageFixture::Command> sent = fx->commands(CmdSetEqBand);
        QCOMPARE(sent.size(), 2);
        // One step down from 0 dB gives -0.1 on both channels, at the 40 Hz of band 3.
        QCOMPARE(sent[0].payload, PageFixture::bandPayload(5, 3, 1.0f, 40.0f, -0.1f, DefaultQ, 0.0f));
        QCOMPARE(sent[1].payload, PageFixture::bandPayload(2, 3, 1.0f, 40.0f, -0.1f, DefaultQ, 0.0f));
    }

    void typeBox_data()
    {
        QTest::addColumn<int>("startCode");
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("sentType"); // -1: nothing sent
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("highlighted");
        // The items run PEAK, APF1, APF2, but their codes are 0, 9 and 8. From PEAK, Down
        // therefore sends 9 and End sends 8; the item's index must not be sent as the code.
        QTest::newRow("APF2 from PEAK") << 0 << int(Qt::Key_End) << 8.0f << "APF2" << true;
        QTest::newRow("APF1 from PEAK") << 0 << int(Qt::Key_Down) << 9.0f << "APF1" << true;
        QTest::newRow("PEAK from APF2") << 8 << int(Qt::Key_Home) << 0.0f << "PEAK" << false;
        QTest::newRow("APF1 from APF2") << 8 << int(Qt::Key_Up) << 9.0f << "APF1" << true;
    }
    void typeBox()
    {
        QFETCH(int, startCode);
        QFETCH(int, key);
        QFETCH(float, sentType);
        QFETCH(QString, shown);
        QFETCH(bool, highlighted);
        const int band = 12;
        fx->device()->setEQBandType(0, band, startCode);
        auto panel = makePanel();
        BgCComboBox* box = panel->strips()[band]->typeBox();
        // The highlight is asked of the class by band number, not of this box. Any type other than
        // PEAK, code 0, sets it as soon as the panel is built.
        QCOMPARE(BgCComboBox::isHighlighted(band), startCode != 0);
        fx->clearCommands();

        QTest::keyClick(box, Qt::Key(key));
        // One key press changes the item once, so a single command is expected.
        QCOMPARE(fx->commands().size(), 1);
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, band, 1.0f, 315.0f, 0.0f, DefaultQ, sentType));
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(BgCComboBox::isHighlighted(band), highlighted);
    }

    // A type with no item (from a device or a file) leaves the box as it was.
    void typeWithoutItemLeavesTheBox()
    {
        const int band = 12;
        // Starts on a type that has an item, so there is a selection for the unknown type to leave
        // alone.
        fx->device()->setEQBandType(0, band, 9);
        auto panel = makePanel();
        BgCComboBox* box = panel->strips()[band]->typeBox();
        QCOMPARE(box->currentText(), QStringLiteral("APF1"));
        // Code 5 has no item in the box. The device holds it, while the box goes on showing APF1.
        fx->device()->setEQBandType(0, band, 5);
        emit fx->facade()->eqParamChanged();
        QCOMPARE(box->currentText(), QStringLiteral("APF1"));
        // The highlight stays with the item still shown.
        QVERIFY(BgCComboBox::isHighlighted(band));
    }

    // The switch agrees with the gain the field shows (one decimal): 0.05 dB shows as 0.1.
    void switchState_data()
    {
        // State 0 is on and flat, 1 is on with a gain, 2 is off. The gain is judged after rounding
        // to one decimal: 0.04 becomes 0.0 and gives 0, 0.05 becomes 0.1 and gives 1.
        QTest::addColumn<int>("enable");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("state");
        QTest::newRow("off") << 0 << 0.0 << 2;
        // Off wins over the gain: 5 dB on a disabled band still gives state 2.
        QTest::newRow("off with gain") << 0 << 5.0 << 2;
        QTest::newRow("on at 0") << 1 << 0.0 << 0;
        QTest::newRow("on at 0.04") << 1 << 0.04 << 0;
        QTest::newRow("on at -0.04") << 1 << -0.04 << 0;
        QTest::newRow("on at 0.05, shown 0.1") << 1 << 0.05 << 1;
        QTest::newRow("on at 0.1") << 1 << 0.1 << 1;
        QTest::newRow("on at -6") << 1 << -6.0 << 1;
    }
    void switchState()
    {
        QFETCH(int, enable);
        QFETCH(double, gain);
        QFETCH(int, state);
        const int band = 20;
        fx->device()->setEQParam(0, band, 2000, gain, 3.0, enable, true);
        auto panel = makePanel();
        threeSwitchBtn* button = panel->strips()[band]->enableSwitch();
        QCOMPARE(button->state(), state);
        // Checked follows the enable value alone, whatever the gain.
        QCOMPARE(button->isChecked(), enable != 0);
    }

    // The strips' pictures as painted by the build: the lamp of each switch state, and a
    // fader whose groove shows above the handle and its page picture below.
    void stripPictures()
    {
        // One band for each switch state: band 4 off, band 5 on at 0 dB, band 6 on at 6 dB.
        fx->device()->setEQParam(0, 4, 50, 0.0, 3.0, 0, true);
        fx->device()->setEQParam(0, 5, 63, 0.0, 3.0, 1, true);
        fx->device()->setEQParam(0, 6, 80, 6.0, 3.0, 1, true);
        auto panel = makePanel();
        // Reads the centre pixel of the painted button. Widget coordinates index the image
        // directly, which takes a device pixel ratio of 1.
        auto lamp = [&](int band) {
            threeSwitchBtn* button = panel->strips()[band]->enableSwitch();
            return button->grab().toImage().pixelColor(button->rect().center());
        };
        const QColor off = lamp(4), flat = lamp(5), lifted = lamp(6);
        // Off has to be clearly red, flat nearly white and lifted clearly green. Comparing the
        // channels with each other leaves room for a change of shade.
        QVERIFY2(off.red() > 2 * off.green() && off.red() > 2 * off.blue(), qPrintable(off.name()));
        QVERIFY2(flat.red() > 180 && flat.green() > 180 && flat.blue() > 180, qPrintable(flat.name()));
        QVERIFY2(lifted.green() > 2 * lifted.red() && lifted.green() > 2 * lifted.blue(), qPrintable(lifted.name()));

        // Band 5 is at 0 dB, so its handle leaves part of the groove free on both sides.
        Slider* fader = panel->strips()[5]->gainSlider();
        const QImage image = fader->grab().toImage();
        const QRect groove = fader->grooveRect();
        const QRect handle = fader->handleRect();
        // Halfway between the top of the groove and the top of the handle; the point below is
        // found the same way from the two bottoms.
        const QColor above = image.pixelColor(groove.center().x(), (groove.top() + handle.top()) / 2);
        const QColor below = image.pixelColor(groove.center().x(), (handle.bottom() + groove.bottom()) / 2);
        // A corner pixel stands for the background next to the groove.
        const QColor beside = image.pixelColor(1, 1);
        // Both parts must stand out from the background and also differ from each other; one plain
        // groove colour along the whole length would fail.
        QVERIFY2(above != beside && below != beside && above != below,
                 qPrintable(above.name() + " " + below.name() + " " + beside.name()));
    }

    void switchClickTurnsTheBandOffAndOn()
    {
        auto panel = makePanel();
        threeSwitchBtn* button = panel->strips()[7]->enableSwitch();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fx->commands().size(), 1);
        // Turning the band off sends enable 0 with the frequency, gain and Q unchanged, so the
        // second click can restore the band by changing enable alone.
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 7, 0.0f, 100.0f, 0.0f, DefaultQ, 0.0f));
        QCOMPARE(button->state(), 2);
        QVERIFY(!button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fx->commands().size(), 2);
        QCOMPARE(fx->commands()[1].payload, PageFixture::bandPayload(0, 7, 1.0f, 100.0f, 0.0f, DefaultQ, 0.0f));
        QCOMPARE(button->state(), 0);
        QVERIFY(button->isChecked());
    }

    void graphicModeFixesFrequencyAndQ()
    {
        auto panel = makePanel();
        // The mode is changed on the facade after the panel was built, so the strips have to
        // follow a live change.
        fx->facade()->setEQType(1);
        for (EQSlider* strip : panel->strips()) {
            QVERIFY(!strip->frequencyBox()->isEnabled());
            QVERIFY(!strip->qBox()->isEnabled());
            QVERIFY(strip->gainBox()->isEnabled());
            QVERIFY(strip->gainSlider()->isEnabled());
            QVERIFY(strip->typeBox()->isEnabled());
            QVERIFY(strip->enableSwitch()->isEnabled());
        }
        // Going back must unlock the two fields again on all strips.
        fx->facade()->setEQType(0);
        for (EQSlider* strip : panel->strips()) {
            QVERIFY(strip->frequencyBox()->isEnabled());
            QVERIFY(strip->qBox()->isEnabled());
        }
    }

    // The saved mode reaches the strips whichever panel is built first.
    void savedGraphicModeAtStart_data()
    {
        QTest::addColumn<bool>("stripsFirst");
        QTest::newRow("strips, then the view controls") << true;
        QTest::newRow("view controls, then the strips") << false;
    }
    void savedGraphicModeAtStart()
    {
        QFETCH(bool, stripsFirst);
        // Kept as graphic, while the facade still holds parametric: building the view
        // controls must read the kept mode and hand it on.
        PageSettings::instance()->setEQType(1);
        fx->facade()->setEQType(0);
        // Declared ahead of the controls so that either branch can fill it, before or after they
        // are built.
        std::unique_ptr<EQConfigPanel> panel;
        if (stripsFirst)
            panel = makePanel();
        EQWaveControler controls;
        if (!stripsFirst)
            panel = makePanel();
        // The graphic button takes the kept mode even though both mode buttons are hidden.
        QVERIFY(controls.geqButton()->isChecked());
        QVERIFY(controls.geqButton()->isHidden());
        QVERIFY(controls.peqButton()->isHidden());
        for (EQSlider* strip : panel->strips()) {
            QVERIFY(!strip->frequencyBox()->isEnabled());
            QVERIFY(!strip->qBox()->isEnabled());
            QVERIFY(strip->gainBox()->isEnabled());
        }
        // Handing the mode on is a matter of the view; neither order of building may send a
        // command.
        QVERIFY(fx->commands().isEmpty());
    }

    // e = trunc(16 vR), g = trunc(3 vR); a strip of W x H.
    void stripGeometry_data()
    {
        QTest::addColumn<double>("vRatio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QRect>("type");
        QTest::addColumn<QRect>("gain");
        // The fader takes what the fixed rows leave: at ratio 1 from 57 to 264 - 3, which is 204
        // high; at ratio 1.5 from 84 to 347 - 4, which is 259.
        QTest::addColumn<QRect>("slider");
        QTest::addColumn<QRect>("freq");
        QTest::addColumn<QRect>("q");
        // e 16, g 3: Q rows 283..298, frequency rows 264..279, fader rows 57..260.
        QTest::newRow("ratio 1") << 1.0 << QSize(30, 300) << QRect(7, 0, 16, 16) << QRect(0, 19, 30, 16)
                                 << QRect(0, 38, 30, 16) << QRect(0, 57, 30, 204) << QRect(0, 264, 30, 16)
                                 << QRect(0, 283, 30, 16);
        // e 24, g 4; odd free width 31 - 24 = 7 halves down to 3.
        QTest::newRow("ratio 1.5") << 1.5 << QSize(31, 400) << QRect(3, 0, 24, 24) << QRect(0, 28, 31, 24)
                                   << QRect(0, 56, 31, 24) << QRect(0, 84, 31, 259) << QRect(0, 347, 31, 24)
                                   << QRect(0, 375, 31, 24);
    }
    void stripGeometry()
    {
        QFETCH(double, vRatio);
        QFETCH(QSize, size);
        // Only the vertical ratio varies here; the other two stay at 1.
        const ScopedRatios ratios(1.0, vRatio, 1.0);
        EQSlider strip(3);
        strip.resize(size);
        // Qt holds back the resize event of a widget that is not shown, so the layout is run by
        // hand.
        strip.layoutChildren();
        QTEST(strip.enableSwitch()->geometry(), "button");
        QTEST(strip.typeBox()->geometry(), "type");
        QTEST(strip.gainBox()->geometry(), "gain");
        QTEST(strip.gainSlider()->geometry(), "slider");
        QTEST(strip.frequencyBox()->geometry(), "freq");
        QTEST(strip.qBox()->geometry(), "q");
    }

    // Ruler of height 300 with 12-pixel lines: f 6, g 2; "Q" row from 287, "Freq" from 269,
    // "dB" row ends at 48; span 269 - 48 - 12 = 209 from y0 = 54.
    void rulerScale_data()
    {
        // The top is trunc(54 + 209 x (12 - v) / 25) + g - f. For -12 that is trunc(54 + 200.64) =
        // 254, then 254 + 2 - 6 = 250.
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("top");
        QTest::newRow("12") << 12 << 50;    // trunc(54) + 2 - 6
        QTest::newRow("6") << 6 << 100;     // trunc(6/25 x 209 + 54) = 104
        QTest::newRow("0") << 0 << 150;     // trunc(154.32)
        QTest::newRow("-12") << -12 << 250; // trunc(254.64)
    }
    void rulerScale()
    {
        QFETCH(int, v);
        // Called on the class with a height of 300 and a line height of 12, so no ruler widget or
        // real font affects the result.
        QTEST(EQdBRule::scaleLabelTop(v, 300, 12), "top");
    }

    void fontsAndSpacingFollowTheRatios()
    {
        auto panel = makePanel();
        QCOMPARE(panel->ruler()->font().pixelSize(), 10);
        QCOMPARE(panel->strips()[0]->gainBox()->font().pixelSize(), 9);
        QCOMPARE(panel->strips()[0]->typeBox()->font().pixelSize(), 9);
        QCOMPARE(panel->layout()->spacing(), 4);
        // The first ratio scales the spacing and the third the fonts; the vertical one stays at 1.
        const ScopedRatios ratios(2.0, 1.0, 1.5);
        // Applies the new ratios to the panel that is already built.
        panel->resizeContents();
        QCOMPARE(panel->ruler()->font().pixelSize(), 15);
        // 9 x 1.5 = 13.5 is cut to 13, while the ruler's 10 x 1.5 gives 15. Looking at the last
        // strip shows that the change got past the first one.
        QCOMPARE(panel->strips()[30]->qBox()->font().pixelSize(), 13);
        QCOMPARE(panel->layout()->spacing(), 8);
    }
};

QTEST_MAIN(TestEQConfigPanel)
#include "tst_eqconfigpanel.moc"
