#include "controls/DoubleSpinBox.h"
#include "controls/NewKeyControl.h"
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "pages/input/MixConfigPanel.h"
#include "pages/output/DelayPanel.h"
#include "pages/output/FrequencyConfigBox.h"
#include "pages/output/HomePage.h"
#include "pages/PageId.h"
#include "pages/PageSettings.h"
#include "support/MemorySettings.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"
#include "ui_FrequencyConfigBox_Style20.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float Butterworth = 0.70710677f;

// A field's kind: the program's own classes that hold it, innermost first, and the
// field's name and range there.
QString kindOf(const DoubleSpinBox* box)
{
    QStringList owners;
    for (const QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        const QString name = QLatin1String(w->metaObject()->className());
        if (!name.startsWith(QLatin1Char('Q')))
            owners << name;
    }
    return owners.join(QLatin1Char('<')) + QLatin1Char('/') + box->objectName() + QLatin1Char('/')
         + QString::number(box->minimum()) + QLatin1String("..") + QString::number(box->maximum());
}

// A value of the box's range that it does not show now, as typed text; `n` picks one of
// many, so that fields that write the same device value get different ones.
QString otherValue(const DoubleSpinBox* box, int n)
{
    const double first = 0.2 + 0.013 * (n % 40);
    for (double share : {first, first + 0.3}) {
        const double v = box->minimum() + share * (box->maximum() - box->minimum());
        QString text = QString::number(v, 'f', box->decimals());
        if (text.toDouble() != box->value())
            return text;
    }
    return QString();
}

} // namespace

// Number fields of the home page, of the pages shown over it, of the delay panel and of
// the input mix panel: a field sends what the user entered, once, and a focus that only
// passes through sends nothing.
class TestFieldCommits : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    std::shared_ptr<QHash<int, int>> saved;
    std::unique_ptr<MemorySettings> store;
    std::unique_ptr<QWidget> window;
    HomePage* home = nullptr;

    // Up to two usable fields of every kind the shown page holds, in screen order: rows
    // from the top, each from the left.
    QList<DoubleSpinBox*> fieldsOfEachKind() const
    {
        QList<DoubleSpinBox*> shown = WidgetActions::shownLeftToRight<DoubleSpinBox>(window.get());
        QWidget* root = window.get();
        std::stable_sort(shown.begin(), shown.end(), [root](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(root, QPoint());
            const QPoint pb = b->mapTo(root, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QMap<QString, int> taken;
        QList<DoubleSpinBox*> out;
        for (DoubleSpinBox* box : qAsConst(shown)) {
            if (!box->isEnabled() || taken.value(kindOf(box)) >= 2)
                continue;
            ++taken[kindOf(box)];
            out << box;
        }
        return out;
    }

    // A click into the field, as a user's mouse gives the focus.
    static void clickInto(DoubleSpinBox* box)
    {
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    }

    void showPage(int pageId)
    {
        home->setCurrentPage(pageId);
        QCoreApplication::processEvents();
    }

    FrequencyConfigBox* crossoverBox(int mode) const
    {
        for (FrequencyConfigBox* box : home->findChildren<FrequencyConfigBox*>())
            if (box->mode() == mode && box->isVisibleTo(window.get()) && !box->isMicMode())
                return box;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        fx = std::make_unique<PageFixture>();
        PageFixture::useProgramLook(true);
    }

    void init()
    {
        fx->reset();
        fx->plainChannels();
        // Both crossover sides on, so that their boxes take edits: CH1 and CH2 apart.
        DSPDevice* dev = fx->device();
        dev->setEQParam(0, BandNumbers::HighPass, 80, -3.0, Butterworth, 2, false);
        dev->setEQParam(1, BandNumbers::HighPass, 120, -3.0, Butterworth, 2, false);
        dev->setEQParam(0, BandNumbers::LowPass, 16387, -3.0, Butterworth, 2, false);
        dev->setEQParam(1, BandNumbers::LowPass, 5376, -3.0, Butterworth, 2, false);
        fx->load();
        saved = std::make_shared<QHash<int, int>>();
        store = std::make_unique<MemorySettings>(saved);
        PageSettings::provide(store.get());
        window = std::make_unique<QWidget>();
        home = new HomePage(window.get());
        home->resize(1076, 700);
        // The delay panel's channel fields and the input mix levels, below the home page.
        auto* delays = new DelayPanel(window.get());
        delays->setGeometry(0, 700, 1076, 200);
        auto* mix = new MixConfigPanel(window.get());
        mix->setGeometry(0, 900, 1076, 300);
        window->resize(1076, 1200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // CH1 and CH2 edited together, CH1 shown.
        fx->linkChannels({0, 1}, 0);
        fx->clearCommands();
    }

    void cleanup()
    {
        window.reset();
        home = nullptr;
        PageSettings::provide(nullptr);
        store.reset();
    }

    void cleanupTestCase()
    {
        PageFixture::useProgramLook(false);
        fx.reset();
    }

    void pages_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::newRow("home") << int(PageHome);
        QTest::newRow("delay") << int(PageDelay);
        QTest::newRow("microphone") << int(PageMic);
        QTest::newRow("input") << int(PageInput);
    }

    // Into every kind of field by a click and out by Tab, then along the fields with the
    // arrow keys: nothing is sent, and the linked CH2 keeps its own crossover.
    void focusMovesSendNothing_data() { pages_data(); }
    void focusMovesSendNothing()
    {
        QFETCH(int, pageId);
        showPage(pageId);
        const QList<DoubleSpinBox*> fields = fieldsOfEachKind();
        QVERIFY(fields.size() >= 2);
        fx->clearCommands();
        for (DoubleSpinBox* box : fields) {
            clickInto(box);
            QVERIFY2(box->hasFocus(), qPrintable(kindOf(box)));
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(!box->hasFocus(), qPrintable(kindOf(box)));
            QVERIFY2(fx->commands().isEmpty(), qPrintable(kindOf(box)));
        }

        NewKeyControl keys;
        clickInto(fields.first());
        for (int i = 0; i < fields.size() * 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        for (int i = 0; i < fields.size() * 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(fx->facade()->eqFreq(1, BandNumbers::HighPass), 120);
        QCOMPARE(fx->facade()->eqFreq(1, BandNumbers::LowPass), 5376);
    }

    // A value typed and confirmed with Return is sent; the focus leaving the field and
    // coming back sends nothing more.
    void typedValueSentOnce_data() { pages_data(); }
    void typedValueSentOnce()
    {
        QFETCH(int, pageId);
        showPage(pageId);
        const QList<DoubleSpinBox*> fields = fieldsOfEachKind();
        QVERIFY(fields.size() >= 2);
        for (int n = 0; n < fields.size(); ++n) {
            DoubleSpinBox* box = fields[n];
            const QString text = otherValue(box, n);
            fx->clearCommands();
            WidgetActions::typeAndReturn(box, text);
            const int sent = fx->commands().size();
            QVERIFY2(sent > 0, qPrintable(kindOf(box) + QLatin1String(" sent nothing for ") + text));
            QTest::keyClick(box, Qt::Key_Tab);
            clickInto(box);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(fx->commands().size() == sent, qPrintable(kindOf(box)));
        }
    }

    // The crossover fields of linked channels: passing through CH1's fields leaves CH2's
    // crossover alone; a typed frequency goes to both, once.
    void linkedCrossoverFields()
    {
        FrequencyConfigBox* hp = crossoverBox(FrequencyConfigBox::HighPass);
        FrequencyConfigBox* lp = crossoverBox(FrequencyConfigBox::LowPass);
        QVERIFY(hp && lp);
        DoubleSpinBox* hpField = hp->form()->m_pFreqEdit;
        DoubleSpinBox* lpField = lp->form()->m_pFreqEdit;
        QCOMPARE(hpField->value(), 80.0);
        QCOMPARE(lpField->value(), 16387.0);

        clickInto(hpField);
        clickInto(lpField);
        QTest::keyClick(lpField, Qt::Key_Tab);
        QVERIFY(fx->commands().isEmpty());
        QCOMPARE(fx->facade()->eqFreq(1, BandNumbers::HighPass), 120);
        QCOMPARE(fx->facade()->eqFreq(1, BandNumbers::LowPass), 5376);

        // A typed value equal to what CH1 holds is no edit either.
        WidgetActions::typeAndReturn(hpField, QStringLiteral("80"));
        QVERIFY(fx->commands().isEmpty());

        WidgetActions::typeAndReturn(hpField, QStringLiteral("100"));
        QTest::keyClick(hpField, Qt::Key_Tab);
        clickInto(hpField);
        QTest::keyClick(hpField, Qt::Key_Tab);
        QList<QByteArray> sent;
        for (const PageFixture::Command& c : fx->commands())
            sent << c.payload;
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, (QList<QByteArray>{PageFixture::bandPayload(0, 31, 2.0f, 100.0f, -3.0f, Butterworth, 3.0f),
                                          PageFixture::bandPayload(1, 31, 2.0f, 100.0f, -3.0f, Butterworth, 3.0f)}));
    }
};

QTEST_MAIN(TestFieldCommits)
#include "tst_fieldcommits.moc"
