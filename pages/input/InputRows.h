#pragma once

#include <functional>

// Which input rows the input page offers for the current input source and device, and
// the enable mask they make.
namespace InputRows {

// The current input source (0 HIGH-IN, 1 LOW-IN/AUX, 2..5 stereo); 0 without a facade.
int currentSource();

// The rules of one source on one device.
struct Rules
{
    int source = 0;
    // Inputs of HIGH-IN or LOW-IN, bounded by the rows the page holds: whatever a device
    // reports never reaches past them.
    int count = 0;
    bool aux = false;          // LOW-IN is an AUX pair: two rows
    bool sixLowInputs = false; // the model offers six low-level inputs

    // The current source and device, for a page of `rowsBuilt` rows.
    static Rules current(int rowsBuilt);

    bool shows(int row) const;
    // The enable mask of an output whose row r is on when isOn(r): bit r for every row
    // of HIGH-IN or LOW-IN below the count (hidden rows included), the pair's two bits
    // for a stereo source. Rows at or past `rowsBuilt` are never asked.
    int mask(int rowsBuilt, const std::function<bool(int)>& isOn) const;
};

} // namespace InputRows
