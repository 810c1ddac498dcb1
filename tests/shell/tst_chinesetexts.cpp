/*
 * Loads the compiled Chinese translation from the resources once and looks up each listed text in
 * it. translated_data builds one row per pair of context and source text, and translated compares
 * the wording found with the expected one. The lookup goes straight to m_chinese, which is not
 * installed in the application, so the result depends on the loaded file alone.
 */
#include <QTranslator>
#include <QtTest>

// Every text the program is given a Chinese wording for, as the compiled Chinese
// translation holds it, each under the class that shows it.
class TestChineseTexts : public QObject
{
    Q_OBJECT

private slots:
    // When initTestCase fails, Qt Test runs none of the test functions, so a file that can't be
    // loaded is reported once and not as one failure per row.
    void initTestCase() { QVERIFY(m_chinese.load(QStringLiteral(":/language/lang_zh_cn.qm"))); }

    void translated_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("chinese");
        // The row name joins context and source because the speaker names occur under two contexts
        // and would otherwise give equal names. addRow takes a printf format, so the texts go in
        // as arguments and a percent sign in one would do no harm.
        auto add = [](const char* context, const char* source, const QString& chinese) {
            QTest::addRow("%s %s", context, source)
                << QString::fromLatin1(context) << QString::fromUtf8(source) << chinese;
        };
        add("DelayCloser", "Warning!!!", QStringLiteral("警告!!!"));
        add("DelayCloser", "The program has been opened, please check!", QStringLiteral("程序已被打开，请检查！"));
        add("MainWindow", "Equipment mismatch", QStringLiteral("设备不匹配"));
        add("MainWindow", "Tips", QStringLiteral("提示"));
        add("WndTitleBar", "Save to scene ...", QStringLiteral("保存场景..."));
        add("WndTitleBar",
            "The scene has not been saved. If you exit, you will lose the current scene data. Do you want to exit?",
            QStringLiteral("场景没有保存，继续退出会丢失当前场景，是否继续?"));

        // Rows whose Chinese equals the source, such as USB, are still worth having: for a text it
        // doesn't hold, QTranslator::translate gives a null string and not the source, so the row
        // fails if the entry is absent.
        const QList<std::pair<const char*, QString>> titleBar{
            {"File", QStringLiteral("文件")},
            {"Help", QStringLiteral("帮助")},
            {"Home", QStringLiteral("主页")},
            {"Input", QStringLiteral("输入")},
            {"Delay", QStringLiteral("延时")},
            {"MIC", QStringLiteral("麦克风")},
            {"RTA", QStringLiteral("实时")},
            {"Priority", QStringLiteral("优先级")},
            {"DEVICE CONNECTED", QStringLiteral("设备已连接")},
            {"DEVICE DISCONNECTED", QStringLiteral("设备已断开")},
            {"HIGH-IN", QStringLiteral("高输入")},
            {"LOW-IN", QStringLiteral("低输入")},
            {"AUX", QStringLiteral("辅助输入")},
            {"SPDIF", QStringLiteral("光纤")},
            {"DSD", QStringLiteral("线控")},
            {"USB", QStringLiteral("USB")},
            {"OTG", QStringLiteral("OTG")},
            {"Language", QStringLiteral("语言")},
            {"Firmware Upgrade", QStringLiteral("固件升级")},
            {"Remote Firmware Upgrade", QStringLiteral("线控升级")},
            {"Remout", QStringLiteral("Remout")},
            {"Factory Reset", QStringLiteral("恢复出厂设置")},
            {"Load Default Scene", QStringLiteral("加载默认场景")},
            {"Save As Default Scene", QStringLiteral("保存为默认场景")},
            {"Delete Default Scene", QStringLiteral("删除默认场景")},
            {"Load Scene From File", QStringLiteral("导入场景文件")},
            {"Save Scene To File", QStringLiteral("导出场景到文件")},
            {"Load Whole Scene", QStringLiteral("导入所有场景文件到设备")},
            {"Save Whole Scene", QStringLiteral("导出设备所有场景到文件")},
            {"Load KTV From File", QStringLiteral("导入KTV文件")},
            {"Save KTV To File", QStringLiteral("导出KTV文件")},
        };
        for (const auto& [source, chinese] : titleBar)
            add("TitleBar", source, chinese);

        // The speaker-type names, in the menu that sets a type and in the channel box
        // that names it.
        const QList<std::pair<const char*, QString>> speakerTypes{
            {"NOTUSED", QStringLiteral("空")},       {"FL FULL", QStringLiteral("前左全频")},
            {"FR FULL", QStringLiteral("前右全频")}, {"FL TW", QStringLiteral("前左高音")},
            {"FR TW", QStringLiteral("前右高音")},   {"FL MR", QStringLiteral("前左中音")},
            {"FR MR", QStringLiteral("前右中音")},   {"FL WF", QStringLiteral("前左低音")},
            {"FR WF", QStringLiteral("前右低音")},   {"CENTER1", QStringLiteral("中置1")},
            {"CENTER2", QStringLiteral("中置2")},    {"RL TW", QStringLiteral("后左高音")},
            {"RR TW", QStringLiteral("后右高音")},   {"RL MR", QStringLiteral("后左中音")},
            {"RR MR", QStringLiteral("后右中音")},   {"RL FULL", QStringLiteral("后左全频")},
            {"RR FULL", QStringLiteral("后右全频")}, {"RL WF", QStringLiteral("后左低音")},
            {"RR WF", QStringLiteral("后右低音")},   {"SUB1", QStringLiteral("超低音1")},
            {"SUB2", QStringLiteral("超低音2")},
        };
        // A translation is stored per context, so an entry under one class does not serve the
        // other. The 21 names are therefore checked twice, which gives 42 rows.
        for (const char* context : {"ChnTypeCfgMenu", "OutputConfigBox"})
            for (const auto& [source, chinese] : speakerTypes)
                add(context, source, chinese);
    }

    void translated()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, chinese);
        // Both arguments are byte strings taken from temporaries; these live until the end of the
        // full expression, so the pointers hold for the whole call. The source is turned back into
        // UTF-8, the same encoding it was read from in the data function.
        QCOMPARE(m_chinese.translate(qPrintable(context), source.toUtf8().constData()), chinese);
    }

private:
    QTranslator m_chinese;
};

QTEST_MAIN(TestChineseTexts)
#include "tst_chinesetexts.moc"
