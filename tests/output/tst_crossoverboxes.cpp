/*
 * Drives the crossover controls of the output page as a user would and checks both directions of
 * their link to the device. In one direction a widget action goes through the facade and comes out
 * as command records, whose code, order and payload are compared. In the other, values are put
 * into the device, the facade's eqParamChanged is emitted, and the widgets must show them without
 * sending anything. The tests share one page fixture, reset before each run, so device values and
 * recorded commands do not carry over. Where setup may send something itself, clearCommands()
 * comes between it and the action being counted.
 */
#include "controls/ComboBox.h"
#include "controls/DoubleSpinBox.h"
#include "controls/Knob.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/CrossOverBox.h"
#include "pages/output/EqBandCurve.h"
#include "pages/output/FrequencyConfigBox.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"
#include "ui_CrossOverBox_Style20.h"
#include "ui_FrequencyConfigBox_Style20.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The code tells high-pass from low-pass and channel EQ from microphone EQ. The channel and band
// numbers travel inside the payload.
constexpr CmdCode CmdSetHighPass = 0x20000006;
constexpr CmdCode CmdSetLowPass = 0x20000007;
constexpr CmdCode CmdSetMicHighPass = 0x20010006;
constexpr CmdCode CmdSetMicLowPass = 0x20010007;
constexpr float Butterworth = 0.70710677f;

// Returns an empty string when no slope button is checked, which is how the tests recognise a band
// with slope 0.
QString checkedSlope(const FrequencyConfigBox& box)
{
    QAbstractButton* b = box.slopeGroup()->checkedButton();
    return b ? b->text() : QString();
}

// Returns nullptr when no button has exactly this text, so callers pass one of the labels "6" to
// "48" listed in modesAndTitles().
QPushButton* slopeButton(const FrequencyConfigBox& box, const QString& text)
{
    for (QAbstractButton* b : box.slopeGroup()->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

} // namespace

// Slopes are stored as a step count, one step being 6 on the button labels: 4 is "24" and 8 is
// "48". For the output channels band 31 is the high-pass and band 32 the low-pass; the microphone
// uses bands 5 and 6.
class TestCrossoverBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

    // Mode 1 gives a high-pass box and mode 0 a low-pass box; `mic` selects the microphone bands
    // instead of the channel's. The caller owns the box, so it closes at the end of the test.
    std::unique_ptr<FrequencyConfigBox> makeBox(int mode, bool mic)
    {
        auto box = std::make_unique<FrequencyConfigBox>();
        box->setMode(mode, mic);
        // Not waited for (PageFixture::show): boxes of one test are windows of their own,
        // and one activated after another takes the focus from the other's frequency
        // field, which ends an edit there and sends it.
        box->resize(475, 320);
        box->show();
        return box;
    }

private slots:
    void initTestCase() { fx = std::make_unique<PageFixture>(); }
    // Qt Test calls this before every data row as well as before every plain test, so a row may
    // rely on default device values whatever the row before it stored.
    void init() { fx->reset(); }
    void cleanupTestCase() { fx.reset(); }

    void modesAndTitles()
    {
        // A box that has not been given a mode yet must keep the neutral title.
        FrequencyConfigBox idle;
        QCOMPARE(idle.mode(), int(FrequencyConfigBox::NoMode));
        QCOMPARE(idle.form()->m_pFreqLabel->text(), QStringLiteral("Freq"));
        auto hp = makeBox(1, false);
        auto lp = makeBox(0, false);
        QCOMPARE(hp->form()->m_pFreqLabel->text(), QStringLiteral("HP Freq"));
        QCOMPARE(lp->form()->m_pFreqLabel->text(), QStringLiteral("LP Freq"));
        // The knob runs on a base-2 logarithm of the frequency, while the field holds plain hertz.
        // Its limits are log2(20) = 4.3219 and log2(20000) = 14.2877, the same range as the
        // field's.
        QCOMPARE(hp->form()->m_pSlopeKnob->minimum(), 4.321928094887363);
        QCOMPARE(hp->form()->m_pSlopeKnob->maximum(), 14.287712379549449);
        QCOMPARE(hp->form()->m_pFreqEdit->minimum(), 20.0);
        QCOMPARE(hp->form()->m_pFreqEdit->maximum(), 20000.0);
        QStringList slopes;
        for (QAbstractButton* b : hp->slopeGroup()->buttons())
            slopes << QString::number(hp->slopeGroup()->id(b)) + ":" + b->text();
        // The button id is the slope step minus one, so id 3 is "24" and stands for a stored slope
        // of 4.
        QCOMPARE(slopes, (QStringList{"0:6", "1:12", "2:18", "3:24", "4:30", "5:36", "6:42", "7:48"}));
    }

    // Giving a box its mode announces nothing to the device: the knob's range clamp
    // (0 up to log2 20) happens before the knob is connected.
    void buildingSendsNothing()
    {
        auto hp = makeBox(1, false);
        auto lp = makeBox(0, false);
        auto micHp = makeBox(1, true);
        CrossOverBox crossover;
        // Refreshing is covered too: a box that writes back what it has just read would send
        // commands here.
        emit fx->facade()->eqParamChanged();
        emit fx->facade()->eqChannelChanged();
        QVERIFY(fx->commands().isEmpty());
    }

    // The stored slope is a double and need not be a whole step. It is cut down to one, 3.7 giving
    // 3 and so "18", and held at 8, so 9 and 1e6 both show "48". A slope of 0 checks no button and
    // disables the box.
    void display_data()
    {
        QTest::addColumn<double>("slope");
        QTest::addColumn<int>("freq");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("checked");
        QTest::newRow("off") << 0.0 << 80 << false << "";
        QTest::newRow("1 is 6") << 1.0 << 100 << true << "6";
        QTest::newRow("3.7 is 18") << 3.7 << 1000 << true << "18";
        QTest::newRow("8 is 48") << 8.0 << 5000 << true << "48";
        QTest::newRow("9 is 48") << 9.0 << 20000 << true << "48";
        QTest::newRow("1e6 is 48") << 1e6 << 440 << true << "48";
    }
    void display()
    {
        QFETCH(double, slope);
        QFETCH(int, freq);
        QFETCH(bool, enabled);
        QFETCH(QString, checked);
        auto hp = makeBox(1, false);
        auto lp = makeBox(0, false);
        // Start from "24" so that a slope of 0 has something to uncheck.
        fx->device()->setEQEnabled(0, 31, 4);
        emit fx->facade()->eqParamChanged();
        QCOMPARE(checkedSlope(*hp), QStringLiteral("24"));

        // This call passes a slope of 0 itself, so the row's slope has to be set after it.
        fx->device()->setEQParam(0, 31, freq, -3.0, Butterworth, 0, true);
        fx->device()->setEQEnabled(0, 31, slope);
        // Drops whatever the setters above may have sent, so the check below is about the refresh
        // alone.
        fx->clearCommands();
        emit fx->facade()->eqParamChanged();
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(hp->isEnabled(), enabled);
        QCOMPARE(checkedSlope(*hp), checked);
        QCOMPARE(hp->form()->m_pFreqEdit->value(), double(freq));
        QCOMPARE(hp->form()->m_pSlopeKnob->value(), std::log2(double(freq)));
        // The low-pass side is off by default and stays so.
        QVERIFY(!lp->isEnabled());
        QCOMPARE(checkedSlope(*lp), QString());
        QCOMPARE(lp->form()->m_pFreqEdit->value(), 20000.0);
    }

    // Knob, field and slope buttons edit the band of every channel in the EQ set.
    void edits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("action"); // "knob:<v>", "type:<text>", "slope:<text>"
        QTest::addColumn<float>("enable");
        QTest::addColumn<float>("freq");
        const double lg1000 = std::log2(1000.0);
        // The knob value is written with 17 significant digits, enough for a double to survive the
        // trip through text. The rows just below and above 1000.5 Hz would be unreliable with
        // fewer.
        QTest::newRow("knob at log2 1000") << 1 << QString("knob:%1").arg(lg1000, 0, 'g', 17) << 2.0f << 1000.0f;
        QTest::newRow("knob a little above")
            << 1 << QString("knob:%1").arg(std::log2(1000.4999), 0, 'g', 17) << 2.0f << 1000.0f;
        // The knob rounds to the nearest hertz: 1000.4999 gives 1000 and 1000.5001 gives 1001.
        QTest::newRow("knob past the half")
            << 1 << QString("knob:%1").arg(std::log2(1000.5001), 0, 'g', 17) << 2.0f << 1001.0f;
        QTest::newRow("knob low-pass") << 0 << QString("knob:%1").arg(std::log2(12000.0), 0, 'g', 17) << 2.0f
                                       << 12000.0f;
        // The field drops the fraction where the knob would round: 15000.6 is sent as 15000, not
        // 15001.
        QTest::newRow("field 15000.6") << 1 << "type:15000.6" << 2.0f << 15000.0f;
        QTest::newRow("field low-pass") << 0 << "type:8000" << 2.0f << 8000.0f;
        // The slope rows keep the 50 Hz stored by edits(), and the knob and field rows keep its
        // slope of 2, so each row also shows that the other value is left alone.
        QTest::newRow("slope 24") << 1 << "slope:24" << 4.0f << 50.0f;
        QTest::newRow("slope 48 low-pass") << 0 << "slope:48" << 8.0f << 50.0f;
    }
    void edits()
    {
        QFETCH(int, mode);
        QFETCH(QString, action);
        QFETCH(float, enable);
        QFETCH(float, freq);
        const int band = mode == 1 ? 31 : 32;
        for (int ch : {3, 5})
            fx->device()->setEQParam(ch, band, 50, -3.0, Butterworth, 2, true);
        // Linked before the box is built, so the box starts out on a band with slope 2 and is
        // enabled. A disabled box would ignore the mouse and the keys.
        fx->linkChannels({3, 5}, 5);
        auto box = makeBox(mode, false);
        QVERIFY(box->isEnabled());
        fx->clearCommands();

        const QString arg = action.section(':', 1);
        if (action.startsWith("knob"))
            box->form()->m_pSlopeKnob->setValue(arg.toDouble());
        else if (action.startsWith("type"))
            WidgetActions::typeAndReturn(box->form()->m_pFreqEdit, arg);
        else
            QTest::mouseClick(slopeButton(*box, arg), Qt::LeftButton);

        const QList<PageFixture::Command> sent = fx->commands();
        // One record for each linked channel. The knob also moves the field, so a field that
        // reported that change as an edit of its own would raise the count.
        QCOMPARE(sent.size(), 2);
        const CmdCode code = mode == 1 ? CmdSetHighPass : CmdSetLowPass;
        const float type = mode == 1 ? 3.0f : 4.0f;
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(sent[i].code, code);
            // A record carries the whole band, not just the edited value: gain and Q come back as
            // they were stored, and the last value is the filter type, 3 for high-pass and 4 for
            // low-pass.
            QCOMPARE(sent[i].payload,
                     PageFixture::bandPayload(i == 0 ? 3 : 5, band, enable, freq, -3.0f, Butterworth, type));
        }
    }

    // A drag sends on every knob step: the facade sends each frequency it is given.
    void knobDragSendsWhatItShows()
    {
        // With slope 0 the box would be disabled and the press below would not reach the knob.
        fx->device()->setEQEnabled(0, 31, 4);
        auto box = makeBox(1, false);
        Knob* knob = box->form()->m_pSlopeKnob;
        fx->clearCommands();
        // A point straight above the centre. The press alone already turns the knob there, so
        // commands are expected before any mouse move.
        const QPoint top(knob->centre().x(), knob->centre().y() - 30);
        QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, top);
        QVERIFY(!fx->commands().isEmpty());
        const int shown = int(box->form()->m_pFreqEdit->value());
        // The frequency is the float at byte 20 of the payload, and the slope is the one at byte
        // 16.
        QCOMPARE(PageFixture::floatAt(fx->commands().last().payload, 20), float(shown));
        // Knob, field and device must agree on one whole number: 2 to the power of the knob value,
        // rounded to the nearest hertz. A knob at 9.9658 stands for 1000.
        QCOMPARE(shown, int(std::floor(std::exp2(knob->value()) + 0.5)));
        QTest::mouseRelease(knob, Qt::LeftButton, Qt::NoModifier, top);
    }

    // Switching a side on writes a slope that depends on the model: 1 on 0x6800A104, 2 on
    // 0x4600A101. The LP row that starts at 3 shows that a slope already set is replaced by 2, not
    // kept. The OFF rows start above 0 so that there is something to switch off.
    void crossoverButtons_data()
    {
        QTest::addColumn<uint>("model");
        QTest::addColumn<QString>("button");
        QTest::addColumn<float>("startSlope");
        QTest::addColumn<float>("hp");
        QTest::addColumn<float>("lp");
        QTest::newRow("BP") << 0x6800A104u << "BP" << 0.0f << 1.0f << 1.0f;
        QTest::newRow("HP") << 0x6800A104u << "HP" << 0.0f << 1.0f << 0.0f;
        QTest::newRow("LP") << 0x6800A104u << "LP" << 0.0f << 0.0f << 1.0f;
        QTest::newRow("OFF") << 0x6800A104u << "OFF" << 5.0f << 0.0f << 0.0f;
        QTest::newRow("BP on 0x4600A101") << 0x4600A101u << "BP" << 0.0f << 2.0f << 2.0f;
        QTest::newRow("HP on 0x4600A101") << 0x4600A101u << "HP" << 0.0f << 2.0f << 0.0f;
        QTest::newRow("LP on 0x4600A101") << 0x4600A101u << "LP" << 3.0f << 0.0f << 2.0f;
        QTest::newRow("OFF on 0x4600A101") << 0x4600A101u << "OFF" << 3.0f << 0.0f << 0.0f;
    }
    void crossoverButtons()
    {
        QFETCH(uint, model);
        QFETCH(QString, button);
        QFETCH(float, startSlope);
        QFETCH(float, hp);
        QFETCH(float, lp);
        CrossOverBox box; // built before the model is known, as at start-up
        fx->setModel(model);
        for (int ch : {0, 6})
            for (int band : {31, 32})
                fx->device()->setEQEnabled(ch, band, startSlope);
        // Channel 6 is named before channel 0 so that the records can show they follow the order
        // of this list, not the channel numbers.
        fx->linkChannels({6, 0}, 0);
        fx->clearCommands();

        QPushButton* target = WidgetActions::buttonWithText(&box, button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(fx->commands().size(), 4);
        const float want[2] = {hp, lp};
        // The high-pass goes to both channels before the low-pass goes to either: records 0 and 1
        // are high-pass for channels 6 and 0, records 2 and 3 low-pass for the same two. Hence i /
        // 2 picks the side and i % 2 the channel.
        for (int i = 0; i < 4; ++i) {
            const PageFixture::Command& c = fx->commands()[i];
            QCOMPARE(c.code, i < 2 ? CmdSetHighPass : CmdSetLowPass);
            QCOMPARE(PageFixture::intAt(c.payload, 0), i % 2 == 0 ? 6 : 0);
            QCOMPARE(PageFixture::floatAt(c.payload, 16), want[i / 2]);
        }
        for (int ch : {0, 6}) {
            QCOMPARE(float(fx->facade()->eqEnable(ch, 31)), hp);
            QCOMPARE(float(fx->facade()->eqEnable(ch, 32)), lp);
        }
        QVERIFY(target->isChecked());
    }

    // The mode is derived from which of the two slopes is above 0; their size does not matter, so
    // 4 with 2 is still "BP".
    void modeShown_data()
    {
        QTest::addColumn<double>("hp");
        QTest::addColumn<double>("lp");
        QTest::addColumn<QString>("checked");
        QTest::newRow("both") << 4.0 << 2.0 << "BP";
        QTest::newRow("high") << 4.0 << 0.0 << "HP";
        QTest::newRow("low") << 0.0 << 1.0 << "LP";
        QTest::newRow("none") << 0.0 << 0.0 << "OFF";
    }
    void modeShown()
    {
        QFETCH(double, hp);
        QFETCH(double, lp);
        QFETCH(QString, checked);
        CrossOverBox box;
        // Leaves HP checked first, so the BP, LP and OFF rows have to move the check mark.
        QTest::mouseClick(WidgetActions::buttonWithText(&box, "HP"), Qt::LeftButton);
        fx->device()->setEQEnabled(0, 31, hp);
        fx->device()->setEQEnabled(0, 32, lp);
        fx->clearCommands();
        emit fx->facade()->eqParamChanged();
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(WidgetActions::buttonWithText(&box, checked)->isChecked(), true);
    }

    // The family travels in Q (0.70710677 + 0.013 x family) and is shown back from it.
    void family_data()
    {
        QTest::addColumn<int>("side"); // 1 high-pass box, 2 low-pass box
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("q");
        QTest::addColumn<QString>("shown");
        // Down goes one entry on from Butterworth, family 1: 0.70710677 + 0.013 = 0.72010677. End
        // goes to the last entry, family 2: 0.70710677 + 0.026 = 0.73310677.
        QTest::newRow("high-pass Bessel") << 1 << int(Qt::Key_Down) << 0.72010677f << "BESSEL";
        QTest::newRow("high-pass Linkwitz") << 1 << int(Qt::Key_End) << 0.73310677f << "LINKWITZ";
        QTest::newRow("low-pass Bessel") << 2 << int(Qt::Key_Down) << 0.72010677f << "BESSEL";
    }
    void family()
    {
        QFETCH(int, side);
        QFETCH(int, key);
        QFETCH(float, q);
        QFETCH(QString, shown);
        CrossOverBox box;
        QComboBox* combo = side == 1 ? static_cast<QComboBox*>(box.form()->m_pTypeSelBox1)
                                     : static_cast<QComboBox*>(box.form()->m_pTypeSelBox2);
        QCOMPARE(combo->objectName(), QStringLiteral("TypeSelCom"));
        QCOMPARE(combo->currentText(), QStringLiteral("BUTTERWOTH"));
        QTest::keyClick(combo, Qt::Key(key));
        QCOMPARE(fx->commands().size(), 1);
        const int band = side == 1 ? 31 : 32;
        QCOMPARE(fx->commands()[0].code, side == 1 ? CmdSetHighPass : CmdSetLowPass);
        // Apart from Q these are the band's default values. Slope 0 shows that a family can be
        // chosen, and is sent, while the band is off.
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, band, 0.0f, side == 1 ? 20.0f : 20000.0f, -6.0f,
                                                                     q, side == 1 ? 3.0f : 4.0f));

        // Shown back from the stored value, whichever way it arrives.
        combo->blockSignals(true);
        // With signals blocked the list returns to Butterworth without storing it. The device
        // still holds the chosen Q, so the refresh has to bring the family back from there.
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
        emit fx->facade()->eqParamChanged();
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(fx->commands().size(), 1);
    }

    // A Q between the family codes, as a file may hold one: the box shows the family whose
    // sections the curve draws, the nearest code (0.714 is 0.53 steps above Butterworth).
    void familyBetweenCodes_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("shown");
        // The steps above Butterworth are (q - 0.70710677) / 0.013, rounded to the nearest: 0.7100
        // is 0.22 and stays Butterworth, 0.7200 is 0.99 and is Bessel, 0.7300 is 1.76 and is
        // Linkwitz.
        QTest::newRow("high-pass 0.714") << 31 << 0.714 << "BESSEL";
        QTest::newRow("high-pass 0.7100") << 31 << 0.7100 << "BUTTERWOTH";
        QTest::newRow("low-pass 0.7200") << 32 << 0.7200 << "BESSEL";
        QTest::newRow("low-pass 0.7300") << 32 << 0.7300 << "LINKWITZ";
    }
    void familyBetweenCodes()
    {
        QFETCH(int, band);
        QFETCH(double, q);
        QFETCH(QString, shown);
        CrossOverBox box;
        EqBandCurve curve;
        curve.bind(band, fx->facade()->channel(0));
        fx->device()->setEQParam(0, band, 1000, -3.0, q, 4, false);
        emit fx->facade()->eqParamChanged();
        const QComboBox* combo = band == 31 ? static_cast<QComboBox*>(box.form()->m_pTypeSelBox1)
                                            : static_cast<QComboBox*>(box.form()->m_pTypeSelBox2);
        QCOMPARE(combo->currentText(), shown);

        // Designs the curve from the in-between Q and keeps copies of its sections, because the
        // same curve object is designed again below.
        curve.design();
        std::array<BiquadCoeffs, 4> drawn;
        for (int s = 0; s < 4; ++s)
            drawn[size_t(s)] = curve.sectionRecord(s);
        // Stores the exact code of the family the box shows, with all else unchanged. For 0.714
        // the box is at index 1, so Q becomes 0.72010677.
        fx->device()->setEQParam(0, band, 1000, -3.0, 0.70710677 + 0.013 * combo->currentIndex(), 4, false);
        curve.design();
        for (int s = 0; s < 4; ++s) {
            const BiquadCoeffs& a = drawn[size_t(s)];
            const BiquadCoeffs& b = curve.sectionRecord(s);
            // Compared exactly, not within a tolerance: both designs must come from the same
            // family code, so even a small difference means the box and the curve chose
            // differently.
            QVERIFY2(a.a1 == b.a1 && a.a2 == b.a2 && a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2,
                     qPrintable(QString("section %1").arg(s)));
        }
    }

    void singleFamilyModel()
    {
        // The model is set before the box is built, the opposite order to crossoverButtons(), so
        // the family lists are made for this model.
        fx->setModel(0x4600A101);
        CrossOverBox box;
        for (QComboBox* combo : {static_cast<QComboBox*>(box.form()->m_pTypeSelBox1),
                                 static_cast<QComboBox*>(box.form()->m_pTypeSelBox2)}) {
            QCOMPARE(combo->count(), 1);
            QCOMPARE(combo->itemText(0), QStringLiteral("BUTTERWOTH"));
            QCOMPARE(combo->objectName(), QStringLiteral("TypeNonSelCom"));
        }
    }

    // The microphone boxes edit bands 5 and 6 of the current device's microphone EQ.
    void microphoneBands()
    {
        auto hp = makeBox(1, true);
        auto lp = makeBox(0, true);
        QVERIFY(fx->commands().isEmpty());
        // The microphone bands start at the ends of the range with slope 1, so "6" is checked
        // without any setup.
        QCOMPARE(hp->form()->m_pFreqEdit->value(), 20.0);
        QCOMPARE(lp->form()->m_pFreqEdit->value(), 20000.0);
        QCOMPARE(checkedSlope(*hp), QStringLiteral("6"));

        // A field that loses the focus reports its value (editing ended): move the focus
        // away from wherever showing the boxes put it before counting.
        slopeButton(*hp, "24")->setFocus();
        fx->clearCommands();
        QTest::mouseClick(slopeButton(*hp, "24"), Qt::LeftButton);
        WidgetActions::typeAndReturn(lp->form()->m_pFreqEdit, "440");
        QCOMPARE(fx->commands().size(), 2);
        QCOMPARE(fx->commands()[0].code, CmdSetMicHighPass);
        // Only the slope has changed, to 4 for "24"; the frequency is still the default 20 Hz. The
        // low-pass record below likewise keeps its slope of 1 and changes only the frequency.
        QCOMPARE(fx->commands()[0].payload, PageFixture::bandPayload(0, 5, 4.0f, 20.0f, -3.0f, Butterworth, 3.0f));
        QCOMPARE(fx->commands()[1].code, CmdSetMicLowPass);
        QCOMPARE(fx->commands()[1].payload, PageFixture::bandPayload(0, 6, 1.0f, 440.0f, -3.0f, Butterworth, 4.0f));
        QCOMPARE(checkedSlope(*hp), QStringLiteral("24"));
        // Channel bands are not touched.
        QCOMPARE(fx->facade()->eqEnable(0, 31), 0.0);
    }

    void microphoneRefreshBySide()
    {
        auto hp = makeBox(1, true);
        auto lp = makeBox(0, true);
        DSPDevice* dev = fx->device();
        {
            // Band 5 changes while the device's signals are blocked, so the high-pass box is not
            // told and goes on showing 20 Hz and "6".
            const QSignalBlocker quiet(dev);
            dev->setMicEQFreq(5, 1000);
            dev->setMicEQEnabled(5, 0);
        }
        // This change is announced, and only the low-pass box may react. If the high-pass box
        // re-read its band on any microphone change, it would show 1000 Hz here.
        dev->setMicEQFreq(6, 5000);
        QCOMPARE(lp->form()->m_pFreqEdit->value(), 5000.0);
        QCOMPARE(hp->form()->m_pFreqEdit->value(), 20.0);
        QCOMPARE(checkedSlope(*hp), QStringLiteral("6"));

        fx->clearCommands();
        // The general refresh makes both sides read again, so the high-pass box now picks up the
        // values stored silently above.
        emit fx->facade()->eqParamChanged();
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(hp->form()->m_pFreqEdit->value(), 1000.0);
        QCOMPARE(checkedSlope(*hp), QString());
        // A slope of 0 does not disable a microphone box.
        QVERIFY(hp->isEnabled());
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCrossoverBoxes)
#include "tst_crossoverboxes.moc"
