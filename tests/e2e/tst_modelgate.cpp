#include "device/DeviceModels.h"
#include "device/DSPDevice.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr quint32 UnknownModel = 0x11112222;

// Counts the times the main panel was greyed.
class DisableWatch : public QObject
{
public:
    int disabled = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled())
            ++disabled;
        return false;
    }
};

} // namespace

// The whole program against the simulated device: the model gate decides on the model id
// the device reports, after its load. From plug-in to the end of the load of a supported
// model nothing speaks of a mismatch, neither a notice nor greyed panels (before its load
// a device carries its family's placeholder model id); an unsupported model gets the
// notice once it is loaded.
class TestModelGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void plugIn_data();
    void plugIn();

private:
    std::unique_ptr<SimulatedRun> m_run;
    DisableWatch m_watch;
};

void TestModelGate::initTestCase()
{
    SimulatedRun::Options options;
    options.attached = false;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
    // The main window is built in pieces once the start panel is up.
    QVERIFY(DeviceRig::waitFor([] { return SysManager::instance()->mainWindow() && MainPanel::instance(); }));
    MainPanel::instance()->installEventFilter(&m_watch);
}

void TestModelGate::cleanupTestCase()
{
    if (MainPanel::instance())
        MainPanel::instance()->removeEventFilter(&m_watch);
    m_run.reset();
}

void TestModelGate::plugIn_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<quint32>("modelId");
    QTest::addColumn<bool>("supported");
    // The first plug-in comes while the start panel is up.
    for (quint32 model : DeviceModels::supported())
        QTest::newRow(qPrintable(QStringLiteral("0x0103, %1").arg(model, 8, 16, QLatin1Char('0'))))
            << 0x0103 << model << true;
    QTest::newRow("0x0101, 0x8c00a101") << 0x0101 << 0x8C00A101u << true;
    QTest::newRow("0x0102, 0x6800a105") << 0x0102 << 0x6800A105u << true;
    QTest::newRow("0x0103, unsupported") << 0x0103 << UnknownModel << false;
    QTest::newRow("0x0103 after an unsupported one") << 0x0103 << 0x6800A104u << true;
    QTest::newRow("0x0102, unsupported") << 0x0102 << UnknownModel << false;
    QTest::newRow("0x0101 after an unsupported one") << 0x0101 << 0x4600A101u << true;
}

void TestModelGate::plugIn()
{
    QFETCH(int, productId);
    QFETCH(quint32, modelId);
    QFETCH(bool, supported);
    SimulatedRun::Options options = m_run->options();
    options.productId = productId;
    options.modelId = modelId;
    options.attached = false;
    m_run->replaceDevice(options);
    if (productId == 0x0102)
        m_run->state().setScene(m_run->state().defaultScene(), m_run->state().image());
    DSPDevice* device = DSPDevice::deviceAt(productId == 0x0103 ? 1 : 0);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    QSignalSpy identified(device, &DSPDevice::devInfoLoaded);
    // What was on screen of the device before stays out of the count.
    DialogAnswerer::escapeNotice();
    m_run->answerer().notices.clear();
    m_watch.disabled = 0;

    m_run->attach();
    QVERIFY(DeviceRig::waitFor([&] { return identified.count() > 0; }));
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    // Everything the load's announcement started has run.
    passTimers(0);
    QVERIFY(MainPanel::mainWindow()->isVisible());
    QCOMPARE(device->modelId(), int(modelId));
    if (supported) {
        QVERIFY(!m_run->answerer().texts().contains(QStringLiteral("Equipment mismatch")));
        QCOMPARE(m_watch.disabled, 0);
        QVERIFY(MainPanel::instance()->isEnabled());
    } else {
        int mismatches = 0;
        for (const NoticeLog::Notice& n : m_run->answerer().notices)
            if (n.text == QLatin1String("Equipment mismatch")) {
                ++mismatches;
                QCOMPARE(n.title, QStringLiteral("Tips"));
            }
        QCOMPARE(mismatches, 1);
        QVERIFY(!MainPanel::instance()->isEnabled());
    }
}

QTEST_MAIN(TestModelGate)
#include "tst_modelgate.moc"
