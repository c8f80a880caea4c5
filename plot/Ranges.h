#pragma once

// The axis ranges of the figure.

#include <cstdint>
#include <vector>

// Smallest and largest value; 0 and 0 for an empty list.
void LinearRange(std::vector<float> values, float& low, float& high);

// Whole decades around the values: 10^floor(log10 min) .. 10^ceil(log10 max),
// at least one decade wide; 1 .. 1000 for an empty list. A list holding a
// value that is not positive (or a maximum that is not finite) is reported
// in a warning box and gets 1 .. 1000.
void LogRange(std::vector<float> values, float& low, float& high);

// Rounds an axis bound to a whole step (1, 10, 100 or 1000 by its size):
// down = 1 rounds down, down = 0 rounds up, a multiple of the step going up
// by a full step. Values at or below 1 give 0, values above 10000 give 10000.
void NiceBound(float x, int32_t& bound, int32_t down);
