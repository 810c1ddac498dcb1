#include "controls/DoubleSpinBox.h"
#include "device/CmdCodes.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQSlider.h"
#include "pages/output/eqwin.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/DialogAnswerer.h"
#include "support/FreshCurve.h"
#include "support/MouseInput.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

constexpr int Pid12 = 0x0101;
constexpr int Pid16 = 0x0103;

// Band command payload: i32 channel, i32 band, 8 reserved, f32 enable, frequency, gain,
// Q, type.
constexpr int PayloadChannel = 0;
constexpr int PayloadBand = 4;
constexpr int PayloadGain = 24;

QList<int> ids(const QList<OutputChannel*>& channels)
{
    QList<int> out;
    for (OutputChannel* c : channels)
        out << (c ? c->id : -1);
    return out;
}

float f32At(const QByteArray& bytes, int at)
{
    float v;
    std::memcpy(&v, bytes.constData() + at, sizeof v);
    return v;
}

// A word of the simulated device's live block, as the device holds it.
float liveFloat(const SimDspState& state, const QString& name)
{
    for (const SimDspState::Field& f : state.fields())
        if (f.name == name)
            return f32At(state.live(), f.offset);
    qWarning("no field %s", qPrintable(name));
    return NAN;
}

// Sets named words of the device's live block before the program reads it.
void setLive(SimDspState& state, const QList<QPair<QString, float>>& words)
{
    QByteArray live = state.live();
    const QList<SimDspState::Field> fields = state.fields();
    for (const auto& w : words)
        for (const SimDspState::Field& f : fields)
            if (f.name == w.first)
                std::memcpy(live.data() + f.offset, &w.second, sizeof(float));
    state.setLive(live);
}

// A sounding peaking band at a frequency of its own, with the channel's EQ in use.
QList<QPair<QString, float>> plainBand(int channel, int band, float freq)
{
    const QString o = QStringLiteral("out%1.").arg(channel);
    const QString b = o + QStringLiteral("band%1.").arg(band);
    return {{o + "bypass", 0.0f}, {b + "enable", 1.0f}, {b + "freq", freq},
            {b + "gain", 0.0f},   {b + "q", 2.0f},      {b + "type", 0.0f}};
}

// A point on the box away from its link icon and its SW CONTROL button.
QPoint bodyOf(OutputConfigBox* box) { return QPoint(box->width() / 4, 2); }

} // namespace

// The whole program against the simulated device when the family changes under a built
// main window: 12 outputs when the window is built, then 16, then 12 again. The response
// view keeps a curve for every output the device has, and a selection that the new
// device lacks falls back to the first channel, where edits reach the device.
class TestFamilyChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void curvesForEveryOutputOfTheNewDevice();
    void selectionOutsideTheDeviceFallsBack_data();
    void selectionOutsideTheDeviceFallsBack();

private:
    // Plugs in a device of `productId` in place of the present one, with `words` set on it,
    // and waits until its parameter load has completed and nothing is left to send.
    bool plugIn(int productId, const QList<QPair<QString, float>>& words);
    QList<SimDevice::Packet> bandPackets() const;

    static eqwin* view();
    static OutputConfigPanel* selector() { return MainPanel::instance()->outputSelector(); }
    static EQSlider* strip(int band);
    static DataManager* facade() { return DataManager::instance(); }

    std::unique_ptr<SimulatedRun> m_run;
    int m_outputsAtBuild = -1;
};

void TestFamilyChange::initTestCase()
{
    SimulatedRun::Options options;
    options.productId = Pid12;
    options.answerDelayMs = 1;
    options.seed = 11;
    m_run = SimulatedRun::startForTest(options, true);
    // The start panel never paints, so the main window is built when the device has
    // identified itself: under its 12 outputs.
    StartPanel::instance()->setUpdatesEnabled(false);
    SysManager* sys = SysManager::instance();
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, [this, sys] {
        if (m_outputsAtBuild < 0 && sys->mainWindow())
            m_outputsAtBuild = DevManager::instance()->outputCount();
    });
    SysManager::instance()->setLanguage(2); // source texts
    QVERIFY(SimulatedRun::waitLoadedAndShown(0));
    QCOMPARE(m_outputsAtBuild, 12);
    QVERIFY(DeviceRig::drain(DSPDevice::currentDevice()));
}

void TestFamilyChange::cleanupTestCase() { m_run.reset(); }

bool TestFamilyChange::plugIn(int productId, const QList<QPair<QString, float>>& words)
{
    SimulatedRun::Options options = m_run->options();
    options.productId = productId;
    options.attached = false;
    m_run->replaceDevice(options);
    setLive(m_run->state(), words);
    // That product loads its default scene, not its live block.
    if (productId == 0x0102)
        m_run->state().setScene(m_run->state().defaultScene(), m_run->state().image());
    DSPDevice* device = DSPDevice::deviceAt(productId == Pid16 ? 1 : 0);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    m_run->attach();
    return DeviceRig::waitFor([&] { return loaded.count() > 0; }) && DSPDevice::currentDevice() == device
        && DeviceRig::drain(device);
}

QList<SimDevice::Packet> TestFamilyChange::bandPackets() const
{
    QList<SimDevice::Packet> out;
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.valid && p.code == Cmd::CmdSetEqBand)
            out << p;
    return out;
}

eqwin* TestFamilyChange::view() { return MainPanel::instance()->findChild<eqwin*>(QStringLiteral("m_pEQDispPanel")); }

EQSlider* TestFamilyChange::strip(int band)
{
    auto* panel = MainPanel::instance()->findChild<EQConfigPanel*>(QStringLiteral("m_pEQCfgPanel"));
    return panel ? panel->strips().value(band) : nullptr;
}

// Window built under 12 outputs, then a 16-output device: channel 13 has its curve, takes
// a drag on its handles, and shows a strip's edit.
void TestFamilyChange::curvesForEveryOutputOfTheNewDevice()
{
    constexpr int Channel = 12; // CH13
    constexpr int Band = 5;
    QVERIFY(plugIn(Pid16, plainBand(Channel, Band, 1000.0f)));
    eqwin* v = view();
    QVERIFY(v);
    QCOMPARE(v->curveCount(), 16);

    OutputConfigBox* box = selector()->box(Channel);
    QVERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, bodyOf(box));
    QCOMPARE(facade()->currentChannel()->id, Channel);
    QVERIFY(v->curve(Channel)->isVisible()); // the selected channel's switch is on
    QCOMPARE(v->selectedCurve(), v->curve(Channel));
    const OutputChannel* channel = facade()->channel(Channel);
    v->repaint();
    QCOMPARE(FreshCurve::mismatch(*v->curve(Channel), channel), QString());
    m_run->sim().clearPackets();

    // Drag the band's handle 40 pixels up (+5 dB): the view takes it for channel 13.
    const QPoint c = v->curve(Channel)->handleRect(Band).center();
    const EqAxis* axis = EqAxis::instance();
    const QPoint at(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
    const QVector<QPoint> before = v->curve(Channel)->points();
    MouseInput::drag(v, at, at + QPoint(0, -40), 2);
    QVERIFY(DeviceRig::drain(DSPDevice::currentDevice()));
    const QList<SimDevice::Packet> dragged = bandPackets();
    QVERIFY(!dragged.isEmpty());
    const QByteArray& last = dragged.last().payload;
    QCOMPARE(SimDevice::wordAt(last, PayloadChannel), quint32(Channel));
    QCOMPARE(SimDevice::wordAt(last, PayloadBand), quint32(Band));
    const float draggedGain = f32At(last, PayloadGain);
    QVERIFY2(draggedGain > 3.0f, qPrintable(QString::number(draggedGain)));
    QCOMPARE(liveFloat(m_run->state(), QStringLiteral("out12.band5.gain")), draggedGain);
    v->repaint();
    QVERIFY(v->curve(Channel)->points() != before);
    QCOMPARE(FreshCurve::mismatch(*v->curve(Channel), channel), QString());

    // A strip's edit of the same band shows in the curve as well.
    WidgetActions::typeAndReturn(strip(Band)->gainBox(), QStringLiteral("-7.5"));
    QVERIFY(DeviceRig::drain(DSPDevice::currentDevice()));
    QCOMPARE(liveFloat(m_run->state(), QStringLiteral("out12.band5.gain")), -7.5f);
    v->repaint();
    QCOMPARE(FreshCurve::mismatch(*v->curve(Channel), channel), QString());
}

void TestFamilyChange::selectionOutsideTheDeviceFallsBack_data()
{
    // Steps on the 16-output device: "sN" clicks the body of CHN's box (selects it), "lN"
    // clicks its link icon.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("productId");
    QTest::addColumn<QList<int>>("eqSet"); // channel 0's group on the new device, 0 last

    QTest::newRow("CH14 selected, then 0x0101") << "s14" << 0x0101 << QList<int>{0};
    QTest::newRow("CH14 selected, then 0x0102") << "s14" << 0x0102 << QList<int>{0};
    QTest::newRow("CH01 linked with CH14, then 0x0101") << "s1 l14" << 0x0101 << QList<int>{0};
    QTest::newRow("CH14 linked with CH02, CH02 selected, then 0x0101") << "s14 l2 s2" << 0x0101 << QList<int>{0};
    QTest::newRow("CH01 linked with CH03 and CH14, CH14 selected, then 0x0101")
        << "s1 l3 l14 s14" << 0x0101 << QList<int>{2, 0};
}

// The selected channel or a member of the EQ channel set beyond a 12-output device:
// channel 0 is selected, alone, and an edit of it reaches the device.
void TestFamilyChange::selectionOutsideTheDeviceFallsBack()
{
    QFETCH(QString, steps);
    QFETCH(int, productId);
    QFETCH(QList<int>, eqSet);
    constexpr int Band = 3;

    if (DSPDevice::currentDevice() != DSPDevice::deviceAt(1))
        QVERIFY(plugIn(Pid16, {}));
    // Every channel alone first: the groups of earlier rows are gone.
    for (int i = 0; i < 16; ++i) {
        OutputConfigBox* b = selector()->box(i);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, bodyOf(b));
        for (int j = 0; j < 16; ++j)
            if (j != i && selector()->box(j)->isLinked())
                QTest::mouseClick(selector()->box(j), Qt::LeftButton, Qt::NoModifier,
                                  selector()->box(j)->linkArea().center());
    }
    for (const QString& step : steps.split(' ')) {
        OutputConfigBox* b = selector()->box(step.mid(1).toInt() - 1);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, step.startsWith('l') ? b->linkArea().center() : bodyOf(b));
    }
    QVERIFY(facade()->currentChannel()->id >= 12 || ids(facade()->eqChannels()).contains(13));

    QList<QPair<QString, float>> words;
    for (int ch : eqSet)
        words += plainBand(ch, Band, 500.0f);
    QVERIFY(plugIn(productId, words));
    QCOMPARE(DevManager::instance()->outputCount(), 12);
    QCOMPARE(facade()->currentChannel()->id, 0);
    QCOMPARE(ids(facade()->eqChannels()), eqSet);
    QVERIFY(selector()->box(0)->isChecked());
    QCOMPARE(view()->selectedCurve(), view()->curve(0));

    m_run->sim().clearPackets();
    WidgetActions::typeAndReturn(strip(Band)->gainBox(), QStringLiteral("4.5"));
    QVERIFY(DeviceRig::drain(DSPDevice::currentDevice()));
    // One packet per member of the set, each at the typed gain (every member was at 0 dB).
    const QList<SimDevice::Packet> sent = bandPackets();
    QCOMPARE(sent.size(), eqSet.size());
    for (int i = 0; i < sent.size(); ++i) {
        QCOMPARE(SimDevice::wordAt(sent.at(i).payload, PayloadChannel), quint32(eqSet.at(i)));
        QCOMPARE(SimDevice::wordAt(sent.at(i).payload, PayloadBand), quint32(Band));
        QCOMPARE(f32At(sent.at(i).payload, PayloadGain), 4.5f);
        QCOMPARE(liveFloat(m_run->state(), QStringLiteral("out%1.band3.gain").arg(eqSet.at(i))), 4.5f);
    }
}

QTEST_MAIN(TestFamilyChange)
#include "tst_familychange.moc"
