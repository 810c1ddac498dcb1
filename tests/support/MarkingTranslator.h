#pragma once

#include <QStringList>
#include <QTranslator>

// Every text of the given contexts reads as "<text>!", so a shown text tells whether it
// was translated again; other contexts are left alone.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QStringList& contexts) : m_contexts(contexts) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override;

private:
    QStringList m_contexts;
};
