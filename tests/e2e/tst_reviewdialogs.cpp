#include "device/DSPDevice.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/DialogAnswerer.h"
#include "support/ReviewPicture.h"
#include "support/SimulatedRun.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Pictures of the windows around the main window for people to review, written beside
// the main window's in the build tree's review/ folder: the start panel before and after
// a model is picked, the about box, a notice and a notice holding a failure above a
// flow's progress, each in English and in Chinese.
// Fails only when a picture is missing or blank.
class TestReviewDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startPanel();
    void aboutAndNotice();

private:
    void setLanguage(int language);

    std::unique_ptr<SimulatedRun> m_run;
    QTemporaryDir m_settings;
};

void TestReviewDialogs::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    SimulatedRun::Options options;
    options.attached = false; // the start panel stays until the device arrives
    options.answerDelayMs = 1;
    m_run = SimulatedRun::startForTest(options, false);
    setLanguage(0);
}

void TestReviewDialogs::cleanupTestCase() { m_run.reset(); }

void TestReviewDialogs::setLanguage(int language)
{
    SysManager::instance()->setLanguage(language);
    QCoreApplication::processEvents(); // the language change arrives as posted events
}

void TestReviewDialogs::startPanel()
{
    StartPanel* panel = StartPanel::instance();
    QVERIFY(panel && panel->isVisible());
    ReviewPicture::save(panel, QStringLiteral("start-panel.png"));

    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, StartPanel::tileArea(1).center());
    QTRY_VERIFY(panel->okButton()->isVisible());
    ReviewPicture::save(panel, QStringLiteral("start-panel-chosen.png"));
    setLanguage(1);
    ReviewPicture::save(panel, QStringLiteral("start-panel-chinese.png"));
    setLanguage(0);
}

void TestReviewDialogs::aboutAndNotice()
{
    m_run->attach();
    QVERIFY(SimulatedRun::waitLoadedAndShown());

    const QList<std::pair<int, QString>> languages{{0, QString()}, {1, QStringLiteral("-chinese")}};
    for (const auto& [language, suffix] : languages) {
        setLanguage(language);
        auto* help =
            MainPanel::mainWindow()->wndTitleBar()->titleBar()->findChild<QPushButton*>(QStringLiteral("Help"));
        QVERIFY(help && help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);
        AboutDialog* about = AboutDialog::current();
        QVERIFY(about);
        ReviewPicture::save(about->frame(), QStringLiteral("about%1.png").arg(suffix));
        QTest::mouseClick(about->okButton(), Qt::LeftButton);

        // A notice the main window gives on a device it does not support.
        MsgBox::showMsg(QCoreApplication::translate("MainWindow", "Equipment mismatch"),
                        QCoreApplication::translate("MainWindow", "Tips"));
        QVERIFY(MsgBox::current());
        ReviewPicture::save(MsgBox::current()->frame(), QStringLiteral("notice%1.png").arg(suffix));
        MsgBox::closeCurrent();

        // A failure that came while a box was open, held above the progress of the flow
        // that followed it.
        QDialog blocker;
        blocker.setModal(true);
        QTimer::singleShot(0, &blocker, [&blocker] {
            MsgBox::showMsg(QCoreApplication::translate("DSPDevice", "Write data failed !"));
            blocker.accept();
        });
        blocker.exec();
        MsgBox::showProgress(QCoreApplication::translate("DSPDevice", "Writing ... %1%").arg(17));
        QVERIFY(MsgBox::current() && !MsgBox::current()->heldText().isEmpty());
        ReviewPicture::save(MsgBox::current()->frame(), QStringLiteral("notice-held%1.png").arg(suffix));
        DialogAnswerer::escapeNotice();
    }
    setLanguage(0);
}

QTEST_MAIN(TestReviewDialogs)
#include "tst_reviewdialogs.moc"
