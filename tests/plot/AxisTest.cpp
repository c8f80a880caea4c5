// TAxis: steps, linear and logarithmic ticks, labels and titles.

#include "plot/TAxis.h"

#include "platform/RecordingCanvas.h"
#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TKind = TRecordingCanvas::TKind;

// Segments that start on the axis line and leave it (the ticks), in order.
std::vector<TRecordingCanvas::TSegment> Ticks(const TRecordingCanvas& canvas)
{
    // Draw records the axis line before any tick, so removing the first segment leaves only the
    // ticks, in the order they were drawn.
    auto segments = canvas.Segments();
    segments.erase(segments.begin());  // the axis line
    return segments;
}

// Collects the drawn strings in order, so the title comes after the labels.
std::vector<std::string> TextsOf(const TRecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const auto& call : canvas.Texts()) texts.push_back(call.Text);
    return texts;
}

} // namespace

TEST(NiceStep, TableOfRanges)
{
    struct TCase {
        float range;
        float step;
    };
    // The steps are not always below the range, for example 0.01 gives 0.05. Close ranges can also
    // differ: 8 gives 2.5 and 12 gives 10.
    const TCase cases[] = {{1.5f, 1},     {3, 1},      {5, 2},     {8, 2.5f},         {10, 2.5f}, {20, 10},
                           {100, 25},     {0.3f, 0.1f}, {1, 0.25f}, {2e9f, 2.5e8f},   {0.01f, 0.05f},
                           {60, 20},      {0.8f, 0.25f}, {12, 10}};
    for (const TCase& c : cases) {
        // The -1 start value makes the check fail if NiceStep never writes its out parameter.
        float step = -1;
        NiceStep(c.range, step);
        EXPECT_FLOAT_EQ(step, c.step) << "range " << c.range;
    }
}

TEST(TAxis, ConstructorDefaults)
{
    TAxis axis({30, 0}, {330, 0}, 2, 7);
    EXPECT_EQ(axis.Kind, 8);
    EXPECT_EQ(axis.Color, 0x0A0A0A);
    EXPECT_EQ(axis.TickDir, 4);
    EXPECT_EQ(axis.lTickLen, 5);
    EXPECT_EQ(axis.LabelToAxis, 5);
    EXPECT_EQ(axis.lTickNum, 2);
    EXPECT_EQ(axis.Title, "Axis");
    EXPECT_EQ(axis.LabelFormat, "0.0");
    EXPECT_EQ(axis.TitleFont.lfHeight, 16);
    EXPECT_EQ(axis.TitleFont.lfWidth, 11);
    EXPECT_EQ(axis.LabelFont.lfHeight, 12);
    EXPECT_EQ(axis.LabelFont.lfWidth, 7);
    EXPECT_EQ(axis.LabelFont.FaceName(), "Arial");
    EXPECT_FLOAT_EQ(axis.LimitMin, 2);
    EXPECT_FLOAT_EQ(axis.LimitMax, 7);
    // Zero counts as positive.
    EXPECT_EQ(TAxis::Sign(0), 1);
    EXPECT_EQ(TAxis::Sign(-3), -1);
}

TEST(TAxis, IsHorizontalBelowSquaredRiseOfFive)
{
    // A rise of 2 squares to 4, which is below 5, so the axis counts as horizontal; a rise of 3
    // squares to 9, which is not.
    EXPECT_TRUE(TAxis({30, 0}, {330, 2}, 0, 1).IsHorizontal());
    EXPECT_FALSE(TAxis({30, 0}, {330, 3}, 0, 1).IsHorizontal());
    EXPECT_FALSE(TAxis({30, 0}, {30, -100}, 0, 1).IsHorizontal());
}

TEST(TAxis, HitTestBoxGrownByFive)
{
    // The axis runs over x 30 .. 330 at y 0, and the box grows by 5 on every side to x 25 .. 335
    // and y -5 .. 5, edges included.
    TAxis axis({30, 0}, {330, 0}, 0, 1);
    EXPECT_TRUE(axis.HitTest(25, -5));
    EXPECT_TRUE(axis.HitTest(335, 5));
    EXPECT_FALSE(axis.HitTest(24, 0));
    EXPECT_FALSE(axis.HitTest(100, 6));
}

TEST(TAxis, LinearTicksAndLabelsAlongAHorizontalAxis)
{
    TRecordingCanvas canvas;
    const TCanvasFont before = canvas.Font;
    // 300 pixels for 0 .. 100 is 3 pixels per unit, so a step of 25 puts the ticks 75 pixels
    // apart, starting at 30.
    TAxis axis({30, 0}, {330, 0}, 0, 100);
    axis.lTickNum = 40;
    axis.Draw(&canvas);

    const auto ticks = Ticks(canvas);
    std::vector<int> xs;
    for (const auto& t : ticks) {
        EXPECT_EQ(t.From.y, 0);
        EXPECT_EQ(t.To.y, -5);  // TickDir 4 pairs with a negative length on a linear axis
        xs.push_back(t.From.x);
    }
    EXPECT_EQ(xs, (std::vector<int>{30, 105, 180, 255, 330}));
    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"0.0", "25.0", "50.0", "75.0", "100.0", "Axis"}));

    const auto texts = canvas.Texts();
    // "25.0": 4 bytes of width 7 centred on the tick, LabelToAxis above (sign of L).
    EXPECT_EQ(texts[1].X, 105 - 14);
    EXPECT_EQ(texts[1].Y, -5);
    EXPECT_EQ(texts[1].Font.Log, axis.LabelFont);
    // Title: centred by 4 bytes of 11, twice TitleToAxis on the tick side.
    EXPECT_EQ(texts[5].X, 180 - 22);
    EXPECT_EQ(texts[5].Y, -60);
    EXPECT_EQ(texts[5].Font.Log, axis.TitleFont);
    // Draw puts the canvas font back after switching to the label and title fonts.
    EXPECT_EQ(canvas.Font, before);
}

TEST(TAxis, LinearStepIsQuarteredForFewTicks)
{
    TRecordingCanvas canvas;
    // By the NiceStep table, a range of 1.5 gives a step of 1, which is only two ticks. The step
    // becomes 0.25 instead, and at 200 pixels per unit that places ticks every 50 pixels.
    TAxis axis({0, 0}, {300, 0}, 0, 1.5f);
    axis.lTickNum = 40;
    axis.ShowLabel = false;
    axis.ShowTitle = false;
    axis.Draw(&canvas);
    std::vector<int> xs;
    for (const auto& t : Ticks(canvas)) xs.push_back(t.From.x);
    EXPECT_EQ(xs, (std::vector<int>{0, 50, 100, 150, 200, 250, 300}));  // step 0.25
}

TEST(TAxis, FirstLinearTickIsTheFirstStepMultipleAtOrAboveLimitMin)
{
    struct TCase {
        float limitMin;
        std::string first;
    };
    // With a step of 25: -30 rounds up to -25, 30 rounds up to 50, and -25 and 0 stay as they are,
    // being exact multiples.
    for (const TCase& c : {TCase{-30, "-25.0"}, TCase{30, "50.0"}, TCase{-25, "-25.0"}, TCase{0, "0.0"}}) {
        TRecordingCanvas canvas;
        TAxis axis({0, 0}, {300, 0}, c.limitMin, c.limitMin + 100);  // step 25
        axis.lTickNum = 40;
        axis.ShowTitle = false;
        axis.Draw(&canvas);
        ASSERT_FALSE(canvas.Texts().empty());
        EXPECT_EQ(canvas.Texts()[0].Text, c.first) << c.limitMin;
    }
}

TEST(TAxis, LinearMinorTicksFollowTheLimitsAndTickCount)
{
    TRecordingCanvas canvas;
    TAxis axis({0, 0}, {300, 0}, 0, 100);
    axis.lTickNum = 4;
    axis.sTickNum = 4;  // q = 25, spacing 25 / 5 * 3 = 15 pixels
    axis.ShowLabel = false;
    axis.ShowTitle = false;
    axis.Draw(&canvas);
    std::vector<int> xs;
    for (const auto& t : Ticks(canvas)) xs.push_back(t.From.x);
    ASSERT_GE(xs.size(), 6u);
    EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 6), (std::vector<int>{0, 15, 30, 45, 60, 75}));
    EXPECT_EQ(xs.back(), 300);  // tick g = lTickNum ends the loop without minor ticks after it
    // Five major ticks for 0 .. 100, and four minor ticks in each of the four gaps between them.
    EXPECT_EQ(xs.size(), 5u + 4u * 4u);
}

TEST(TAxis, LinearWithoutTicksDrawsLineAndTitleOnly)
{
    TRecordingCanvas canvas;
    TAxis axis({30, 0}, {330, 0}, 0, 100);
    // Labels are drawn only together with ticks, so ShowLabel alone adds nothing.
    axis.ShowTick = false;
    axis.ShowLabel = true;
    axis.Draw(&canvas);
    EXPECT_EQ(canvas.Segments().size(), 1u);
    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"Axis"}));
}

TEST(TAxis, LinearEmptyRangeDrawsLineAndTitleOnly)
{
    TRecordingCanvas canvas;
    // Equal limits give no range to divide into steps, so no ticks and no labels are drawn.
    TAxis axis({30, 0}, {330, 0}, 10, 10);  // a profile of one point
    axis.lTickNum = 40;
    axis.Draw(&canvas);
    EXPECT_EQ(canvas.Segments().size(), 1u);
    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"Axis"}));
}

TEST(TAxis, LinearValueAxisLabelAndTitlePositions)
{
    // A figure's linear value axis: TickDir 3, labels 10 high and 5 wide,
    // title turned upward and starting above the middle.
    TRecordingCanvas canvas;
    // The axis rises 100 pixels for 0 .. 60, so a step of 20 gives ticks at 0, 20, 40 and 60.
    TAxis axis({30, 0}, {30, -100}, 0, 60);
    axis.TickDir = 3;
    axis.lTickNum = 40;
    axis.LabelFont.lfHeight = -10;
    axis.LabelFont.lfWidth = 5;
    axis.Title = "Sp/ms";
    axis.TitleFont.lfHeight = 10;
    axis.TitleFont.lfWidth = 5;
    axis.TitleFont.lfEscapement = 900;
    axis.TitleToAxis = 50;
    axis.Draw(&canvas);

    const auto ticks = Ticks(canvas);
    ASSERT_EQ(ticks.size(), 4u);  // step 20
    // 20 * 100 / 60 is 33.3 pixels above the origin, which is cut to -33.
    EXPECT_EQ(ticks[1].From, (TPoint{30, -33}));
    // TickDir 3 turns the 5-pixel ticks to the left of a vertical axis.
    EXPECT_EQ(ticks[1].To, (TPoint{25, -33}));  // to the left
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].Text, "0.0");
    EXPECT_EQ(texts[0].X, 7);  // 30 - 5 - 5 * 3.5
    EXPECT_EQ(texts[0].Y, -5);
    EXPECT_EQ(texts[1].Text, "20.0");
    EXPECT_EQ(texts[1].X, 2);
    // Five below the tick row of -33, which is half of the 10-pixel label height.
    EXPECT_EQ(texts[1].Y, -38);
    EXPECT_EQ(texts[4].Text, "Sp/ms");
    EXPECT_EQ(texts[4].X, -20);
    EXPECT_EQ(texts[4].Y, -62);  // -50 + (-1 * 5 * 5) / 2
    EXPECT_EQ(texts[4].Font.Log.lfEscapement, 900);
}

TEST(TAxis, LogDecadesAndMinorTicksAlongAHorizontalAxis)
{
    TRecordingCanvas canvas;
    // Three decades over 300 pixels is 100 pixels per decade. Draw itself sets the tick counts
    // checked next.
    TAxis axis({30, 0}, {330, 0}, 1, 1000);
    axis.LogScale = true;
    axis.Title = "AB/2(m)";
    axis.Draw(&canvas);
    EXPECT_EQ(axis.lTickNum, 4);
    EXPECT_EQ(axis.sTickNum, 8);

    const auto ticks = Ticks(canvas);
    std::vector<int> major;
    std::vector<int> minor;
    // On this log axis the major ticks reach 5 pixels below the line and the minor ticks 2, so the
    // end row tells them apart.
    for (const auto& t : ticks) (t.To.y == 5 ? major : minor).push_back(t.From.x);
    EXPECT_EQ(major, (std::vector<int>{30, 130, 230, 330}));
    ASSERT_EQ(minor.size(), 24u);
    // The minor ticks sit at 30 + 100 * log10(k) for k = 2 .. 9, truncated: log10 3 = 0.477 gives
    // 77.7, drawn at 77.
    const int firstDecade[8] = {60, 77, 90, 99, 107, 114, 120, 125};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(minor[static_cast<size_t>(k)], firstDecade[k]);
    // The second decade starts at 130, and log10 2 adds 30.
    EXPECT_EQ(minor[8], 160);
    for (const auto& t : ticks) {
        if (t.To.y != 5) {
            EXPECT_EQ(t.To.y, 2);
        }
    }

    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"1", "10", "100", "1000", "AB/2(m)"}));
    const auto texts = canvas.Texts();
    EXPECT_EQ(texts[2].X, 230 - 10);  // (3 * 7) / 2 = 10
    EXPECT_EQ(texts[2].Y, 10);       // Y1 + 2L
    EXPECT_EQ(texts[4].X, 180 - 38);  // (7 * 11) / 2
    EXPECT_EQ(texts[4].Y, 26);       // Y1 + 2L + hT
}

TEST(TAxis, LogLabelsBelowOne)
{
    struct TCase {
        float min, max;
        std::vector<std::string> labels;
        int decades;
    };
    // Labels below one are right-aligned to five characters, anything below 0.001 shows as
    // "0.000", and there is one label per decade boundary.
    const TCase cases[] = {
        {0.01f, 1, {" 0.01", "  0.1", "1"}, 3},
        {0.0001f, 0.1f, {"0.000", "0.001", " 0.01", "  0.1"}, 4},
        {0.00001f, 0.001f, {"0.000", "0.000", "0.001"}, 3},
        {0.1f, 1000, {"  0.1", "1", "10", "100", "1000"}, 5},
        {0.001f, 0.1f, {"0.001", " 0.01", "  0.1"}, 3},
    };
    for (const TCase& c : cases) {
        TRecordingCanvas canvas;
        TAxis axis({30, 0}, {330, 0}, c.min, c.max);
        axis.LogScale = true;
        axis.ShowTitle = false;
        axis.Draw(&canvas);
        EXPECT_EQ(TextsOf(canvas), c.labels) << c.min << " .. " << c.max;
        // Draw sets lTickNum to the number of decade labels.
        EXPECT_EQ(axis.lTickNum, c.decades);
    }
}

TEST(TAxis, LogValueAxisLabelAndTitlePositions)
{
    TRecordingCanvas canvas;
    TAxis axis({30, 0}, {30, -100}, 1, 1000);
    axis.LogScale = true;
    axis.TickDir = 3;
    axis.Title = "App. Res";
    axis.TitleFont.lfHeight = 10;
    axis.TitleFont.lfWidth = 5;
    axis.TitleToAxis = 50;
    axis.Draw(&canvas);
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].Text, "1");
    EXPECT_EQ(texts[0].X, 12);   // 30 - 7.5 - 1.5 * 7
    EXPECT_EQ(texts[0].Y, -6);   // centred on the tick
    EXPECT_EQ(texts[3].Y, -106);
    EXPECT_EQ(texts[4].X, -20);
    EXPECT_EQ(texts[4].Y, -30);  // -50 + 8 * 5 / 2: centred on the axis
    const auto ticks = Ticks(canvas);
    // The first tick sits at the origin row and reaches 5 pixels to the left.
    EXPECT_EQ(ticks[0].To, (TPoint{25, 0}));
}

TEST(TAxis, InvalidLogRangeWarnsAndFallsBackWithoutDrawing)
{
    TScriptedInteraction seam;
    // The three ranges are empty, starting at zero, and reversed; none of them can be shown on a
    // log axis.
    for (auto [min, max] : {std::pair{10.0f, 10.0f}, std::pair{0.0f, 100.0f}, std::pair{5.0f, -1.0f}}) {
        seam.Clear();
        TRecordingCanvas canvas;
        TAxis axis({30, 0}, {330, 0}, min, max);
        axis.LogScale = true;
        axis.Draw(&canvas);
        // An invalid range makes Draw replace the limits with 1 .. 100 and show one warning
        // without drawing anything, so only the second Draw paints.
        EXPECT_TRUE(canvas.Calls.empty());
        EXPECT_FLOAT_EQ(axis.Min, 1);
        EXPECT_FLOAT_EQ(axis.Max, 100);
        ASSERT_EQ(seam.Shown.size(), 1u);
        EXPECT_EQ(seam.Shown[0].Text, "对数轴范围错误。\n将采用缺省值作为轴范围。");
        EXPECT_EQ(seam.Shown[0].Caption, "错误");
        EXPECT_EQ(seam.Shown[0].Owner, TMsgOwner::None);
        // The warning has no owner window and shows only the warning icon.
        EXPECT_EQ(seam.Shown[0].Flags, MB_ICONWARNING);

        axis.Draw(&canvas);  // the next draw uses 1 .. 100
        EXPECT_FALSE(canvas.Calls.empty());
        EXPECT_EQ(seam.Shown.size(), 1u);
    }
}
