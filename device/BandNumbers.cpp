/*
 * Looks up an EQ band's centre frequency and converts a crossover family to its Q and back.
 */
#include "device/BandNumbers.h"

#include <cmath>

namespace BandNumbers {

int isoFrequency(int band)
{
    static constexpr int Frequencies[EqCount] = {
        20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,   630,
        800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000,
    };
    return isEqBand(band) ? Frequencies[band] : 0;
}

double qForFamily(int family) { return family * FamilyQStep + FamilyQBase; }

int familyForQ(double q)
{
    // A Q of 0.72 gives about 0.0129 / 0.013 = 0.99, which rounds to family 1.
    const double code = (q - double(float(FamilyQBase))) / double(float(FamilyQStep));
    if (!std::isfinite(code))
        return 0;
    const double nearest = std::floor(code + 0.5);
    // Limited while still a double, since converting one beyond int's range is undefined.
    if (nearest <= 0.0)
        return 0;
    if (nearest >= FamilyCount - 1)
        return FamilyCount - 1;
    return int(nearest);
}

} // namespace BandNumbers
