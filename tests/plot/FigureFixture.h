#pragma once

// Records and a window-less main-window state for figure tests.

#include "plot/DrawingArea.h"
#include "plot/TFigure.h"

#include "platform/RecordingCanvas.h"
#include "survey/data.h"
#include "support/MemoryForm.h"

#include <string>
#include <vector>

// A drawing area over the recording canvas.
class TRecordingArea final : public TDrawingArea {
public:
    TRecordingCanvas Recorder;
    int W = 344;
    int H = 850;
    int ScrollCalls = 0;

    TCanvas* Canvas() override { return &Recorder; }
    int Width() const override { return W; }
    int Height() const override { return H; }
    void ScrollToTop() override { ++ScrollCalls; }
};

// A record with the same value list for every reading of each parameter
// unless the caller fills it.
inline data MakeRecord(const std::vector<float>& xs, bool sounding)
{
    data r;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float x = xs[i];
        r.Labels.push_back(sounding ? "105" : std::to_string(static_cast<int>(x)));
        r.X.push_back(sounding ? 105.0f : x);
        r.Y.push_back(0);
        r.AB2.push_back(sounding ? x : 0);
        r.MN2.push_back(sounding ? x / 10 : 0);
        r.RO.push_back(100.0f + 10.0f * static_cast<float>(i));
        r.ZP.push_back(5);
        r.TH.push_back(1000);
        r.TD.push_back(5);
        r.R.push_back(5);
        r.M1.push_back(5);
    }
    return r;
}

// A realistic sounding: a descending then rising resistivity curve and
// induced-polarisation parameters of a few percent.
inline data SampleSounding()
{
    const std::vector<float> ab2{1.5f, 2.5f, 4, 6, 9, 15, 25, 40, 65, 100, 150, 225, 300};
    data r = MakeRecord(ab2, true);
    r.RO = {180, 152, 121, 96, 78, 66, 64, 71, 88, 115, 148, 190, 226};
    r.ZP = {2.3f, 3.1f, 4.8f, 6.9f, 9.5f, 13.2f, 18.7f, 24.1f, 31.5f, 38.2f, 44.9f, 51.3f, 57};
    r.TH = {310, 345, 402, 468, 530, 611, 690, 742, 805, 860, 902, 951, 988};
    r.TD = {3.2f, 3.6f, 4.1f, 4.8f, 5.5f, 6.1f, 6.6f, 7.0f, 7.3f, 7.5f, 7.7f, 7.8f, 7.9f};
    r.R = {0.5f, 0.7f, 0.9f, 1.2f, 1.1f, 1.6f, 2.0f, 1.8f, 2.4f, 2.9f, 3.3f, 3.1f, 3.6f};
    r.M1 = {1.2f, 1.5f, 1.9f, 2.4f, 3.0f, 3.7f, 4.5f, 5.2f, 5.9f, 6.3f, 6.6f, 6.8f, 6.9f};
    return r;
}

// A profile line of points 10 .. 250 crossing a polarisable, conductive body.
inline data SampleProfile()
{
    std::vector<float> points;
    for (int p = 10; p <= 250; p += 10) points.push_back(static_cast<float>(p));
    data r = MakeRecord(points, false);
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = (points[i] - 130) / 40;
        const float bump = 1 / (1 + d * d);
        r.RO[i] = 320 - 230 * bump;
        r.ZP[i] = 3 + 19 * bump;
        r.TH[i] = 500 + 2000 * bump;
        r.TD[i] = 4 + 4.5f * bump;
        r.R[i] = 1 + 2.5f * bump;
        r.M1[i] = 2 + 12 * bump;
    }
    return r;
}

// The state after opening: line L12, the given records, the first entry
// selected.
inline void Load(TMemoryForm& form, std::vector<data> records, bool sounding,
                 std::vector<std::string> stations = {"105"})
{
    TSurveyState& s = form.State;
    s.Records = std::move(records);
    s.IsSounding = sounding;
    s.DataLoaded = true;
    form.Profiles.Clear();
    form.Profiles.Add("L12");
    form.Profiles.SetItemIndex(0);
    form.Stations.Clear();
    for (const auto& st : stations) form.Stations.Add(st);
    form.Stations.SetItemIndex(0);
}
