/*
 * Decides which input rows are on offer and packs their switches into an enable mask.
 * Rules::current() takes a snapshot of source, counts and model that shows() and mask() work from,
 * so a new one is needed after a change of source or device.
 */
#include "pages/input/InputRows.h"

#include "device/DataManager.h"
#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/StereoInputs.h"

#include <algorithm>

namespace InputRows {

namespace {

constexpr int AuxRows = 2;
constexpr int SixLowRows = 6;

} // namespace

int currentSource()
{
    const DataManager* facade = DataManager::instance();
    return facade ? facade->inputSource() : 0;
}

Rules Rules::current(int rowsBuilt)
{
    Rules rules;
    rules.source = currentSource();
    if (const DevManager* registry = DevManager::instance()) {
        const int reported = rules.source == 1 ? registry->lowInputCount() : registry->inputCount();
        // A negative count becomes 0. std::clamp needs ordered bounds, so rowsBuilt must not be
        // negative.
        rules.count = std::clamp(reported, 0, rowsBuilt);
        rules.aux = registry->hasAux();
        rules.sixLowInputs = DeviceModels::hasSixLowInputs(registry->currentModelId());
    }
    return rules;
}

bool Rules::shows(int row) const
{
    if (StereoInputs::isStereo(source))
        return StereoInputs::ownsRow(source, row);
    if (row < 0 || row >= count)
        return false;
    // The limits only narrow the count: 8 reported inputs with AUX leave rows 0 and 1.
    if (source == 1 && aux && row >= AuxRows)
        return false;
    if (source == 1 && sixLowInputs && row >= SixLowRows)
        return false;
    return true;
}

int Rules::mask(int rowsBuilt, const std::function<bool(int)>& isOn) const
{
    int bits = 0;
    if (StereoInputs::isStereo(source)) {
        for (StereoInputs::Side side : {StereoInputs::Left, StereoInputs::Right}) {
            const int row = StereoInputs::row(source, side);
            if (row < rowsBuilt && isOn(row))
                bits |= 1 << StereoInputs::maskBit(source, side);
        }
        return bits;
    }
    // Bounded by the count alone, without shows(): with a count of 4 and rows 0 and 3 on, the mask
    // is 1 + 8 = 9.
    for (int row = 0; row < std::min(count, rowsBuilt); ++row)
        if (isOn(row))
            bits |= 1 << row;
    return bits;
}

} // namespace InputRows
