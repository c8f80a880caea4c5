#pragma once

// The figure of the open file: six parameter panels under one page title.
//
// The main window owns one TSurveyState and one TFigure, and gives the
// figure a TDrawingArea over its drawing bitmap. Everything runs on the user
// interface thread.
//
// Coordinates. BuildFigure builds every panel in panel-local coordinates,
// all six at the same place: axis origin (30, 0), horizontal axis to
// (330, 0), value axis up to (30, -100), panel title at (150, -110). A panel
// is shown in display slot s by moving all its objects by CurveOrigins[s],
// (89, 180 + 150 s) by default. Panels stand in their slots only inside
// DrawFigure, between MovePanelsToSlots and MovePanelsBack (a mouse drag in
// smoothing mode), and while printing moves them itself; everywhere else
// they are in panel-local coordinates.
//
// Slots. The k-th ticked parameter box in panel order (AppRes, Etaes,
// HalfLife, DecayRate, OffSet, Eta) puts its panel in slot k; unticked
// panels take no slot. The boxes are read afresh at every call.
//
// Calls from the main window:
//   BuildFigure()        after opening a file and after choosing a station;
//                        draws nothing.
//   DrawFigure(canvas)   after every tick, untick, title change, smoothing
//                        and correction; pass the drawing bitmap's canvas.
//   ClearFigure()        blanks the drawing area in the window colour.
//   MovePanelsToSlots() / MovePanelsBack()
//                        around a mouse press and release in smoothing mode,
//                        so hit tests and drags work in screen pixels. The
//                        figure remembers what it moved: MovePanelsBack
//                        undoes exactly that, whatever the ticks are now.
//   DiscardPanels()      drops the panels (a failed open).
// Mouse editing reads ParamCurves[k]->Crosses (HitTest, SetFirstPoint, Draw
// with pmNotXor), the reading each marker stands for (ReadingOf) and
// YAxis->Min/Max; printing moves panel i by
// CurveOrigins[i] and draws it; smoothing replaces a panel's Curve and
// Crosses in panel-local coordinates.

#include "DrawingArea.h"
#include "ParamCurve.h"
#include "TText.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "survey/SurveyState.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TFigure {
public:
    TFigure(TSurveyState& state, TDrawingArea& area);
    TFigure(const TFigure&) = delete;
    TFigure& operator=(const TFigure&) = delete;

    // No panel, or exactly six in panel order: panel k shows parameter k.
    std::vector<std::unique_ptr<ParamCurve>> ParamCurves;
    // The page title; BuildFigure sets it, the title command changes its text.
    TText Head;
    // Origin of display slot k.
    std::array<TPoint, PanelCount> CurveOrigins;
    int PanelWidth = 300;
    int PanelHeight = 100;
    // The panel and index of the marker grabbed last (mouse editing).
    int DragCurve = 0;
    int DragItem = 0;

    // Throws the old panels away and builds the six panels and the page
    // title from the selected record: the Stations entry for soundings;
    // for profiles curve B (Records[1]) when Stations holds two or more
    // entries and one after the first is selected, else Records[0]. Without
    // loaded data or readings the figure has no panels and Head stays as it
    // was. May show the range and mapping messages through the seam.
    void BuildFigure();
    // Clears the drawing area, then, with at least one box ticked, draws the
    // page title and each ticked panel in its slot, leaving every panel where
    // it was. Flushes the canvas at the end.
    void DrawFigure(TCanvas* canvas);
    // Fills the drawing area with clWindow and scrolls it back to the top.
    void ClearFigure();
    // Moves each ticked panel into its slot and remembers by how much; a
    // second call first puts the panels back.
    void MovePanelsToSlots();
    // Moves the panels back by what MovePanelsToSlots moved them, so a box
    // ticked or unticked in between cannot leave a panel out of place.
    void MovePanelsBack();
    // True between MovePanelsToSlots and MovePanelsBack (or a rebuild).
    bool PanelsInSlots() const { return !slotMoves.empty(); }
    void DiscardPanels();

    // Replaces the curve and the markers of panel k from the selected record
    // (Records[Stations.ItemIndex]), keeping the panel's axis ranges; panel
    // k is rebuilt in panel-local coordinates, ticked or not, for a record
    // of any length. Without panels, a selected record or a panel k it does
    // nothing. A profile label that is not a decimal integer throws
    // EConvertError before the panel changes. Draws nothing. Values that
    // cannot be drawn are reported as at building, unless report is false.
    void RebuildCurve(int k, bool report = true);
    // Builds panel k anew from the selected record, its value axis chosen
    // from the values as at building, so that values a command changed
    // beyond the old axis are drawn inside the panel. The point axis stays.
    // Without panels, a selected record or a panel k it does nothing; draws
    // nothing, and reports values that cannot be drawn as at building.
    void RebuildPanel(int k);
    // The reading marker `marker` of panel k stands for, or -1 when there is
    // no such marker.
    int ReadingOf(int k, int marker) const;

    // The slot of panel k under the current ticks, or -1 when it is unticked.
    int SlotOf(int panel) const;
    int TickedCount() const;
    bool Ticked(int panel) const;

private:
    struct TRanges {
        float XMin, XMax, YMin, YMax;
    };
    struct TSlotMove {
        size_t Panel;
        TPoint By;
    };
    // The readings of a record the figure plots: those every list holds.
    size_t FigureReadings(const data& record) const;
    // The panel-local origin of the axes, (30, 0) with the default width.
    LPoint PanelOrigin() const;
    // The first n values of panel k in the unit its value axis shows.
    std::vector<float> ShownValues(const data& record, int k, size_t n) const;
    // A new curve from xs and ys over the given ranges, and one marker per
    // mapped point with the reading it stands for, replacing the old ones.
    void PlaceCurve(ParamCurve& panel, int k, const std::vector<float>& xs, const std::vector<float>& ys,
                    const TRanges& ranges, bool report = true) const;
    std::unique_ptr<ParamCurve> BuildPanel(int k, const std::vector<float>& xs, const std::vector<float>& values,
                                           float xLow, float xHigh) const;

    TSurveyState& State;
    TDrawingArea& Area;
    // The panels MovePanelsToSlots moved, and by how much.
    std::vector<TSlotMove> slotMoves;
};
