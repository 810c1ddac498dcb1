#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/DelayGroupPage.h"
#include "pages/output/DevSourceSelector.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
#include "pages/PageId.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "support/device/DeviceRig.h"
#include "support/DialogAnswerer.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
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
    void twelveOutputs();

private:
    void save(const QString& name);
    // The main window with `over` (a popup or a frame of its own) painted where it stands.
    void saveWith(QWidget* over, const QString& name);
    void saveFileMenu(const QString& name);
    void saveScenePicker(const QString& name);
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
    const QImage image = window->grab().toImage();
    const QString path = m_dir.filePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY2(showsSomething(QImage(path)), qPrintable(path + QStringLiteral(" is blank")));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
}

void TestReviewPictures::saveWith(QWidget* over, const QString& name)
{
    MainWindow* window = MainPanel::mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QImage image = window->grab().toImage();
    {
        QPainter p(&image);
        p.drawPixmap(over->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), over->grab());
    }
    const QString path = m_dir.filePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY2(showsSomething(QImage(path)), qPrintable(path + QStringLiteral(" is blank")));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
}

// The File menu as a click on the title bar's "File" button opens it.
void TestReviewPictures::saveFileMenu(const QString& name)
{
    TitleBar* bar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    QPushButton* file = bar->findChild<QPushButton*>(QStringLiteral("File"));
    QVERIFY(file);
    bool saved = false;
    WidgetActions::whenPopupOpens([&](QWidget* popup) {
        saveWith(popup, name);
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
    saveWith(&frame, name);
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

    // A karaoke model online: the whole File menu, KTV entries included; and the
    // scene-file picker of the whole-set import.
    saveFileMenu(QStringLiteral("filemenu-12.png"));
    saveScenePicker(QStringLiteral("scenepicker.png"));
    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents();
    saveFileMenu(QStringLiteral("filemenu-12-chinese.png"));
    saveScenePicker(QStringLiteral("scenepicker-chinese.png"));
    SysManager::instance()->setLanguage(0);
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestReviewPictures)
#include "tst_reviewpictures.moc"
