/*
 * Sends single key presses to controls of the running main window and checks where the focus
 * lands. One simulated device, one SysManager and one main window serve all cases, started in
 * initTestCase() and taken down in cleanupTestCase(). The navigation cases set their own starting
 * focus, wait until it has arrived, press a key and wait again, so they do not depend on where an
 * earlier case left the focus.
 */
#include "controls/DoubleSpinBox.h"
#include "controls/NewKeyControl.h"
#include "controls/Slider.h"
#include "device/Timing.h"
#include "pages/output/EQConfigPanel.h"
#include "pages/output/EQSlider.h"
#include "pages/output/EQWaveControler.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "support/device/SimDevice.h"
#include "support/SingleApplicationTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The program's focus mover, as start-up installs it: keys move the focus in screen order
// over the controls of the running main window.
class TestKeyNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void oneFilterOwnedByStartUp();
    void channelButtonsInScreenOrder_data();
    void channelButtonsInScreenOrder();
    void bandStripsAlongTheRow();

private:
    // Has to outlive the SysManager, which cleanupTestCase() therefore deletes first.
    std::unique_ptr<SimDevice> m_sim;
    MainWindow* m_window = nullptr;
};

void TestKeyNavigation::initTestCase()
{
    // Moves the standard paths to test locations, so it comes before any program object that might
    // ask for them.
    QStandardPaths::setTestModeEnabled(true);
    Timing::setScale(0.01);
    m_sim = std::make_unique<SimDevice>(0x0103);
    m_sim->remove();
    m_sim->install();
    new SysManager(qApp);
    m_window = MainPanel::mainWindow();
    QVERIFY(m_window);
    StartPanel::instance()->hide();
    SysManager::instance()->showMainWindows();
    // A widget reports hasFocus() only while its window is active; without this wait the focus
    // checks would time out.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestKeyNavigation::cleanupTestCase()
{
    delete SysManager::instance();
    m_sim.reset();
}

void TestKeyNavigation::oneFilterOwnedByStartUp()
{
    // Direct children only, so a filter found here is owned by the SysManager itself. The
    // instance(nullptr) call below must return this same object.
    const auto filters = SysManager::instance()->findChildren<NewKeyControl*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(filters.size(), 1);
    QCOMPARE(NewKeyControl::instance(nullptr), filters.first());
}

void TestKeyNavigation::channelButtonsInScreenOrder_data()
{
    // The EQ channel buttons stand in pairs, odd channel above: CH1 CH3 CH5 ... over
    // CH2 CH4 CH6 ...; Qt's own chain follows the channel numbers.
    QTest::addColumn<int>("from"); // channel, 1-based
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // A step along a row changes the channel by two, a step within a pair by one: from 5, Tab goes
    // to 7 and Down to 6. Qt's own chain would take Tab from 5 to 6.
    QTest::newRow("Tab along the top row") << 5 << int(Qt::Key_Tab) << 7;
    QTest::newRow("Right along the top row") << 5 << int(Qt::Key_Right) << 7;
    QTest::newRow("Left along the bottom row") << 8 << int(Qt::Key_Left) << 6;
    QTest::newRow("Down the pair") << 5 << int(Qt::Key_Down) << 6;
    QTest::newRow("PageDown the pair") << 7 << int(Qt::Key_PageDown) << 8;
    QTest::newRow("PageUp the pair") << 6 << int(Qt::Key_PageUp) << 5;
}

void TestKeyNavigation::channelButtonsInScreenOrder()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    auto* controls = m_window->findChild<EQWaveControler*>();
    QVERIFY(controls && controls->isVisible());
    const QList<QPushButton*>& buttons = controls->channelButtons();
    // Channels are 1-based and the list is 0-based: channel 5 is at index 4.
    QPushButton* start = buttons.at(from - 1);
    QPushButton* target = buttons.at(to - 1);
    QVERIFY(start->isVisible() && target->isVisible());

    start->setFocus();
    // The key must not go out before the focus has settled, or the move would start from another
    // control.
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key(key));
    QTRY_VERIFY2(target->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                            : QStringLiteral("no focus")));
}

// Tab from a band's fader reaches the next band's, which shows the focus on its handle;
// Right in a band's gain field goes on to the next band's field, cursor at its end.
void TestKeyNavigation::bandStripsAlongTheRow()
{
    auto* panel = m_window->findChild<EQConfigPanel*>();
    QVERIFY(panel && panel->isVisible());
    const EQSlider* band = panel->strips().at(3);
    const EQSlider* next = panel->strips().at(4);
    // Compared as QImage, since QPixmap has no comparison of its contents.
    const QImage focusedHandle = QPixmap(QStringLiteral("://images/slider-handleIn.png")).toImage();

    band->gainSlider()->setFocus();
    QTRY_VERIFY(band->gainSlider()->hasFocus());
    QTest::keyClick(band->gainSlider(), Qt::Key_Tab);
    QTRY_VERIFY(next->gainSlider()->hasFocus());
    QCOMPARE(next->gainSlider()->handlePixmap().toImage(), focusedHandle);

    QLineEdit* nextEdit = next->gainBox()->findChild<QLineEdit*>();
    // Starts the cursor at the front, so that finding it at the end below shows that the key press
    // moved it.
    nextEdit->setCursorPosition(0);
    band->gainBox()->setFocus();
    QTRY_VERIFY(band->gainBox()->hasFocus());
    QTest::keyClick(band->gainBox(), Qt::Key_Right);
    QTRY_VERIFY(next->gainBox()->hasFocus());
    QCOMPARE(nextEdit->cursorPosition(), nextEdit->text().size());
}

VUSK_SINGLE_APPLICATION_TEST_MAIN(TestKeyNavigation)
#include "tst_keynavigation.moc"
