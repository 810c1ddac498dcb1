/*
 * Checks the speaker-type lookups and the float comparison helpers against rows of hand-written
 * input and expected output. A slot ending in _data fills a table, and Qt Test calls the slot it
 * is named after once per row. Four lookups must agree on one code: name, range, class and
 * starting crossover. The cases share no state and need neither a device nor a window.
 */
#include "device/FloatCompare.h"
#include "device/SpeakerTypes.h"

#include <limits>
#include <QTranslator>
#include <QtTest>

class TestSpeakerTypes : public QObject
{
    Q_OBJECT

private slots:
    // Every type with its name, range, class and the crossover it starts with, written
    // out from the speaker-type table: high-pass slope 4 for classes 0 and 2, low-pass
    // slope 4 for classes 1 and 2, frequencies at the range's ends either way.
    void typeTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("hpSlope");
        QTest::addColumn<int>("lpSlope");
        // The code leads the row's label because names repeat: NOTUSED appears for 0, 21, -1 and
        // 1000, and the label has to tell those rows apart.
        auto row = [](int code, const char* name, int low, int high, int cls, int hp, int lp) {
            QTest::addRow("%d %s", code, name) << code << QString(name) << low << high << cls << hp << lp;
        };
        row(0, "NOTUSED", 20, 20000, 3, 0, 0);
        row(1, "FL FULL", 20, 20000, 3, 0, 0);
        row(2, "FR FULL", 20, 20000, 3, 0, 0);
        row(3, "FL TW", 5000, 20000, 0, 4, 0);
        row(4, "FR TW", 5000, 20000, 0, 4, 0);
        row(5, "FL MR", 500, 6000, 0, 4, 0);
        row(6, "FR MR", 500, 6000, 0, 4, 0);
        row(7, "FL WF", 60, 800, 2, 4, 4);
        row(8, "FR WF", 60, 800, 2, 4, 4);
        row(9, "CENTER2", 200, 20000, 0, 4, 0);
        row(10, "CENTER1", 200, 20000, 0, 4, 0);
        row(11, "RL TW", 5000, 20000, 0, 4, 0);
        row(12, "RR TW", 5000, 20000, 0, 4, 0);
        row(13, "RL MR", 500, 6000, 0, 4, 0);
        row(14, "RR MR", 500, 6000, 0, 4, 0);
        row(15, "RL WF", 60, 800, 2, 4, 4);
        row(16, "RR WF", 60, 800, 2, 4, 4);
        row(17, "SUB1", 20, 200, 1, 0, 4);
        row(18, "SUB2", 20, 200, 1, 0, 4);
        row(19, "RL FULL", 20, 20000, 3, 0, 0);
        row(20, "RR FULL", 20, 20000, 3, 0, 0);
        // 20 is the last code with an entry of its own. 21, -1 and 1000 must give the same name,
        // range, class and crossover as code 0.
        row(21, "NOTUSED", 20, 20000, 3, 0, 0);
        row(-1, "NOTUSED", 20, 20000, 3, 0, 0);
        row(1000, "NOTUSED", 20, 20000, 3, 0, 0);
    }
    void typeTable()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, cls);
        QFETCH(int, hpSlope);
        QFETCH(int, lpSlope);
        QCOMPARE(QString(speakerTypeName(code)), name);
        const SpeakerRange r = speakerTypeRange(code);
        QCOMPARE(r.low, low);
        QCOMPARE(r.high, high);
        QCOMPARE(speakerTypeClass(code), cls);
        const CrossoverDefault x = defaultCrossover(code);
        // The frequencies follow the range even where the slope is 0: code 3 starts with its
        // low-pass at 20000 and slope 0.
        QCOMPARE(x.highPassFreq, low);
        QCOMPARE(x.highPassSlope, hpSlope);
        QCOMPARE(x.lowPassFreq, high);
        QCOMPARE(x.lowPassSlope, lpSlope);
    }

    // The menu translates the names in its own context.
    void chineseNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("0") << 0 << QStringLiteral("空");
        QTest::newRow("9") << 9 << QStringLiteral("中置2");
        QTest::newRow("10") << 10 << QStringLiteral("中置1");
        QTest::newRow("17") << 17 << QStringLiteral("超低音1");
        QTest::newRow("20") << 20 << QStringLiteral("后右全频");
    }
    void chineseNames()
    {
        QFETCH(int, code);
        QFETCH(QString, chinese);
        QTranslator zh;
        QVERIFY(zh.load(QStringLiteral(":/language/lang_zh_cn.qm")));
        // The English name is the lookup key, so it must match the source text in the translation
        // file to the letter. QTranslator returns an empty string when the context or text is not
        // found.
        QCOMPARE(zh.translate("ChnTypeCfgMenu", speakerTypeName(code)), chinese);
    }

    void fuzzy_data()
    {
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<float>("eps");
        QTest::addColumn<bool>("equal");
        // The bound is exclusive: a difference of exactly eps counts as unequal.
        QTest::newRow("difference equal to eps") << 0.0f << 0.01f << 0.01f << false;
        // As singles, 1.01f - 1.0f is about 0.00999999 and 0.01f about 0.0099999998, so the
        // difference falls just under eps.
        QTest::newRow("1.01f lies below 1.01") << 1.0f << 1.01f << 0.01f << true;
        QTest::newRow("1.02 too far") << 1.0f << 1.02f << 0.01f << false;
        QTest::newRow("symmetric") << 1.01f << 1.0f << 0.01f << true;
    }
    void fuzzy()
    {
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(float, eps);
        QFETCH(bool, equal);
        QCOMPARE(fuzzyEqual(a, b, eps), equal);
    }

    void nan()
    {
        QVERIFY(floatIsNaN(std::numeric_limits<float>::quiet_NaN()));
        // Infinity has the same exponent bits as NaN and differs in its zero fraction, so a check
        // of the exponent alone would fail here.
        QVERIFY(!floatIsNaN(std::numeric_limits<float>::infinity()));
        QVERIFY(!floatIsNaN(-std::numeric_limits<float>::infinity()));
        QVERIFY(!floatIsNaN(0.0f));
        QVERIFY(!floatIsNaN(std::numeric_limits<float>::max()));
    }
};

QTEST_GUILESS_MAIN(TestSpeakerTypes)
#include "tst_speakertypes.moc"
