// Rebuilding one panel's curve and markers after its values changed.

#include "FigureFixture.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test gets a fresh in-memory form, a recording drawing area and a figure constructed over
// the form's state. The scripted interaction collects every message the figure shows, so a test
// can require that nothing, or exactly one thing, was reported.
class RebuildCurveTest : public ::testing::Test {
protected:
    TMemoryForm form;
    TRecordingArea area;
    // Members are initialized in declaration order, so the figure must come after the form and the
    // area it is constructed from.
    TFigure figure{form.State, area};
    TScriptedInteraction seam;

    // at() throws std::out_of_range for a panel that was never built, so a wrong index fails the
    // test instead of reading past the end.
    ParamCurve& Panel(int k) { return *figure.ParamCurves.at(static_cast<size_t>(k)); }
    // Every test loads a single record, so index 0 is the record whose values the panels are
    // checked against.
    data& Record() { return form.State.Records.at(0); }

    // Every marker stands where the curve maps its point, from the panel-local origin.
    void ExpectMarkersOnCurve(const ParamCurve& panel)
    {
        const TCurve& curve = *panel.Curve;
        // A marker exists only where both pixel coordinates exist, so the count is the shorter of
        // the two pixel vectors, and each marker has one reading index.
        ASSERT_EQ(panel.Crosses.size(), std::min(curve.XPix.size(), curve.YPix.size()));
        ASSERT_EQ(panel.Readings.size(), panel.Crosses.size());
        for (size_t j = 0; j < panel.Crosses.size(); ++j) {
            // Panel-local origin is (30, 0): a curve pixel at x = 12 puts the marker at X1 = 42.
            EXPECT_EQ(panel.Crosses[j]->X1, 30 + curve.XPix[j]);
            EXPECT_EQ(panel.Crosses[j]->Y1, 0 + curve.YPix[j]);
            // A rebuild resets any pen mode a drag left behind, as the second test relies on.
            EXPECT_EQ(panel.Crosses[j]->PenMode, pmCopy);
        }
    }
};

TEST_F(RebuildCurveTest, ARebuiltPanelChoosesItsValueAxisAfresh)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    const float xMin = Panel(0).XAxis->Min;
    const float xMax = Panel(0).XAxis->Max;
    ASSERT_EQ(Panel(0).YAxis->Min, 10);
    ASSERT_EQ(Panel(0).YAxis->Max, 1000);
    // Values a correction moved below and above the axis the load chose.
    Record().RO[2] = 6.5f;
    Record().RO[9] = 5000;

    figure.RebuildPanel(0);
    EXPECT_EQ(Panel(0).YAxis->Min, 1);
    EXPECT_EQ(Panel(0).YAxis->Max, 10000);
    EXPECT_EQ(Panel(0).XAxis->Min, xMin);
    EXPECT_EQ(Panel(0).XAxis->Max, xMax);
    EXPECT_EQ(Panel(0).Curve->YData, Record().RO);
    // Pixel y grows downward, so the rescaled values all land between the axis foot (0) and its
    // top (-100).
    for (const float y : Panel(0).Curve->YPix) {
        EXPECT_LE(y, 0);
        EXPECT_GE(y, -100);
    }
    ExpectMarkersOnCurve(Panel(0));
    // The other panels are left as they were built.
    EXPECT_EQ(Panel(1).YAxis->Max, 60);
    EXPECT_TRUE(seam.Shown.empty());
}

TEST_F(RebuildCurveTest, FollowsTheRecordAndKeepsTheAxisRanges)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    const TAxis* yAxis = Panel(0).YAxis.get();
    const float yMin = yAxis->Min;
    const float yMax = yAxis->Max;
    // A value beyond the range stays on the old scale: the axes are not rebuilt.
    Record().RO[3] = 5000;
    Record().RO[4] = 70;
    // A leftover pmNotXor mode must come back as pmCopy after the rebuild, which
    // ExpectMarkersOnCurve checks.
    Panel(0).Crosses[3]->PenMode = pmNotXor;  // as a drag leaves it

    figure.RebuildCurve(0);
    // The same axis object, not a replacement, so anything holding the pointer stays valid.
    EXPECT_EQ(Panel(0).YAxis.get(), yAxis);
    EXPECT_EQ(Panel(0).YAxis->Min, yMin);
    EXPECT_EQ(Panel(0).YAxis->Max, yMax);
    EXPECT_EQ(Panel(0).Curve->YData, Record().RO);
    EXPECT_EQ(Panel(0).Curve->XData, Record().AB2);
    EXPECT_TRUE(Panel(0).Curve->XLog);
    EXPECT_TRUE(Panel(0).Curve->YLog);
    EXPECT_EQ(Panel(0).Curve->YMax, yMax);
    ExpectMarkersOnCurve(Panel(0));
    // 5000 lies above yMax on the unchanged scale, so its marker maps beyond the -100 top.
    EXPECT_LT(Panel(0).Crosses[3]->Y1, -100);  // above the top of the axis
    EXPECT_TRUE(seam.Shown.empty());
}

TEST_F(RebuildCurveTest, ProfileHalfLifeIsRebuiltInThousands)
{
    Load(form, {SampleProfile()}, false, {""});
    figure.BuildFigure();
    // Profile half-life values are stored in the curve divided by 1000: 1234 becomes 1.234f,
    // compared through the same double-to-float conversion.
    Record().TH[0] = 1234;
    figure.RebuildCurve(2);
    ASSERT_EQ(Panel(2).Curve->YData.size(), Record().TH.size());
    for (size_t i = 0; i < Record().TH.size(); ++i)
        EXPECT_EQ(Panel(2).Curve->YData[i], static_cast<float>(Record().TH[i] * 0.001)) << i;
    EXPECT_FALSE(Panel(2).Curve->XLog);
    EXPECT_FALSE(Panel(2).Curve->YLog);
    EXPECT_EQ(Panel(2).Curve->XData.front(), 10);
    ExpectMarkersOnCurve(Panel(2));
}

TEST_F(RebuildCurveTest, SkippedValueKeepsMarkersWithTheirReadings)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    // A zero reading is dropped from the curve, so the markers after it shift down by one reading.
    Record().RO[2] = 0;  // cannot stand on the logarithmic axis
    figure.RebuildCurve(0);
    ASSERT_EQ(seam.Shown.size(), 1u);
    // Exactly one message, naming the rejected value.
    EXPECT_EQ(seam.Shown[0].Text, "y-轴的第2个数据小于0");
    ExpectMarkersOnCurve(Panel(0));
    // Marker index to reading index, with reading 2 left out: 13 readings yield 12 markers.
    const std::vector<int> readings{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(Panel(0).Readings, readings);
    // Marker 2 stands on reading 3. Marker 12 does not exist and panel 6 was never built, so both
    // give -1.
    EXPECT_EQ(figure.ReadingOf(0, 2), 3);
    EXPECT_EQ(figure.ReadingOf(0, 12), -1);
    EXPECT_EQ(figure.ReadingOf(6, 0), -1);

    // Rebuilt without a report: the same crosses, and no second message.
    seam.Clear();
    // The second argument false suppresses the report while still skipping the same value.
    figure.RebuildCurve(0, false);
    EXPECT_TRUE(seam.Shown.empty());
    ExpectMarkersOnCurve(Panel(0));
    EXPECT_EQ(Panel(0).Readings, readings);
}

TEST_F(RebuildCurveTest, BadLabelLeavesThePanelAsItWas)
{
    Load(form, {SampleProfile()}, false, {""});
    figure.BuildFigure();
    const TCurve* curve = Panel(1).Curve.get();
    const TCross* first = Panel(1).Crosses.front().get();
    const size_t markers = Panel(1).Crosses.size();
    Record().Labels[4] = "4a";
    // The label cannot be converted, and the test requires the throw to come before the old curve
    // and markers are replaced.
    EXPECT_THROW(figure.RebuildCurve(1), EConvertError);
    EXPECT_EQ(Panel(1).Curve.get(), curve);
    EXPECT_EQ(Panel(1).Crosses.front().get(), first);
    EXPECT_EQ(Panel(1).Crosses.size(), markers);
}

TEST_F(RebuildCurveTest, AnyLengthOfRecord)
{
    std::vector<float> ab2;
    // AB/2 runs from 1 in steps of 0.5 up to 750.5, 1500 readings in all.
    for (int i = 0; i < 1500; ++i) ab2.push_back(1 + 0.5f * static_cast<float>(i));
    Load(form, {MakeRecord(ab2, true)}, true);
    figure.BuildFigure();
    Record().ZP[1499] = 9;
    figure.RebuildCurve(1);
    EXPECT_EQ(Panel(1).Crosses.size(), 1500u);
    EXPECT_EQ(Panel(1).Curve->YData.back(), 9);
    // The last marker maps to the last reading, 1499.
    EXPECT_EQ(Panel(1).Readings.back(), 1499);
}

TEST_F(RebuildCurveTest, NothingToRebuildChangesNothing)
{
    // No panels yet, a panel number out of range, no selected station.
    Load(form, {SampleSounding()}, true);
    // Before BuildFigure there are no panels, and a rebuild must not create any.
    figure.RebuildCurve(0);
    EXPECT_TRUE(figure.ParamCurves.empty());
    figure.BuildFigure();
    const TCurve* curve = Panel(0).Curve.get();
    // Panels are numbered 0 to 5, so -1 and 6 both fall outside the range.
    figure.RebuildCurve(-1);
    figure.RebuildCurve(6);
    // With no station selected there is no record to rebuild from.
    form.Stations.SetItemIndex(-1);
    figure.RebuildCurve(0);
    // None of the three calls may replace the curve object.
    EXPECT_EQ(Panel(0).Curve.get(), curve);
}

} // namespace
