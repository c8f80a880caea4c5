#pragma once

// The automatic smoothing passes. Each pass reads the values as they were
// before it (no result feeds a later window of the same pass), keeps the
// length and the order, and leaves the ends, where the window does not fit,
// exactly as they were.

#include <vector>

// Running mean of three: (c[i-1] + c[i] + c[i+1]) × 1/3 for i = 1 .. n-2;
// fewer than three values stay as they are.
void SmoothThreePoint(std::vector<float>& values);

// Weighted mean of five with weights 0.1, 0.2, 0.4, 0.2, 0.1 for
// i = 2 .. n-3; fewer than five values stay as they are.
void SmoothFivePoint(std::vector<float>& values);
