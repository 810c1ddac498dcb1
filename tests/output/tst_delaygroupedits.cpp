#include "controls/DoubleSpinBox.h"
#include "controls/KeyStepGate.h"
#include "controls/Slider.h"
#include "controls/UiClock.h"
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "pages/output/DelayGroupPage.h"
#include "pages/output/GainConfigBox.h"
#include "pages/output/HomeOverlays.h"
#include "pages/output/HomePage.h"
#include "pages/PageId.h"
#include "pages/PageSettings.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDspState.h"
#include "support/MemorySettings.h"
#include "support/MouseInput.h"
#include "support/PageFixture.h"
#include "support/WidgetActions.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

constexpr double EditedMs = 2.0;
constexpr double PartnerMs = 3.25;
constexpr double ThirdMs = 14.5; // CH03, the group's other member

QString ms(double value) { return QString::number(value, 'f', 2); }

} // namespace

// A delay entered on the home page for one channel of a pair (CH01 or CH02) while the
// channel shares GROUP 1 with CH03, and with or without its pair partner, against each
// family's simulated device: typed, stepped with the keys, wheeled and dragged, the
// channel gets its new value and every other member of the group the same change, held
// to 0..15 ms, and nothing else reaches the device.
class TestDelayGroupEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void editMovesItsGroup_data();
    void editMovesItsGroup();

private:
    // The simulated device of `productId` loaded (the fixture is built again when the
    // family changes), the three channels at their delays, the home page shown.
    void start(int productId);
    GainConfigBox* delayBox(int channel) const; // the home page's delay box of CH 1..16
    DoubleSpinBox* delayField(int channel) const;
    Slider* fader(int channel) const;
    void clickGroup1(int channel);
    // The delay the simulated device holds for CH 1..16, to two decimals.
    QString held(int channel) const;

    int m_productId = 0;
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<MemorySettings> m_store;
    std::unique_ptr<QWidget> m_window;
    HomePage* m_home = nullptr;
};

void TestDelayGroupEdits::initTestCase()
{
    // The number fields take one key step per gate interval of this clock.
    UiClock::setManual(1000000);
}

void TestDelayGroupEdits::cleanupTestCase()
{
    m_fixture.reset();
    UiClock::setAutomatic();
}

void TestDelayGroupEdits::cleanup()
{
    m_window.reset();
    m_home = nullptr;
    PageSettings::provide(nullptr);
    m_store.reset();
}

void TestDelayGroupEdits::start(int productId)
{
    if (!m_fixture || m_productId != productId) {
        m_fixture.reset();
        m_fixture = std::make_unique<PageFixture>(productId, PageFixture::Link::Simulated);
        m_productId = productId;
    }
    m_fixture->reset();
    m_store = std::make_unique<MemorySettings>();
    PageSettings::provide(m_store.get());
    m_window = std::make_unique<QWidget>();
    m_home = new HomePage(m_window.get());
    m_home->resize(1076, 700);
    QVERIFY(PageFixture::show(m_window.get(), {1076, 700}));
}

GainConfigBox* TestDelayGroupEdits::delayBox(int channel) const
{
    auto* panel = m_home->findChild<QWidget*>(QStringLiteral("m_pDelayPhasePanel"));
    return panel ? panel->findChild<GainConfigBox*>(QStringLiteral("m_pGainCfgBox%1").arg((channel + 1) / 2)) : nullptr;
}

DoubleSpinBox* TestDelayGroupEdits::delayField(int channel) const
{
    return WidgetActions::shownLeftToRight<DoubleSpinBox>(delayBox(channel)).value((channel - 1) % 2);
}

Slider* TestDelayGroupEdits::fader(int channel) const
{
    return WidgetActions::shownLeftToRight<Slider>(delayBox(channel)).value((channel - 1) % 2);
}

void TestDelayGroupEdits::clickGroup1(int channel)
{
    m_home->setCurrentPage(PageDelay);
    auto* page = qobject_cast<DelayGroupPage*>(m_home->overlays()->page(PageDelay));
    QVERIFY(page);
    GroupBtn* button = nullptr;
    for (GroupBtn* b : page->groupButtons())
        if (b->group() == 0 && b->channel() == channel - 1)
            button = b;
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
}

QString TestDelayGroupEdits::held(int channel) const
{
    const QByteArray word = m_fixture->rig().state.liveWord(QStringLiteral("out%1.delay").arg(channel - 1));
    float value = -1.0f;
    if (word.size() == 4)
        std::memcpy(&value, word.constData(), sizeof value);
    return ms(double(value));
}

// Each row starts with the edited channel at 2.00 ms, its partner at 3.25 and CH03 at
// 14.50, the edited channel and CH03 in GROUP 1 and the partner in it or not. `after`
// lists the three delays the device then holds (edited, partner, CH03); `records` the
// channel records that reach it, in order, named by role and carrying the delay.
void TestDelayGroupEdits::editMovesItsGroup_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<int>("edited");
    QTest::addColumn<bool>("partnerInGroup");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("records");

    struct Entry
    {
        const char* name;
        const char* entry;
        bool partnerInGroup;
        QStringList after;
        QStringList records;
    };
    const QList<Entry> entries{
        // 3 typed: +1.00; CH03 stops at 15.
        {"3 typed", "type 3", true, {"3.00", "4.25", "15.00"}, {"edited 3.00", "partner 4.25", "CH03 15.00"}},
        {"3 typed", "type 3", false, {"3.00", "3.25", "15.00"}, {"edited 3.00", "CH03 15.00"}},
        // Up, Up, Return: +0.01 twice, the Return on an unchanged value sends nothing.
        {"Up Up Return",
         "keys",
         true,
         {"2.02", "3.27", "14.52"},
         {"edited 2.01", "partner 3.26", "CH03 14.51", "edited 2.02", "partner 3.27", "CH03 14.52"}},
        {"Up Up Return",
         "keys",
         false,
         {"2.02", "3.25", "14.52"},
         {"edited 2.01", "CH03 14.51", "edited 2.02", "CH03 14.52"}},
        // One wheel notch up: +0.01.
        {"one wheel notch", "wheel", true, {"2.01", "3.26", "14.51"}, {"edited 2.01", "partner 3.26", "CH03 14.51"}},
        {"one wheel notch", "wheel", false, {"2.01", "3.25", "14.51"}, {"edited 2.01", "CH03 14.51"}},
        // The fader pulled below its groove: 0.00, -2.00.
        {"fader dragged to 0", "drag", true, {"0.00", "1.25", "12.50"}, {"edited 0.00", "partner 1.25", "CH03 12.50"}},
        {"fader dragged to 0", "drag", false, {"0.00", "3.25", "12.50"}, {"edited 0.00", "CH03 12.50"}},
    };
    for (int productId : {0x0103, 0x0101})
        for (int edited : {1, 2})
            for (const Entry& e : entries)
                QTest::newRow(qPrintable(QStringLiteral("0x%1, CH0%2, %3, partner %4")
                                             .arg(productId, 4, 16, QLatin1Char('0'))
                                             .arg(edited)
                                             .arg(QLatin1String(e.name))
                                             .arg(QLatin1String(e.partnerInGroup ? "in the group" : "not in it"))))
                    << productId << edited << e.partnerInGroup << QString::fromLatin1(e.entry) << e.after << e.records;
}

void TestDelayGroupEdits::editMovesItsGroup()
{
    QFETCH(int, productId);
    QFETCH(int, edited);
    QFETCH(bool, partnerInGroup);
    QFETCH(QString, entry);
    QFETCH(QStringList, after);
    QFETCH(QStringList, records);

    start(productId);
    DSPDevice* device = m_fixture->device();
    QCOMPARE(device->productId(), productId);
    const int partner = edited == 1 ? 2 : 1;
    device->setChnDelay(edited - 1, EditedMs);
    device->setChnDelay(partner - 1, PartnerMs);
    device->setChnDelay(2, ThirdMs);
    m_fixture->load();
    clickGroup1(edited);
    clickGroup1(3);
    if (partnerInGroup)
        clickGroup1(partner);
    m_fixture->clearCommands();
    QStringList before;
    for (int ch = 1; ch <= m_fixture->rig().state.outputs(); ++ch)
        before << held(ch);
    QCOMPARE(before.mid(0, 3), (QStringList{ms(edited == 1 ? EditedMs : PartnerMs),
                                            ms(edited == 1 ? PartnerMs : EditedMs), ms(ThirdMs)}));

    m_home->setCurrentPage(PageHome);
    DoubleSpinBox* field = delayField(edited);
    QVERIFY(field && field->isVisible());
    if (entry.startsWith(QLatin1String("type "))) {
        WidgetActions::typeAndReturn(field, entry.mid(5));
    } else if (entry == QLatin1String("keys")) {
        field->setFocus();
        for (int step = 0; step < 2; ++step) {
            UiClock::advance(KeyStepGate::DefaultGateMs);
            QTest::keyClick(field, Qt::Key_Up);
            QVERIFY(m_fixture->drain()); // the user is slower than the link
        }
        QTest::keyClick(field, Qt::Key_Return);
    } else if (entry == QLatin1String("wheel")) {
        QVERIFY(MouseInput::wheel(field, field->rect().center(), 120));
    } else {
        Slider* slider = fader(edited);
        QVERIFY(slider && slider->isVisible());
        const QPoint handle = slider->handleRect().center();
        MouseInput::drag(slider, handle, QPoint(handle.x(), slider->height() + 20), 1);
    }

    QStringList sent;
    for (const QByteArray& payload : m_fixture->packets(Cmd::CmdSetChannel)) {
        const int ch = PageFixture::intAt(payload, 0) + 1;
        const QString role = ch == edited  ? QStringLiteral("edited")
                           : ch == partner ? QStringLiteral("partner")
                                           : QStringLiteral("CH%1").arg(ch, 2, 10, QLatin1Char('0'));
        sent << role + QLatin1Char(' ') + ms(double(PageFixture::floatAt(payload, 8)));
    }
    QCOMPARE(sent.join(QStringLiteral(", ")), records.join(QStringLiteral(", ")));

    QStringList expected = before;
    expected[edited - 1] = after[0];
    expected[partner - 1] = after[1];
    expected[2] = after[2];
    QStringList now;
    for (int ch = 1; ch <= m_fixture->rig().state.outputs(); ++ch)
        now << held(ch);
    QCOMPARE(now.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    // The fields show what the device holds.
    QCOMPARE(delayField(edited)->text(), after[0]);
    QCOMPARE(delayField(partner)->text(), after[1]);
    QCOMPARE(delayField(3)->text(), after[2]);
}

QTEST_MAIN(TestDelayGroupEdits)
#include "tst_delaygroupedits.moc"
