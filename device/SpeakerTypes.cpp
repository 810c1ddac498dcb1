/*
 * Maps a speaker type code to its menu name, frequency range and filter class, then combines the
 * last two into a starting crossover. The functions keep no state and accept any int. An unknown
 * code falls back to the unused type's name, the full 20 to 20000 Hz range and no filter.
 */
#include "device/SpeakerTypes.h"

#include <QtGlobal>

const char* speakerTypeName(int code)
{
    // Every view that shows a type translates its name in the speaker-type menu's context.
    static const char* const names[SpeakerTypeCount] = {
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "NOTUSED"), QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL FULL"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR FULL"), QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL TW"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR TW"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL MR"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR MR"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL WF"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR WF"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER2"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER1"), QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL TW"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR TW"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL MR"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR MR"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL WF"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR WF"),   QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB1"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB2"),    QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL FULL"),
        QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR FULL"),
    };
    if (code < 0 || code >= SpeakerTypeCount)
        return names[SpeakerNotUsed];
    return names[code];
}

SpeakerRange speakerTypeRange(int code)
{
    switch (code) {
    case SpeakerFlTw:
    case SpeakerFrTw:
    case SpeakerRlTw:
    case SpeakerRrTw: return {5000, 20000};
    case SpeakerFlMr:
    case SpeakerFrMr:
    case SpeakerRlMr:
    case SpeakerRrMr: return {500, 6000};
    case SpeakerFlWf:
    case SpeakerFrWf:
    case SpeakerRlWf:
    case SpeakerRrWf: return {60, 800};
    case SpeakerCenter2:
    case SpeakerCenter1: return {200, 20000};
    case SpeakerSub1:
    case SpeakerSub2: return {20, 200};
    default: return {20, 20000};
    }
}

int speakerTypeClass(int code)
{
    // Must come before the shift, which is undefined for a negative or too large count. Codes 19
    // and 20, the rear full-range types, also leave here with no class.
    if (code < 0 || code > SpeakerSub2)
        return SpeakerClassNone;
    const unsigned bit = 1u << code;
    // Bit n stands for code n, so renumbering the enum means recomputing these masks: here bits 3
    // to 6 and 9 to 14.
    if (bit & 0x7E78u) // tweeters, mid-ranges, centres
        return SpeakerClassHighPass;
    if (bit & 0x18180u) // woofers
        return SpeakerClassBandPass;
    if (bit & 0x60000u) // subwoofers
        return SpeakerClassLowPass;
    return SpeakerClassNone;
}

CrossoverDefault defaultCrossover(int code)
{
    const SpeakerRange range = speakerTypeRange(code);
    const int cls = speakerTypeClass(code);
    // Class 0 is high-pass, so compare by name, not truth. A woofer sets both flags and gets {60,
    // 4, 800, 4}; a subwoofer gets {20, 0, 200, 4}.
    const bool highPass = cls == SpeakerClassHighPass || cls == SpeakerClassBandPass;
    const bool lowPass = cls == SpeakerClassLowPass || cls == SpeakerClassBandPass;
    return {range.low, highPass ? DefaultCrossoverSlope : 0, range.high, lowPass ? DefaultCrossoverSlope : 0};
}
