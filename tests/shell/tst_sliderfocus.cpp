/*
 * Follows the focus from a line edit to two sliders and back, and compares each slider's handle
 * picture with the plain or the focused resource on the way. The data rows run the same path once
 * per orientation. Every step starts from the focus the step before left, so their order is fixed.
 */
#include "controls/Slider.h"
#include "support/SingleApplicationTest.h"

#include <QLineEdit>
#include <QtTest>

// The application object marks the focused slider by its handle picture. The focus moves
// by real focus changes (Tab and clicks), as the user moves it.
class TestSliderFocus : public QObject
{
    Q_OBJECT

private slots:
    void handleFollowsFocus_data();
    void handleFollowsFocus();
};

void TestSliderFocus::handleFollowsFocus_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("focused");
    QTest::newRow("vertical") << 2 << "://images/slider-handle.png"
                              << "://images/slider-handleIn.png";
    QTest::newRow("horizontal") << 1 << "://images/h-slider-handle.png"
                                << "://images/h-slider-handleIn.png";
}

void TestSliderFocus::handleFollowsFocus()
{
    QFETCH(int, orientation);
    QFETCH(QString, plain);
    QFETCH(QString, focused);
    const QImage plainImage = QPixmap(plain).toImage();
    const QImage focusedImage = QPixmap(focused).toImage();
    // A missing plain picture gives a null image, and two equal pictures would let a handle that
    // stays the same pass.
    QVERIFY(!plainImage.isNull());
    QVERIFY(plainImage != focusedImage);

    QWidget window;
    // Children join the tab chain in the order they are made: edit, first, second. The two Tab
    // presses below count on it.
    auto* edit = new QLineEdit(&window);
    auto* first = new Slider(&window);
    auto* second = new Slider(&window);
    for (Slider* s : {first, second}) {
        s->setOrientation(orientation);
        s->resize(60, 60);
    }
    first->move(0, 30);
    second->move(70, 30);
    window.resize(200, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    // hasFocus() is true only in the active window, so the focus checks wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(first->handlePixmap().toImage(), plainImage);

    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(first->handlePixmap().toImage(), focusedImage);

    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(first->handlePixmap().toImage(), plainImage);
    QCOMPARE(second->handlePixmap().toImage(), focusedImage);

    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(second->handlePixmap().toImage(), plainImage);
}

VUSK_SINGLE_APPLICATION_TEST_MAIN(TestSliderFocus)

#include "tst_sliderfocus.moc"
