#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

namespace {

struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished translation
    QString translation;
    QString location;

    // lupdate tells messages apart by context, text and disambiguation.
    QString key() const { return context + QStringLiteral(" / ") + source + QStringLiteral(" / ") + comment; }
    bool live() const { return type != QLatin1String("vanished") && type != QLatin1String("obsolete"); }
};

QVector<TsMessage> readTs(const QString& path, QString* error)
{
    QVector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("context")) {
            context.clear();
        } else if (xml.name() == QLatin1String("name") && context.isEmpty()) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = TsMessage();
            message.context = context;
        } else if (xml.name() == QLatin1String("location") && message.location.isEmpty()) {
            message.location = QFileInfo(xml.attributes().value(QLatin1String("filename")).toString()).fileName()
                             + QLatin1Char(':') + xml.attributes().value(QLatin1String("line"));
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages << message;
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

QDir languageDir()
{
    return QDir(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/language"));
}

// The build writes one lupdate list per translation area: the sources that feed it.
QDir listDir() { return QDir(QStringLiteral(VUSK_LUPDATE_LISTS)); }

QStringList listedSources(const QString& listFile)
{
    QFile file(listFile);
    QStringList sources;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sources;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("-I")))
            sources << line;
    return sources;
}

// Words a Chinese tuning tool shows as they are: units, channel and slot names, source
// names and a few abbreviations of the trade.
bool needsChinese(const QString& source)
{
    static const QSet<QString> kept{
        QStringLiteral("dB"),    QStringLiteral("Hz"),  QStringLiteral("HZ"),  QStringLiteral("KHz"),
        QStringLiteral("oct"),   QStringLiteral("ms"),  QStringLiteral("MS"),  QStringLiteral("M"),
        QStringLiteral("Q"),     QStringLiteral("CH"),  QStringLiteral("L"),   QStringLiteral("R"),
        QStringLiteral("S"),     QStringLiteral("POS"), QStringLiteral("AUX"), QStringLiteral("BT"),
        QStringLiteral("SPDIF"), QStringLiteral("USB"), QStringLiteral("DSD"), QStringLiteral("OTG"),
        QStringLiteral("PEQ"),   QStringLiteral("GEQ"), QStringLiteral("KTV"), QStringLiteral("DSP")};
    static const QRegularExpression argument(QStringLiteral("%\\d+"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QString text = source;
    text.remove(argument);
    QRegularExpressionMatchIterator words = word.globalMatch(text);
    while (words.hasNext())
        if (!kept.contains(words.next().captured()))
            return true;
    return false;
}

// The place markers %1..%99 of a text, sorted: a translation must carry the same ones.
QStringList arguments(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%\\d\\d?"));
    QStringList found;
    QRegularExpressionMatchIterator it = argument.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

QStringList tsFiles(const QString& language)
{
    return languageDir().entryList({QStringLiteral("*_%1.ts").arg(language)}, QDir::Files, QDir::Name);
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    // Every area keeps its own translation sources and the build merges all of one language
    // into one file. A text that two sources translate is taken from whichever comes last,
    // so one of them is dead at best and contradicts the other at worst.
    void eachTextTranslatedOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en_us") << "en_us";
        QTest::newRow("zh_cn") << "zh_cn";
    }

    void eachTextTranslatedOnce()
    {
        QFETCH(QString, language);
        QHash<QString, QString> owner; // "context / source" -> file
        QStringList twice;
        int files = 0;
        QDirIterator it(languageDir().path(), {QStringLiteral("*_%1.ts").arg(language)}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            QString error;
            const QVector<TsMessage> messages = readTs(path, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            for (const TsMessage& message : messages) {
                const QString key = message.context + QStringLiteral(" / ") + message.source;
                const QString previous = owner.value(key);
                if (!previous.isEmpty() && previous != it.fileName())
                    twice << key + QStringLiteral(": ") + previous + QStringLiteral(", ") + it.fileName();
                owner.insert(key, it.fileName());
            }
        }
        QVERIFY(files > 1);
        // Typically a widget kept in upcoming_*.ts has come, and its area's refresh added its
        // texts again: the translation moves to the area.
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    }

    // A text the code translates but the area's translation sources lack (or keep only as
    // vanished) shows untranslated, in English as well where the English translation changes
    // it. lupdate reads the code exactly as the vusk_lupdate target does, into a scratch file.
    void codeTextsInTranslationSources_data()
    {
        QTest::addColumn<QString>("area");
        const QStringList lists = listDir().entryList({QStringLiteral("*.lst")}, QDir::Files, QDir::Name);
        for (const QString& list : lists)
            QTest::newRow(qPrintable(QFileInfo(list).baseName())) << QFileInfo(list).baseName();
        if (lists.isEmpty())
            QTest::newRow("no lists") << QString();
    }

    void codeTextsInTranslationSources()
    {
        QFETCH(QString, area);
        QVERIFY2(!area.isEmpty(), qPrintable(QStringLiteral("no lupdate lists in ") + listDir().path()));

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString codeTs = scratch.filePath(area + QStringLiteral(".ts"));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(VUSK_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("absolute"),
                       QLatin1Char('@') + listDir().filePath(area + QStringLiteral(".lst")), QStringLiteral("-ts"),
                       codeTs});
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        const QString output = QString::fromLocal8Bit(lupdate.readAll()).trimmed();
        QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
        QVERIFY2(lupdate.exitCode() == 0, qPrintable(output));
        // lupdate says nothing with -silent unless it cannot read a text as meant, for
        // example a tr() in a class without Q_OBJECT, whose context would be wrong.
        QVERIFY2(output.isEmpty(), qPrintable(output));

        QString error;
        const QVector<TsMessage> code = readTs(codeTs, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QSet<QString> codeKeys;
        for (const TsMessage& message : code)
            codeKeys.insert(message.key());

        QStringList missing;
        for (const QString& language : {QStringLiteral("en_us"), QStringLiteral("zh_cn")}) {
            const QString file = area + QLatin1Char('_') + language + QStringLiteral(".ts");
            QSet<QString> held;
            if (languageDir().exists(file)) {
                for (const TsMessage& message : readTs(languageDir().filePath(file), &error)) {
                    if (!message.live())
                        continue;
                    held.insert(message.key());
                    // Typically a translation written under another class's name: the
                    // code looks it up under its own and shows the source.
                    if (!codeKeys.contains(message.key()))
                        missing << file + QStringLiteral(" translates ") + message.context + QStringLiteral(" \"")
                                       + message.source
                                       + QStringLiteral("\", which no code of the area shows under that context");
                }
                QVERIFY2(error.isEmpty(), qPrintable(error));
            }
            for (const TsMessage& message : code)
                if (!held.contains(message.key()))
                    missing << file + QStringLiteral(" lacks ") + message.context + QStringLiteral(" \"")
                                   + message.source + QStringLiteral("\" (") + message.location + QLatin1Char(')');
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(
                     missing.join(QLatin1Char('\n'))
                     + QStringLiteral("\nRefresh the translation sources: cmake --build build --target vusk_lupdate")));
    }

    // A Chinese entry left unfinished or empty shows its English source in the Chinese
    // program. Only texts made of kept words (units, channel names, "AUX", numbers) may
    // stay as they are.
    void chineseTextsFinished_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& file : tsFiles(QStringLiteral("zh_cn")))
            QTest::newRow(qPrintable(file)) << file;
    }

    void chineseTextsFinished()
    {
        QFETCH(QString, file);
        QString error;
        const QVector<TsMessage> messages = readTs(languageDir().filePath(file), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList unfinished;
        for (const TsMessage& message : messages) {
            if (!message.live() || !needsChinese(message.source))
                continue;
            if (!message.type.isEmpty() || message.translation.trimmed().isEmpty())
                unfinished << message.context + QStringLiteral(" \"") + message.source + QLatin1Char('"');
        }
        QVERIFY2(unfinished.isEmpty(),
                 qPrintable(QStringLiteral("without a Chinese text:\n") + unfinished.join(QLatin1Char('\n'))));
    }

    // A translation that drops or adds a %1 shows a stray marker or loses the value.
    void argumentsKept_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& language : {QStringLiteral("en_us"), QStringLiteral("zh_cn")})
            for (const QString& file : tsFiles(language))
                QTest::newRow(qPrintable(file)) << file;
    }

    void argumentsKept()
    {
        QFETCH(QString, file);
        QString error;
        const QVector<TsMessage> messages = readTs(languageDir().filePath(file), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList wrong;
        for (const TsMessage& message : messages) {
            if (!message.live() || !message.type.isEmpty())
                continue;
            if (arguments(message.translation) != arguments(message.source))
                wrong << message.context + QStringLiteral(" \"") + message.source + QStringLiteral("\" -> \"")
                             + message.translation + QLatin1Char('"');
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // lupdate reads a context only when it is written out: a text translated under a
    // context held in a variable never reaches the translation sources.
    void translateNamesItsContext()
    {
        static const QRegularExpression nonLiteral(
            QStringLiteral("\\b(QCoreApplication|QApplication|qApp)\\s*(::|->)\\s*translate\\s*\\(\\s*[^\"\\s]"));
        QStringList found;
        int sources = 0;
        for (const QString& list : listDir().entryList({QStringLiteral("*.lst")}, QDir::Files)) {
            for (const QString& path : listedSources(listDir().filePath(list))) {
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
                ++sources;
                const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
                for (int i = 0; i < lines.size(); ++i)
                    if (nonLiteral.match(lines.at(i)).hasMatch())
                        found << QFileInfo(path).fileName() + QLatin1Char(':') + QString::number(i + 1);
            }
        }
        QVERIFY(sources > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
