#pragma once

// Input source codes as the device stores them (main source and sub-mix source alike).
// HIGH-IN and LOW-IN (shown as AUX on models with an AUX input) are the low group, the
// stereo sources the high group; the sub-mix source always comes from the group the main
// source is not in.
namespace InputSources {

enum Code : int {
    HighIn = 0,
    LowIn = 1,
    Bt = 2,
    Spdif = 3,
    Dsd = 4, // shown as USB on models with a USB input
    Otg = 5,
};
constexpr int Count = 6;

constexpr bool isValid(int code) { return code >= HighIn && code < Count; }
constexpr bool inLowGroup(int code) { return code < Bt; }

// A sub-mix at this gain or below is silent: it may share the main source's group. The
// device holds the gain as a 32-bit float, so it is compared as one.
constexpr float AudibleGain = 0.01f;

// The group check of an audible sub-mix: it never mixes a source of the main source's
// group, and moves to the sub-mix source last seen in the other group. The memory lives
// for the run.
class SubMixGroups
{
public:
    // A word the device holds outside the codes is no place to move a sub-mix to.
    void remember(int subSource)
    {
        if (isValid(subSource))
            (inLowGroup(subSource) ? m_low : m_high) = subSource;
    }
    // Where a sub-mix of `subSource` at `subGain` must move under `mainSource`; -1 when
    // it may stay.
    int moveFor(int mainSource, int subSource, float subGain) const
    {
        const bool mainLow = inLowGroup(mainSource);
        if (subGain <= AudibleGain || mainLow != inLowGroup(subSource))
            return -1;
        return mainLow ? m_high : m_low;
    }

private:
    int m_low = LowIn;
    int m_high = Bt;
};

} // namespace InputSources
