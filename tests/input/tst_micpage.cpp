#include "controls/DoubleSpinBox.h"
#include "controls/PageHub.h"
#include "controls/UiClock.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/input/MicConfPanel.h"
#include "pages/input/MicEQPanel.h"
#include "pages/input/MicMainPanel.h"
#include "pages/output/FrequencyConfigBox.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimSubMix.h"
#include "support/device/SimWords.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Commands of the microphone block.
constexpr CmdCode MicMainCode = 0x20010002;
constexpr CmdCode MicBandCode = 0x20010004;
constexpr CmdCode MicHighPassCode = 0x20010006;
constexpr CmdCode MicLowPassCode = 0x20010007;
constexpr CmdCode SubMixCode = 0x20000021;
const QList<CmdCode> MicWriteCodes = {MicMainCode, MicBandCode, MicHighPassCode, MicLowPassCode, SubMixCode};

// Byte offsets in the 208-byte block: the microphone record and the bands.
constexpr int MicOnAt = 48;
constexpr int MicLevelAt = 52; // volume, echo, treble, bass: one float each
constexpr int BandsAt = 68;
constexpr int BandBytes = 20;

// Offsets in the microphone record's payload and in a band payload.
constexpr int MainOn = 0;
constexpr int MainLevel = 4; // + 4 x level
constexpr int BandIndex = 4;
constexpr int BandFreq = 20;
constexpr int BandGain = 24;
constexpr int BandQ = 28;

float floatAt(const QByteArray& bytes, int offset) { return PageFixture::floatAt(bytes, offset); }
quint32 wordAt(const QByteArray& bytes, int offset) { return quint32(PageFixture::intAt(bytes, offset)); }

void putFloat(QByteArray& bytes, int offset, float v) { std::memcpy(bytes.data() + offset, &v, 4); }

// The handle's centre in the slider's own coordinates.
QPoint handleCentre(QSlider* slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.upsideDown =
        slider->orientation() == Qt::Vertical ? !slider->invertedAppearance() : slider->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
}

} // namespace

// The microphone page against the 12-output family's simulated device, which has the
// karaoke block: every user action is checked in the packets it sends, every refresh in
// what the widgets show.
class TestMicPage : public QObject
{
    Q_OBJECT

    QTemporaryDir settingsDir;
    std::unique_ptr<DeviceRig> rig;
    std::unique_ptr<SimSubMix> subMix;
    DataManager* facade = nullptr;
    DSPDevice* dev = nullptr;
    std::unique_ptr<QWidget> window;
    MicMainPanel* page = nullptr;
    MicConfPanel* conf = nullptr;
    MicEQPanel* eq = nullptr;

    // The block of every test: levels 1, -20, 2, -3 dB, microphone on; bands 0..4 at
    // 70/100/600/1000/8000 Hz with gains 1.0, -1.0, 0.5, 2.0, -2.0 dB and Q 3.0.
    static QByteArray startBlock()
    {
        QByteArray b(208, 0);
        SimWords::putWord(b, 0, 52); // the simulated device's word count
        SimWords::putWord(b, MicOnAt, 1);
        const float levels[4] = {1.0f, -20.0f, 2.0f, -3.0f};
        for (int i = 0; i < 4; ++i)
            putFloat(b, MicLevelAt + 4 * i, levels[i]);
        const float freqs[7] = {70, 100, 600, 1000, 8000, 20, 20000};
        const float gains[7] = {1.0f, -1.0f, 0.5f, 2.0f, -2.0f, -3.0f, -3.0f};
        for (int band = 0; band < 7; ++band) {
            const int at = BandsAt + band * BandBytes;
            putFloat(b, at, 1.0f);
            putFloat(b, at + 4, freqs[band]);
            putFloat(b, at + 8, gains[band]);
            putFloat(b, at + 12, band < 5 ? 3.0f : 0.70710677f);
            putFloat(b, at + 16, band < 5 ? 0.0f : float(band == 5 ? 3 : 4));
        }
        return b;
    }

    // The device's block read once more (what follows every parameter load).
    bool readBlock(const QByteArray& block)
    {
        subMix->setBlock(block);
        QSignalSpy loaded(facade, &DataManager::micLoaded);
        dev->loadSubChnMix();
        return DeviceRig::waitFor([&] { return loaded.count() > 0; });
    }

    // Payloads of the microphone writes of `code` since the last forget().
    QList<QByteArray> sent(CmdCode code)
    {
        QList<QByteArray> out;
        if (!DeviceRig::drain(dev))
            return out;
        for (const SimDevice::Packet& p : rig->sim.packets())
            if (p.valid && p.code == code)
                out << p.payload;
        return out;
    }

    int micWrites()
    {
        if (!DeviceRig::drain(dev))
            return -1;
        int n = 0;
        for (CmdCode code : MicWriteCodes)
            n += rig->sim.packetCount(code);
        return n;
    }

    void forget()
    {
        QVERIFY(DeviceRig::drain(dev));
        rig->sim.clearPackets();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
        WindowScale::setRatios(1.0, 1.0, 1.0);
        UiClock::setManual(1000000);
        DeviceRig::setUpProgram();
        Timing::setLimitScale(DeviceRig::LimitScale);
        rig = std::make_unique<DeviceRig>(0x0101);
        subMix = std::make_unique<SimSubMix>(rig->sim);
        subMix->setBlock(startBlock());
        rig->createDevices();
        facade = new DataManager;
        PageHub::instance()->attach(facade, DevManager::instance());
        QSignalSpy micLoaded(facade, &DataManager::micLoaded);
        QVERIFY(rig->waitIdentified());
        QVERIFY(rig->waitLoaded());
        dev = rig->device();
        QCOMPARE(DSPDevice::currentDevice(), dev);
        QVERIFY(DevManager::instance()->hasKtv());
        // The block read that follows the load.
        QVERIFY(DeviceRig::waitFor([&] { return micLoaded.count() > 0; }));

        window = std::make_unique<QWidget>();
        page = new MicMainPanel(window.get());
        page->setGeometry(0, 0, 600, 620);
        conf = page->confPanel();
        eq = page->eqPanel();
        window->resize(620, 640);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void init()
    {
        QVERIFY(readBlock(startBlock()));
        UiClock::advance(1000);
        forget();
    }

    void cleanupTestCase()
    {
        window.reset();
        PageHub::instance()->attach(nullptr, nullptr);
        delete facade;
        rig.reset();
    }

    // What a block read shows: the level sliders count half decibels truncated toward
    // zero, the fields the values themselves.
    void levelsShown_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("dB");
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("field");

        QTest::newRow("mic -0.3") << int(MicConfPanel::MicVolume) << -0.3f << 0 << -0.3;
        QTest::newRow("mic 0.3") << int(MicConfPanel::MicVolume) << 0.3f << 0 << 0.3;
        QTest::newRow("mic -0.7") << int(MicConfPanel::MicVolume) << -0.7f << -1 << -0.7;
        QTest::newRow("mic 12") << int(MicConfPanel::MicVolume) << 12.0f << 24 << 12.0;
        QTest::newRow("echo -79.9") << int(MicConfPanel::EchoVolume) << -79.9f << -159 << -79.9;
        QTest::newRow("echo -80") << int(MicConfPanel::EchoVolume) << -80.0f << -160 << -80.0;
        QTest::newRow("treble 4.5") << int(MicConfPanel::TrebleVolume) << 4.5f << 9 << 4.5;
        QTest::newRow("bass -2.9") << int(MicConfPanel::BassVolume) << -2.9f << -5 << -2.9;
    }

    void levelsShown()
    {
        QFETCH(int, level);
        QFETCH(float, dB);
        QFETCH(int, slider);
        QFETCH(double, field);

        QByteArray block = startBlock();
        putFloat(block, MicLevelAt + 4 * level, dB);
        QVERIFY(readBlock(block));
        QCOMPARE(conf->slider(level)->value(), slider);
        QCOMPARE(conf->spinBox(level)->value(), field);
        QCOMPARE(micWrites(), 0);
    }

    // Dragging the echo handle to the far left sends nothing while it moves and -80 dB
    // on release; the field shows it once the device announces the change.
    void echoDraggedToTheEnd()
    {
        QSlider* slider = conf->slider(MicConfPanel::EchoVolume);
        QSignalSpy changed(facade, &DataManager::micChanged);
        const QPoint from = handleCentre(slider);
        MouseInput::press(slider, from);
        MouseInput::move(slider, QPoint(from.x() / 2, from.y()));
        MouseInput::move(slider, QPoint(-50, from.y()));
        QCOMPARE(micWrites(), 0);
        MouseInput::release(slider, QPoint(-50, from.y()));

        const QList<QByteArray> main = sent(MicMainCode);
        QCOMPARE(main.size(), 1);
        QCOMPARE(floatAt(main[0], MainLevel + 4), -80.0f);
        // The other fields as the device holds them.
        QCOMPARE(wordAt(main[0], MainOn), 1u);
        QCOMPARE(floatAt(main[0], MainLevel), 1.0f);
        QCOMPARE(floatAt(main[0], MainLevel + 8), 2.0f);
        QCOMPARE(floatAt(main[0], MainLevel + 12), -3.0f);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(conf->spinBox(MicConfPanel::EchoVolume)->value(), -80.0);
        QCOMPARE(slider->value(), -160);
        QCOMPARE(facade->echoVolume(), -80.0f);
    }

    // Each row's slider and field send to their own field of the record: a slider step
    // is half a decibel; a typed value is bounded to the row.
    void levelEdits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("byField");
        QTest::addColumn<QString>("input"); // typed text, or "+" / "-" for a slider key step
        QTest::addColumn<float>("sentDb");
        QTest::addColumn<int>("slider");

        QTest::newRow("mic slider up") << int(MicConfPanel::MicVolume) << false << "+" << 1.5f << 3;
        QTest::newRow("echo slider down") << int(MicConfPanel::EchoVolume) << false << "-" << -20.5f << -41;
        QTest::newRow("treble slider down") << int(MicConfPanel::TrebleVolume) << false << "-" << 1.5f << 3;
        QTest::newRow("bass slider up") << int(MicConfPanel::BassVolume) << false << "+" << -2.5f << -5;
        QTest::newRow("mic field") << int(MicConfPanel::MicVolume) << true << "5.5" << 5.5f << 11;
        QTest::newRow("echo field") << int(MicConfPanel::EchoVolume) << true << "-30" << -30.0f << -60;
        QTest::newRow("echo field beyond") << int(MicConfPanel::EchoVolume) << true << "-100" << -80.0f << -160;
        QTest::newRow("treble field") << int(MicConfPanel::TrebleVolume) << true << "-2.5" << -2.5f << -5;
        QTest::newRow("treble field beyond") << int(MicConfPanel::TrebleVolume) << true << "11" << 10.0f << 20;
        QTest::newRow("bass field") << int(MicConfPanel::BassVolume) << true << "0.3" << 0.3f << 0;
    }

    void levelEdits()
    {
        QFETCH(int, level);
        QFETCH(bool, byField);
        QFETCH(QString, input);
        QFETCH(float, sentDb);
        QFETCH(int, slider);

        if (byField) {
            WidgetActions::typeAndReturn(conf->spinBox(level), input);
        } else {
            conf->slider(level)->setFocus();
            QTest::keyClick(conf->slider(level), input == QLatin1String("+") ? Qt::Key_Right : Qt::Key_Left);
        }
        const QList<QByteArray> main = sent(MicMainCode);
        QCOMPARE(main.size(), 1);
        const float start[4] = {1.0f, -20.0f, 2.0f, -3.0f};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(floatAt(main[0], MainLevel + 4 * i), i == level ? sentDb : start[i]);
        QCOMPARE(conf->slider(level)->value(), slider);
        QCOMPARE(float(conf->spinBox(level)->value()), sentDb);
        QCOMPARE(sent(MicBandCode).size(), 0);
    }

    // "Mute" sends the microphone off, a second click on again.
    void muteSendsOffThenOn()
    {
        QPushButton* mute = conf->muteButton();
        QCOMPARE(mute->text(), QStringLiteral("Mute"));
        QVERIFY(!mute->isChecked());
        QTest::mouseClick(mute, Qt::LeftButton);
        QList<QByteArray> main = sent(MicMainCode);
        QCOMPARE(main.size(), 1);
        QCOMPARE(wordAt(main[0], MainOn), 0u);
        QCOMPARE(floatAt(main[0], MainLevel), 1.0f);
        QVERIFY(mute->isChecked());

        forget();
        QTest::mouseClick(mute, Qt::LeftButton);
        main = sent(MicMainCode);
        QCOMPARE(main.size(), 1);
        QCOMPARE(wordAt(main[0], MainOn), 1u);
        QVERIFY(!mute->isChecked());
    }

    // The button shows the device's on flag: after a block read and after a change the
    // device object announces (settings applied from a karaoke file). Showing it sends
    // nothing.
    void muteShowsTheDevice()
    {
        QPushButton* mute = conf->muteButton();
        QByteArray off = startBlock();
        SimWords::putWord(off, MicOnAt, 0);
        QVERIFY(readBlock(off));
        QVERIFY(mute->isChecked());
        QCOMPARE(micWrites(), 0);

        QVERIFY(readBlock(startBlock()));
        QVERIFY(!mute->isChecked());
        QCOMPARE(micWrites(), 0);

        QVERIFY(dev->applyKtvBlock(off.mid(MicOnAt)));
        QVERIFY(mute->isChecked());
        QVERIFY(dev->applyKtvBlock(startBlock().mid(MicOnAt)));
        QVERIFY(!mute->isChecked());

        // A click from there is the user's: one record with the microphone off.
        forget();
        QTest::mouseClick(mute, Qt::LeftButton);
        const QList<QByteArray> main = sent(MicMainCode);
        QCOMPARE(main.size(), 1);
        QCOMPARE(wordAt(main[0], MainOn), 0u);
        QVERIFY(mute->isChecked());
    }

    // Under the program's look the two states read apart at a glance: lit red while the
    // microphone is muted, never red while it sounds.
    void muteStatesLookApart()
    {
        struct Look
        {
            Look() { PageFixture::useProgramLook(true); }
            ~Look() { PageFixture::useProgramLook(false); }
        } look;
        QPushButton* mute = conf->muteButton();
        const auto redShare = [mute] {
            const QImage image = mute->grab().toImage();
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 140 && c.green() < 90 && c.blue() < 90)
                        ++red;
                }
            return double(red) / (image.width() * image.height());
        };
        QByteArray off = startBlock();
        SimWords::putWord(off, MicOnAt, 0);
        QVERIFY(readBlock(off));
        QVERIFY(mute->isChecked());
        const double muted = redShare();
        QVERIFY(readBlock(startBlock()));
        QVERIFY(!mute->isChecked());
        const double sounding = redShare();
        QVERIFY2(muted > 0.5, qPrintable(QString::number(muted)));
        QVERIFY2(sounding < 0.01, qPrintable(QString::number(sounding)));
        QCOMPARE(micWrites(), 0);
    }

    // A band's gain slider counts tenths of a decibel: one step from the device's gain
    // shows and sends the tenth, as a fraction.
    void gainSlider_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<float>("startDb");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("slider");
        QTest::addColumn<float>("sentDb");

        QTest::newRow("36 up to 37") << 0 << 3.6f << int(Qt::Key_Up) << 37 << 3.7f;
        QTest::newRow("-36 down to -37") << 2 << -3.6f << int(Qt::Key_Down) << -37 << -3.7f;
        QTest::newRow("0 down to -1") << 3 << 0.0f << int(Qt::Key_Down) << -1 << -0.1f;
        QTest::newRow("119 up to 120") << 4 << 11.9f << int(Qt::Key_Up) << 120 << 12.0f;
    }

    void gainSlider()
    {
        QFETCH(int, band);
        QFETCH(float, startDb);
        QFETCH(int, key);
        QFETCH(int, slider);
        QFETCH(float, sentDb);

        QByteArray block = startBlock();
        putFloat(block, BandsAt + band * BandBytes + 8, startDb);
        QVERIFY(readBlock(block));
        forget();
        QSlider* gain = eq->gainSlider(band);
        gain->setFocus();
        QTest::keyClick(gain, Qt::Key(key));

        const QList<QByteArray> bands = sent(MicBandCode);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(wordAt(bands[0], BandIndex), quint32(band));
        QCOMPARE(floatAt(bands[0], BandGain), sentDb);
        QCOMPARE(floatAt(bands[0], BandFreq), float(QList<int>{70, 100, 600, 1000, 8000}[band]));
        QCOMPARE(floatAt(bands[0], BandQ), 3.0f);
        QCOMPARE(gain->value(), slider);
        QCOMPARE(float(eq->gainSpinBox(band)->value()), sentDb);
    }

    // A typed gain: within a tenth of a decibel of zero it is sent as exactly 0; the
    // slider shows it in tenths rounded with halves upward.
    void gainField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("sentDb");
        QTest::addColumn<double>("field");
        QTest::addColumn<int>("slider");

        QTest::newRow("0.05") << "0.05" << 0.0f << 0.0 << 0;
        QTest::newRow("-0.05") << "-0.05" << 0.0f << 0.0 << 0;
        QTest::newRow("0.09") << "0.09" << 0.0f << 0.0 << 0;
        QTest::newRow("-0.09") << "-0.09" << 0.0f << 0.0 << 0;
        QTest::newRow("0.1") << "0.1" << 0.1f << 0.1 << 1;
        QTest::newRow("-0.1") << "-0.1" << -0.1f << -0.1 << -1;
        QTest::newRow("0.25") << "0.25" << 0.25f << 0.25 << 3;
        QTest::newRow("-0.25") << "-0.25" << -0.25f << -0.25 << -2;
        QTest::newRow("-0.15") << "-0.15" << -0.15f << -0.15 << -1;
        QTest::newRow("3.7") << "3.7" << 3.7f << 3.7 << 37;
        QTest::newRow("beyond") << "15" << 12.0f << 12.0 << 120;
    }

    void gainField()
    {
        QFETCH(QString, typed);
        QFETCH(float, sentDb);
        QFETCH(double, field);
        QFETCH(int, slider);

        const int band = 1; // starts at -1.0 dB
        QSignalSpy bandChanged(facade, &DataManager::micEQChanged);
        WidgetActions::typeAndReturn(eq->gainSpinBox(band), typed);
        const QList<QByteArray> bands = sent(MicBandCode);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(wordAt(bands[0], BandIndex), quint32(band));
        QCOMPARE(floatAt(bands[0], BandGain), sentDb);
        // As shown after the device announced the band.
        QCOMPARE(bandChanged.count(), 1);
        QCOMPARE(eq->gainSpinBox(band)->value(), field);
        QCOMPARE(eq->gainSlider(band)->value(), slider);
    }

    // Frequency and Q fields send their band's value with the band's other values.
    void frequencyAndQ()
    {
        WidgetActions::typeAndReturn(eq->freqSpinBox(3), QStringLiteral("1250"));
        QList<QByteArray> bands = sent(MicBandCode);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(wordAt(bands[0], BandIndex), 3u);
        QCOMPARE(floatAt(bands[0], BandFreq), 1250.0f);
        QCOMPARE(floatAt(bands[0], BandGain), 2.0f);
        QCOMPARE(floatAt(bands[0], BandQ), 3.0f);

        forget();
        WidgetActions::typeAndReturn(eq->qSpinBox(4), QStringLiteral("4.5"));
        bands = sent(MicBandCode);
        QCOMPARE(bands.size(), 1);
        QCOMPARE(wordAt(bands[0], BandIndex), 4u);
        QCOMPARE(floatAt(bands[0], BandFreq), 8000.0f);
        QCOMPARE(floatAt(bands[0], BandGain), -2.0f);
        QCOMPARE(floatAt(bands[0], BandQ), 4.5f);
    }

    // Settings applied to the device (a karaoke file) announce each band: gain and Q
    // follow, the frequency field waits for the next block read.
    void bandAnnouncementLeavesFrequency()
    {
        QByteArray block = startBlock();
        const int band1 = BandsAt + BandBytes;
        putFloat(block, band1 + 4, 250.0f);
        putFloat(block, band1 + 8, 4.5f);
        putFloat(block, band1 + 12, 2.0f);
        QSignalSpy bandChanged(facade, &DataManager::micEQChanged);
        QVERIFY(dev->applyKtvBlock(block.mid(MicOnAt)));
        QCOMPARE(bandChanged.count(), 7);

        QCOMPARE(eq->gainSpinBox(1)->value(), 4.5);
        QCOMPARE(eq->gainSlider(1)->value(), 45);
        QCOMPARE(eq->qSpinBox(1)->value(), 2.0);
        QCOMPARE(eq->freqSpinBox(1)->value(), 100.0);

        QVERIFY(readBlock(block));
        QCOMPARE(eq->freqSpinBox(1)->value(), 250.0);
    }

    // The filter boxes below the bands edit microphone bands 5 and 6.
    void filterBoxesInMicrophoneMode()
    {
        QVERIFY(eq->highPassBox()->isMicMode());
        QCOMPARE(eq->highPassBox()->mode(), FrequencyConfigBox::HighPass);
        QVERIFY(eq->lowPassBox()->isMicMode());
        QCOMPARE(eq->lowPassBox()->mode(), FrequencyConfigBox::LowPass);
        QCOMPARE(eq->highPassBox()->width(), 180);
    }

    // Building the page, block reads, a load's refresh, a language change and new
    // window ratios send nothing; the ratios reach every size.
    void refreshesSendNothing()
    {
        auto other = std::make_unique<MicMainPanel>();
        other->show();
        QVERIFY(readBlock(startBlock()));
        PageHub::instance()->syncAll();
        QEvent language(QEvent::LanguageChange);
        QCoreApplication::sendEvent(other->confPanel(), &language);
        QCoreApplication::sendEvent(other->eqPanel(), &language);
        WindowScale::setRatios(1.5, 1.2, 1.2);
        QCOMPARE(other->confPanel()->slider(0)->size(), QSize(525, 30));
        QCOMPARE(other->eqPanel()->gainSlider(0)->size(), QSize(63, 144));
        QCOMPARE(other->eqPanel()->highPassBox()->width(), 270);
        WindowScale::setRatios(1.0, 1.0, 1.0);
        QCOMPARE(other->confPanel()->slider(0)->size(), QSize(350, 25));
        other.reset();
        QCOMPARE(micWrites(), 0);
    }
};

QTEST_MAIN(TestMicPage)
#include "tst_micpage.moc"
