#pragma once

// A marker dragged on a panel's value axis: where it may go and what value
// its row stands for. The axis is given by its two ends in slot pixels
// (Y1 the origin row, Y2 the far end, above it) and its range.

#include <string>

// The mouse row y held within the rows a marker may reach: about a tenth of
// the axis length beyond either end, y0 − 111 .. y0 + 10 with an axis of
// 100 pixels. The limits are compared unrounded and then cut to whole rows.
int ClampDragRow(float axisY1, float axisY2, int y);

// The value at marker row `row` (the marker's Y1, cut to a whole row) on a
// logarithmic or linear axis from min (at Y1) to max (at Y2), extrapolated
// along the same scale beyond the ends. The scale per pixel is rounded to a
// float first, as the axis maps values, and the rest runs in extended
// precision. A degenerate axis (its ends less than a pixel apart) gives min.
float ValueAtRow(float axisY1, float axisY2, float min, float max, bool logScale, float row);

// The status text of a dragged value on panel k (panel order): the panel's
// words and the value with one decimal (".5" for a half).
std::string DraggedValueStatus(int k, float value);
