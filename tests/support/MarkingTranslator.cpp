#include "support/MarkingTranslator.h"

QString MarkingTranslator::translate(const char* context, const char* source, const char*, int) const
{
    if (m_contexts.contains(QLatin1String(context)))
        return QString::fromUtf8(source) + QLatin1Char('!');
    return QString();
}
