/*
 * Checks channelColor() against fixed RGB values at the edges of its range and at the step from 7
 * to 8. Channels below 0 or above 15 must give an invalid QColor instead of a fallback colour.
 */
#include "controls/ChannelColor.h"

#include <QColor>
#include <QtTest>

// The fixed colours of the output channels, as the curves, switches and measurement
// views draw them.
class TestChannelColor : public QObject
{
    Q_OBJECT

private slots:
    void channelColors_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << QColor(66, 117, 191);
        QTest::newRow("7") << 7 << QColor(213, 153, 97);
        QTest::newRow("8") << 8 << QColor(232, 59, 39);
        QTest::newRow("15") << 15 << QColor(150, 100, 60);
        QTest::newRow("16 invalid") << 16 << QColor();
        QTest::newRow("-1 invalid") << -1 << QColor();
    }
    void channelColors()
    {
        QFETCH(int, channel);
        QFETCH(QColor, color);
        QCOMPARE(channelColor(channel), color);
        QCOMPARE(channelColor(channel).isValid(), color.isValid());
    }
};

// QColor is a plain value type, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestChannelColor)
#include "tst_channelcolor.moc"
