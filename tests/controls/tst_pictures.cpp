/*
 * Checks that the pictures can be loaded from the resources and that two controls show the right
 * colours for their state. The first test loads files by path, while the others set a state on a
 * widget, grab it into an image and sample one pixel. Colours are judged by how their channels
 * compare, so shading may change as long as the hue stays clear.
 */
#include "controls/LinkSwitcher.h"
#include "controls/Slider.h"
#include "controls/threeSwitchBtn.h"
#include "controls/WindowScale.h"

#include <QtTest>

// The controls' pictures are painted by the build into the resources; these checks see
// them through the widgets that draw them.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowScale::setRatios(1.0, 1.0, 1.0); }

    void namedPicturesExist_data();
    void namedPicturesExist();
    void bandSwitchLampByState_data();
    void bandSwitchLampByState();
    void linkSwitcherFrameFollowsState();
};

void TestPictures::namedPicturesExist_data()
{
    // Columns must be declared before the first row, and QFETCH looks them up by these names.
    QTest::addColumn<QString>("path");
    for (const char* name :
         {"slider-groove.png", "slider-addpage.png", "slider-handle.png", "slider-handleIn.png", "h-slider-groove.png",
          "h-slider-subpage.png", "h-slider-handle.png", "h-slider-handleIn.png", "knob.png", "white_circle.png",
          "green_circle.png", "red_circle.png", "linkoff-switcher-off.png", "linkon-switcher-on.png",
          "eq-switch-bg-off.png", "eq-switch-bg-on.png", "combobox-dropdown.png"})
        QTest::newRow(name) << QStringLiteral("://images/") + QLatin1String(name);
}

void TestPictures::namedPicturesExist()
{
    QFETCH(QString, path);
    // QPixmap reports a missing or unreadable file only by being null.
    QVERIFY(!QPixmap(path).isNull());
}

void TestPictures::bandSwitchLampByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("look"); // the lamp's dominant colour
    QTest::newRow("0 white") << 0 << "white";
    QTest::newRow("1 green") << 1 << "green";
    QTest::newRow("2 red") << 2 << "red";
    // State 7 stands for values outside 0..2, which must fall back to red.
    QTest::newRow("other states red") << 7 << "red";
}

void TestPictures::bandSwitchLampByState()
{
    QFETCH(int, state);
    QFETCH(QString, look);
    threeSwitchBtn button;
    button.resize(20, 20);
    button.setState(state);
    // The middle of the 20 x 20 button; grab() renders it without it being shown.
    const QColor c = button.grab().toImage().pixelColor(10, 10);
    if (look == "white")
        QVERIFY2(c.red() > 180 && c.green() > 180 && c.blue() > 180, qPrintable(c.name()));
    else if (look == "green")
        QVERIFY2(c.green() > 2 * c.red() && c.green() > 2 * c.blue(), qPrintable(c.name()));
    else
        QVERIFY2(c.red() > 2 * c.green() && c.red() > 2 * c.blue(), qPrintable(c.name()));
}

void TestPictures::linkSwitcherFrameFollowsState()
{
    LinkSwitcher link;
    link.setStyleSheet(WindowScale::readStyleSheets({"://styles/common.qss", "://styles/panels.qss"}));
    link.resize(100, 30);
    link.show();
    // Just inside the frame's left end, clear of the labels.
    const QPoint edge(3, 15);
    const QColor off = link.grab().toImage().pixelColor(edge);
    link.setLinked(true);
    const QColor on = link.grab().toImage().pixelColor(edge);
    QVERIFY2(off.blue() < 120 && qAbs(off.red() - off.blue()) < 30, qPrintable(off.name())); // grey
    // For example, (150, 60, 190) passes: 190 > 100 and 150 > 60.
    QVERIFY2(on.blue() > on.green() + 40 && on.red() > on.green(), qPrintable(on.name()));   // purple
    link.clearLink();
    // Clearing must restore exactly the colour sampled before linking.
    QCOMPARE(link.grab().toImage().pixelColor(edge), off);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
