#include "support/ProgramSources.h"

#include <QDirIterator>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// A picture that the code, a form, a style sheet or the list of named pictures
// (data/named_pictures.txt) names but the build did not paint shows as an empty widget
// and nothing else complains. This reads every place that names a picture and loads each
// name, as it is spelled there, from the compiled-in resources.
class TestNamedPictures : public QObject
{
    Q_OBJECT

    ProgramSources sources{ProgramSources::rootAbove(__FILE__)};
    QSet<QString> pictureFiles; // file names of every compiled-in picture

    static QString readText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(sources.unreadable().isEmpty(), qPrintable(sources.unreadable().join(QLatin1Char(' '))));
        QVERIFY(sources.hasHeader(QStringLiteral("Slider")));
        QDirIterator pictures(QStringLiteral(":/"), {"*.png", "*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
        while (pictures.hasNext())
            pictureFiles.insert(QFileInfo(pictures.next()).fileName());
        QVERIFY(pictureFiles.contains(QStringLiteral("slider-handle.png")));
    }

    // Resource paths as the code spells them (":/images/x.png", "://images/x.png"), and
    // bare file names that the code joins to a folder (StartPanel's device pictures): the
    // first must load, the second must be the name of some compiled-in picture.
    void codeAndForms()
    {
        static const QRegularExpression path(QStringLiteral(":/+[A-Za-z0-9_./-]+\\.(?:png|jpg)"));
        static const QRegularExpression bare(QStringLiteral("\"([A-Za-z0-9_-]+\\.(?:png|jpg))\""));
        QStringList absent;
        int checked = 0;
        for (const QString& text : sources.texts()) {
            for (auto m = path.globalMatch(text); m.hasNext();) {
                const QString spelled = m.next().captured(0);
                ++checked;
                if (QPixmap(spelled).isNull() && !absent.contains(spelled))
                    absent << spelled;
            }
            for (auto m = bare.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                ++checked;
                if (!pictureFiles.contains(name) && !absent.contains(name))
                    absent << name;
            }
        }
        QVERIFY(checked > 0);
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QStringLiteral(", "))));
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& file : sources.styleSheetFiles())
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    // Every url() of every rule, whether or not a widget of the program matches the rule.
    void styleSheets()
    {
        QFETCH(QString, file);
        const QList<ProgramSources::Rule> rules = ProgramSources::rules(file);
        QVERIFY(!rules.isEmpty());
        static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^)\"']+)[\"']?\\s*\\)"));
        QStringList absent;
        int checked = 0;
        for (const ProgramSources::Rule& r : rules) {
            for (auto u = url.globalMatch(r.declarations); u.hasNext();) {
                ++checked;
                const QString spelled = u.next().captured(1).trimmed();
                if (QPixmap(spelled).isNull())
                    absent << r.selectors + QStringLiteral(": ") + spelled;
            }
        }
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QStringLiteral("\n"))));
        qInfo("%d pictures named by %s", checked, qPrintable(QFileInfo(file).fileName()));
    }

    void listedNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QString list =
            readText(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/data/named_pictures.txt"));
        QVERIFY(!list.isEmpty());
        static const QRegularExpression line(QStringLiteral("^(\\S+)(?:\\s+(\\d+)x(\\d+))?\\s*$"));
        for (const QString& text : list.split(QLatin1Char('\n'))) {
            if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
                continue;
            const QRegularExpressionMatch m = line.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            const QSize size = m.captured(2).isEmpty() ? QSize() : QSize(m.captured(2).toInt(), m.captured(3).toInt());
            QTest::newRow(qPrintable(m.captured(1))) << m.captured(1) << size;
        }
    }

    void listedNames()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QPixmap picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        if (size.isValid())
            QCOMPARE(picture.size(), size);
    }
};

QTEST_MAIN(TestNamedPictures)
#include "tst_namedpictures.moc"
