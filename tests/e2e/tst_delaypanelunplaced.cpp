/*
 * Starts the whole program once against a simulated device, waits for its first parameter load and
 * a visible main window, then clicks through the title bar's visible page buttons. One scan of the
 * application's widgets runs before the first click and again after each, so a failure names the
 * page that built something. The run and the dialog answerer are shared by set-up, test and
 * clean-up.
 */
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/DelayGroup.h"
#include "pages/output/DelayPanel.h"
#include "pages/output/DelaySlider.h"
#include "pages/output/DelaySpinBox.h"
#include "pages/output/OutputChnPanel.h"
#include "pages/output/PhaseBtn.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// The row-per-channel delay panel is part of the program but placed nowhere: against the
// simulated device, on every page the title bar offers, none of its widgets exists.
class TestDelayPanelUnplaced : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noPageBuildsThePanel();

private:
    static QStringList panelWidgets();

    std::unique_ptr<SimulatedRun> m_run;
    std::unique_ptr<DialogAnswerer> m_answerer;
};

void TestDelayPanelUnplaced::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Timing::setScale(DeviceRig::TimeScale);
    // Created before the program starts, so it is already in place for a dialog opened during
    // start-up.
    m_answerer = std::make_unique<DialogAnswerer>();
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    m_run = std::make_unique<SimulatedRun>(options);
    m_run->startProgram(*qApp);
    // The spy counts only signals emitted from here on, so the load must not complete inside
    // startProgram.
    QSignalSpy loaded(DSPDevice::deviceAt(1), &DSPDevice::dspParamLoaded);
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0 && MainPanel::mainWindow()->isVisible(); }));
}

void TestDelayPanelUnplaced::cleanupTestCase()
{
    SysManager::instance()->shutdown();
    m_answerer.reset();
}

QStringList TestDelayPanelUnplaced::panelWidgets()
{
    QStringList found;
    // allWidgets also returns hidden and parentless widgets, so a panel that is built but never
    // shown still counts.
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<DelayPanel*>(w) || qobject_cast<OutputChnPanel*>(w) || qobject_cast<OutputChnBtn*>(w)
            || qobject_cast<DelaySlider*>(w) || qobject_cast<DelaySpinBox*>(w) || qobject_cast<PhaseBtn*>(w)
            || qobject_cast<DelayGroup*>(w))
            found << QString::fromLatin1(w->metaObject()->className());
    return found;
}

void TestDelayPanelUnplaced::noPageBuildsThePanel()
{
    QButtonGroup* pages = MainPanel::mainWindow()->wndTitleBar()->titleBar()->findChild<QButtonGroup*>();
    QVERIFY(pages);
    // Baseline: start-up alone must not have built one either.
    QCOMPARE(panelWidgets(), QStringList());
    int visited = 0;
    for (QAbstractButton* button : pages->buttons()) {
        if (!button->isVisible())
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        ++visited;
        QVERIFY2(panelWidgets().isEmpty(), qPrintable(button->text() + QLatin1String(": ") + panelWidgets().join(' ')));
    }
    // Without this count, a title bar with no visible buttons would skip every click and still
    // pass.
    QVERIFY(visited >= 3); // Home, Input, Delay at least
    QVERIFY(DelayGroup::instances().isEmpty());
}

QTEST_MAIN(TestDelayPanelUnplaced)
#include "tst_delaypanelunplaced.moc"
