#include "controls/ScenePosButton.h"
#include "device/DSPDevice.h"
#include "pages/output/ReadWriteOptionBox.h"
#include "pages/PageId.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/MsgBox.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/DeviceRig.h"
#include "support/DialogAnswerer.h"
#include "support/FlowDriver.h"
#include "support/SimulatedRun.h"
#include "support/WidgetActions.h"
#include "ui_ReadWriteOptionBox_Style20.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Words the program shows alike in both languages: units, channel and slot names, source
// names, a few abbreviations of the trade; and the texts that are never translated (the
// language names, the remote's times, the crossover families).
bool keptAsWritten(const QString& text)
{
    static const QSet<QString> keptTexts{QStringLiteral("English"),    QStringLiteral("Remout"),
                                         QStringLiteral("BUTTERWOTH"), QStringLiteral("BESSEL"),
                                         QStringLiteral("LINKWITZ"),   QStringLiteral("OFF")};
    static const QSet<QString> keptWords{
        QStringLiteral("dB"),  QStringLiteral("Hz"),    QStringLiteral("HZ"),  QStringLiteral("KHz"),
        QStringLiteral("oct"), QStringLiteral("ms"),    QStringLiteral("MS"),  QStringLiteral("M"),
        QStringLiteral("Q"),   QStringLiteral("CH"),    QStringLiteral("L"),   QStringLiteral("R"),
        QStringLiteral("S"),   QStringLiteral("s"),     QStringLiteral("POS"), QStringLiteral("AUX"),
        QStringLiteral("BT"),  QStringLiteral("SPDIF"), QStringLiteral("USB"), QStringLiteral("DSD"),
        QStringLiteral("OTG"), QStringLiteral("PEQ"),   QStringLiteral("GEQ"), QStringLiteral("KTV"),
        QStringLiteral("DSP")};
    if (keptTexts.contains(text.trimmed()))
        return true;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QRegularExpressionMatchIterator words = word.globalMatch(text);
    while (words.hasNext())
        if (!keptWords.contains(words.next().captured()))
            return false;
    return true;
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

// Every text a person can read on the shown widgets below `root`: labels, buttons, and
// the entries of combo boxes, keyed by widget (and entry).
QMap<QString, QString> shownTexts(QWidget* root)
{
    QMap<QString, QString> texts;
    const auto key = [](QObject* o, int i = -1) {
        return QStringLiteral("%1 %2 %3")
                   .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
                   .arg(quintptr(o), 0, 16)
             + (i >= 0 ? QStringLiteral(" #%1").arg(i) : QString());
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.insert(key(w), label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.insert(key(w), button->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts.insert(key(w, i), combo->itemText(i));
    }
    return texts;
}

// The entries of a menu and of its sub-menus, separators left out.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        if (action->menu())
            texts << menuTexts(action->menu());
    }
    return texts;
}

QStringList untranslated(const QMap<QString, QString>& texts)
{
    QStringList out;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (!keptAsWritten(it.value()) && !hasChinese(it.value()))
            out << it.key() + QStringLiteral(": \"") + it.value() + QLatin1Char('"');
    return out;
}

} // namespace

// The whole program in Chinese against the simulated 12-output device (the family with
// the microphone page): every page, the File menu, a question, a progress notice and the
// notice box's title read in Chinese from the widgets; back in English every text is
// what it was.
class TestChineseRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pagesFollowTheLanguage();
    void sceneSaveAsksAndReportsInChinese();

private:
    TitleBar* titleBar() const { return MainPanel::mainWindow()->wndTitleBar()->titleBar(); }
    // Switches through File > Language, as a user does.
    void chooseLanguage(const QString& entry);
    QStringList fileMenu();
    // The page buttons shown in the title bar, in order.
    QList<QPushButton*> pageButtons() const;
    QAbstractButton* homeButton() const { return titleBar()->findChild<QButtonGroup*>()->button(PageHome); }

    std::unique_ptr<SimulatedRun> m_run;
    QTemporaryDir m_settings;
};

void TestChineseRun::initTestCase()
{
    // The language is saved: other programs running meanwhile must not start in it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    SimulatedRun::Options options;
    options.productId = 0x0101;
    options.answerDelayMs = 1;
    m_run = SimulatedRun::prepareForTest(options, true);
    m_run->answerer().defaultAnswer = 0; // every question answered OK
    m_run->startProgram(*qApp);
    // Identification waits two (scaled) seconds after the port opens: time to listen.
    QSignalSpy subMixRead(DSPDevice::deviceAt(0), &DSPDevice::mixChnLoad);
    SysManager::instance()->setLanguage(0);
    QVERIFY(SimulatedRun::waitLoadedAndShown(0));
    // The title bar's sub-mix selector shows the block read after the load.
    QVERIFY(DeviceRig::waitFor([&] { return subMixRead.count() > 0; }));
}

void TestChineseRun::cleanupTestCase() { m_run.reset(); }

void TestChineseRun::chooseLanguage(const QString& entry)
{
    QPushButton* file = titleBar()->findChild<QPushButton*>(QStringLiteral("File"));
    QVERIFY(file);
    bool chosen = false;
    const auto popupWait = WidgetActions::whenPopupOpens([&](QWidget* popup) {
        chosen = FlowDriver::trigger(popup, entry);
        popup->close();
    });
    QTest::mouseClick(file, Qt::LeftButton);
    QVERIFY2(chosen, qPrintable(entry));
    QCoreApplication::processEvents(); // the language change arrives as posted events
}

QStringList TestChineseRun::fileMenu()
{
    QPushButton* file = titleBar()->findChild<QPushButton*>(QStringLiteral("File"));
    QStringList texts;
    const auto popupWait = WidgetActions::whenPopupOpens([&](QWidget* popup) {
        if (auto* menu = qobject_cast<QMenu*>(popup))
            texts = menuTexts(menu);
        popup->close();
    });
    if (file)
        QTest::mouseClick(file, Qt::LeftButton);
    return texts;
}

QList<QPushButton*> TestChineseRun::pageButtons() const
{
    QList<QPushButton*> out;
    auto* group = titleBar()->findChild<QButtonGroup*>();
    if (!group)
        return out;
    for (QPushButton* button : WidgetActions::shownLeftToRight<QPushButton>(titleBar()))
        if (group->buttons().contains(button))
            out << button;
    return out;
}

void TestChineseRun::pagesFollowTheLanguage()
{
    QWidget* window = MainPanel::mainWindow();
    const QList<QPushButton*> pages = pageButtons();
    // Home, Input, Delay and MIC.
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));

    QList<QMap<QString, QString>> english;
    for (QPushButton* page : pages) {
        QTest::mouseClick(page, Qt::LeftButton);
        english << shownTexts(window);
    }
    const QStringList englishMenu = fileMenu();
    QVERIFY(englishMenu.contains(QStringLiteral("Load Scene From File")));

    chooseLanguage(QStringLiteral("中文"));
    QStringList faults;
    for (int i = 0; i < pages.size(); ++i) {
        QTest::mouseClick(pages.at(i), Qt::LeftButton);
        const QMap<QString, QString> chinese = shownTexts(window);
        QCOMPARE(chinese.keys(), english.at(i).keys()); // the same widgets show
        faults << untranslated(chinese);
    }
    const QStringList chineseMenu = fileMenu();
    QCOMPARE(chineseMenu.size(), englishMenu.size());
    for (const QString& entry : chineseMenu)
        if (!keptAsWritten(entry) && !hasChinese(entry))
            faults << QStringLiteral("File menu: \"") + entry + QLatin1Char('"');
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("shown in English:\n") + faults.join(QLatin1Char('\n'))));
    QVERIFY(chineseMenu.contains(QStringLiteral("导入场景文件")));
    QCOMPARE(homeButton()->text(), QStringLiteral("主页"));

    chooseLanguage(QStringLiteral("English"));
    for (int i = 0; i < pages.size(); ++i) {
        QTest::mouseClick(pages.at(i), Qt::LeftButton);
        const QMap<QString, QString> back = shownTexts(window);
        QStringList changed;
        for (auto it = english.at(i).cbegin(); it != english.at(i).cend(); ++it)
            if (back.value(it.key()) != it.value())
                changed << it.key() + QStringLiteral(": \"") + it.value() + QStringLiteral("\" became \"")
                               + back.value(it.key()) + QLatin1Char('"');
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    }
    QCOMPARE(fileMenu(), englishMenu);
    QTest::mouseClick(homeButton(), Qt::LeftButton);
}

// Write on scene position 2: the question, the notice box's title and its progress text
// read in Chinese, with the position and the percentage filled in.
void TestChineseRun::sceneSaveAsksAndReportsInChinese()
{
    auto* box = MainPanel::mainWindow()->findChild<ReadWriteOptionBox*>(QStringLiteral("m_pRwOptionBox"));
    QVERIFY(box && box->isVisible());
    chooseLanguage(QStringLiteral("中文"));
    QCOMPARE(box->form()->m_pWriteBtn->text(), QStringLiteral("写入"));

    QTest::mouseClick(box->posButtons().at(1), Qt::LeftButton);
    m_run->answerer().questions.clear();
    // The notice box read while the save runs its progress in nested loops: a timer that
    // fires in every pass of whichever loop runs.
    QStringList shown;
    QString title;
    QTimer reader;
    reader.setInterval(0);
    connect(&reader, &QTimer::timeout, [&] {
        const QString text = DialogAnswerer::currentNoticeText();
        if (!text.isEmpty() && (shown.isEmpty() || shown.last() != text)) {
            shown << text;
            title = MsgBox::current()->frame()->title();
        }
    });
    reader.start();
    QTest::mouseClick(box->form()->m_pWriteBtn, Qt::LeftButton);
    reader.stop();
    static const QRegularExpression saving(QStringLiteral("^正在保存\\.\\.\\. (\\d+)%$"));
    QVERIFY(!shown.isEmpty());
    for (const QString& text : shown)
        QVERIFY2(saving.match(text).hasMatch(), qPrintable(text));
    QCOMPARE(shown.last(), QStringLiteral("正在保存... 100%"));
    QCOMPARE(m_run->answerer().questions, QStringList{QStringLiteral("保存到场景2？")});
    QCOMPARE(title, QStringLiteral("提示"));
    // The notice closes by itself.
    QVERIFY(DeviceRig::waitFor([] { return DialogAnswerer::currentNoticeText().isEmpty(); }));

    chooseLanguage(QStringLiteral("English"));
    QCOMPARE(box->form()->m_pWriteBtn->text(), QStringLiteral("Write"));
}

QTEST_MAIN(TestChineseRun)
#include "tst_chineserun.moc"
