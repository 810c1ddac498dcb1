#include "device/DSPDevice.h"
#include "pages/PageId.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Views the program builds into its library but places nowhere.
const QStringList Unplaced{
    "MixConfigPanel", "SpectrumWidget",   "FreqSpectrumBox", "WaveControlBox", "FrequencyScanBox", "FrequencyScanPanel",
    "RATInfoPage",    "SpeakerTestPanel", "SpeakerStateBox", "SpeakerTestBox", "EQSwitcherPanel",  "DelayPanel",
    "OutputChnPanel", "OutputChnBtn",     "DelaySlider",     "DelaySpinBox",   "PhaseBtn",         "DelayGroup",
};

// Class names of the unplaced views among every widget of the program.
QStringList unplacedWidgets()
{
    QStringList found;
    for (QWidget* w : QApplication::allWidgets()) {
        const QString name = QLatin1String(w->metaObject()->className());
        if (Unplaced.contains(name) && !found.contains(name))
            found << name;
    }
    return found;
}

} // namespace

// The whole program against the simulated device: no page, button or page id leads to
// the measurement page, the analyser and sweep views, the speaker test views, the input
// mix panel, the EQ channel-pair link header or the delay and phase panels.
class TestNoRoute : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noRouteToUnplacedViews_data();
    void noRouteToUnplacedViews();

private:
    TitleBar* titleBar() const { return MainPanel::mainWindow()->wndTitleBar()->titleBar(); }

    std::unique_ptr<SimulatedRun> m_run;
};

void TestNoRoute::initTestCase()
{
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, true);
    SysManager::instance()->setLanguage(2); // source texts
}

void TestNoRoute::cleanupTestCase() { m_run.reset(); }

void TestNoRoute::noRouteToUnplacedViews_data()
{
    QTest::addColumn<int>("productId");
    QTest::newRow("16 outputs") << 0x0103;
    QTest::newRow("12 outputs, karaoke") << 0x0101;
}

void TestNoRoute::noRouteToUnplacedViews()
{
    QFETCH(int, productId);
    const int family = productId == 0x0103 ? 1 : 0;
    QSignalSpy subMixRead(DSPDevice::deviceAt(family), &DSPDevice::mixChnLoad);
    if (m_run->options().productId != productId || !DSPDevice::deviceAt(family)->isConnected()) {
        SimulatedRun::Options options = m_run->options();
        options.productId = productId;
        m_run->replaceDevice(options);
    }
    // Loaded, and the sub-mix block read that follows a load.
    QVERIFY(DeviceRig::waitFor([&] { return subMixRead.count() > 0 && MainPanel::mainWindow()->isVisible(); },
                               SimulatedRun::LoadPatience));

    QPushButton* rta = WidgetActions::buttonWithText(titleBar(), QStringLiteral("RTA"));
    QVERIFY(rta);
    QVERIFY(rta->isHidden());
    QCOMPARE(unplacedWidgets(), QStringList());

    // Every page the title bar offers, and the analyser's page id all the same.
    auto* pages = titleBar()->findChild<QButtonGroup*>();
    QVERIFY(pages);
    QStringList visited;
    for (QAbstractButton* button : pages->buttons()) {
        if (button == rta || !button->isVisible())
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        visited << button->text();
        QCOMPARE(unplacedWidgets(), QStringList());
    }
    QVERIFY2(visited.size() >= (productId == 0x0103 ? 3 : 4), qPrintable(visited.join(QLatin1Char(' '))));
    rta->click();
    QCOMPARE(unplacedWidgets(), QStringList());
    QVERIFY(rta->isHidden());
    QTest::mouseClick(pages->button(PageHome), Qt::LeftButton);
    QCOMPARE(unplacedWidgets(), QStringList());
}

QTEST_MAIN(TestNoRoute)
#include "tst_noroute.moc"
