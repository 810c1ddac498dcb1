#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/Timing.h"
#include "pages/output/OutputConfigBox.h"
#include "pages/output/OutputConfigPanel.h"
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
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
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
// after its load, with a channel linked and in Chinese, then against a 12-output device.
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
    // Clicks the title bar's page button that reads `text`.
    void showPage(const QString& text);
    bool loadDevice(const SimulatedRun::Options& options);

    std::unique_ptr<SimulatedRun> m_run;
    std::unique_ptr<DialogAnswerer> m_answerer;
    QDir m_dir;
};

void TestReviewPictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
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
    SysManager::instance()->setLanguage(0);
    QVERIFY(DeviceRig::waitFor([&] { return loaded.count() > 0 && MainPanel::mainWindow()->isVisible(); }));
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
    QSignalSpy loaded(DSPDevice::deviceAt(family), &DSPDevice::dspParamLoaded);
    m_run->replaceDevice(options);
    return DeviceRig::waitFor([&] { return loaded.count() > 0; });
}

void TestReviewPictures::sixteenOutputs()
{
    save(QStringLiteral("home-16-loaded.png"));

    OutputConfigBox* ch2 = MainPanel::instance()->outputSelector()->box(1);
    QTest::mouseClick(ch2, Qt::LeftButton, Qt::NoModifier, ch2->linkArea().center());
    save(QStringLiteral("home-16-linked.png"));

    SysManager::instance()->setLanguage(1);
    QCoreApplication::processEvents(); // the language change arrives as posted events
    save(QStringLiteral("home-16-chinese.png"));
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

    showPage(QStringLiteral("INPUT"));
    save(QStringLiteral("input-12-loaded.png"));
    showPage(QStringLiteral("HOME"));
}

QTEST_MAIN(TestReviewPictures)
#include "tst_reviewpictures.moc"
