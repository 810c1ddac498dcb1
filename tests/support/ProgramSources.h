#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// The program's sources, forms and style sheets as text, for the tests that check what
// they name against what the program has. A class of the program counts as existing once
// its header does.
class ProgramSources
{
public:
    struct Rule
    {
        QString selectors;    // as written, commas included
        QString declarations; // between the braces
    };

    // `root` is the top of the repository.
    explicit ProgramSources(const QDir& root)
        : m_root(root)
    {
        for (const char* dir : {"shell", "controls", "pages", "forms"}) {
            QDirIterator it(root.filePath(QLatin1String(dir)), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (!file.open(QIODevice::ReadOnly)) {
                    m_unreadable << file.fileName();
                    continue;
                }
                m_texts << QString::fromUtf8(file.readAll());
                if (it.fileName().endsWith(QLatin1String(".h")))
                    m_headers.insert(it.fileInfo().completeBaseName());
            }
        }
    }
    // From a test source in tests/<folder>/.
    static QDir rootAbove(const char* testFile)
    {
        return QDir(QFileInfo(QString::fromLocal8Bit(testFile)).absolutePath() + QStringLiteral("/../.."));
    }

    const QDir& root() const { return m_root; }
    const QStringList& texts() const { return m_texts; }
    const QStringList& unreadable() const { return m_unreadable; }
    bool hasHeader(const QString& name) const { return m_headers.contains(name); }

    static bool isQtClass(const QString& name)
    {
        static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
        return qtClass.match(name).hasMatch();
    }
    // The class of each compound selector: "DelayPanel QPushButton#minBtn:hover" gives
    // DelayPanel and QPushButton.
    static QStringList selectorClasses(const QString& selector)
    {
        QStringList classes;
        for (QString part : compounds(selector)) {
            if (part.startsWith(QLatin1Char('.'))) // ".QFrame": exactly that class
                part.remove(0, 1);
            const QString cls = part.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('.'), 0, 0);
            if (!cls.isEmpty() && cls != QLatin1String("*"))
                classes << cls;
        }
        return classes;
    }

    // The style sheets of resources/styles, by file name.
    QStringList styleSheetFiles() const
    {
        QStringList files;
        QDirIterator it(m_root.filePath(QStringLiteral("resources/styles")), {"*.qss"}, QDir::Files);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
    // The rules of one style sheet, comments left out.
    static QList<Rule> rules(const QString& file)
    {
        QFile qss(file);
        if (!qss.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(qss.readAll());
        text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
        static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        QList<Rule> out;
        for (auto r = rule.globalMatch(text); r.hasNext();) {
            const QRegularExpressionMatch m = r.next();
            out.append({m.captured(1).trimmed(), m.captured(2)});
        }
        return out;
    }

private:
    // "A B#x:checked" -> "A", "B#x": the compound selectors without states or attributes.
    static QStringList compounds(const QString& selector)
    {
        static const QRegularExpression split(QStringLiteral("[\\s>+~]+"));
        QStringList parts;
        for (QString part : selector.split(split, Qt::SkipEmptyParts))
            parts << part.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('['), 0, 0);
        return parts;
    }

    QDir m_root;
    QStringList m_texts;
    QStringList m_unreadable;
    QSet<QString> m_headers;
};
