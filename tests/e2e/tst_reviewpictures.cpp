#include "device/DataManager.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/DelayGroupPage.h"
#include "controls/LinkSwitcher.h"
#include "pages/input/MixConfigPanel.h"
#include "pages/output/DevSourceSelector.h"
#include "pages/output/EQSwitcherPanel.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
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

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// True when the picture shows more than one colour: a window that painted nothing (or
// one flat colour) is of no use for review.
bool showsSomething(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

// Pictures of the main window on the home page for people to review, written into the
// build tree's review/ folder: the whole program against the simulated 16-output device
// after its load, with a channel linked, with another input source and in Chinese, then
// against a 12-output device with its microphone page.
// Fails only when a picture is missing or blank.
class TestReviewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sixteenOutputs();
    void unplacedViews();
    void twelveOutputs();

private:
    void save(const QString& name);
    // A widget the program never places, shown alone at `size`.
    void saveView(QWidget* view, const QSize& size, const QString& name);
    void saveImage(const QImage& image, const QString& name);
    void saveDelayPage(const QString& name);
    // Clicks the title bar's page button that reads `text`.
    void showPage(const QString& text);
    bool loadDevice(const SimulatedRun::Options& options);

    std::unique_ptr<SimulatedRun> m_run;
    std::unique_ptr<DialogAnswerer> m_answerer;
    QDir m_dir;
    QTemporaryDir m_settings;
};

void TestReviewPictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The Chinese picture saves the language: other programs running meanwhile must not
    // start in it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    Timing::setScale(DeviceRig::TimeScale);
    m_dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../review"));
    QVERIFY(m_dir.mkpath(QStringLiteral(".")));
    m_answerer = std::make_unique<DialogAnswerer>();
    SimulatedRun::Options options;
    options.answerDelayMs = 1;
    m_run = std::make_unique<SimulatedRun>(options);
    m_run->startProgram(*qApp);
    // Identification waits two (scaled) seconds after the port opens: time to listen.
    QSignalSpy loaded(DSPDevice::deviceAt(1), &DSPDevice::dspParamLoaded);
    QSignalSpy subMixRead(DSPDevice::deviceAt(1), &DSPDevice::mixChnLoad);
    SysManager::instance()->setLanguage(0);
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0 && MainPanel::mainWindow()->isVisible(); }));
    // The sub-mix selector in the title bar shows the block read after the load.
    QVERIFY(DeviceRig::waitFor([&] { return subMixRead.count() > 0; }));
}

void TestReviewPictures::cleanupTestCase()
{
    SysManager::instance()->shutdown();
    m_answerer.reset();
}

void TestReviewPictures::save(const QString& name)
{
    MainWindow* window = MainPanel::mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    saveImage(window->grab().toImage(), name);
}

void TestReviewPictures::saveView(QWidget* view, const QSize& size, const QString& name)
{
    view->resize(size);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    saveImage(view->grab().toImage(), name);
}

void TestReviewPictures::saveImage(const QImage& image, const QString& name)
{
    const QString path = m_dir.filePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY2(showsSomething(QImage(path)), qPrintable(path + QStringLiteral(" is blank")));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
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
    const QList<QAbstractButton*> clicks {page->groupButtons().at(0), page->groupButtons().at(2),
        page->groupButtons().at(16 + 3), page->linkButtons().at(2)};
    for (QAbstractButton* button : clicks)
        QTest::mouseClick(button, Qt::LeftButton);
    save(name);
    for (QAbstractButton* button : clicks)
        QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(pages->button(PageHome), Qt::LeftButton);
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
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    save(QStringLiteral("mic-12-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();

    showPage(QStringLiteral("INPUT"));
    save(QStringLiteral("input-12-loaded.png"));
    showPage(QStringLiteral("HOME"));
}

QTEST_MAIN(TestReviewPictures)
#include "tst_reviewpictures.moc"
