#pragma once

// One parameter's observed values as a polyline inside a panel's plot box.
// (X1, Y1) is the box origin, where the lower ends of both ranges meet; a
// negative Height puts larger values higher on the screen. The curve keeps
// its own copy of the data and maps it once (MapToScreen) to pixel offsets
// from the origin; moving the curve moves only the origin. When the data
// change, the owner builds a new curve.

#include "LPoint.h"
#include "TUnit.h"

#include <vector>

class TCurve final : public TUnit {
public:
    float Width;
    float Height;
    float XMin;
    float XMax;
    float YMin;
    float YMax;
    bool XLog = false;  // x mapped by decimal logarithm
    bool YLog = false;  // y mapped by decimal logarithm
    std::vector<float> XData;
    std::vector<float> YData;
    // Offsets of the mapped values from X1 and Y1; a value that cannot be
    // mapped on a logarithmic axis is left out of its own list only.
    std::vector<float> XPix;
    std::vector<float> YPix;
    // The reading (index into YData) each entry of YPix stands for; differs
    // from the entry's own index after a skipped value.
    std::vector<int> YReadings;
    bool Invalid = false;  // a range could not be mapped: nothing is drawn

    // Copies xs[0..n-1] and ys[0..n-1].
    TCurve(LPoint origin, int n, const float* xs, const float* ys, float xMin, float xMax, float yMin, float yMax,
           float width, float height);

    // Fills XPix, YPix and Invalid. A degenerate range, or a non-positive
    // logarithmic x range, marks the curve invalid silently; each
    // non-positive value on a logarithmic axis is reported and skipped.
    void MapToScreen();

    void Edit() override;
    // Strictly inside the box spanned by the first and the last mapped point.
    bool HitTest(int x, int y) override;
    // The polyline through the mapped points, paired by position up to the
    // shorter list; pen restored after.
    void Draw(TCanvas* canvas) override;
};
