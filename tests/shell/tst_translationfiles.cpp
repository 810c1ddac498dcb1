#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QtTest>

// Every area keeps its own translation sources and the build merges all of one language
// into one file. A text that two sources translate is taken from whichever comes last, so
// one of them is dead at best and contradicts the other at worst.
class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void eachTextTranslatedOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en_us") << "en_us";
        QTest::newRow("zh_cn") << "zh_cn";
    }

    void eachTextTranslatedOnce()
    {
        QFETCH(QString, language);
        const QDir dir(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/language"));
        QHash<QString, QString> owner; // "context / source" -> file
        QStringList twice;
        int files = 0;
        QDirIterator it(dir.path(), {QStringLiteral("*_%1.ts").arg(language)}, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            QXmlStreamReader xml(&file);
            QString context;
            bool inName = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("context")) {
                    context.clear();
                    inName = true;
                } else if (xml.isStartElement() && xml.name() == QLatin1String("name") && inName) {
                    context = xml.readElementText();
                    inName = false;
                } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                    const QString key = context + QStringLiteral(" / ") + xml.readElementText();
                    const QString previous = owner.value(key);
                    if (!previous.isEmpty() && previous != it.fileName())
                        twice << key + QStringLiteral(": ") + previous + QStringLiteral(", ") + it.fileName();
                    owner.insert(key, it.fileName());
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(it.fileName() + QStringLiteral(": ") + xml.errorString()));
        }
        QVERIFY(files > 1);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
