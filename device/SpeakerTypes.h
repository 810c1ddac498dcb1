#pragma once

// Speaker type of an output channel: a code 0..20 naming the speaker's position and range.
// Codes outside 0..20 behave as NOTUSED.

enum SpeakerType {
    SpeakerNotUsed = 0,
    SpeakerFlFull,
    SpeakerFrFull,
    SpeakerFlTw,
    SpeakerFrTw,
    SpeakerFlMr,
    SpeakerFrMr,
    SpeakerFlWf,
    SpeakerFrWf,
    SpeakerCenter2,
    SpeakerCenter1,
    SpeakerRlTw,
    SpeakerRrTw,
    SpeakerRlMr,
    SpeakerRrMr,
    SpeakerRlWf,
    SpeakerRrWf,
    SpeakerSub1,
    SpeakerSub2,
    SpeakerRlFull,
    SpeakerRrFull,
    SpeakerTypeCount
};

// Default crossover range of a type, Hz.
struct SpeakerRange
{
    int low;
    int high;
};

// Which crossover filters a type gets by default.
enum SpeakerClass { SpeakerClassHighPass = 0, SpeakerClassLowPass = 1, SpeakerClassBandPass = 2, SpeakerClassNone = 3 };

// The crossover a type starts with: high-pass (band 31) and low-pass (band 32) frequency
// in Hz and slope index (0 = filter off, s = -6 s dB/oct). Frequencies are meaningful
// even with the slope at 0: they are written all the same.
struct CrossoverDefault
{
    int highPassFreq;
    int highPassSlope;
    int lowPassFreq;
    int lowPassSlope;
};

constexpr int DefaultCrossoverSlope = 4;

// Untranslated name of a type ("NOTUSED" for unknown codes). The names are marked for
// translation in the context "ChnTypeCfgMenu", in which the menu and the channel boxes
// translate them.
const char* speakerTypeName(int code);
SpeakerRange speakerTypeRange(int code);
int speakerTypeClass(int code);
CrossoverDefault defaultCrossover(int code);
