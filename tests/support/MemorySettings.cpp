/*
 * Holds delay groups and links in memory; a pair out of range reads as unlinked and is not stored.
 */
#include "support/MemorySettings.h"

void MemorySettings::setDelayGroup(int ch, int group)
{
    m_saved->insert(ch, group);
    ++writes;
}

bool MemorySettings::isDelayLinked(int pair) const
{
    return pair >= 0 && pair < DelayLinkPairs && m_links[size_t(pair)];
}

void MemorySettings::setDelayLink(int pair, bool linked)
{
    if (pair >= 0 && pair < DelayLinkPairs)
        m_links[size_t(pair)] = linked;
    // Emitted even when nothing changed.
    emit delayLinkChanged();
}
