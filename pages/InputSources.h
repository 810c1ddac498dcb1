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

} // namespace InputSources
