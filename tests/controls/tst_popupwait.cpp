#include "support/device/DeviceRig.h"
#include "support/WidgetActions.h"

#include <QMenu>
#include <QtTest>

// The tests' wait for a popup holds only while its scope lives.
class TestPopupWait : public QObject
{
    Q_OBJECT

private slots:
    // A wait that went before its popup came (its test failed first) never acts on a
    // later popup: the wait after it gets the popup alone.
    void endedWaitNeverActs()
    {
        int early = 0;
        {
            const auto wait = WidgetActions::whenPopupOpens([&early](QWidget* popup) {
                ++early;
                popup->close();
            });
        }
        int later = 0;
        const auto wait = WidgetActions::whenPopupOpens([&later](QWidget* popup) {
            ++later;
            popup->close();
        });
        QMenu menu;
        menu.addAction(QStringLiteral("Entry"));
        menu.popup(QPoint(0, 0));
        QVERIFY(DeviceRig::waitFor([&later] { return later > 0; }));
        QCOMPARE(early, 0);
        QCOMPARE(later, 1);
    }
};

QTEST_MAIN(TestPopupWait)
#include "tst_popupwait.moc"
