#pragma once

#include <cmath>

// A plot coordinate on its way to the canvas: truncated toward zero. A value
// that is not finite, or lies beyond any device (a degenerate axis range
// makes such values), is held at the edge of the device space instead of
// overflowing an int.
inline int TruncPixel(long double v)
{
    constexpr int limit = 1 << 27;
    if (std::isnan(v)) return 0;
    if (v >= limit) return limit;
    if (v <= -limit) return -limit;
    return static_cast<int>(v);
}
