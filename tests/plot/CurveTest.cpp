// TCurve: mapping values to pixel offsets and drawing the polyline.

#include "plot/TCurve.h"

#include "platform/RecordingCanvas.h"
#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Places the curve at (30, 0) in a 300 by -100 box, with the negative height making larger values
// go up. MapToScreen runs after the log flags are set because the mapping reads them.
TCurve MakeCurve(std::vector<float> xs, std::vector<float> ys, float xMin, float xMax, float yMin, float yMax,
                 bool xLog = false, bool yLog = false, float width = 300, float height = -100)
{
    TCurve curve({30, 0}, static_cast<int>(xs.size()), xs.data(), ys.data(), xMin, xMax, yMin, yMax, width, height);
    curve.XLog = xLog;
    curve.YLog = yLog;
    curve.MapToScreen();
    return curve;
}

} // namespace

TEST(TCurve, ConstructorCopiesDataAndSetsTheBox)
{
    std::vector<float> xs{1, 2}, ys{3, 4};
    TCurve curve({30, 5}, 2, xs.data(), ys.data(), 0, 10, 0, 50, 300, -100);
    // Changing the source vector after construction leaves XData unchanged, so the constructor
    // keeps its own copy.
    xs[0] = 99;
    EXPECT_EQ(curve.XData, (std::vector<float>{1, 2}));
    EXPECT_EQ(curve.YData, (std::vector<float>{3, 4}));
    // X2 is 30 + 300 and Y2 is 5 - 100.
    EXPECT_FLOAT_EQ(curve.X2, 330);
    EXPECT_FLOAT_EQ(curve.Y2, -95);
    EXPECT_EQ(curve.Kind, 3);
    EXPECT_FALSE(curve.XLog || curve.YLog || curve.Invalid);
    // The pixel offsets stay empty until MapToScreen runs.
    EXPECT_TRUE(curve.XPix.empty() && curve.YPix.empty());
}

TEST(TCurve, MapsLinearAndLogarithmicValues)
{
    TScriptedInteraction seam;
    const TCurve linear = MakeCurve({5}, {25}, 0, 10, 0, 50);
    // 5 of 0 .. 10 over 300 pixels is 150. 25 of 0 .. 50 over -100 pixels is -50.
    EXPECT_FLOAT_EQ(linear.XPix.at(0), 150);
    EXPECT_FLOAT_EQ(linear.YPix.at(0), -50);  // above the origin

    const TCurve logX = MakeCurve({10, 1000}, {1, 1}, 1, 1000, 0, 50, true);
    // log10 of 10 is one of the three decades in 1 .. 1000, giving 100; 1000 gives 300.
    EXPECT_EQ(logX.XPix, (std::vector<float>{100, 300}));

    const TCurve logY = MakeCurve({0, 1}, {10, 1000}, 0, 1, 1, 1000, false, true);
    EXPECT_FLOAT_EQ(logY.YPix.at(0), -100.0f / 3);
    EXPECT_FLOAT_EQ(logY.YPix.at(1), -100);
    EXPECT_TRUE(seam.Shown.empty());
}

TEST(TCurve, UnmappableRangesMarkTheCurveInvalidWithoutMessage)
{
    TScriptedInteraction seam;
    const TCurve sameX = MakeCurve({1, 2}, {1, 2}, 3, 3, 0, 10);
    const TCurve sameY = MakeCurve({1, 2}, {1, 2}, 0, 10, 4, 4);
    // log10 of the zero minimum is undefined, so this curve cannot be mapped either.
    const TCurve logFromZero = MakeCurve({1, 2}, {1, 2}, 0, 10, 0, 10, true);
    for (const TCurve* c : {&sameX, &sameY, &logFromZero}) {
        EXPECT_TRUE(c->Invalid);
        EXPECT_TRUE(c->XPix.empty());
        EXPECT_TRUE(c->YPix.empty());
    }
    EXPECT_TRUE(seam.Shown.empty());

    TRecordingCanvas canvas;
    TCurve copy = sameX;
    // Draw records nothing for an invalid curve.
    copy.Draw(&canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

// A reading that a logarithmic axis cannot show is reported and left out on
// both axes; every other point keeps its own x and y, and the polyline runs
// through them in reading order.
TEST(TCurve, NonPositiveLogValuesAreReportedAndLeftOutOnBothAxes)
{
    struct TCase {
        const char* Name;
        std::vector<float> Xs, Ys;
        bool XLog, YLog;
        std::vector<std::string> Messages;
        std::vector<int> Readings;
    };
    // Linear x maps 0 .. 10 to 0 .. 300, log x 1 .. 1000 to 0 .. 300; linear
    // y maps 0 .. 10 to 0 .. -100, log y 1 .. 10 to 0 .. -100.
    const TCase cases[] = {
        {"log y", {1, 2, 3, 4}, {3, 0, -1, 4}, false, true, {"y-轴的第1个数据小于0", "y-轴的第2个数据小于0"}, {0, 3}},
        {"log x", {10, 0, 100}, {1, 2, 3}, true, false, {"Value is not correct!"}, {0, 2}},
        {"both, x first", {10, 100, -5, 1000}, {2, 0, 5, 10}, true, true,
         {"Value is not correct!", "y-轴的第1个数据小于0"}, {0, 3}},
        {"the first reading", {0, 10, 100}, {5, 5, 5}, true, false, {"Value is not correct!"}, {1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedInteraction seam;
        // The log axes start at 1, so log10 puts the minimum at offset 0.
        const float xMin = c.XLog ? 1 : 0;
        const float xMax = c.XLog ? 1000 : 10;
        const float yMin = c.YLog ? 1 : 0;
        const TCurve curve = MakeCurve(c.Xs, c.Ys, xMin, xMax, yMin, 10, c.XLog, c.YLog);
        std::vector<std::string> shown;
        for (const auto& m : seam.Messages()) shown.push_back(m.Text);
        EXPECT_EQ(shown, c.Messages);
        EXPECT_FALSE(curve.Invalid);
        EXPECT_EQ(curve.Readings, c.Readings);
        ASSERT_EQ(curve.XPix.size(), c.Readings.size());
        ASSERT_EQ(curve.YPix.size(), c.Readings.size());
        for (size_t j = 0; j < c.Readings.size(); ++j) {
            const size_t r = static_cast<size_t>(c.Readings[j]);
            // Log x is 100 pixels per decade and linear x is 30 pixels per unit. Log y is -100
            // pixels per decade and linear y is -10 pixels per unit.
            const double x = c.XLog ? 100 * std::log10(c.Xs[r]) : 30 * c.Xs[r];
            const double y = c.YLog ? -100 * std::log10(c.Ys[r]) : -10 * c.Ys[r];
            EXPECT_NEAR(curve.XPix[j], x, 1e-3) << j;
            EXPECT_NEAR(curve.YPix[j], y, 1e-3) << j;
        }

        TRecordingCanvas canvas;
        TCurve drawn = curve;
        drawn.Draw(&canvas);
        ASSERT_EQ(canvas.Calls.size(), c.Readings.size());
        for (size_t j = 0; j < c.Readings.size(); ++j) {
            // Draw adds the origin x of 30 and truncates toward zero.
            EXPECT_EQ(canvas.Calls[j].X, static_cast<int>(std::trunc(30 + curve.XPix[j])));
            EXPECT_EQ(canvas.Calls[j].Y, static_cast<int>(std::trunc(curve.YPix[j])));
        }

        // Mapped again without a report: the same points, and not a word.
        seam.Clear();
        TCurve quiet = curve;
        // Passing false repeats the mapping without showing any message.
        quiet.MapToScreen(false);
        EXPECT_TRUE(seam.Shown.empty());
        EXPECT_EQ(quiet.Readings, curve.Readings);
        EXPECT_EQ(quiet.XPix, curve.XPix);
        EXPECT_EQ(quiet.YPix, curve.YPix);
    }
}

TEST(TCurve, DrawsThePolylineAtItsOriginAndRestoresThePen)
{
    TCurve curve = MakeCurve({0, 5, 10}, {0, 25, 50}, 0, 10, 0, 50);
    TRecordingCanvas canvas;
    // The pen is set to non-default values so the test can see that Draw uses its own solid black
    // pen and then restores this one.
    canvas.Pen = {clRed, psDot, pmXor, 4};
    // Moves the origin to (119, 180), so the middle point lands at 119 + 150 and 180 - 50.
    curve.MoveBy(89, 180);
    curve.Draw(&canvas);
    const auto segments = canvas.Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].From, (TPoint{119, 180}));
    EXPECT_EQ(segments[0].To, (TPoint{269, 130}));
    EXPECT_EQ(segments[1].To, (TPoint{419, 80}));
    EXPECT_EQ(segments[0].Pen, (TPen{clBlack, psSolid, pmCopy, 1}));
    // MoveBy changes only the origin, not the mapped pixel offsets.
    EXPECT_EQ(curve.XPix, (std::vector<float>{0, 150, 300}));  // offsets stay as mapped
    EXPECT_EQ(canvas.Pen, (TPen{clRed, psDot, pmXor, 4}));
}

TEST(TCurve, OnePointDrawsOnlyAMoveAndNoDataDrawsNothing)
{
    TRecordingCanvas canvas;
    TCurve one = MakeCurve({5}, {5}, 0, 10, 0, 10);
    one.Draw(&canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    // With a single point, Draw moves to it but draws no line.
    EXPECT_EQ(canvas.Calls[0].Kind, TRecordingCanvas::TKind::MoveTo);

    canvas.Clear();
    TCurve none = MakeCurve({}, {}, 0, 10, 0, 10);
    none.Draw(&canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    // With no points there is no box, so nothing is hit.
    EXPECT_FALSE(none.HitTest(0, 0));
}

TEST(TCurve, HitTestIsStrictlyInsideTheFirstToLastBox)
{
    // The box spans from the first point to the last. Points on its edges, such as x 30 or y 0, do
    // not count as inside.
    TCurve curve = MakeCurve({0, 10}, {0, 50}, 0, 10, 0, 50);  // (30, 0) to (330, -100)
    EXPECT_TRUE(curve.HitTest(100, -50));
    EXPECT_FALSE(curve.HitTest(30, -50));
    EXPECT_FALSE(curve.HitTest(100, 0));
    EXPECT_FALSE(curve.HitTest(331, -50));
}
