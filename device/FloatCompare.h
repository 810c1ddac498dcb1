#pragma once

// True when |a - b| < eps, the difference taken exactly (in double) from the two
// single-precision values, so 1.01f, which lies a little below 1.01, is within 0.01 of 1.
bool fuzzyEqual(float a, float b, float eps);

// NaN test on the bit pattern (exponent all ones, fraction non-zero), independent of
// fast-math settings; infinities are not NaN.
bool floatIsNaN(float x);
