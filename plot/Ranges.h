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

// The value range of panels 1 to 5 from their smallest value m and largest
// value M: NiceBound's bounds, widened where the values reach below 0 or
// above 10000, which NiceBound clamps, so that every value lies inside its
// panel. Below 0 the lower bound rounds down in the step NiceBound gives the
// value's magnitude (1 up to a magnitude of 1, 10000 beyond 10000): -0.3
// gives -1, -5 gives -5, -150 gives -200; the upper bound then holds a
// largest value up to 1 too, as the next whole number: -0.3 .. 0.5 gives
// -1 .. 1. Above 10000 the upper bound rounds
// up in steps of 10000, a multiple going up by a full step as NiceBound's do:
// 12000 gives 20000, 20000 gives 30000. Values within 0 .. 10000 give
// NiceBound's bounds exactly.
void PanelBounds(float m, float M, float& low, float& high);
