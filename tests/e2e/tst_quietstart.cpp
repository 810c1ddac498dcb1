#include "controls/DoubleSpinBox.h"
#include "controls/LinkSwitcher.h"
#include "controls/WindowScale.h"
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/eqwin.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/ChildRun.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimSubMix.h"
#include "support/MouseInput.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using WidgetActions::buttonWithText;

namespace {

// Set for a child run: the product id of the device plugged in before the program starts.
const char* const ChildPid = "VUSK_QUIETSTART_PID";
constexpr int ChildPatience = 120000; // ms, one whole program run

QtMessageHandler s_nextHandler = nullptr;
QStringList s_refusals; // the write guard's warnings

void keepRefusals(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("parameter write ")))
        s_refusals << text;
    if (s_nextHandler)
        s_nextHandler(type, context, text);
}

} // namespace

using WidgetActions::typeDigitsAfterSign;

// One run of the whole program, in a process of its own: the device is plugged in before
// the program starts, so its port is open while the main window and its pages are built.
// Nothing the user did not ask for may reach the device, nor be tried: not at start-up,
// not on page switches, a language switch or a resize. Then one typed value gives
// exactly its packet.
//
// The one exception: a device whose sub-mix source shares the main source's group gets
// the first source the sub-mix selector offers, once, when its sub-mix block is read. The
// 12-output run starts with such a device.
class QuietStartRun : public QObject
{
    Q_OBJECT

public:
    explicit QuietStartRun(int productId)
        : m_productId(productId)
        , m_subMixInMainGroup(productId == 0x0101)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpSendsNothing();
    void pagesLanguageAndResizeSendNothing();
    void focusMovesAndHandleClicksSendNothing();
    void typedLevelSendsItsPacket();
    void familyChangeSendsNothing();

private:
    // Every parameter write the device received, as "code channel".
    QStringList parameterPackets() const;
    // Lets everything queued so far reach the device.
    bool settle() const;
    // The two reads that follow every load have run: the sub-mix block was read (and
    // the selector had its say on it) and the product model read, start-up's last step,
    // went out. Each is started by a timer of its own from the load and neither waits
    // for the other, so the block may come in after the product model read was sent.
    bool readsAfterLoadDone(const QSignalSpy& subMixRead) const
    {
        return subMixRead.count() > 0 && m_run->sim().packetCount(Cmd::CmdReadProductModel) > 0;
    }
    TitleBar* titleBar() const { return m_window->wndTitleBar()->titleBar(); }

    const int m_productId;
    const bool m_subMixInMainGroup;
    QStringList m_startUpWrites; // the parameter writes start-up may send
    quint32 m_firstOffered = 0;  // the sub-mix source start-up sends, if any
    std::unique_ptr<SimulatedRun> m_run;
    MainWindow* m_window = nullptr;
};

void QuietStartRun::initTestCase()
{
    s_nextHandler = qInstallMessageHandler(keepRefusals);
    SimulatedRun::Options options;
    options.productId = m_productId;
    options.answerDelayMs = 1;
    options.seed = 11;
    m_run = SimulatedRun::prepareForTest(options, true);
    // A device loaded in parts keeps its parameters in its default scene.
    if (m_productId == 0x0102)
        m_run->state().setScene(m_run->state().defaultScene(), m_run->state().image());
    if (m_subMixInMainGroup) {
        // The main source itself, at the level the device has: the selector offers
        // the other group, first BT beside HIGH-IN and LOW-IN, else HIGH-IN.
        const quint32 mainSource = m_run->state().statusWord(QStringLiteral("inputSource"));
        QByteArray block = m_run->subMix().block();
        for (int i = 0; i < 4; ++i)
            block[SubMixBlock::SubMixSource + i] = char((mainSource >> (8 * i)) & 0xff);
        m_run->subMix().setBlock(block);
        const QByteArray on = block.mid(SubMixBlock::SubMixOn, 4);
        m_startUpWrites << QStringLiteral("20000021 %1").arg(SimDevice::wordAt(on, 0));
        m_firstOffered = mainSource < 2 ? 2 : 0;
        // Slow sub-mix answers, as a busy machine gives them: the block's read, started
        // first, is still under way when the product model read goes out.
        const int late = Timing::ms(Timing::ProductModelDelay - Timing::SubMixReadDelay) / 2;
        m_run->sim().setAnswerDelay([late](int) { return late; }, Cmd::CmdReadSubMixBlock);
    }
    m_run->startProgram(*qApp);
    QVERIFY(DSPDevice::deviceAt(m_productId == 0x0103 ? 1 : 0)->isConnected());
    SysManager::instance()->setLanguage(2); // source texts
}

void QuietStartRun::cleanupTestCase()
{
    m_run.reset();
    qInstallMessageHandler(s_nextHandler);
}

QStringList QuietStartRun::parameterPackets() const
{
    QStringList out;
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if ((p.code & 0xFFFF0000u) == 0x20000000u)
            out << QStringLiteral("%1 %2").arg(p.code, 8, 16, QLatin1Char('0')).arg(SimDevice::wordAt(p.payload, 0));
    return out;
}

bool QuietStartRun::settle() const
{
    DSPDevice* device = DSPDevice::currentDevice();
    return device && DeviceRig::drain(device);
}

void QuietStartRun::startUpSendsNothing()
{
    DSPDevice* device = DSPDevice::deviceAt(m_productId == 0x0103 ? 1 : 0);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QSignalSpy subMixRead(device, &DSPDevice::mixChnLoad);
    QVERIFY(DeviceRig::waitFor(
        [&] {
            m_window = MainPanel::mainWindow();
            return m_window && m_window->isVisible() && loaded.count() > 0;
        },
        SimulatedRun::LoadPatience));
    QCOMPARE(DSPDevice::currentDevice(), device);
    QVERIFY(MainPanel::instance()->isEnabled());
    QVERIFY(DeviceRig::waitFor([&] { return readsAfterLoadDone(subMixRead); }));
    QVERIFY(settle());
    QCOMPARE(parameterPackets(), m_startUpWrites);
    for (const SimDevice::Packet& p : m_run->sim().packets())
        if (p.code == 0x20000021u)
            QCOMPARE(SimDevice::wordAt(p.payload, 4), m_firstOffered);
    QCOMPARE(s_refusals, QStringList());
    if (m_productId != 0x0102)
        QCOMPARE(m_run->state().firstDifference(device->liveBlockBytes()), QString());
    else
        QCOMPARE(device->imageBytes().left(m_run->state().imageSize() - 4),
                 m_run->state().image().left(m_run->state().imageSize() - 4));
}

void QuietStartRun::pagesLanguageAndResizeSendNothing()
{
    s_refusals.clear(); // each step answers for itself
    QVERIFY(m_window);
    QVERIFY(DeviceRig::waitFor([] { return !QApplication::activeModalWidget(); }));
    const QList<QPair<QString, int>> pages = {{"Input", 3}, {"Delay", 5}, {"MIC", 6}, {"Home", 2}};
    for (const auto& page : pages) {
        QPushButton* button = buttonWithText(titleBar(), page.first);
        QVERIFY2(button, qPrintable(page.first));
        const bool hidden = button->isHidden();
        button->show(); // MIC shows only for karaoke devices; its page is built all the same
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(titleBar()->currentPage(), page.second);
        if (hidden)
            button->hide();
    }

    // English through the File menu's language entry.
    bool picked = false;
    const auto popupWait = WidgetActions::whenPopupOpens([&picked](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu)
            return;
        for (QAction* entry : menu->actions()) {
            if (!entry->menu())
                continue;
            for (QAction* language : entry->menu()->actions()) {
                if (language->text() == QLatin1String("English")) {
                    language->trigger();
                    picked = true;
                }
            }
        }
        menu->close();
    });
    QTest::mouseClick(buttonWithText(titleBar(), QStringLiteral("File")), Qt::LeftButton);
    QVERIFY(picked);
    QVERIFY(DeviceRig::waitFor([this] { return buttonWithText(titleBar(), QStringLiteral("FILE")); }));

    // A smaller window and back: every page lays itself out again.
    const QSize size = m_window->size();
    QSignalSpy ratios(WindowScale::instance(), &WindowScale::ratioChanged);
    m_window->setFixedSize(size - QSize(120, 80));
    QVERIFY(DeviceRig::waitFor([&] { return ratios.count() == 1; }));
    m_window->setFixedSize(size);
    QVERIFY(DeviceRig::waitFor([&] { return ratios.count() == 2; }));

    QVERIFY(settle());
    QCOMPARE(parameterPackets(), m_startUpWrites);
    QCOMPARE(s_refusals, QStringList());
}

// The focus clicked into every number field of the home page and out with Tab, then
// carried along them with the arrow keys; a click on each band handle of the response
// view: nothing is written.
void QuietStartRun::focusMovesAndHandleClicksSendNothing()
{
    s_refusals.clear();
    QVERIFY(m_window);
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QList<DoubleSpinBox*> fields;
    for (DoubleSpinBox* box : WidgetActions::shownLeftToRight<DoubleSpinBox>(MainPanel::instance()))
        if (box->isEnabled())
            fields << box;
    QVERIFY(fields.size() > 10);
    for (DoubleSpinBox* box : qAsConst(fields)) {
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QLineEdit* first = fields.first()->findChild<QLineEdit*>();
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    for (int i = 0; i < fields.size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    for (int i = 0; i < fields.size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);

    eqwin* view = MainPanel::instance()->findChild<eqwin*>();
    QVERIFY(view && view->isVisible() && view->selectedCurve());
    const EqAxis* axis = EqAxis::instance();
    int clicked = 0;
    for (int band = 0; band < EqChannelCurve::BandCount; ++band) {
        const QPoint c = view->selectedCurve()->handleRect(band).center();
        const QPoint at(c.x() + int(std::ceil(axis->originX())), int(axis->zeroLineY()) - c.y());
        MouseInput::press(view, at);
        if (view->heldBand() == band)
            ++clicked;
        MouseInput::release(view, at);
    }
    QVERIFY(clicked > 0);

    QVERIFY(settle());
    QCOMPARE(parameterPackets(), m_startUpWrites);
    QCOMPARE(s_refusals, QStringList());
}

void QuietStartRun::typedLevelSendsItsPacket()
{
    s_refusals.clear();
    QVERIFY(m_window);
    const SimDspState& state = m_run->state();
    auto* panel = MainPanel::instance()->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel"));
    QVERIFY(panel);
    // The first shown level field holding a cut (a minus sign to type after).
    QDoubleSpinBox* field = nullptr;
    int channel = -1;
    for (int pair = 1; pair <= 8 && !field; ++pair) {
        QWidget* box = panel->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox%1").arg(pair));
        if (!box || !box->isVisible())
            continue;
        const QList<QDoubleSpinBox*> fields = WidgetActions::shownLeftToRight<QDoubleSpinBox>(box);
        for (int side = 0; side < fields.size() && !field; ++side) {
            if (!fields.at(side)->text().startsWith(QLatin1Char('-')))
                continue;
            field = fields.at(side);
            channel = 2 * (pair - 1) + side;
            auto* link = box->findChild<LinkSwitcher*>();
            QVERIFY(link);
            if (link->isLinked())
                QTest::mouseClick(link->linkButton(), Qt::LeftButton); // one channel, one packet
        }
    }
    QVERIFY(field);
    QVERIFY(settle());
    m_run->sim().clearPackets();
    const QString o = QStringLiteral("out%1.").arg(channel);
    const QByteArray rest = state.liveWord(o + "delay") + state.liveWord(o + "phase") + state.liveWord(o + "on")
                          + state.liveWord(o + "bypass");
    const bool already = field->text() == QLatin1String("-6.5");
    typeDigitsAfterSign(field, already ? QStringLiteral("7.5") : QStringLiteral("6.5"));
    QVERIFY(settle());

    const QVector<SimDevice::Packet> packets = m_run->sim().packets();
    const QStringList sent = parameterPackets();
    QVERIFY2(sent.size() == 1, qPrintable(sent.join(QLatin1String(", "))));
    for (const SimDevice::Packet& p : packets) {
        if (p.code != 0x20000009u)
            continue;
        // i32 channel, f32 -6.5 dB (0xC0D00000) or -7.5 dB (0xC0F00000), then delay,
        // phase, on flag and EQ bypass flag as the program holds them.
        QCOMPARE(SimDevice::wordAt(p.payload, 0), quint32(channel));
        QCOMPARE(p.payload.mid(4, 4), QByteArray::fromHex(already ? "0000f0c0" : "0000d0c0"));
        QCOMPARE(state.liveWord(o + "gain"), p.payload.mid(4, 4));
        // The device's other values of the channel, as loaded, untouched.
        QCOMPARE(p.payload.mid(8, 16), rest);
        QCOMPARE(p.payload.mid(24), QByteArray(24, '\0'));
    }
    QCOMPARE(s_refusals, QStringList());
}

// The other family plugged in in place of this device: its load and every page's
// refresh from it send nothing.
void QuietStartRun::familyChangeSendsNothing()
{
    s_refusals.clear();
    SimulatedRun::Options options = m_run->options();
    options.productId = m_productId == 0x0103 ? 0x0101 : 0x0103;
    DSPDevice* device = DSPDevice::deviceAt(options.productId == 0x0103 ? 1 : 0);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QSignalSpy subMixRead(device, &DSPDevice::mixChnLoad);
    m_run->replaceDevice(options);
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }, SimulatedRun::LoadPatience));
    QVERIFY(DeviceRig::waitFor([&] { return readsAfterLoadDone(subMixRead); }));
    QVERIFY(settle());
    QCOMPARE(DSPDevice::currentDevice(), device);
    QCOMPARE(parameterPackets(), QStringList());
    QCOMPARE(s_refusals, QStringList());
}

// Each product id gets a program run of its own: the device must be there before the
// window is built, which happens once per process.
class TestQuietStart : public QObject
{
    Q_OBJECT

private slots:
    void nothingSentUntilTyped_data();
    void nothingSentUntilTyped();
};

void TestQuietStart::nothingSentUntilTyped_data()
{
    QTest::addColumn<int>("productId");
    QTest::newRow("16 outputs, 0x0103") << 0x0103;
    QTest::newRow("12 outputs, 0x0101") << 0x0101;
    QTest::newRow("12 outputs in parts, 0x0102") << 0x0102;
}

void TestQuietStart::nothingSentUntilTyped()
{
    QFETCH(int, productId);
    const QString failure =
        runSelfAsChild({{QString::fromLatin1(ChildPid), QString::number(productId)}}, ChildPatience);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray pid = qgetenv(ChildPid);
    if (!pid.isEmpty()) {
        QuietStartRun run(pid.toInt());
        return QTest::qExec(&run, argc, argv);
    }
    TestQuietStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quietstart.moc"
