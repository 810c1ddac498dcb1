#include "controls/LinkSwitcher.h"
#include "controls/ScenePosButton.h"
#include "device/DataManager.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "pages/input/MixConfigPanel.h"
#include "pages/measure/FreqSpectrumBox.h"
#include "pages/measure/FrequencyScanBox.h"
#include "pages/measure/FrequencyScanPanel.h"
#include "pages/measure/RATInfoPage.h"
#include "pages/output/DelayGroupPage.h"
#include "pages/output/DelayPanel.h"
#include "pages/output/DevSourceSelector.h"
#include "pages/output/EQSwitcherPanel.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "pages/output/SpeakerLocator.h"
#include "pages/output/SpeakerTestBox.h"
#include "pages/output/SpeakerTestPanel.h"
#include "pages/PageId.h"
#include "pages/PageSettings.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDspState.h"
#include "support/device/SimMeasure.h"
#include "support/DialogAnswerer.h"
#include "support/MouseInput.h"
#include "support/ReviewPicture.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Pictures of the main window on the home page for people to review, written into the
// build tree's review/ folder: the whole program against the simulated 16-output device
// after its load, with a channel linked, with another input source and in Chinese, then
// against a 12-output device with its microphone page; and the measurement page, which
// the program never shows, in a window of its own.
// Fails only when a picture is missing or blank.
class TestReviewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sixteenOutputs();
    void speakerTest();
    void delayPanel();
    void measurementPage();
    void sceneSlots();
    void unplacedViews();
    void twelveOutputs();

private:
    // The main window, or `widget` when given.
    void save(const QString& name, QWidget* widget = nullptr);
    void saveFileMenu(const QString& name);
    void saveScenePicker(const QString& name);
    void saveDelayPage(const QString& name);
    void saveSpeakerMap(const QString& name);
    // Clicks the title bar's page button that reads `text`.
    void showPage(const QString& text);
    bool loadDevice(const SimulatedRun::Options& options);

    std::unique_ptr<SimulatedRun> m_run;
    QTemporaryDir m_settings;
};

void TestReviewPictures::initTestCase()
{
    // The Chinese picture saves the language: other programs running meanwhile must not
    // start in it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, false);
    // Identification waits two (scaled) seconds after the port opens: time to listen.
    QSignalSpy subMixRead(DSPDevice::deviceAt(1), &DSPDevice::mixChnLoad);
    SysManager::instance()->setLanguage(0);
    QVERIFY(SimulatedRun::waitLoadedAndShown());
    // The sub-mix selector in the title bar shows the block read after the load.
    QVERIFY(DeviceRig::waitFor([&] { return subMixRead.count() > 0; }));
}

void TestReviewPictures::cleanupTestCase() { m_run.reset(); }

void TestReviewPictures::save(const QString& name, QWidget* widget)
{
    ReviewPicture::save(widget ? widget : MainPanel::mainWindow(), name);
}

// The File menu as a click on the title bar's "File" button opens it.
void TestReviewPictures::saveFileMenu(const QString& name)
{
    TitleBar* bar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    QPushButton* file = bar->findChild<QPushButton*>(QStringLiteral("File"));
    QVERIFY(file);
    bool saved = false;
    const auto popupWait = WidgetActions::whenPopupOpens([&](QWidget* popup) {
        ReviewPicture::saveWith(MainPanel::mainWindow(), popup, name);
        saved = true;
        popup->close();
    });
    QTest::mouseClick(file, Qt::LeftButton);
    QVERIFY(saved);
}

// The scene-file picker of a whole-set import, as it opens, centred on the window.
void TestReviewPictures::saveScenePicker(const QString& name)
{
    auto* picker = new SceneFileSelctor(SceneFileSelctor::AllPositions);
    Dialog frame(picker, SceneFileSelctor::tr("Select scene files ..."));
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    const QRect window = MainPanel::mainWindow()->geometry();
    frame.move(window.center() - QPoint(frame.width() / 2, frame.height() / 2));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    ReviewPicture::saveWith(MainPanel::mainWindow(), &frame, name);
    frame.close();
}

// The DELAY page from its title bar button, with CH01 and CH03 in GROUP 1, CH04 in GROUP 2
// and pair 5-6 linked; the clicks are undone afterwards, so the saved groups stay empty.
void TestReviewPictures::saveDelayPage(const QString& name)
{
    QButtonGroup* pages = MainPanel::mainWindow()->wndTitleBar()->titleBar()->findChild<QButtonGroup*>();
    QVERIFY(pages);
    QTest::mouseClick(pages->button(PageDelay), Qt::LeftButton);
    auto* page = qobject_cast<DelayGroupPage*>(MainPanel::instance()->overlays()->page(PageDelay));
    QVERIFY(page && page->isVisible());
    const QList<QAbstractButton*> clicks{page->groupButtons().at(0), page->groupButtons().at(2),
                                         page->groupButtons().at(16 + 3), page->linkButtons().at(2)};
    for (QAbstractButton* button : clicks)
        QTest::mouseClick(button, Qt::LeftButton);
    save(name);
    for (QAbstractButton* button : clicks)
        QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(pages->button(PageHome), Qt::LeftButton);
}

// The car map alone. The home page keeps it hidden: it is shown for the picture only,
// with outputs 7 to 10 as SUB1, SUB2, CENTER1 and FL WF beside the device's own types,
// which come back afterwards.
void TestReviewPictures::saveSpeakerMap(const QString& name)
{
    auto* map = MainPanel::mainWindow()->findChild<SpeakerLocator*>(QStringLiteral("m_pCarFrame"));
    QVERIFY(map && map->isHidden());
    DataManager* facade = DataManager::instance();
    const QList<int> types{17, 18, 10, 7};
    QList<int> kept;
    for (int i = 0; i < types.size(); ++i) {
        kept << facade->chnType(6 + i);
        facade->setChnTypeOnly(6 + i, types.at(i));
    }
    map->show();
    QCoreApplication::processEvents();
    ReviewPicture::save(map, name);
    map->hide();
    for (int i = 0; i < kept.size(); ++i)
        facade->setChnTypeOnly(6 + i, kept.at(i));
    QCoreApplication::processEvents();
}

void TestReviewPictures::showPage(const QString& text)
{
    TitleBar* bar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    QPushButton* button = WidgetActions::buttonWithText(bar, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

bool TestReviewPictures::loadDevice(const SimulatedRun::Options& options)
{
    const int family = options.productId == 0x0103 ? 1 : 0;
    QSignalSpy subMixRead(DSPDevice::deviceAt(family), &DSPDevice::mixChnLoad);
    m_run->replaceDevice(options);
    return DeviceRig::waitFor([&] { return subMixRead.count() > 0; });
}

void TestReviewPictures::sixteenOutputs()
{
    save(QStringLiteral("home-16-loaded.png"));
    saveSpeakerMap(QStringLiteral("speakermap-16.png"));

    OutputConfigBox* ch2 = MainPanel::instance()->outputSelector()->box(1);
    QTest::mouseClick(ch2, Qt::LeftButton, Qt::NoModifier, ch2->linkArea().center());
    save(QStringLiteral("home-16-linked.png"));
    saveDelayPage(QStringLiteral("delay-16.png"));

    // The main source into the sub-mix source's group: the sub-mix moves out of it.
    DataManager* facade = DataManager::instance();
    const int subSource = facade->subChn();
    QSignalSpy moved(facade, &DataManager::subChnChanged);
    QTest::mouseClick(MainPanel::instance()->sourceSelector()->button(subSource), Qt::LeftButton);
    QVERIFY(DeviceRig::waitFor([&] { return moved.count() > 0; }));
    QVERIFY(facade->subChn() != subSource);
    save(QStringLiteral("home-16-source-moved.png"));

    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents(); // the language change arrives as posted events
    save(QStringLiteral("home-16-chinese.png"));
    saveSpeakerMap(QStringLiteral("speakermap-16-chinese.png"));
    saveDelayPage(QStringLiteral("delay-16-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();

    // The input page over HIGH-IN and over a stereo pair, in English and in Chinese.
    DataManager::instance()->setInputSource(0);
    showPage(QStringLiteral("INPUT"));
    save(QStringLiteral("input-16-highin.png"));
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("input-16-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
    DataManager::instance()->setInputSource(3);
    save(QStringLiteral("input-16-spdif.png"));
    DataManager::instance()->setInputSource(0);
    showPage(QStringLiteral("HOME"));
}

// The speaker test views, which no page of the program shows: in a window of their own,
// after a test run against the program's device (CH10 without a measurement).
void TestReviewPictures::speakerTest()
{
    SimMeasure meter(m_run->sim());
    QVector<float> distances(12), polarities(12, 0.01f);
    for (int i = 0; i < 12; ++i)
        distances[i] = 0.6f + 0.7f * float(i);
    polarities[3] = polarities[6] = -0.01f;
    polarities[9] = 0.5f;
    meter.setTestResults(distances, polarities);
    SpeakerTestPanel panel;
    panel.resize(1065, 218);
    panel.show();
    QTest::mouseClick(panel.testBox()->startButton(), Qt::LeftButton);
    save(QStringLiteral("speakertest-16.png"), &panel);
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("speakertest-16-chinese.png"), &panel);
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

// The measurement page, which the program builds nowhere: a window of its own here, on
// the program's facade and the simulated device. The analyser with a hump of levels and
// the mouse over a bar, then the sweep of CH1, in English and in Chinese.
void TestReviewPictures::measurementPage()
{
    SimMeasure meter(m_run->sim());
    QByteArray levels(32, 0);
    for (int i = 0; i < 32; ++i)
        levels[i] = char(40 + int(170 * std::exp(-std::pow((i - 11) / 7.0, 2))));
    meter.setLevels(levels);
    DataManager* facade = DataManager::instance();
    RATInfoPage page;
    page.resize(1073, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy spectra(facade, &DataManager::micSpectrumChanged);
    facade->startMicSpectrum();
    QVERIFY(DeviceRig::waitFor([&] { return spectra.count() >= 4; }));
    facade->stopMicSpectrum();
    FreqSpectrumBox* plot = page.scanPanel()->spectrumBox();
    MouseInput::move(plot, QPoint(int(plot->scale().barCentre(20)), plot->height() / 2), Qt::NoButton);
    save(QStringLiteral("measure-16-analyser.png"), &page);

    QTest::mouseClick(page.scanPanel()->scanBox(0)->startButton(), Qt::LeftButton);
    QVERIFY(DeviceRig::waitFor([&] {
        const MeasureResults::SweepCurve curve = facade->chnSweepResult(0);
        return curve.valid > 0 && curve.shown >= curve.valid - 1;
    }));
    save(QStringLiteral("measure-16-sweep.png"), &page);
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("measure-16-chinese.png"), &page);
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

// The row-per-channel delay panel, which the program never shows, in a window of its own
// beside the main window: CH02 at 2.34 ms, CH03 inverted at 7.5 ms, CH01 and CH04 in
// GP 02, CH06 in GP 04. Everything is put back afterwards. Nothing changes a delay while
// the panel lives, so the delay page's groups and the panel's never both move a channel.
void TestReviewPictures::delayPanel()
{
    DataManager* facade = DataManager::instance();
    PageSettings* settings = PageSettings::instance();
    const QList<QPair<int, int>> groups{{0, 1}, {3, 1}, {5, 3}};
    QList<int> groupsBefore;
    for (const auto& g : groups) {
        groupsBefore << settings->delayGroup(g.first);
        settings->setDelayGroup(g.first, g.second);
    }
    const double delay1 = facade->chnDelay(1);
    const double delay2 = facade->chnDelay(2);
    const double phase2 = facade->chnPhase(2);
    facade->setChnDelay(1, 2.34, false);
    facade->setChnDelay(2, 7.5, false);
    facade->setChnPhase(2, 180.0);
    {
        DelayPanel panel;
        panel.resize(560, 700);
        panel.show();
        save(QStringLiteral("delaypanel-16.png"), &panel);
        SysManager::instance()->setLanguage(1);
        QCoreApplication::processEvents();
        save(QStringLiteral("delaypanel-16-chinese.png"), &panel);
        SysManager::instance()->setLanguage(0);
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < groups.size(); ++i)
        settings->setDelayGroup(groups[i].first, groupsBefore[i]);
    facade->setChnDelay(1, delay1, false);
    facade->setChnDelay(2, delay2, false);
    facade->setChnPhase(2, phase2);
}

// The scene slots with scenes 1 to 3 stored, 2 loaded and 1 the default; in Chinese
// with the next free position chosen, where only Write applies.
void TestReviewPictures::sceneSlots()
{
    SimDspState& state = m_run->state();
    for (int slot : {0, 1, 2})
        state.setScene(slot, state.image());
    state.setStatusWord(QStringLiteral("sceneMask"), 0x7); // no others
    state.setStatusWord(QStringLiteral("defaultScene"), 1);
    DSPDevice* device = DSPDevice::deviceAt(1);
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    DataManager::instance()->loadDspConfigs();
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0; }));
    QVERIFY(DataManager::instance()->setDefaultScene(0));
    auto* box = MainPanel::mainWindow()->findChild<ReadWriteOptionBox*>(QStringLiteral("m_pRwOptionBox"));
    QVERIFY(box && box->isVisible());
    save(QStringLiteral("home-16-scenes.png"));

    QTest::mouseClick(box->posButtons().at(3), Qt::LeftButton);
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("home-16-scenes-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

// The views the program builds nowhere, each in a window of its own against the 16-output
// device: the input mix panel of the selected output over HIGH-IN (the device's eight
// inputs: no stereo column) and, as on a device of sixteen inputs, over HIGH-IN and SPDIF;
// the pair link header with pair 3-4 linked; in English and in Chinese.
void TestReviewPictures::unplacedViews()
{
    DataManager* facade = DataManager::instance();
    DevManager* registry = DevManager::instance();
    const DevInfo reported = registry->devInfo();
    DevInfo sixteenInputs = reported;
    sixteenInputs.inputCount = sixteenInputs.lowInputCount = 16;
    auto saveView = [this](QWidget* view, const QSize& size, const QString& name) {
        view->resize(size);
        view->show();
        save(name, view);
    };
    MixConfigPanel mix;
    EQSwitcherPanel pairs;
    QTest::mouseClick(pairs.switchers().at(1)->linkButton(), Qt::LeftButton);
    for (int language : {0, 1}) {
        SysManager::instance()->setLanguage(language);
        QCoreApplication::processEvents();
        const QString suffix = language == 1 ? QStringLiteral("-chinese.png") : QStringLiteral(".png");
        facade->setInputSource(0);
        saveView(&mix, QSize(1100, 330), QStringLiteral("mixpanel-16-highin") + suffix);
        registry->setDevInfo(sixteenInputs);
        saveView(&mix, QSize(1100, 330), QStringLiteral("mixpanel-16-inputs-highin") + suffix);
        facade->setInputSource(3);
        saveView(&mix, QSize(1100, 330), QStringLiteral("mixpanel-16-inputs-spdif") + suffix);
        registry->setDevInfo(reported);
        facade->setInputSource(0);
        saveView(&pairs, QSize(136, 300), QStringLiteral("eqswitcher") + suffix);
    }
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

void TestReviewPictures::twelveOutputs()
{
    SimulatedRun::Options options = m_run->options();
    options.productId = 0x0101;
    QVERIFY(loadDevice(options));
    save(QStringLiteral("home-12-loaded.png"));
    saveSpeakerMap(QStringLiteral("speakermap-12.png"));
    saveDelayPage(QStringLiteral("delay-12.png"));

    // The 12-output family reports the karaoke feature: its title bar offers the
    // microphone page.
    TitleBar* titleBar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    QPushButton* mic = WidgetActions::buttonWithText(titleBar, QStringLiteral("MIC"));
    QVERIFY(mic && mic->isVisible());
    QTest::mouseClick(mic, Qt::LeftButton);
    const QWidget* micPage = MainPanel::mainWindow()->findChild<QWidget*>(QStringLiteral("MicMainPanel"));
    QVERIFY(micPage && micPage->isVisible());
    save(QStringLiteral("mic-12.png"));
    // The mute key in its other state as well (the picture is named by that state); a
    // second click puts the device back.
    auto* mute = micPage->findChild<QPushButton*>(QStringLiteral("m_pMuteBtn"));
    QVERIFY(mute);
    const bool wasMuted = mute->isChecked();
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(mute->isChecked(), !wasMuted);
    save(wasMuted ? QStringLiteral("mic-12-sounding.png") : QStringLiteral("mic-12-muted.png"));
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(mute->isChecked(), wasMuted);
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("mic-12-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();

    showPage(QStringLiteral("INPUT"));
    save(QStringLiteral("input-12-loaded.png"));
    showPage(QStringLiteral("HOME"));

    // A karaoke model online: the whole File menu, KTV entries included; and the
    // scene-file picker of the whole-set import.
    saveFileMenu(QStringLiteral("filemenu-12.png"));
    saveScenePicker(QStringLiteral("scenepicker.png"));
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("home-12-chinese.png"));
    saveDelayPage(QStringLiteral("delay-12-chinese.png"));
    showPage(QStringLiteral("输入"));
    save(QStringLiteral("input-12-chinese.png"));
    showPage(QStringLiteral("主页"));
    saveFileMenu(QStringLiteral("filemenu-12-chinese.png"));
    saveScenePicker(QStringLiteral("scenepicker-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestReviewPictures)
#include "tst_reviewpictures.moc"
