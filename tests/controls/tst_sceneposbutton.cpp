#include "controls/ScenePosButton.h"

#include <QImage>
#include <QtTest>

// The scene position button's frame: on the outermost pixels all round, red for the
// default scene (also when its scene is loaded), green for the loaded one, none otherwise.
class TestScenePosButton : public QObject
{
    Q_OBJECT

private slots:
    void edgePixels_data();
    void edgePixels();
};

void TestScenePosButton::edgePixels_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isLoaded");
    QTest::addColumn<QColor>("edge"); // invalid: neither mark colour

    QTest::newRow("default") << true << false << QColor(255, 0, 0);
    QTest::newRow("loaded") << false << true << QColor(0, 255, 0);
    QTest::newRow("both") << true << true << QColor(255, 0, 0);
    QTest::newRow("neither") << false << false << QColor();
}

void TestScenePosButton::edgePixels()
{
    QFETCH(bool, isDefault);
    QFETCH(bool, isLoaded);
    QFETCH(QColor, edge);

    ScenePosButton button;
    // A flat grey face: no style paints pure red or green of its own.
    button.setStyleSheet(QStringLiteral("QPushButton { background: rgb(90, 90, 90); border: none; }"));
    button.setText(QStringLiteral("3"));
    button.setFixedSize(60, 26);
    button.setDefaultMark(isDefault);
    button.setLoadedMark(isLoaded);
    QCOMPARE(button.defaultMark(), isDefault);
    QCOMPARE(button.loadedMark(), isLoaded);
    const QImage image = button.grab().toImage();
    QCOMPARE(image.size(), QSize(60, 26));

    const int w = image.width(), h = image.height();
    const QList<QPoint> border{{0, 0},         {w / 2, 0},     {w - 1, 0}, {w - 1, h / 2},
                               {w - 1, h - 1}, {w / 2, h - 1}, {0, h - 1}, {0, h / 2}};
    const QColor red(255, 0, 0), green(0, 255, 0);
    for (const QPoint& p : border) {
        const QColor seen = image.pixelColor(p);
        if (edge.isValid())
            QVERIFY2(seen == edge, qPrintable(QStringLiteral("(%1, %2) is %3").arg(p.x()).arg(p.y()).arg(seen.name())));
        else
            QVERIFY2(seen != red && seen != green, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
    // One pixel in, the face shows again.
    for (const QPoint& p : {QPoint(1, h / 2), QPoint(w - 2, h / 2), QPoint(w / 2, 1), QPoint(w / 2, h - 2)})
        QCOMPARE(image.pixelColor(p), QColor(90, 90, 90));
}

QTEST_MAIN(TestScenePosButton)
#include "tst_sceneposbutton.moc"
