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
    // Offsets from X1 and Y1 of the readings that can be drawn, one entry of
    // each list per reading: a reading whose x or y cannot be mapped on a
    // logarithmic axis is left out of both, so that entry j of XPix and of
    // YPix always belong to the same reading.
    std::vector<float> XPix;
    std::vector<float> YPix;
    // The reading (index into XData and YData) entry j of XPix and YPix
    // stands for; after a left-out reading it is larger than j.
    std::vector<int> Readings;
    bool Invalid = false;  // a range could not be mapped: nothing is drawn

    // Copies xs[0..n-1] and ys[0..n-1].
    TCurve(LPoint origin, int n, const float* xs, const float* ys, float xMin, float xMax, float yMin, float yMax,
           float width, float height);

    // Fills XPix, YPix, Readings and Invalid. A degenerate range, or a
    // non-positive logarithmic x range, marks the curve invalid silently;
    // each non-positive value on a logarithmic axis is reported (all of x
    // first, then y) and its reading left out on both axes. Without report
    // the same readings are left out silently: a redraw of values whose
    // faults the user has already been told of.
    void MapToScreen(bool report = true);

    void Edit() override;
    // Strictly inside the box spanned by the first and the last mapped point.
    bool HitTest(int x, int y) override;
    // The polyline through the drawable readings in order; pen restored after.
    void Draw(TCanvas* canvas) override;
};
