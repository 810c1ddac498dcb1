/*
 * Marks the source text itself instead of looking up a translation.
 */
#include "support/MarkingTranslator.h"

QString MarkingTranslator::translate(const char* context, const char* source, const char*, int) const
{
    if (m_contexts.contains(QLatin1String(context)))
        return m_prefix + QString::fromUtf8(source) + m_suffix;
    // A null string makes Qt try the next translator.
    return QString();
}
