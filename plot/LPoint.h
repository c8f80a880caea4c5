#pragma once

// A point of a plot object in canvas pixels, y growing downward.
struct LPoint {
    float x = 0;
    float y = 0;
};
