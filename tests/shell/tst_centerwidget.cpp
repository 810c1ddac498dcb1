/*
 * Checks the place and size centerWidget gives a widget, first inside a parent of known size,
 * then, for a widget without a parent, on the virtual desktop. onParent takes its rows from
 * onParent_data and also compares minimum and maximum size with the result, so a centred widget
 * must end up with a fixed size.
 */
#include "shell/CenterWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <QWidget>

class TestCenterWidget : public QObject
{
    Q_OBJECT

private slots:
    void onParent_data()
    {
        QTest::addColumn<QSize>("parentSize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("geometry");
        // (1024 - 1198) / 2 is negative: raised to 0; (768 - 750) / 2 = 9.
        QTest::newRow("main window on 1024x768") << QSize(1024, 768) << QSize(1198, 750) << QRect(0, 9, 1198, 750);
        // (1000 - 361) / 2 = 319 (integer division), (800 - 191) / 2 = 304.
        QTest::newRow("odd remainder") << QSize(1000, 800) << QSize(361, 191) << QRect(319, 304, 361, 191);
        // A width of 0 drops the whole requested size, the 500 included, and the child's 200x100
        // counts: (1000 - 200) / 2 = 400, (800 - 100) / 2 = 350.
        QTest::newRow("own size kept for 0 width") << QSize(1000, 800) << QSize(0, 500) << QRect(400, 350, 200, 100);
    }
    void onParent()
    {
        QFETCH(QSize, parentSize);
        QFETCH(QSize, size);
        QFETCH(QRect, geometry);
        QWidget parent;
        parent.resize(parentSize);
        QWidget child(&parent);
        child.resize(200, 100);
        centerWidget(&child, size);
        QCOMPARE(child.geometry(), geometry);
        QCOMPARE(child.minimumSize(), geometry.size());
        QCOMPARE(child.maximumSize(), geometry.size());
    }

    void onDesktop()
    {
        const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
        QWidget w;
        centerWidget(&w, QSize(100, 50));
        QCOMPARE(w.geometry().topLeft(),
                 QPoint(desk.left() + (desk.width() - 100) / 2, desk.top() + (desk.height() - 50) / 2));
    }
};

QTEST_MAIN(TestCenterWidget)
#include "tst_centerwidget.moc"
