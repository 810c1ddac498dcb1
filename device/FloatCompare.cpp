/*
 * Compares floats by value and by bits; a NaN argument or two equal infinities make fuzzyEqual
 * return false.
 */
#include "device/FloatCompare.h"

#include <cmath>
#include <cstdint>
#include <cstring>

bool fuzzyEqual(float a, float b, float eps) { return std::fabs(double(a) - double(b)) < double(eps); }

bool floatIsNaN(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
}
