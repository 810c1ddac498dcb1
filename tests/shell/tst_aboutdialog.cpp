/*
 * Checks the about box against a fake current device whose fields the tests set by hand. At most
 * one box is current at a time: AboutDialog::showAbout() opens it, AboutDialog::current() finds
 * it, and its frame is the window that is shown and closed. Tests fill the fake before open() and
 * later change it and emit the CurrentDeviceView signals themselves, since setting a field
 * announces nothing. Each test gets a new DevManager and fake device, and cleanup() waits until no
 * box is left before it removes them.
 */
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "shell/CurrentDeviceView.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/Dialog.h"
#include "support/FakeCurrentDevice.h"

#include <QtTest>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>

#include <memory>

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsGivenVersions();
    void secondShowKeepsOneBox();
    void followsTheDevice();
    void closes_data();
    void closes();
    void chineseTexts();

private:
    AboutDialog* open();

    std::unique_ptr<FakeCurrentDevice> m_device;
};

void TestAboutDialog::init()
{
    DevManager::createInstance();
    m_device = std::make_unique<FakeCurrentDevice>();
}

void TestAboutDialog::cleanup()
{
    // Deleting the frame takes the box with it. The wait then runs the event loop until current()
    // is null, so that no box outlives the device objects deleted below.
    if (AboutDialog* box = AboutDialog::current())
        delete box->frame();
    QTRY_COMPARE(AboutDialog::current(), nullptr);
    m_device.reset();
    delete DevManager::instance();
}

// Null when no box came up, which callers that check it report with QVERIFY. A missing exposure
// only warns, because QVERIFY cannot be used in a function that returns a value.
AboutDialog* TestAboutDialog::open()
{
    AboutDialog::showAbout();
    AboutDialog* box = AboutDialog::current();
    if (box && !QTest::qWaitForWindowExposed(box->frame()))
        qWarning("about box not exposed");
    return box;
}

void TestAboutDialog::showsGivenVersions()
{
    m_device->connected = true;
    m_device->versionText = "DSP Version: TQX-130 DSP V1.2.3";
    AboutDialog* box = open();
    QVERIFY(box);
    QVERIFY(box->frame()->isVisible());
    QCOMPARE(box->frame()->title(), QString("About"));
    QCOMPARE(box->frame()->size(), QSize(400, 210));
    QCOMPARE(box->deviceVersionLabel()->text(), QString("DSP Version: TQX-130 DSP V1.2.3"));
    QCOMPARE(box->appVersionLabel()->text(), QString("PC SW Version: V3.0.22"));
    // Compiler date and time: "Aug 29 2025 11:16:25".
    const QRegularExpression built("^Built in [A-Z][a-z]{2} [ 0-9]\\d \\d{4} \\d{2}:\\d{2}:\\d{2}$");
    // The compiler date pads a one-digit day with a blank ("Aug  9 2025"), hence [ 0-9] before the
    // second digit. The text is passed on so that a mismatch is readable.
    QVERIFY2(built.match(box->buildLabel()->text()).hasMatch(), qPrintable(box->buildLabel()->text()));
    QCOMPARE(box->logoPath(), QString("://images/about-logo.png"));
    QVERIFY(!box->logoLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void TestAboutDialog::secondShowKeepsOneBox()
{
    AboutDialog* box = open();
    AboutDialog::showAbout();
    QCOMPARE(AboutDialog::current(), box);
    int frames = 0;
    // current() names one box only, so a second frame would go unnoticed there; counting the
    // visible Dialog windows finds it. Each match adds 1, as the condition is a bool.
    for (QWidget* w : QApplication::topLevelWidgets())
        frames += qobject_cast<Dialog*>(w) && w->isVisible();
    QCOMPARE(frames, 1);
}

void TestAboutDialog::followsTheDevice()
{
    m_device->connected = true;
    m_device->versionText = "DSP Version: Box DSP V1.0.0";
    AboutDialog* box = open();
    const QImage plain = QPixmap("://images/about-logo.png").toImage();
    const QImage special = QPixmap("://images/about-logo-special.png").toImage();
    // If both pictures were the same, the logo comparisons below would prove nothing. They are
    // made on QImage, whose == compares pixels.
    QVERIFY(plain != special);
    QCOMPARE(box->logoLabel()->pixmap(Qt::ReturnByValue).toImage(), plain);

    // The special device finishes its load while the box is open.
    m_device->modelId = DeviceModels::OtherLogoModel;
    m_device->versionText = "DSP Version: TQX-170LE DSP V2.0.1";
    // The new model and text reach the box through this signal. The checks follow without running
    // the event loop, so the box has to update within the emit.
    emit CurrentDeviceView::instance()->dspParamLoaded();
    QCOMPARE(box->logoPath(), QString("://images/about-logo-special.png"));
    QCOMPARE(box->logoLabel()->pixmap(Qt::ReturnByValue).toImage(), special);
    QCOMPARE(box->deviceVersionLabel()->text(), QString("DSP Version: TQX-170LE DSP V2.0.1"));

    // Unplugged: the text changes at once.
    m_device->connected = false;
    m_device->versionText = "DSP Version: disconnected";
    emit CurrentDeviceView::instance()->connectStateChanged();
    QCOMPARE(box->deviceVersionLabel()->text(), QString("DSP Version: disconnected"));
}

void TestAboutDialog::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("close button") << "close";
    QTest::newRow("Escape") << "escape";
}

void TestAboutDialog::closes()
{
    QFETCH(QString, how);
    AboutDialog* box = open();
    Dialog* frame = box->frame();
    // The spy has to exist before the click or key, since finished() is emitted while that is
    // handled.
    QSignalSpy finished(frame, &QDialog::finished);
    if (how == "ok") {
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    } else if (how == "close") {
        QPushButton* close = frame->findChild<QPushButton*>("DialogClose");
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        QTest::keyClick(frame, Qt::Key_Escape);
    }
    QCOMPARE(finished.count(), 1);
    // OK ends the dialog with 0 and the other two ways with 1. In QDialog's terms 0 is Rejected
    // and 1 Accepted, so the result code does not say "confirmed" here.
    QCOMPARE(finished.at(0).at(0).toInt(), how == "ok" ? 0 : 1);
    QVERIFY(!frame->isVisible());

    // "Help" again right away opens a new box, not the closing one.
    AboutDialog::showAbout();
    QVERIFY(AboutDialog::current());
    // No wait stands between closing and reopening, so current() must already have let go of the
    // closing box, even if that object still exists.
    QVERIFY(AboutDialog::current() != box);
    QVERIFY(AboutDialog::current()->frame()->isVisible());
}

void TestAboutDialog::chineseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/language/lang_zh_cn.qm"));
    // Installed before open(), so the box is built with the Chinese texts. If a check fails and
    // returns early, the QTranslator destructor still removes it from the application.
    QCoreApplication::installTranslator(&translator);
    AboutDialog* box = open();
    QTest::qWait(0); // a language change is posted to the windows
    QCOMPARE(box->frame()->title(), QStringLiteral("关于"));
    QCOMPARE(box->appVersionLabel()->text(), QStringLiteral("上位机软件版本：V3.0.22"));
    QCOMPARE(box->okButton()->text(), QStringLiteral("确定"));
    QStringList labels;
    // This text is looked for among all labels of the box, and on failure the joined list shows
    // what was there instead.
    for (const QLabel* label : box->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Zelmo DSP 音频")), qPrintable(labels.join(QLatin1Char('|'))));
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
