#include <QDirIterator>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// A picture that the code, a form or a style sheet names but the build did not paint shows
// as an empty widget and nothing else complains. This reads the sources and checks every
// name against the compiled-in resources.
//
// Style sheets also hold rules for widgets the program does not have yet; such a rule is
// skipped until its widget exists: a class of the program counts once its header exists,
// an object name once some source or form sets it.
class TestNamedPictures : public QObject
{
    Q_OBJECT

    QDir root;
    QStringList sources; // contents of every .cpp, .h and .ui of the program
    QSet<QString> headers;

    bool classExists(const QString& name) const
    {
        static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
        return qtClass.match(name).hasMatch() || headers.contains(name);
    }
    bool objectNameExists(const QString& name) const
    {
        const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
        for (const QString& text : sources)
            if (text.contains(quoted))
                return true;
        return false;
    }
    // "DelayPanel QPushButton#minBtn:hover" applies once DelayPanel and minBtn exist.
    bool selectorApplies(const QString& selector) const
    {
        static const QRegularExpression split(QStringLiteral("[\\s>+~]+"));
        for (QString part : selector.split(split, Qt::SkipEmptyParts)) {
            part = part.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('['), 0, 0);
            const QString cls = part.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('.'), 0, 0);
            const QString name = part.section(QLatin1Char('#'), 1, 1);
            if (!cls.isEmpty() && cls != QLatin1String("*") && !classExists(cls))
                return false;
            if (!name.isEmpty() && !objectNameExists(name))
                return false;
        }
        return true;
    }
    static QString missing(const QString& path) { return QPixmap(QStringLiteral(":/") + path).isNull() ? path : QString(); }

private slots:
    void initTestCase()
    {
        root = QDir(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
        for (const char* dir : {"shell", "controls", "pages", "forms"}) {
            QDirIterator it(root.filePath(QLatin1String(dir)), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                sources << QString::fromUtf8(file.readAll());
                if (it.fileName().endsWith(QLatin1String(".h")))
                    headers.insert(it.fileInfo().completeBaseName());
            }
        }
        QVERIFY(headers.contains(QStringLiteral("Slider")));
    }

    // Widgets the program has: their rules are checked, never skipped.
    void builtWidgetsRulesApply_data()
    {
        QTest::addColumn<QString>("selector");
        for (const char* selector : {"ReadWriteOptionBox QPushButton#DelButton",
                                     "ReadWriteOptionBox QPushButton#DelButton:disabled",
                                     "ReadWriteOptionBox QPushButton#RWButton:disabled"})
            QTest::newRow(selector) << QString::fromLatin1(selector);
    }

    void builtWidgetsRulesApply()
    {
        QFETCH(QString, selector);
        QVERIFY(selectorApplies(selector));
    }

    void codeAndForms()
    {
        static const QRegularExpression named(QStringLiteral(":/+([A-Za-z0-9_./-]+\\.(?:png|jpg))"));
        QStringList absent;
        for (const QString& text : sources)
            for (auto m = named.globalMatch(text); m.hasNext();) {
                const QString path = missing(m.next().captured(1));
                if (!path.isEmpty() && !absent.contains(path))
                    absent << path;
            }
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QStringLiteral(", "))));
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("file");
        QDirIterator it(root.filePath(QStringLiteral("resources/styles")), {"*.qss"}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
        }
    }

    void styleSheets()
    {
        QFETCH(QString, file);
        QFile qss(file);
        QVERIFY(qss.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(qss.readAll());
        text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                       QRegularExpression::DotMatchesEverythingOption));
        static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        static const QRegularExpression url(QStringLiteral("url\\(\\s*\"?:/+([^)\"]+)\"?\\s*\\)"));
        QStringList absent;
        int checked = 0;
        for (auto r = rule.globalMatch(text); r.hasNext();) {
            const QRegularExpressionMatch m = r.next();
            bool applies = false;
            for (const QString& selector : m.captured(1).split(QLatin1Char(',')))
                applies |= selectorApplies(selector.trimmed());
            if (!applies)
                continue;
            for (auto u = url.globalMatch(m.captured(2)); u.hasNext();) {
                ++checked;
                const QString path = missing(u.next().captured(1).trimmed());
                if (!path.isEmpty())
                    absent << m.captured(1).trimmed() + QStringLiteral(": ") + path;
            }
        }
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QStringLiteral("\n"))));
        qInfo("%d pictures of rules for widgets in the program", checked);
    }
};

QTEST_MAIN(TestNamedPictures)
#include "tst_namedpictures.moc"
