/*
 * Converts between what the EQ and crossover controls show and the codes, slope indexes and
 * frequencies behind them. The functions keep no state and do not call one another, so the order
 * of calls does not matter. The two band type functions search the same table, which keeps them
 * inverse to each other.
 */
#include "pages/output/EqControlRules.h"

#include "device/BandNumbers.h"
#include "device/DeviceModels.h"

#include <cmath>
#include <iterator>

namespace EqControlRules {

namespace {

constexpr int TypeCodes[] = {BandNumbers::PeakType, BandNumbers::AllPass1Type, BandNumbers::AllPass2Type};
constexpr int SlopeButtons = 8;

} // namespace

int typeCodeForItem(int item)
{
    if (item < 0 || item >= int(std::size(TypeCodes)))
        return -1;
    return TypeCodes[item];
}

int itemForTypeCode(int code)
{
    for (int item = 0; item < int(std::size(TypeCodes)); ++item)
        if (TypeCodes[item] == code)
            return item;
    return -1;
}

int bandSwitchState(bool on, double shownGain)
{
    if (!on)
        return 2;
    return (shownGain > -0.1 && shownGain < 0.1) ? 0 : 1;
}

int slopeButtonForIndex(double slopeIndex)
{
    // Written as a negation so that NaN, which fails every comparison, also leaves here and never
    // reaches the int conversion.
    if (!(slopeIndex >= 1.0))
        return -1;
    if (slopeIndex >= SlopeButtons)
        return SlopeButtons - 1;
    // Truncates between whole slopes: 3.7 gives int(2.7) = 2, the "18" button.
    return int(slopeIndex - 1.0);
}

double knobForFrequency(double hz) { return std::log2(hz); }

int frequencyForKnob(double v) { return int(std::floor(std::exp2(v) + 0.5)); }

CrossoverMode crossoverModeFor(double highPassSlope, double lowPassSlope)
{
    if (highPassSlope != 0.0 && lowPassSlope != 0.0)
        return CrossoverMode::BandPass;
    if (highPassSlope != 0.0)
        return CrossoverMode::HighPass;
    if (lowPassSlope != 0.0)
        return CrossoverMode::LowPass;
    return CrossoverMode::Off;
}

CrossoverSlopes crossoverSlopesFor(CrossoverMode mode, quint32 modelId)
{
    const double on = modelId == DeviceModels::SteepCrossoverModel ? 2.0 : 1.0;
    switch (mode) {
    case CrossoverMode::HighPass: return {on, 0.0};
    case CrossoverMode::LowPass: return {0.0, on};
    case CrossoverMode::BandPass: return {on, on};
    case CrossoverMode::Off: break;
    }
    return {0.0, 0.0};
}

std::optional<bool> masterBypassFor(int bypassedOutputs, int outputCount)
{
    // Tested first, so a device with no outputs reads as unchecked, although 0 >= 0 would also
    // satisfy the next test.
    if (bypassedOutputs <= 0)
        return false;
    if (bypassedOutputs >= outputCount)
        return true;
    return std::nullopt;
}

} // namespace EqControlRules
