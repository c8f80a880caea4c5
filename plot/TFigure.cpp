/*
 * Builds and draws the six parameter panels of the selected record and the page title above them.
 * BuildFigure picks the record, computes the x values and the shown values once, sets the shared x
 * range and calls BuildPanel per panel; BuildPanel picks the value range and axis settings and
 * hands both to PlaceCurve, which builds the curve and one marker per mapped reading. RebuildCurve
 * and RebuildPanel redo one panel later, keeping its old ranges or only the x range. DrawFigure
 * and MovePanelsToSlots shift the panels from panel-local coordinates into display slots, and the
 * record of each shift in slotMoves lets MovePanelsBack undo it exactly.
 */
#include "TFigure.h"

#include "PanelValues.h"
#include "Ranges.h"

#include "platform/Gbk.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Panel heading and value-axis title of one parameter, indexed by panel number.
struct TPanelText {
    const char* Title;
    const char* AxisTitle;
};

constexpr TPanelText PanelTexts[PanelCount] = {
    {"视电阻率", "App. Res"}, {"综合参数", "Sp/ms"}, {"半衰时", "St/ms"},
    {"衰减度", "D"},          {"偏离度", "R"},      {"视极化率", "Ms"},
};

// Leftmost start of the page title, in pixels; every title that fits
// starts at 3 or more and keeps its centred place.
constexpr int PageTitleMargin = 2;

// Characters of the decimal text of trunc(v), sign included; beyond the
// range of a 64-bit integer counted from the decimal exponent.
int BoundDigits(float v)
{
    // Infinity or NaN counts as one character.
    if (!std::isfinite(v)) return 1;
    const long double t = std::trunc(static_cast<long double>(v));
    // -12.7 truncates to -12, whose text "-12" is 3 characters long.
    if (std::fabs(t) < 1e18L) return static_cast<int>(IntToStr(static_cast<long long>(t)).size());
    // Beyond 1e18 the digits come from the exponent: 1e20 gives floor(20) + 1 = 21.
    return static_cast<int>(std::floor(std::log10(std::fabs(t)))) + 1 + (t < 0);
}

} // namespace

size_t TFigure::FigureReadings(const data& record) const
{
    // A record keeps its per-reading lists equally long; should one fall
    // short, only the readings all lists hold are plotted.
    const size_t n = std::min({record.RO.size(), record.ZP.size(), record.TH.size(), record.TD.size(),
                               record.R.size(), record.M1.size()});
    // Soundings take their x values from AB2, profiles from Labels, so that list limits the count
    // too.
    return std::min(n, State.IsSounding ? record.AB2.size() : record.Labels.size());
}

TFigure::TFigure(TSurveyState& state, TDrawingArea& area) : State(state), Area(area)
{
    // Slot k sits 150 pixels below slot k - 1: slot 0 at (89, 180), slot 5 at (89, 930).
    for (int k = 0; k < PanelCount; ++k) CurveOrigins[static_cast<size_t>(k)] = {89, 180 + 150 * k};
}

bool TFigure::Ticked(int panel) const
{
    // A missing box counts as unticked.
    const TCheckControl* box = State.ParamBox(panel);
    return box && box->Checked();
}

int TFigure::TickedCount() const
{
    int n = 0;
    for (int k = 0; k < PanelCount; ++k)
        if (Ticked(k)) ++n;
    return n;
}

int TFigure::SlotOf(int panel) const
{
    // Counts ticked panels before this one: with panels 0, 2 and 3 ticked, panel 3 gets slot 2.
    if (!Ticked(panel)) return -1;
    int slot = 0;
    for (int k = 0; k < panel; ++k)
        if (Ticked(k)) ++slot;
    return slot;
}

void TFigure::DiscardPanels()
{
    // The recorded slot moves go too, so a later MovePanelsBack touches none of the new panels.
    ParamCurves.clear();
    slotMoves.clear();
}

void TFigure::BuildFigure()
{
    DiscardPanels();
    if (!State.DataLoaded) return;

    const data* record = nullptr;
    const int count = static_cast<int>(State.Records.size());
    const int stationCount = State.Stations ? State.Stations->Count() : 0;
    const int stationIndex = State.Stations ? State.Stations->ItemIndex() : -1;
    if (State.IsSounding) {
        if (stationIndex >= 0 && stationIndex < count) record = &State.Records[static_cast<size_t>(stationIndex)];
    } else {
        // Record 1 only when Stations has at least two entries and one after the first is
        // selected; any other choice falls back to record 0.
        const int index = stationCount >= 2 && stationIndex > 0 ? 1 : 0;
        if (index < count) record = &State.Records[static_cast<size_t>(index)];
    }
    if (!record) return;

    const size_t n = FigureReadings(*record);
    if (n == 0) return;

    const std::vector<float> xs = PanelXs(*record, State.IsSounding, n);
    std::array<std::vector<float>, PanelCount> values;
    for (int k = 0; k < PanelCount; ++k) values[static_cast<size_t>(k)] = ShownValues(*record, k, n);

    const std::string line = State.Profiles ? State.Profiles->Text() : std::string();
    const std::string station = State.Stations ? State.Stations->Text() : std::string();
    const std::string text = State.IsSounding ? "剖面 " + line + " 上测深点" + station + " 观测数据"
                                              : "剖面 " + line + " 观测数据";
    Head = TText();
    Head.Text = text;
    // Title width is estimated at 11 pixels per unit of GbkLength, matching the 11-wide head font
    // set below.
    const int L = GbkLength(text);
    const TPoint origin = CurveOrigins[0];
    // A title longer than the space left of its centre (about 43 bytes)
    // would start left of the bitmap and lose its first characters.
    Head.X1 = static_cast<float>(std::max(PageTitleMargin, origin.x + PanelWidth / 2 - 11 * L / 2));
    // With the defaults, 180 - 100 - 54 puts the title at y 26.
    Head.Y1 = static_cast<float>(origin.y - PanelHeight) - 54;
    Head.Font.lfHeight = 16;
    Head.Font.lfWidth = 11;

    float xLow;
    float xHigh;
    if (State.IsSounding) {
        LogRange(xs, xLow, xHigh);
    } else {
        LinearRange(xs, xLow, xHigh);
        // One point has no width to map: give it a point number either side.
        if (xLow == xHigh) {
            xLow -= 1;
            xHigh += 1;
            // At about 1e8 the float spacing is 8, so adding 1 changes nothing; nextafter still
            // widens the range by the smallest step.
            if (xLow == xHigh) {  // a point number beyond a float's whole numbers
                xLow = std::nextafter(xLow, -std::numeric_limits<float>::infinity());
                xHigh = std::nextafter(xHigh, std::numeric_limits<float>::infinity());
            }
        }
    }

    // All six panels are built whatever the ticks, so ticking a box later needs no rebuild.
    for (int k = 0; k < PanelCount; ++k)
        ParamCurves.push_back(BuildPanel(k, xs, values[static_cast<size_t>(k)], xLow, xHigh));
}

std::unique_ptr<ParamCurve> TFigure::BuildPanel(int k, const std::vector<float>& xs,
                                                const std::vector<float>& values, float xLow, float xHigh) const
{
    const float W = static_cast<float>(PanelWidth);
    const float H = static_cast<float>(PanelHeight);
    const LPoint O = PanelOrigin();
    const LPoint xEnd{W + O.x, O.y};
    const LPoint yEnd{O.x, -H + O.y};
    // With the defaults this is (150, -110); the title is placed relative to the panel, not to the
    // axis origin.
    const LPoint titleAt{static_cast<float>(PanelWidth / 2), static_cast<float>(-PanelHeight * 1.1)};

    auto panel = std::make_unique<ParamCurve>();

    panel->Title = std::make_unique<TText>(titleAt.x, titleAt.y, PanelTexts[k].Title);
    panel->Title->Font.lfHeight = 13;
    // The last two panel headings get a font one pixel wider than the first four.
    panel->Title->Font.lfWidth = k <= 3 ? 8 : 9;

    panel->XAxis = std::make_unique<TAxis>(O, xEnd, xLow, xHigh);
    TAxis& xAxis = *panel->XAxis;
    xAxis.LogScale = State.IsSounding;
    xAxis.TitleFont.lfHeight = 11;
    xAxis.TitleFont.lfWidth = 7;
    if (State.IsSounding) {
        xAxis.Title = "AB/2(m)";
    } else {
        xAxis.Title = "点位(m)";
        xAxis.TickDir = 4;
        xAxis.TitleToAxis = 10;
        xAxis.LabelToAxis = 5;
        xAxis.lTickLen = -5;
        xAxis.lTickNum = 40;
    }

    float yLow;
    float yHigh;
    // Panel 0 alone takes a logarithmic value range; the others get PanelBounds and then a
    // per-panel upper margin.
    if (k == 0) {
        LogRange(values, yLow, yHigh);
    } else {
        float m;
        float M;
        LinearRange(values, m, M);
        float lo;
        float hi;
        PanelBounds(m, M, lo, hi);
        yLow = lo;
        // Upper bound per panel, and the bound an all-equal panel gets.
        static constexpr float above[PanelCount] = {0, 0, 0, 1, 1, 1};
        static constexpr float whenEqual[PanelCount] = {0, 2, 20, 1, 2, 2};
        // An all-equal panel 2 at 5 gets 5 to 25; panel 3 with an upper bound of 7 gets 8.
        yHigh = hi == lo ? lo + whenEqual[k] : hi + above[k];
    }

    panel->YAxis = std::make_unique<TAxis>(O, yEnd, yLow, yHigh);
    TAxis& yAxis = *panel->YAxis;
    yAxis.LogScale = k == 0;
    yAxis.Title = PanelTexts[k].AxisTitle;
    // Escapement and orientation are in tenths of a degree, so 900 turns the title text by 90
    // degrees.
    yAxis.TitleFont.lfEscapement = 900;
    yAxis.TitleFont.lfOrientation = 900;
    yAxis.TitleFont.lfHeight = 10;
    yAxis.TitleFont.lfWidth = 5;
    yAxis.TitleToAxis = 50;
    yAxis.TickDir = 3;
    if (k != 0) {
        yAxis.LabelFont.lfHeight = -10;
        yAxis.LabelFont.lfWidth = 5;
        yAxis.lTickNum = 40;
        // trunc((D + 2) * 5 + 5 * 1.2) as extended precision forms it, D the
        // length of the wider bound's text: a negative lower bound may be it.
        const int D = std::max(BoundDigits(yLow), BoundDigits(yHigh));
        // A widest bound of 3 characters puts the labels 30 pixels from the axis.
        yAxis.LabelToAxis = 5 * D + 15;
    }

    PlaceCurve(*panel, k, xs, values, {xLow, xHigh, yLow, yHigh});
    return panel;
}

void TFigure::PlaceCurve(ParamCurve& panel, int k, const std::vector<float>& xs, const std::vector<float>& ys,
                         const TRanges& ranges, bool report) const
{
    const LPoint O = PanelOrigin();
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    // The old curve is freed before the new one is made.
    panel.Curve.reset();
    panel.Curve = std::make_unique<TCurve>(O, n, xs.data(), ys.data(), ranges.XMin, ranges.XMax, ranges.YMin,
                                           ranges.YMax, static_cast<float>(PanelWidth),
                                           static_cast<float>(-PanelHeight));
    TCurve& curve = *panel.Curve;
    curve.XLog = State.IsSounding;
    curve.YLog = k == 0;
    // Markers and readings below come from the mapped offsets, so mapping must run first.
    curve.MapToScreen(report);

    panel.Crosses.clear();
    panel.Readings.clear();
    const size_t m = std::min(curve.XPix.size(), curve.YPix.size());
    for (size_t j = 0; j < m; ++j) {
        // A 5 by 5 marker at the point's panel-local position; MovePanelsToSlots shifts it with
        // the panel.
        panel.Crosses.push_back(std::make_unique<TCross>(LPoint{O.x + curve.XPix[j], O.y + curve.YPix[j]}, 5, 5));
        panel.Readings.push_back(curve.Readings[j]);
    }
}

// 10 percent of the width from the left: 30 with the default 300.
LPoint TFigure::PanelOrigin() const { return {static_cast<float>(PanelWidth * 0.1), 0}; }

std::vector<float> TFigure::ShownValues(const data& record, int k, size_t n) const
{
    const std::vector<float>& member = *PanelMember(record, k);
    std::vector<float> ys(n);
    for (size_t i = 0; i < n; ++i) ys[i] = ShownValue(member[i], k, State.IsSounding);
    return ys;
}

void TFigure::RebuildCurve(int k, bool report)
{
    if (k < 0 || k >= PanelCount || ParamCurves.size() != PanelCount) return;
    const data* record = State.SelectedRecord();
    if (!record) return;
    const std::vector<float>& member = *PanelMember(*record, k);
    size_t n = std::min(record->AB2.size(), member.size());
    n = std::min(n, State.IsSounding ? record->AB2.size() : record->Labels.size());

    // The labels are converted before anything of the panel is touched, so a
    // bad label leaves the panel as it was.
    const std::vector<float> xs = PanelXs(*record, State.IsSounding, n);
    ParamCurve& panel = *ParamCurves[static_cast<size_t>(k)];
    // The new curve keeps the panel's current axis ranges, so it is drawn to the same scale as the
    // axes.
    const TRanges ranges{panel.XAxis->Min, panel.XAxis->Max, panel.YAxis->Min, panel.YAxis->Max};
    PlaceCurve(panel, k, xs, ShownValues(*record, k, n), ranges, report);
}

void TFigure::RebuildPanel(int k)
{
    if (k < 0 || k >= PanelCount || ParamCurves.size() != PanelCount) return;
    const data* record = State.SelectedRecord();
    if (!record) return;
    const size_t n = FigureReadings(*record);
    if (n == 0) return;
    const std::vector<float> xs = PanelXs(*record, State.IsSounding, n);
    auto& panel = ParamCurves[static_cast<size_t>(k)];
    // The point axis is the station's and stays; the value axis is chosen
    // afresh, so every new value lies inside the panel.
    panel = BuildPanel(k, xs, ShownValues(*record, k, n), panel->XAxis->Min, panel->XAxis->Max);
}

int TFigure::ReadingOf(int k, int marker) const
{
    // Negative or out-of-range panel and marker indices both give -1 rather than reading past a
    // list.
    if (k < 0 || k >= static_cast<int>(ParamCurves.size()) || marker < 0) return -1;
    const ParamCurve& panel = *ParamCurves[static_cast<size_t>(k)];
    return marker < static_cast<int>(panel.Readings.size()) ? panel.Readings[static_cast<size_t>(marker)] : -1;
}

void TFigure::ClearFigure()
{
    TCanvas* canvas = Area.Canvas();
    canvas->Brush.Color = clWindow;
    // The whole drawing area is filled, not only the panels' boxes.
    canvas->FillRect({0, 0, Area.Width(), Area.Height()});
    Area.ScrollToTop();
}

void TFigure::DrawFigure(TCanvas* canvas)
{
    // Ticks are counted first; with none ticked the area is only cleared and flushed.
    const int n = TickedCount();
    ClearFigure();
    if (n > 0) {
        Head.Draw(canvas);
        if (ParamCurves.size() == PanelCount) {
            int s = 0;
            for (int k = 0; k < PanelCount; ++k) {
                if (!Ticked(k)) continue;
                const TPoint at = CurveOrigins[static_cast<size_t>(s)];
                ParamCurve& panel = *ParamCurves[static_cast<size_t>(k)];
                // Each panel is moved into its slot only for its own draw and moved straight back,
                // so it stays in panel-local coordinates.
                panel.Move(at.x, at.y);
                panel.Draw(canvas);
                panel.Move(-at.x, -at.y);
                // s counts only ticked panels, so ticked panels fill slots from 0 without gaps.
                ++s;
            }
        }
    }
    canvas->Flush();
    // When drawing went to another canvas, the drawing area's canvas is flushed as well.
    if (Area.Canvas() != canvas) Area.Canvas()->Flush();
}

void TFigure::MovePanelsToSlots()
{
    // Undoing earlier moves first keeps a panel from being shifted into its slot twice.
    MovePanelsBack();
    if (ParamCurves.size() != PanelCount) return;
    for (int k = 0; k < PanelCount; ++k) {
        const int s = SlotOf(k);
        if (s < 0) continue;
        const TPoint at = CurveOrigins[static_cast<size_t>(s)];
        ParamCurves[static_cast<size_t>(k)]->Move(at.x, at.y);
        // Only panels actually moved are recorded, by the exact offset used.
        slotMoves.push_back({static_cast<size_t>(k), at});
    }
}

void TFigure::MovePanelsBack()
{
    for (const TSlotMove& move : slotMoves)
        if (move.Panel < ParamCurves.size()) ParamCurves[move.Panel]->Move(-move.By.x, -move.By.y);
    slotMoves.clear();
}
