#pragma once

#include <QStringList>
#include <QTranslator>

// Every text of the given contexts reads as "<prefix><text><suffix>" ("<text>!" unless
// told otherwise), so a shown text tells whether it was translated again; other contexts
// are left alone.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QStringList& contexts, const QString& prefix = QString(),
                               const QString& suffix = QStringLiteral("!"))
        : m_contexts(contexts)
        , m_prefix(prefix)
        , m_suffix(suffix)
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override;

private:
    QStringList m_contexts;
    QString m_prefix;
    QString m_suffix;
};
