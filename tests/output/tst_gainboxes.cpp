/*
 * Drives real output-page widgets with simulated mouse, wheel and keyboard input and compares the
 * packets that reach a simulated device, byte by byte, with expected hex. One fixture, one window
 * and its four widgets are built once and shared by the tests; init() puts the device, the links
 * and the display back to a known state before each data row. A typical test sets values on the
 * device, emits dspParamLoaded so that the boxes take them in, calls forget() to drop the packets
 * of the setup, acts on a widget, then reads sent() and the device. Skipping the emit or the
 * forget() would compare against stale values or setup traffic.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/LinkSwitcher.h"
#include "controls/PageHub.h"
#include "controls/Slider.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/GainConfigBox.h"
#include "pages/output/GainConfigPanel.h"
#include "pages/output/VolumeBox.h"
#include "pages/PageSettings.h"
#include "support/device/DeviceRig.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

namespace {

constexpr CmdCode ChannelCode = 0x20000009;
// Packets of this code and of SourceVolumeCode carry the same four words (source dB, main dB,
// source on, main on), so the code alone tells which of the two strips sent one.
constexpr CmdCode MainVolumeCode = 0x20000002;
constexpr CmdCode SourceVolumeCode = 0x2000001F;

// The facade, exposing how often a delay or phase change reaches a listener.
class CountingFacade : public DataManager
{
public:
    // QObject::receivers() is protected, which is why a subclass is needed to read it. It counts
    // connections, so a slot connected twice counts twice. The signature in SIGNAL() is matched as
    // text and must agree with the signal's declaration.
    int delayReceivers() const { return receivers(SIGNAL(chnDelayChanged(int))); }
    int phaseReceivers() const { return receivers(SIGNAL(chnPhaseChanged(int))); }
};

} // namespace

// The volume, mute, phase and delay boxes and the master level strips on the 16-output
// family's simulated device: every user action is checked in the packets it sends.
class TestGainBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    // Obtained from the fixture and not deleted here; it is valid until cleanupTestCase() resets
    // fx.
    CountingFacade* facade = nullptr;
    DSPDevice* dev = nullptr;
    std::unique_ptr<QWidget> window;
    // The panels and volume boxes are children of window, so resetting window deletes them; these
    // pointers must not be used after that.
    GainConfigPanel* volumePanel = nullptr;
    GainConfigPanel* delayPanel = nullptr;
    VolumeBox* inVol = nullptr;
    VolumeBox* outVol = nullptr;

    // Hex of the first 24 payload bytes of every packet of `code` since the last clear.
    QStringList sent(CmdCode code, int bytes = 24)
    {
        // Packets may still be queued when a test asks for them, so the queue is emptied first. On
        // failure the returned text can match no expected hex list, not even the empty one, so the
        // caller's comparison fails with a readable reason.
        if (!fx->drain())
            return {QStringLiteral("queue did not drain")};
        QStringList out;
        // The default of 24 bytes covers the six 4-byte words of a channel packet; the volume
        // packets are compared with 16, their four words. The list keeps the order of sending, so
        // comparisons check the order as well as the content.
        for (const QByteArray& payload : fx->packets(code))
            out << QString::fromLatin1(payload.left(bytes).toHex(' '));
        return out;
    }

    void forget()
    {
        // Draining comes before clearing: a setup packet still in the queue would otherwise turn
        // up later and be counted for the action under test.
        QVERIFY(fx->drain());
        fx->clearCommands();
    }

    GainConfigBox* box(GainConfigPanel* panel, int k)
    {
        // k runs from 1 to 8, as in the boxes' object names, while channels and link pairs count
        // from 0. Box 5 therefore holds channels 8 and 9 and is pair 4.
        return panel->findChild<GainConfigBox*>(QStringLiteral("m_pGainCfgBox%1").arg(k));
    }

    void setOutputs(int n)
    {
        DevManager* registry = DevManager::instance();
        // The current info is read, changed in one field and written back, so the rest of the
        // device description stays as it was. doDevInfoLoaded() then makes the existing panels
        // follow the new count.
        DevInfo info = registry->devInfo();
        info.outputCount = n;
        registry->setDevInfo(info);
        registry->doDevInfoLoaded();
    }

private slots:
    void initTestCase()
    {
        // The clock is switched to manual before the fixture and the widgets exist, and goes back
        // to automatic in cleanupTestCase(), after they are gone.
        UiClock::setManual(1000000);
        // The factory passed here makes the fixture use a CountingFacade, which is what makes the
        // static_cast below valid.
        fx = std::make_unique<PageFixture>(0x0103, PageFixture::Link::Simulated,
                                           [] { return std::make_unique<CountingFacade>(); });
        facade = static_cast<CountingFacade*>(fx->facade());
        PageSettings::instance();
        dev = fx->device();
        // The tests set up and read values through dev while the packets go to the rig; this check
        // ensures both are the same device object.
        QCOMPARE(dev, fx->rig().device());

        window = std::make_unique<QWidget>();
        volumePanel = new GainConfigPanel(window.get());
        volumePanel->setObjectName(QStringLiteral("m_pGainMutePanel"));
        volumePanel->setDisplayMode(GainConfigBox::VolumeMode);
        // The four widgets are placed without overlap: panels at y 0 to 237 and 240 to 477, volume
        // strips from y 480 to 533, inside a window of 1000 by 540.
        volumePanel->setGeometry(0, 0, 979, 237);
        delayPanel = new GainConfigPanel(window.get());
        delayPanel->setObjectName(QStringLiteral("m_pDelayPhasePanel"));
        delayPanel->setDisplayMode(GainConfigBox::DelayMode);
        delayPanel->setGeometry(0, 240, 979, 237);
        inVol = new VolumeBox(window.get());
        inVol->setMode(VolumeBox::SourceVolume);
        inVol->setGeometry(0, 480, 158, 53);
        outVol = new VolumeBox(window.get());
        outVol->setMode(VolumeBox::MainVolume);
        outVol->setGeometry(200, 480, 158, 53);
        QVERIFY(PageFixture::show(window.get(), {1000, 540}));
    }

    // Every channel at 0 dB, 0 ms, phase 0, sounding, EQ bypass off; every link off.
    void init()
    {
        fx->reset();
        // The output count tests leave fewer outputs behind, and with them hidden boxes, so the
        // full count is restored for the tests that use boxes up to 8.
        setOutputs(16);
        fx->plainChannels();
        dev->setSourceVolume(-10.0, -10.0, true, true);
        // Clearing the shared flags also turns off the delay panel's switches, which follow them.
        // The volume panel's switches are not tied to these flags, so the loop after this one
        // clears them directly.
        for (int pair = 0; pair < PageSettings::DelayLinkPairs; ++pair)
            PageSettings::instance()->setDelayLink(pair, false);
        for (LinkSwitcher* link : volumePanel->findChildren<LinkSwitcher*>())
            link->clearLink();
        // Changes made straight on the device are not yet on display. This signal makes the panels
        // read them, and the two volume strips are synced by hand right after it.
        emit facade->dspParamLoaded();
        inVol->syncDisplay();
        outVol->syncDisplay();
        // Last on purpose: resetting levels and links above may have sent packets, and a test
        // starts from an empty record.
        forget();
    }

    void cleanupTestCase()
    {
        // The widgets go first, while the facade they are connected to still exists.
        window.reset();
        fx.reset();
        UiClock::setAutomatic();
    }

    void pairEditsSendTheirChannels_data();
    void pairEditsSendTheirChannels();
    void typedTextSendsItsPacket_data();
    void typedTextSendsItsPacket();
    void faderDragMovesALinkedPartnerBySameAmount();
    void delayLinkIsTheSharedPairFlag_data();
    void delayLinkIsTheSharedPairFlag();
    void sharedFlagSetsTheDelaySwitchSilently();
    void boxesFollowDelayAndPhaseChangesInDelayMode();
    void reenteringDelayModeConnectsOnce();
    void refreshShowsTheDeviceAndSendsNothing();
    void outputCountShowsPairs_data();
    void outputCountShowsPairs();
    void panelBuiltUnderAnOutputCountShowsItsPairs_data();
    void panelBuiltUnderAnOutputCountShowsItsPairs();
    void scrollPositionIsAPercentOfTheRange();
    void programStyleLeavesTheGradientAndHeaderFont();

    void levelBarSetsThePercent_data();
    void levelBarSetsThePercent();
    void leftEdgeSendsMinus40dBOnTheMainVolume();
    void captionStaysBelowTheField();
    void muteBelowTheFieldKeepsTheLevel();
    void levelBarOfNoWidthTakesNoInput();
    void englishReadsMainVolAndKeepsDegrees();
};

// Box k holds channels 2k-2 and 2k-1. Each row: the box, its panel's mode, whether the
// pair is linked first, the two channels' values (dB or ms) and phases, one user action
// and the channel packets it sends (channel id, gain, delay, phase, on, bypass; each a
// little-endian word, the last five single-precision floats).
void TestGainBoxes::pairEditsSendTheirChannels_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("rightPhase");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("packets");

    const int volume = GainConfigBox::VolumeMode;
    const int delay = GainConfigBox::DelayMode;
    // The partner moves by the same amount, not to the same value: left goes from -10 to -5, a
    // step of +5, so right goes from -20 to -15. In the packets, bytes 00 00 a0 c0 are the
    // little-endian float -5 and 00 00 70 c1 are -15.
    QTest::newRow("linked -10/-20, left typed -5: -5/-15")
        << 1 << volume << true << -10.0 << -20.0 << 0.0 << "type left -5"
        << QStringList{"00 00 00 00 00 00 a0 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "01 00 00 00 00 00 70 c1 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // The step is -5, which would take the partner from -38 to -43; it stops at the range's lower
    // end, -40 (00 00 20 c2), while the edited side still gets its full -15.
    QTest::newRow("linked -10/-38, left typed -15: partner stops at -40")
        << 2 << volume << true << -10.0 << -38.0 << 0.0 << "type left -15"
        << QStringList{"02 00 00 00 00 00 70 c1 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "03 00 00 00 00 00 20 c2 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // Box 8 holds channels 14 and 15, hence the ids 0e and 0f. The right side is the one edited,
    // yet the left channel's packet comes first: the order is by channel, not by which side was
    // touched.
    QTest::newRow("linked -20/-10, right typed -5: left -15 goes first")
        << 8 << volume << true << -20.0 << -10.0 << 0.0 << "type right -5"
        << QStringList{"0e 00 00 00 00 00 70 c1 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "0f 00 00 00 00 00 a0 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("unlinked: partner neither changed nor sent")
        << 1 << volume << false << -10.0 << -20.0 << 0.0 << "type left -5"
        << QStringList{"00 00 00 00 00 00 a0 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // A device can hold +6 dB although the field ends at 0. The partner's box then shows 0, and
    // this row makes sure that the clipped figure is not written back to the device.
    QTest::newRow("unlinked: partner above the fields' range neither changed nor sent")
        << 1 << volume << false << -10.0 << 6.0 << 0.0 << "type left -5"
        << QStringList{"00 00 00 00 00 00 a0 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // Linked mute copies the on/off state, here the fifth word turning to 0, while both channels
    // keep their own gains of -10 and -20.
    QTest::newRow("linked mute copied to the partner")
        << 3 << volume << true << -10.0 << -20.0 << 0.0 << "click left mute"
        << QStringList{"04 00 00 00 00 00 20 c1 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                       "05 00 00 00 00 00 a0 c1 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"};
    QTest::newRow("unlinked mute") << 3 << volume << false << -10.0 << -20.0 << 0.0 << "click left mute"
                                   << QStringList{
                                          "04 00 00 00 00 00 20 c1 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"};
    // Phase is inverted on both sides rather than copied, so a pair that differs stays different:
    // 0 becomes 180 (00 00 34 43) and 180 becomes 0.
    QTest::newRow("linked phase 0/180 flips to 180/0")
        << 1 << delay << true << 0.0 << 0.0 << 180.0 << "click left phase"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 00 00 00 00 34 43 00 00 80 3f 00 00 00 00",
                       "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("unlinked phase") << 1 << delay << false << 0.0 << 0.0 << 180.0 << "click left phase"
                                    << QStringList{
                                           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 34 43 00 00 80 3f 00 00 00 00"};
    QTest::newRow("linked delay 1.00/3.50, left typed 2: 2.00/4.50")
        << 1 << delay << true << 1.0 << 3.5 << 0.0 << "type left 2"
        << QStringList{"00 00 00 00 00 00 00 00 00 00 00 40 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "01 00 00 00 00 00 00 00 00 00 90 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // The step is 13 - 1 = 12 ms, and 3.5 + 12 = 15.5 exceeds the upper end, so the partner is
    // sent as 15 (00 00 70 41).
    QTest::newRow("linked delay 1.00/3.50, left typed 13: partner stops at 15")
        << 3 << delay << true << 1.0 << 3.5 << 0.0 << "type left 13"
        << QStringList{"04 00 00 00 00 00 00 00 00 00 50 41 00 00 00 00 00 00 80 3f 00 00 00 00",
                       "05 00 00 00 00 00 00 00 00 00 70 41 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("unlinked delay") << 1 << delay << false << 1.0 << 3.5 << 0.0 << "type left 2"
                                    << QStringList{
                                           "00 00 00 00 00 00 00 00 00 00 00 40 00 00 00 00 00 00 80 3f 00 00 00 00"};
}

void TestGainBoxes::pairEditsSendTheirChannels()
{
    QFETCH(int, k);
    QFETCH(int, mode);
    QFETCH(bool, linked);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, rightPhase);
    QFETCH(QString, action);
    QFETCH(QStringList, packets);

    // For k = 1 this gives channels 0 and 1, for k = 8 channels 14 and 15.
    const int l = 2 * k - 2;
    const int r = 2 * k - 1;
    const bool delayMode = mode == GainConfigBox::DelayMode;
    // Only the values of the panel under test are set; the others keep the zeros from init(),
    // which is why the gain word is 0 in the delay rows and the delay word is 0 in the volume
    // rows.
    if (delayMode) {
        dev->setChnDelay(l, left);
        dev->setChnDelay(r, right);
    } else {
        dev->setChnVolume(l, left, true);
        dev->setChnVolume(r, right, true);
    }
    dev->setChnPhase(r, rightPhase);
    // The boxes must hold the row's values before the edit, since a linked edit moves the partner
    // by the difference between the old and the new value.
    emit facade->dspParamLoaded();
    GainConfigPanel* panel = delayMode ? delayPanel : volumePanel;
    GainConfigBox* b = box(panel, k);
    QVERIFY(b);
    if (linked)
        QTest::mouseClick(b->findChild<LinkSwitcher*>()->linkButton(), Qt::LeftButton);
    // Placed after the click on the link button, so that the setup values and the linking itself
    // leave nothing in the packets compared below.
    forget();

    // An action reads as verb, side and argument: "type left -5" gives a field index of 0 and the
    // text -5, "click left mute" the left one of the two mute buttons.
    const QStringList words = action.split(' ');
    const int side = words[1] == "left" ? 0 : 1;
    if (words[0] == "type") {
        const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(b);
        QCOMPARE(fields.size(), 2);
        WidgetActions::typeAndReturn(fields[side], words[2]);
    } else {
        const QList<QPushButton*> buttons =
            WidgetActions::shownLeftToRight<QPushButton>(b, words[2] == "mute" ? "Switch" : "Phase");
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons[side], Qt::LeftButton);
    }

    QCOMPARE(sent(ChannelCode), packets);
    // What the boxes show is what the device now holds, as far as their range goes.
    const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(b);
    const QList<Slider*> faders = WidgetActions::shownLeftToRight<Slider>(b);
    for (int i = 0; i < 2; ++i) {
        const int ch = i == 0 ? l : r;
        const double value = delayMode ? dev->chnDelay(ch) : dev->chnVolume(ch);
        // The device value is clipped to the widget's own range before comparing, because a
        // channel may lie outside it: at +6 dB the field is expected to show 0.
        QCOMPARE(fields[i]->value(), qBound(fields[i]->minimum(), value, fields[i]->maximum()));
        QCOMPARE(faders[i]->value(), qBound(faders[i]->minimum(), value, faders[i]->maximum()));
    }
    // Compared without clipping, so an unlinked partner at +6 dB must still be at +6 dB in the
    // device.
    if (!delayMode && !linked)
        QCOMPARE(dev->chnVolume(r), right);
    if (delayMode) {
        const QList<QPushButton*> phases = WidgetActions::shownLeftToRight<QPushButton>(b, "Phase");
        QCOMPARE(phases[0]->text(), dev->chnPhase(l) == 0.0 ? QStringLiteral("0°") : QStringLiteral("180°"));
        QCOMPARE(phases[1]->text(), dev->chnPhase(r) == 0.0 ? QStringLiteral("0°") : QStringLiteral("180°"));
    } else {
        const QList<QPushButton*> mutes = WidgetActions::shownLeftToRight<QPushButton>(b, "Switch");
        // On these buttons checked means that the channel sounds, the opposite of the mute button
        // on the volume strips.
        QCOMPARE(mutes[0]->isChecked(), dev->isChnOn(l));
        QCOMPARE(mutes[1]->isChecked(), dev->isChnOn(r));
    }
}

// A text typed into channel 1's volume field (-40..0 dB, one decimal; the channel at
// -20 dB) or into the OUT VOL field (0..100 %; main volume at 20 %, source at -10 dB),
// then Return: the field's text and the packets sent (channel: id, gain, delay, phase,
// on, bypass; main volume: source dB, main dB, source on, main on).
void TestGainBoxes::typedTextSendsItsPacket_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("packets");

    const QStringList none;
    QTest::newRow("volume -10") << "volume"
                                << "-10"
                                << "-10.0"
                                << QStringList{
                                       "00 00 00 00 00 00 20 c1 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("volume -6.5") << "volume"
                                 << "-6.5"
                                 << "-6.5"
                                 << QStringList{
                                        "00 00 00 00 00 00 d0 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // The field keeps one decimal and rounds the half away from zero. The packet carries the
    // rounded value, 9a 99 c9 c0 for -6.3, so the device and the display agree.
    QTest::newRow("volume -6.25 rounds to -6.3")
        << "volume"
        << "-6.25"
        << "-6.3" << QStringList{"00 00 00 00 9a 99 c9 c0 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("volume 13 stops at 0 dB")
        << "volume"
        << "13"
        << "0.0" << QStringList{"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    QTest::newRow("volume -50 stops at -40 dB")
        << "volume"
        << "-50"
        << "-40.0" << QStringList{"00 00 00 00 00 00 20 c2 00 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00"};
    // A comma is not taken as a decimal separator. Text that is no number puts the old value back
    // in the field and sends nothing, the same as an emptied field.
    QTest::newRow("volume 1,5") << "volume"
                                << "1,5"
                                << "-20.0" << none;
    QTest::newRow("volume abc") << "volume"
                                << "abc"
                                << "-20.0" << none;
    QTest::newRow("volume emptied") << "volume"
                                    << ""
                                    << "-20.0" << none;
    // The second word is 0x40c00002, about 6.000001 rather than an exact 6. The comparison is by
    // bytes, so a change in how the percent is converted to dB can fail this row even when the
    // level sounds the same.
    QTest::newRow("OUT VOL 150 stops at 100 %: +6 dB")
        << "OUT VOL"
        << "150"
        << "100%" << QStringList{"00 00 20 c1 02 00 c0 40 00 00 80 3f 00 00 80 3f"};
    QTest::newRow("OUT VOL abc") << "OUT VOL"
                                 << "abc"
                                 << "20%" << none;
    QTest::newRow("OUT VOL emptied") << "OUT VOL"
                                     << ""
                                     << "20%" << none;
    // The strip spreads 0 to 100 % evenly over -40 to +6 dB, a span of 46 dB. The rounded 13 %
    // gives -40 + 0.13 * 46 = -34.02, which is 7b 14 08 c2.
    QTest::newRow("OUT VOL 12.5 rounds to 13 %")
        << "OUT VOL"
        << "12.5"
        << "13%" << QStringList{"00 00 20 c1 7b 14 08 c2 00 00 80 3f 00 00 80 3f"};
}

void TestGainBoxes::typedTextSendsItsPacket()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, packets);

    const bool volume = field == "volume";
    // Both the channel and the main volume are set for each row, so the field that is not typed
    // into has a known value too and can be checked for silence.
    dev->setChnVolume(0, -20.0, true);
    emit facade->dspParamLoaded();
    facade->setMainVolumePercent(20, true);
    outVol->syncDisplay();
    forget();
    // The qualifier is needed: inside its own initializer the local variable box already hides the
    // method of the same name.
    DoubleSpinBox* box = volume ? WidgetActions::shownLeftToRight<DoubleSpinBox>(this->box(volumePanel, 1)).first()
                                : outVol->findChild<DoubleSpinBox*>();

    // Empty text has no keys to type, so the content is selected and deleted before Return
    // confirms the empty field.
    if (typed.isEmpty()) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        WidgetActions::typeAndReturn(box, typed);
    }

    QCOMPARE(box->text(), shown);
    QCOMPARE(sent(volume ? ChannelCode : MainVolumeCode, volume ? 24 : 16), packets);
    // The other control's packet type must be absent: a channel edit does not resend the main
    // volume, nor the reverse.
    QCOMPARE(sent(volume ? MainVolumeCode : ChannelCode), QStringList());
}

void TestGainBoxes::faderDragMovesALinkedPartnerBySameAmount()
{
    // Box 4 holds channels 6 and 7, and they start 10 dB apart so that copying the value instead
    // of the step would show.
    dev->setChnVolume(6, -10.0, true);
    dev->setChnVolume(7, -20.0, true);
    emit facade->dspParamLoaded();
    GainConfigBox* b = box(volumePanel, 4);
    QTest::mouseClick(b->findChild<LinkSwitcher*>()->linkButton(), Qt::LeftButton);
    forget();

    Slider* fader = WidgetActions::shownLeftToRight<Slider>(b).first();
    // The handle's place is read after the fader has taken in -10 dB; before that it would be
    // where the old value put it.
    const QRect handle = fader->handleRect();
    MouseInput::drag(fader, handle.center(), handle.center() - QPoint(0, 10));
    // The distance in dB is measured from the fader instead of being assumed for 10 pixels, so the
    // test does not depend on the fader's height. The check below rules out a drag that moved
    // nothing, for which the comparisons would hold trivially.
    const double moved = fader->value() + 10.0;
    QVERIFY(moved > 0.5);

    // Compared in single precision, the precision in which the gain travels in a packet.
    QCOMPARE(float(dev->chnVolume(6)), float(-10.0 + moved));
    QCOMPARE(float(dev->chnVolume(7)), float(-20.0 + moved));
    QCOMPARE(WidgetActions::shownLeftToRight<Slider>(b).last()->value(), -20.0 + moved);
}

void TestGainBoxes::delayLinkIsTheSharedPairFlag_data()
{
    QTest::addColumn<bool>("delayMode");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("linkedPair");
    QTest::newRow("delay box 1: pair 0") << true << 1 << 0;
    QTest::newRow("delay box 5: pair 4") << true << 5 << 4;
    QTest::newRow("delay box 8: pair 7") << true << 8 << 7;
    // No pair has the index -1, so this row expects the flags of all pairs to stay off and no
    // change signal, although the box's own switch does turn on.
    QTest::newRow("volume box 5: nothing shared") << false << 5 << -1;
}

void TestGainBoxes::delayLinkIsTheSharedPairFlag()
{
    QFETCH(bool, delayMode);
    QFETCH(int, k);
    QFETCH(int, linkedPair);
    QSignalSpy flags(PageSettings::instance(), &PageSettings::delayLinkChanged);
    LinkSwitcher* link = box(delayMode ? delayPanel : volumePanel, k)->findChild<LinkSwitcher*>();
    QTest::mouseClick(link->linkButton(), Qt::LeftButton);
    QVERIFY(link->isLinked());
    // Going through all pairs catches a flag set for the wrong pair as well as a missing one; pair
    // k - 1 belongs to delay box k.
    for (int pair = 0; pair < PageSettings::DelayLinkPairs; ++pair)
        QCOMPARE(PageSettings::instance()->isDelayLinked(pair), pair == linkedPair);
    QCOMPARE(flags.count(), linkedPair >= 0 ? 1 : 0);

    QTest::mouseClick(link->linkButton(), Qt::LeftButton);
    QVERIFY(!link->isLinked());
    for (int pair = 0; pair < PageSettings::DelayLinkPairs; ++pair)
        QVERIFY(!PageSettings::instance()->isDelayLinked(pair));
}

void TestGainBoxes::sharedFlagSetsTheDelaySwitchSilently()
{
    QSignalSpy flags(PageSettings::instance(), &PageSettings::delayLinkChanged);
    // Pair 2 belongs to box 3. Its neighbour, box 2, and the volume box for the same channels must
    // not react.
    PageSettings::instance()->setDelayLink(2, true);
    QCOMPARE(flags.count(), 1); // the box's switch does not echo it back
    QVERIFY(box(delayPanel, 3)->findChild<LinkSwitcher*>()->isLinked());
    QVERIFY(!box(delayPanel, 2)->findChild<LinkSwitcher*>()->isLinked());
    QVERIFY(!box(volumePanel, 3)->findChild<LinkSwitcher*>()->isLinked());
    QCOMPARE(sent(ChannelCode), QStringList());
}

void TestGainBoxes::boxesFollowDelayAndPhaseChangesInDelayMode()
{
    GainConfigBox* b = box(delayPanel, 2);
    // These go through the facade, and no dspParamLoaded follows, so the box can learn of them
    // only from the delay and phase change signals. Channel 3 is the right side of box 2 and
    // channel 2 the left.
    facade->setChnDelay(3, 7.5, false);
    facade->setChnPhase(2, 180.0);
    const QList<DoubleSpinBox*> fields = WidgetActions::shownLeftToRight<DoubleSpinBox>(b);
    QCOMPARE(fields[1]->value(), 7.5);
    QCOMPARE(WidgetActions::shownLeftToRight<Slider>(b)[1]->value(), 7.5);
    const QList<QPushButton*> phases = WidgetActions::shownLeftToRight<QPushButton>(b, "Phase");
    QVERIFY(phases[0]->isChecked());
    QCOMPARE(phases[0]->text(), QStringLiteral("180°"));
    // The volume panel's fader of the same channel still shows its volume.
    QCOMPARE(WidgetActions::shownLeftToRight<Slider>(box(volumePanel, 2))[1]->value(), 0.0);

    // The stored value followed too: a linked edit moves the partner from 7.5.
    QTest::mouseClick(b->findChild<LinkSwitcher*>()->linkButton(), Qt::LeftButton);
    forget();
    // The left side goes from 0 to 1, a step of +1, so the partner must reach 7.5 + 1 = 8.5. Had
    // the box updated only its display and kept the old 0 for the partner, the result would be 1.
    WidgetActions::typeAndReturn(fields[0], "1");
    QCOMPARE(dev->chnDelay(3), 8.5);
}

void TestGainBoxes::reenteringDelayModeConnectsOnce()
{
    // The counts include the connections of the other boxes, so only the difference matters. A box
    // that connected on each entry without disconnecting on leaving would raise them by one per
    // round trip.
    const int delayBefore = facade->delayReceivers();
    const int phaseBefore = facade->phaseReceivers();
    GainConfigBox* b = box(delayPanel, 6);
    b->setDisplayMode(GainConfigBox::VolumeMode);
    b->setDisplayMode(GainConfigBox::DelayMode);
    b->setDisplayMode(GainConfigBox::VolumeMode);
    // The box ends in delay mode, where it started, so the shared panel is unchanged for later
    // tests.
    b->setDisplayMode(GainConfigBox::DelayMode);
    QCOMPARE(facade->delayReceivers(), delayBefore);
    QCOMPARE(facade->phaseReceivers(), phaseBefore);
}

void TestGainBoxes::refreshShowsTheDeviceAndSendsNothing()
{
    // Channel 9 is the right side of box 5, index 1 below. Channel 8 stays at its initial values,
    // which lets the last phase check show that the sides are not mixed up.
    dev->setChnVolume(9, -12.5, false);
    dev->setChnDelay(9, 3.25);
    dev->setChnPhase(9, 180.0);
    forget();
    emit facade->dspParamLoaded();

    GainConfigBox* volumeBox = box(volumePanel, 5);
    QCOMPARE(WidgetActions::shownLeftToRight<DoubleSpinBox>(volumeBox)[1]->value(), -12.5);
    QCOMPARE(WidgetActions::shownLeftToRight<Slider>(volumeBox)[1]->value(), -12.5);
    QVERIFY(!WidgetActions::shownLeftToRight<QPushButton>(volumeBox, "Switch")[1]->isChecked());
    GainConfigBox* delayBox = box(delayPanel, 5);
    QCOMPARE(WidgetActions::shownLeftToRight<DoubleSpinBox>(delayBox)[1]->value(), 3.25);
    QCOMPARE(WidgetActions::shownLeftToRight<Slider>(delayBox)[1]->value(), 3.25);
    QCOMPARE(WidgetActions::shownLeftToRight<QPushButton>(delayBox, "Phase")[1]->text(), QStringLiteral("180°"));
    QCOMPARE(WidgetActions::shownLeftToRight<QPushButton>(delayBox, "Phase")[0]->text(), QStringLiteral("0°"));

    // A second refresh with values already on display: filling in fields, faders and buttons must
    // not be taken for user edits and sent back.
    volumePanel->syncDisplay();
    delayPanel->syncDisplay();
    QCOMPARE(sent(ChannelCode), QStringList());
}

void TestGainBoxes::outputCountShowsPairs_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("pairs");
    QTest::newRow("16") << 16 << 8;
    QTest::newRow("12") << 12 << 6;
    // Pairs are the output count halved and rounded down: 11 / 2 gives 5, so boxes 1 to 5 cover
    // channels 0 to 9 and channel 10 is left without one.
    QTest::newRow("11: the last channel has no box") << 11 << 5;
    QTest::newRow("6") << 6 << 3;
}

void TestGainBoxes::outputCountShowsPairs()
{
    QFETCH(int, outputs);
    QFETCH(int, pairs);
    setOutputs(outputs);
    for (GainConfigPanel* panel : {volumePanel, delayPanel})
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(box(panel, k)->isVisibleTo(panel), k <= pairs);
}

void TestGainBoxes::panelBuiltUnderAnOutputCountShowsItsPairs_data() { outputCountShowsPairs_data(); }

// A panel built after the device reported its outputs (the main window is built when a
// device identifies itself or a model is picked) shows the pairs of that count at once.
void TestGainBoxes::panelBuiltUnderAnOutputCountShowsItsPairs()
{
    QFETCH(int, outputs);
    QFETCH(int, pairs);
    // The count must be in place before the panel is constructed: the point is that the
    // constructor itself picks it up, with no later signal to help.
    setOutputs(outputs);
    // The panel is a child of window but lives on the stack, so it is destroyed at the end of the
    // test and leaves its parent's child list then. It is not shown, which is why isVisible()
    // could not be used below.
    GainConfigPanel panel(window.get());
    panel.setGeometry(0, 0, 979, 237);
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(box(&panel, k)->isVisibleTo(&panel), k <= pairs);
}

void TestGainBoxes::scrollPositionIsAPercentOfTheRange()
{
    QScrollBar* bar = volumePanel->findChild<QScrollArea*>()->horizontalScrollBar();
    // At the usual width of 979 there may be nothing to scroll. Narrowing the panel gives the
    // scroll bar a range, once the pending layout events have been handled.
    volumePanel->resize(400, 237);
    QApplication::processEvents();
    QVERIFY(bar->maximum() > 0);
    volumePanel->doHorizontalScrollBarChanged(50);
    // The position is cut to a whole number, not rounded: with a maximum of 579, 50 % would be
    // 289.
    QCOMPARE(bar->value(), int(0.5 * bar->maximum()));
    volumePanel->doHorizontalScrollBarChanged(0);
    QCOMPARE(bar->value(), 0);
    // The panel is shared and init() does not set its size, so the width is put back here.
    volumePanel->resize(979, 237);
}

// Under the program's style sheets the scrolled row lets the panel's dark gradient show
// through (the white texts stay readable) and the header keeps its 9 px font.
void TestGainBoxes::programStyleLeavesTheGradientAndHeaderFont()
{
    PageFixture::useProgramLook(true);
    {
        // The panel lives in an inner block so that it is destroyed before the program's look is
        // switched off again. It has no parent and is shown as a window of its own.
        GainConfigPanel panel;
        panel.setDisplayMode(GainConfigBox::VolumeMode);
        QVERIFY(PageFixture::show(&panel, {979, 237}));
        const QImage image = panel.grab().toImage();
        // Above the header label, half-way down: the gradient's darkest stop.
        QVERIFY2(qGray(image.pixel(5, 118)) < 80, qPrintable(QColor(image.pixel(5, 118)).name()));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("m_pMuteLabel"))->font().pixelSize(), 9);
    }
    PageFixture::useProgramLook(false);
}

// The OUT VOL strip at 20 %, with the source volume left alone by every action.
void TestGainBoxes::levelBarSetsThePercent_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("percent");
    QTest::newRow("click at the bar's left edge") << "click 29" << 0.0;
    // The bar starts at x = 29 and is 122 px wide, so x = 90 is 61 / 122 = 50 %.
    QTest::newRow("click in the middle: 61 px") << "click 90" << 50.0;
    // Positions outside the bar are clipped to its ends: x = 300 gives 100 %, and x = -50 in the
    // next row gives 0 %.
    QTest::newRow("drag past the right edge") << "drag 300" << 100.0;
    QTest::newRow("drag past the left edge") << "drag -50" << 0.0;
    QTest::newRow("one notch up") << "wheel 120" << 21.0;
    QTest::newRow("one notch down") << "wheel -120" << 19.0;
    // Qt reports 120 units for one wheel notch. A whole notch is worth 1 %, and a single half
    // notch must leave the level as it is.
    QTest::newRow("half a notch") << "wheel 60" << 20.0;
}

void TestGainBoxes::levelBarSetsThePercent()
{
    QFETCH(QString, action);
    QFETCH(double, percent);
    facade->setMainVolumePercent(20, true);
    outVol->syncDisplay();
    forget();
    // Main volume packets also carry the source level, so the source is noted here and compared
    // afterwards to show that a main volume edit has not altered it.
    const double sourceDb = dev->sourceVolume();

    const QStringList words = action.split(' ');
    const int n = words[1].toInt();
    const QPoint middle(90, 40);
    if (words[0] == "click")
        QTest::mouseClick(outVol, Qt::LeftButton, Qt::NoModifier, QPoint(n, 40));
    else if (words[0] == "drag")
        MouseInput::drag(outVol, middle, QPoint(n, 40));
    else
        MouseInput::wheel(outVol, middle, n);

    DoubleSpinBox* field = outVol->findChild<DoubleSpinBox*>();
    QCOMPARE(field->value(), percent);
    // The field and the facade are checked separately, so a display that moves without the level
    // following, or the reverse, is noticed.
    QCOMPARE(facade->mainVolumePercent(), percent);
    QCOMPARE(dev->sourceVolume(), sourceDb);
    QVERIFY(dev->isMainOn());
}

void TestGainBoxes::leftEdgeSendsMinus40dBOnTheMainVolume()
{
    // x = 29 is the bar's left edge, 0 %, which stands for -40 dB and not for silence or mute: the
    // main on word stays 1.
    QTest::mouseClick(outVol, Qt::LeftButton, Qt::NoModifier, QPoint(29, 40));
    // source -10 dB, main -40 dB, both on
    QCOMPARE(sent(MainVolumeCode, 16), QStringList("00 00 20 c1 00 00 20 c2 00 00 80 3f 00 00 80 3f"));
    QCOMPARE(sent(SourceVolumeCode), QStringList());
}

// A source volume of -60 dB lies below the field's 0 % (-40 dB).
void TestGainBoxes::captionStaysBelowTheField()
{
    dev->setSourceVolume(-60.0, -10.0, true, true);
    forget();
    // This box is created while the source is already at -60 dB, whereas inVol existed before. The
    // caption must be right both on first display and after a refresh.
    VolumeBox fresh(window.get());
    fresh.setMode(VolumeBox::SourceVolume);
    QCOMPARE(fresh.findChild<QLabel*>()->text(), QStringLiteral("IN VOL"));
    inVol->syncDisplay();
    QCOMPARE(inVol->findChild<QLabel*>()->text(), QStringLiteral("IN VOL"));
    QCOMPARE(sent(SourceVolumeCode), QStringList());
}

void TestGainBoxes::muteBelowTheFieldKeepsTheLevel()
{
    dev->setSourceVolume(-60.0, -10.0, true, true);
    forget();
    inVol->syncDisplay();
    QPushButton* mute = inVol->findChild<QPushButton*>();
    // On this strip checked means muted, so the button starts unchecked while the source sounds.
    QVERIFY(!mute->isChecked());
    // The field can show no less than 0 %, or -40 dB. Muting has to send the device's own -60 dB
    // (00 00 70 c2), because taking the level from the field would raise the source by 20 dB.
    QTest::mouseClick(mute, Qt::LeftButton);
    // source still -60 dB, main -10 dB, source muted, main on
    QCOMPARE(sent(SourceVolumeCode, 16), QStringList("00 00 70 c2 00 00 20 c1 00 00 00 00 00 00 80 3f"));
    QVERIFY(mute->isChecked());
    QTest::mouseClick(mute, Qt::LeftButton);
    const QStringList both{"00 00 70 c2 00 00 20 c1 00 00 00 00 00 00 80 3f",
                           "00 00 70 c2 00 00 20 c1 00 00 80 3f 00 00 80 3f"};
    // Nothing is cleared between the two clicks, so the list holds the mute packet followed by the
    // unmute packet, both with -60 dB.
    QCOMPARE(sent(SourceVolumeCode, 16), both);
    QCOMPARE(sent(MainVolumeCode), QStringList());
}

void TestGainBoxes::levelBarOfNoWidthTakesNoInput()
{
    VolumeBox narrow(window.get());
    narrow.setMode(VolumeBox::MainVolume);
    // 122 * 0.005 = 0.61, which is cut to 0 pixels. The ratios are set before the box gets its
    // geometry and is shown, and the width check below confirms that the case really arises.
    const ScopedRatios ratios(0.005, 1.0, 1.0); // 122 design px become no pixel at all
    narrow.setGeometry(0, 0, 158, 53);
    narrow.show();
    QApplication::processEvents();
    QCOMPARE(narrow.levelBar().width(), 0);
    const double before = facade->mainVolumePercent();
    // With a width of 0 a mouse position cannot be expressed as a share of the bar, so a drag must
    // be ignored: neither the percent changes nor a packet goes out.
    MouseInput::drag(&narrow, QPoint(0, 20), QPoint(100, 20));
    QCOMPARE(facade->mainVolumePercent(), before);
    QCOMPARE(sent(MainVolumeCode), QStringList());
}

void TestGainBoxes::englishReadsMainVolAndKeepsDegrees()
{
    // Set before the language changes, so that a retranslation that reset the button to its
    // default text would be caught at the end.
    facade->setChnPhase(0, 180.0);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/lang_en_us.qm")));
    QCoreApplication::installTranslator(&english);
    // The language change reaches the widgets through the event loop, so the first comparison
    // keeps processing events until the text matches or the wait runs out. The texts after it can
    // then be compared directly.
    QTRY_COMPARE(inVol->findChild<QLabel*>()->text(), QStringLiteral("MAIN VOL"));
    QCOMPARE(outVol->findChild<QLabel*>()->text(), QStringLiteral("OUT VOL"));
    QCOMPARE(delayPanel->findChild<QLabel*>(QStringLiteral("m_pPhaseLabel"))->text(), QStringLiteral("PHASE"));
    QCOMPARE(volumePanel->findChild<QLabel*>(QStringLiteral("m_pMuteLabel"))->text(), QStringLiteral("MUTE"));
    QCOMPARE(WidgetActions::shownLeftToRight<QPushButton>(box(delayPanel, 1), "Phase")[0]->text(),
             QStringLiteral("180°"));
    // The translator is a local object, so it is removed before it goes out of scope, and the test
    // waits until the untranslated caption is back.
    QCoreApplication::removeTranslator(&english);
    QTRY_COMPARE(inVol->findChild<QLabel*>()->text(), QStringLiteral("IN VOL"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots. Because
// the test class with Q_OBJECT is defined in a .cpp file, its generated moc code has to be
// included at the end.
QTEST_MAIN(TestGainBoxes)
#include "tst_gainboxes.moc"
