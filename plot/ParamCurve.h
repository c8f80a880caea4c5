#pragma once

// One parameter panel: its title, horizontal and value axes, curve and one
// marker per mapped point, moved and drawn as a group. The panel owns every
// object and releases them through their concrete types, title first and
// the markers last.

#include "TAxis.h"
#include "TCross.h"
#include "TCurve.h"
#include "TText.h"

#include "platform/Canvas.h"

#include <memory>
#include <vector>

class ParamCurve {
public:
    std::unique_ptr<TText> Title;
    std::unique_ptr<TAxis> XAxis;  // AB/2 (soundings) or point number (profiles)
    std::unique_ptr<TAxis> YAxis;  // Min and Max are the panel's value range
    std::unique_ptr<TCurve> Curve;
    std::vector<std::unique_ptr<TCross>> Crosses;  // in point order
    // The reading each marker stands for, one entry per marker: a reading
    // left out of the curve (a value or an AB/2 that a logarithmic axis
    // cannot show) shifts the later markers off their list index.
    std::vector<int> Readings;

    ParamCurve() = default;
    ~ParamCurve();
    ParamCurve(const ParamCurve&) = delete;
    ParamCurve& operator=(const ParamCurve&) = delete;

    // Title, axes and curve, then each marker.
    void Move(int dx, int dy);
    // Title, axes and curve, then the markers on top.
    void Draw(TCanvas* canvas);
};
