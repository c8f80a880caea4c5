// Building the six panels and the page title, and drawing them in their slots.

#include "FigureFixture.h"

#include "plot/PanelValues.h"
#include "plot/Ranges.h"
#include "platform/Gbk.h"

#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fixture for the figure tests. Members are built in declaration order, so form and area exist
// before the figure that takes form.State and area. The figure reads panel choices from
// form.Box(k).
class FigureTest : public ::testing::Test {
protected:
    TMemoryForm form;
    TRecordingArea area;
    TFigure figure{form.State, area};
    // Collects the message boxes shown while a test runs. The tests read them back through Shown
    // or Messages(), so a count of zero means no warning was raised.
    TScriptedInteraction seam;

    // Only sets boxes to checked and never clears one, so boxes ticked earlier in a test stay
    // ticked.
    void Tick(std::initializer_list<int> panels)
    {
        for (int k : panels) form.Box(k).IsChecked = true;
    }
    // at() throws std::out_of_range when a build left fewer than k + 1 panels, so the tests assert
    // six panels before calling this.
    ParamCurve& Panel(int k) { return *figure.ParamCurves.at(static_cast<size_t>(k)); }
};

// Every coordinate of every plot object of the figure, to compare before and after.
std::vector<float> Coordinates(const TFigure& figure)
{
    // Title anchor first, then four corners per object in a fixed order. Two such vectors line up
    // element by element only while the panel and marker counts stay the same.
    std::vector<float> c{figure.Head.X1, figure.Head.Y1};
    auto add = [&c](const TUnit& u) {
        for (float v : {u.X1, u.Y1, u.X2, u.Y2}) c.push_back(v);
    };
    for (const auto& p : figure.ParamCurves) {
        add(*p->Title);
        add(*p->XAxis);
        add(*p->YAxis);
        add(*p->Curve);
        for (const auto& cross : p->Crosses) add(*cross);
    }
    return c;
}

} // namespace

// The third argument 1 rounds down and 0 rounds up, to a step of the leading digit: 150 gives 100
// and 200, 57 gives 50 and 60. An exact power of ten rounds up by a tenth (10 to 11, 1000 to
// 1100). Values of 1 or below, negative values and values above 10000 give 0 or 10000 in both
// directions.
TEST(Ranges, NiceBoundTable)
{
    struct TCase {
        float x;
        int32_t down, up;
    };
    const TCase cases[] = {{0.5f, 0, 0},           {1.5f, 1, 2},     {10.5f, 10, 20},     {150, 100, 200},
                           {2000, 2000, 3000},     {2500, 2000, 3000}, {12000, 10000, 10000}, {-3, 0, 0},
                           {10, 10, 11},           {100, 100, 110},  {1000, 1000, 1100},  {10000, 10000, 11000},
                           {10000.5f, 10000, 10000}, {1, 0, 0},      {57, 50, 60},        {7.9f, 7, 8}};
    for (const TCase& c : cases) {
        // -1 is not among the expected results, so a call that never writes its output fails the
        // comparison.
        int32_t down = -1;
        int32_t up = -1;
        NiceBound(c.x, down, 1);
        NiceBound(c.x, up, 0);
        EXPECT_EQ(down, c.down) << c.x;
        EXPECT_EQ(up, c.up) << c.x;
    }
    int32_t bound = -1;
    // A NaN input is expected to give 0.
    NiceBound(std::nanf(""), bound, 0);
    EXPECT_EQ(bound, 0);
}

// PanelBounds widens NiceBound to negative and large values. A negative minimum rounds away from
// zero by its size (-150 to -200, -10.5 to -20, -12000 to -20000), and a maximum above 10000
// rounds up in steps of 10000 (12000 to 20000). When every value is negative the top bound is 0.
TEST(Ranges, PanelBoundsReachEveryValueBelowZeroAndAbove10000)
{
    struct TCase {
        float m, M, low, high;
    };
    const TCase cases[] = {
        {-0.3f, 5, -1, 6},        {-5, 5, -5, 6},           {-50, 5, -50, 6},       {-150, 5, -200, 6},
        {-1, 5, -1, 6},           {-10.5f, 5, -20, 6},      {-10000, 5, -10000, 6}, {-12000, 5, -20000, 6},
        {-7, -2, -7, 0},          {1.5f, 12000, 1, 20000},  {1.5f, 20000, 1, 30000}, {12000, 15000, 10000, 20000},
        {-150, 25000, -200, 30000},
        // A maximum up to 1 beside values below 0 still lies inside.
        {-0.3f, 0.5f, -1, 1},     {-0.3f, 1, -1, 2},        {-0.3f, 0, -1, 0},      {-2, 0.01f, -2, 1},
    };
    for (const TCase& c : cases) {
        float low = 0;
        float high = 0;
        PanelBounds(c.m, c.M, low, high);
        EXPECT_EQ(low, c.low) << c.m << " .. " << c.M;
        EXPECT_EQ(high, c.high) << c.m << " .. " << c.M;
    }
    // Within 0 .. 10000 the bounds are NiceBound's, bit for bit.
    for (float x : {0.0f, 0.5f, 1.0f, 1.5f, 7.9f, 10.0f, 57.0f, 150.0f, 2500.0f, 9999.5f, 10000.0f}) {
        int32_t down = -1;
        int32_t up = -1;
        NiceBound(x, down, 1);
        NiceBound(x, up, 0);
        float low = -1;
        float high = -1;
        // With m equal to M, each input below checks both bounds against NiceBound's down and up
        // results.
        PanelBounds(x, x, low, high);
        EXPECT_EQ(low, static_cast<float>(down)) << x;
        EXPECT_EQ(high, static_cast<float>(up)) << x;
    }
    // The largest float still lies inside its bounds.
    const float huge = std::numeric_limits<float>::max();
    float low = 0;
    float high = 0;
    // At the float limits the bounds are the extremes themselves, so no rounding step overflows to
    // infinity.
    PanelBounds(-huge, huge, low, high);
    EXPECT_EQ(low, -huge);
    EXPECT_EQ(high, huge);
}

TEST(Ranges, LogRangeDecadesAndFallback)
{
    TScriptedInteraction seam;
    struct TCase {
        std::vector<float> values;
        float low, high;
        bool message;
    };
    const TCase cases[] = {
        {{1.5f, 300}, 1, 1000, false}, {{10}, 10, 100, false},    {{0.25f, 0.8f}, 0.1f, 1, false},
        {{100, 100}, 100, 1000, false}, {{5, 0, 7}, 1, 1000, true}, {{-2, 5}, 1, 1000, true},
        {{}, 1, 1000, false},
    };
    for (const TCase& c : cases) {
        // Cleared per case, so each case counts only its own messages.
        seam.Clear();
        float low = 0;
        float high = 0;
        LogRange(c.values, low, high);
        EXPECT_FLOAT_EQ(low, c.low);
        EXPECT_FLOAT_EQ(high, c.high);
        // ASSERT rather than EXPECT, so Shown[0] is read only when a message exists.
        ASSERT_EQ(seam.Shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(seam.Shown[0].Text, "数据范围不正确...");
            EXPECT_EQ(seam.Shown[0].Caption, "错误");
            EXPECT_EQ(seam.Shown[0].Owner, TMsgOwner::None);
            EXPECT_EQ(seam.Shown[0].Flags, MB_OK | MB_ICONWARNING);
        }
    }
}

TEST(Ranges, LinearRangeOfEmptyListIsZero)
{
    float low = 5;
    float high = 5;
    // The empty list overwrites the earlier 5s with 0, so the outputs never keep stale values.
    LinearRange({}, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    LinearRange({3, -1, 2}, low, high);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 3);
}

// A sounding: all six panels share one log AB/2 axis of 300 pixels from x 30 to 330. Only panel 0
// has a log value axis.
TEST_F(FigureTest, SoundingBuildsSixPanelsOnTheSharedLogXRange)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    EXPECT_TRUE(seam.Shown.empty());

    const char* titles[] = {"视电阻率", "综合参数", "半衰时", "衰减度", "偏离度", "视极化率"};
    const char* axisTitles[] = {"App. Res", "Sp/ms", "St/ms", "D", "R", "Ms"};
    for (int k = 0; k < 6; ++k) {
        ParamCurve& p = Panel(k);
        EXPECT_EQ(p.Title->Text, titles[k]);
        EXPECT_FLOAT_EQ(p.Title->X1, 150);
        EXPECT_FLOAT_EQ(p.Title->Y1, -110);
        EXPECT_EQ(p.Title->Font.lfHeight, 13);
        // The first four titles use a glyph width of 8 and the last two use 9.
        EXPECT_EQ(p.Title->Font.lfWidth, k <= 3 ? 8 : 9);

        EXPECT_TRUE(p.XAxis->LogScale);
        EXPECT_EQ(p.XAxis->Title, "AB/2(m)");
        EXPECT_FLOAT_EQ(p.XAxis->Min, 1);
        EXPECT_FLOAT_EQ(p.XAxis->Max, 1000);
        EXPECT_FLOAT_EQ(p.XAxis->X1, 30);
        EXPECT_FLOAT_EQ(p.XAxis->X2, 330);
        EXPECT_EQ(p.XAxis->TitleFont.lfHeight, 11);
        EXPECT_EQ(p.XAxis->TitleFont.lfWidth, 7);

        EXPECT_EQ(p.YAxis->LogScale, k == 0);
        EXPECT_EQ(p.YAxis->Title, axisTitles[k]);
        EXPECT_FLOAT_EQ(p.YAxis->Y2, -100);
        // 900 tenths of a degree turn the value-axis title to vertical.
        EXPECT_EQ(p.YAxis->TitleFont.lfEscapement, 900);
        EXPECT_EQ(p.YAxis->TitleFont.lfOrientation, 900);
        EXPECT_EQ(p.YAxis->TitleToAxis, 50);
        EXPECT_EQ(p.YAxis->TickDir, 3);
        // The log panel's labels use a positive height of 12. The linear panels use -10, which in
        // LOGFONT terms gives a character height rather than a cell height.
        EXPECT_EQ(p.YAxis->LabelFont.lfHeight, k == 0 ? 12 : -10);

        EXPECT_TRUE(p.Curve->XLog);
        EXPECT_EQ(p.Curve->YLog, k == 0);
        EXPECT_FALSE(p.Curve->Invalid);
        // Each marker sits on its mapped point.
        ASSERT_EQ(p.Crosses.size(), 13u);
        for (size_t j = 0; j < p.Crosses.size(); ++j) {
            // Curve pixels are relative to the axis start, so a marker's x is 30 plus XPix and its
            // y is YPix unshifted.
            EXPECT_FLOAT_EQ(p.Crosses[j]->X1, 30 + p.Curve->XPix[j]);
            EXPECT_FLOAT_EQ(p.Crosses[j]->Y1, p.Curve->YPix[j]);
            EXPECT_EQ(p.Crosses[j]->Width, 5);
            EXPECT_EQ(p.Crosses[j]->Height, 5);
        }
    }
    // Value ranges of the sample: RO 64 .. 226, ZP 2.3 .. 57, TH 310 .. 988,
    // TD 3.2 .. 7.9, R 0.5 .. 3.6, M1 1.2 .. 6.9.
    const float ranges[6][2] = {{10, 1000}, {2, 60}, {300, 1000}, {3, 9}, {0, 5}, {1, 8}};
    for (int k = 0; k < 6; ++k) {
        // Panel 0 is a log axis, so 64 .. 226 becomes the decades 10 .. 1000. The linear panels
        // get PanelBounds: 2.3 .. 57 becomes 2 .. 60 and 0.5 .. 3.6 becomes 0 .. 5.
        EXPECT_FLOAT_EQ(Panel(k).YAxis->Min, ranges[k][0]) << k;
        EXPECT_FLOAT_EQ(Panel(k).YAxis->Max, ranges[k][1]) << k;
    }
    // The label gap is 5 pixels per character of the bound text plus 15: "60" gives 25 and "9"
    // gives 20.
    EXPECT_EQ(Panel(1).YAxis->LabelToAxis, 25);  // upper bound 60
    EXPECT_EQ(Panel(3).YAxis->LabelToAxis, 20);  // upper bound 9
}

TEST_F(FigureTest, ValueRangesWhenAllValuesAreEqual)
{
    struct TCase {
        float value;
        float ranges[5][2];  // panels 1 to 5
    };
    // A .ves station: every parameter 0.
    const TCase cases[] = {
        {0, {{0, 2}, {0, 20}, {0, 1}, {0, 2}, {0, 2}}},
        {0.5f, {{0, 2}, {0, 20}, {0, 1}, {0, 2}, {0, 2}}},
        {20000, {{10000, 30000}, {10000, 30000}, {10000, 30001}, {10000, 30001}, {10000, 30001}}},
    };
    for (const TCase& c : cases) {
        data r = MakeRecord({10, 20}, true);
        r.ZP = r.TH = r.TD = r.R = r.M1 = {c.value, c.value};
        Load(form, {r}, true);
        figure.BuildFigure();
        ASSERT_EQ(figure.ParamCurves.size(), 6u);
        for (int k = 1; k < 6; ++k) {
            EXPECT_FLOAT_EQ(Panel(k).YAxis->Min, c.ranges[k - 1][0]) << c.value << " panel " << k;
            EXPECT_FLOAT_EQ(Panel(k).YAxis->Max, c.ranges[k - 1][1]) << c.value << " panel " << k;
        }
    }
    // After the loop the 20000 case is still loaded, so the bound is 30000: 5 * 5 + 15 = 40.
    EXPECT_EQ(Panel(1).YAxis->LabelToAxis, 40);  // upper bound 30000: five digits
}

TEST_F(FigureTest, SingleReadingSoundingSpansOneDecade)
{
    // A single AB/2 of 10 gives one decade, as LogRange does for a single value.
    Load(form, {MakeRecord({10}, true)}, true);
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    EXPECT_FLOAT_EQ(Panel(0).XAxis->Min, 10);
    EXPECT_FLOAT_EQ(Panel(0).XAxis->Max, 100);
}

// A profile puts point numbers on a linear x axis, here 10 .. 250, with one marker per reading.
TEST_F(FigureTest, ProfileUsesPointNumbersOnALinearAxis)
{
    Load(form, {SampleProfile()}, false, {""});
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const TAxis& x = *Panel(k).XAxis;
        EXPECT_FALSE(x.LogScale);
        EXPECT_EQ(x.Title, "点位(m)");
        EXPECT_FLOAT_EQ(x.Min, 10);
        EXPECT_FLOAT_EQ(x.Max, 250);
        EXPECT_EQ(x.lTickLen, -5);
        EXPECT_EQ(x.lTickNum, 40);
        EXPECT_EQ(x.TickDir, 4);
        EXPECT_EQ(x.TitleToAxis, 10);
        EXPECT_EQ(x.LabelToAxis, 5);
        EXPECT_FALSE(Panel(k).Curve->XLog);
        EXPECT_EQ(Panel(k).Crosses.size(), 25u);
    }
    // Half-life 500 .. 2500 is shown in thousands: 0.5 .. 2.5, range 0 .. 3.
    EXPECT_FLOAT_EQ(Panel(2).Curve->YData.front(), 500 * 0.001f + 2000 * 0.001f / (1 + 3.0f * 3.0f));
    EXPECT_FLOAT_EQ(Panel(2).YAxis->Min, 0);
    EXPECT_FLOAT_EQ(Panel(2).YAxis->Max, 3);
}

TEST_F(FigureTest, OnePointProfileSpansAPointNumberEitherSide)
{
    // One profile point at 40: the x axis is widened by one point number on each side, 39 .. 41.
    Load(form, {MakeRecord({40}, false)}, false, {""});
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    for (const auto& p : figure.ParamCurves) {
        EXPECT_FLOAT_EQ(p->XAxis->Min, 39);
        EXPECT_FLOAT_EQ(p->XAxis->Max, 41);
        EXPECT_FALSE(p->Curve->Invalid);
        // The point in the middle of the panel, where it can be grabbed.
        ASSERT_EQ(p->Crosses.size(), 1u);
        // 40 lies halfway between 39 and 41, so it maps to 150 pixels along the 300-pixel axis.
        EXPECT_FLOAT_EQ(p->Crosses[0]->X1, 30 + 150);
    }
    Tick({0, 1, 2, 3, 4, 5});
    figure.DrawFigure(&area.Recorder);
    // Drawing the one-point panels raises no warning.
    EXPECT_TRUE(seam.Shown.empty());
}

TEST_F(FigureTest, NegativeAndLargeValuesLieInsideTheirPanels)
{
    data r = SampleProfile();
    r.M1[3] = -50;      // an M1 below zero, common in IP data
    r.R[0] = -0.3f;
    r.ZP[5] = 25000;
    r.TD = std::vector<float>(r.TD.size(), -5);
    Load(form, {r}, false, {""});
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    // Row 0 is never read because the loop starts at panel 1. Each other row follows PanelBounds
    // on the changed data: -50 gives -50 at the bottom of M1, -0.3 gives -1 for R, and 25000 gives
    // 30000 for zp. The all -5 TD values give -5 .. 1.
    const float ranges[6][2] = {{0, 0}, {4, 30000}, {0, 3}, {-5, 1}, {-1, 5}, {-50, 21}};
    for (int k = 1; k < 6; ++k) {
        SCOPED_TRACE(k);
        const ParamCurve& p = Panel(k);
        EXPECT_EQ(p.YAxis->Min, ranges[k][0]);
        EXPECT_EQ(p.YAxis->Max, ranges[k][1]);
        // Every marker within the plot box: 0 .. -100 pixels up the panel.
        ASSERT_EQ(p.Crosses.size(), r.RO.size());
        for (const float y : p.Curve->YPix) {
            // Pixel y grows downward from the axis line, so the panel spans 0 up to -100.
            EXPECT_LE(y, 0);
            EXPECT_GE(y, -100);
        }
    }
    // The label gap counts the wider bound's text: "-50" beside "21".
    EXPECT_EQ(Panel(5).YAxis->LabelToAxis, 5 * 3 + 15);
    EXPECT_EQ(Panel(1).YAxis->LabelToAxis, 5 * 5 + 15);
}

TEST_F(FigureTest, SmallValuesOnBothSidesOfZeroLieInsideTheirPanels)
{
    data r = SampleSounding();
    const std::vector<float> small{-0.3f, 0.5f, 0.2f, 0.1f};
    for (size_t i = 0; i < r.RO.size(); ++i) {
        // The four small values repeat over the 13 readings through i % 4, so every panel gets
        // values on both sides of zero.
        r.ZP[i] = small[i % small.size()];
        r.TH[i] = small[i % small.size()];
        r.M1[i] = small[i % small.size()];
    }
    Load(form, {r}, true);
    figure.BuildFigure();
    ASSERT_EQ(figure.ParamCurves.size(), 6u);
    const struct {
        int k;
        float min, max;
    } panels[] = {{1, -1, 1}, {2, -1, 1}, {5, -1, 2}};
    for (const auto& c : panels) {
        SCOPED_TRACE(c.k);
        const ParamCurve& p = Panel(c.k);
        EXPECT_EQ(p.YAxis->Min, c.min);
        EXPECT_EQ(p.YAxis->Max, c.max);
        ASSERT_EQ(p.Curve->YPix.size(), r.RO.size());
        for (const float y : p.Curve->YPix) {
            EXPECT_LE(y, 0);
            EXPECT_GE(y, -100);
        }
    }
}

TEST_F(FigureTest, CombinedProfilingPicksCurveB)
{
    data a = SampleProfile();
    data b = MakeRecord({10, 20, 30}, false);
    // Two records, one per curve name. The station index selects the record, starting with the
    // first.
    Load(form, {a, b}, false, {"A", "B"});
    figure.BuildFigure();
    EXPECT_EQ(Panel(0).Crosses.size(), 25u);

    form.Stations.SetItemIndex(1);
    figure.BuildFigure();
    // Index 1 selects the three-reading record B.
    EXPECT_EQ(Panel(0).Crosses.size(), 3u);

    form.State.Records[1] = data();  // curve B empty
    figure.BuildFigure();
    // An empty selected record leaves no panels at all.
    EXPECT_TRUE(figure.ParamCurves.empty());
}

TEST_F(FigureTest, PageTitleTextAnchorAndFont)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    EXPECT_EQ(figure.Head.Text, "剖面 L12 上测深点105 观测数据");
    // The expected anchors move 5.5 pixels (half the title font width of 11) left for each GBK
    // byte of the title. The 17-byte profile title gives 146. The 29-byte sounding title, 12 bytes
    // longer, gives 146 - 66 = 80.
    EXPECT_FLOAT_EQ(figure.Head.X1, 80);
    EXPECT_FLOAT_EQ(figure.Head.Y1, 26);
    EXPECT_EQ(figure.Head.Font.lfHeight, 16);
    EXPECT_EQ(figure.Head.Font.lfWidth, 11);

    Load(form, {SampleProfile()}, false, {""});
    figure.BuildFigure();
    EXPECT_EQ(figure.Head.Text, "剖面 L12 观测数据");
    EXPECT_FLOAT_EQ(figure.Head.X1, 146);
    EXPECT_FLOAT_EQ(figure.Head.Y1, 26);
}

TEST_F(FigureTest, ALongPageTitleStartsInsideTheBitmap)
{
    // The profile title is the line name and 14 bytes more.
    struct Case { int bytes; float x; };
    // From 17 to 43 bytes the anchor moves 26 * 5.5 = 143 pixels, from 146 to 3. From 44 bytes on
    // it stays at 2 instead of going further left.
    for (const Case c : {Case{17, 146}, Case{43, 3}, Case{44, 2}, Case{60, 2}}) {
        SCOPED_TRACE(c.bytes);
        Load(form, {SampleProfile()}, false, {""});
        form.Profiles.Clear();
        // 'L' is one GBK byte, so the line name adds exactly c.bytes - 14 bytes.
        form.Profiles.Add(std::string(static_cast<size_t>(c.bytes - 14), 'L'));
        form.Profiles.SetItemIndex(0);
        figure.BuildFigure();
        EXPECT_EQ(GbkLength(figure.Head.Text), c.bytes);
        EXPECT_FLOAT_EQ(figure.Head.X1, c.x);
    }
}

TEST_F(FigureTest, NoDataOrNoReadingsLeavesNoPanelsAndKeepsTheTitle)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    const std::string title = figure.Head.Text;

    // With no data loaded the panels go, but the title keeps its earlier text.
    form.State.DataLoaded = false;
    figure.BuildFigure();
    EXPECT_TRUE(figure.ParamCurves.empty());
    EXPECT_EQ(figure.Head.Text, title);

    form.State.DataLoaded = true;
    form.Stations.Index = 5;  // beyond Records
    figure.BuildFigure();
    EXPECT_TRUE(figure.ParamCurves.empty());

    form.Stations.Index = 0;
    form.State.Records[0] = data();
    form.Profiles.Items[0] = "L99";
    figure.BuildFigure();
    // A record without readings builds no panels, and the title is not rebuilt even though the
    // profile name changed.
    EXPECT_TRUE(figure.ParamCurves.empty());
    EXPECT_EQ(figure.Head.Text, title);
}

// An AB/2 of 0 gives one range warning from LogRange, which falls back to 1 .. 1000. It then gives
// one warning per panel, 7 in all. The zero reading is dropped, so 13 readings give 12 crosses.
TEST_F(FigureTest, ZeroSpacingIsReportedOnceForTheRangeThenOncePerPanel)
{
    data r = SampleSounding();
    r.AB2[3] = 0;
    Load(form, {r}, true);
    figure.BuildFigure();
    const auto shown = seam.Messages();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].Text, "数据范围不正确...");
    for (size_t i = 1; i < 7; ++i) EXPECT_EQ(shown[i].Text, "Value is not correct!");
    EXPECT_FLOAT_EQ(Panel(0).XAxis->Min, 1);
    EXPECT_FLOAT_EQ(Panel(0).XAxis->Max, 1000);
    // The reading is left out of every panel; each other cross keeps its own
    // AB/2 and value, and the line runs through the crosses.
    for (int k = 0; k < PanelCount; ++k) {
        SCOPED_TRACE(k);
        const ParamCurve& p = Panel(k);
        ASSERT_EQ(p.Crosses.size(), 12u);
        EXPECT_EQ(figure.ReadingOf(k, 2), 2);
        // Crosses skip reading 3: cross 2 is reading 2, cross 3 is reading 4, and cross 11 is
        // reading 12.
        EXPECT_EQ(figure.ReadingOf(k, 3), 4);
        EXPECT_EQ(figure.ReadingOf(k, 11), 12);
        const std::vector<float>& values = *PanelMember(r, k);
        const float lo = p.YAxis->Min;
        const float hi = p.YAxis->Max;
        TRecordingCanvas line;
        p.Curve->Draw(&line);
        ASSERT_EQ(line.Calls.size(), p.Crosses.size());
        for (size_t j = 0; j < p.Crosses.size(); ++j) {
            const size_t reading = static_cast<size_t>(figure.ReadingOf(k, static_cast<int>(j)));
            const double v = ShownValue(values[reading], k, true);
            // The expected y maps the shown value over the value axis onto 100 pixels upward: by
            // log ratio on panel 0 and linearly on the others. With 1 .. 1000 as three decades
            // over 300 pixels, x is 100 pixels per decade.
            const double y = k == 0 ? -100 * std::log10(v / lo) / std::log10(hi / lo) : -100 * (v - lo) / (hi - lo);
            EXPECT_NEAR(p.Crosses[j]->X1, 30 + 100 * std::log10(r.AB2[reading]), 1e-3) << j;
            EXPECT_NEAR(p.Crosses[j]->Y1, y, 1e-3) << j;
            // The curve draws one call per cross at its coordinates, truncated toward zero.
            EXPECT_EQ(line.Calls[j].X, static_cast<int>(std::trunc(p.Crosses[j]->X1))) << j;
            EXPECT_EQ(line.Calls[j].Y, static_cast<int>(std::trunc(p.Crosses[j]->Y1))) << j;
        }
    }
}

TEST_F(FigureTest, NoBoxTickedOnlyClearsTheArea)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    // The red brush is set first so the check shows that the clear uses clWindow whatever the
    // canvas brush was.
    area.Recorder.Brush.Color = clRed;
    figure.DrawFigure(&area.Recorder);
    ASSERT_EQ(area.Recorder.Calls.size(), 1u);
    const auto& fill = area.Recorder.Calls[0];
    EXPECT_EQ(fill.Kind, TRecordingCanvas::TKind::FillRect);
    EXPECT_EQ(fill.BrushColor, clWindow);
    EXPECT_EQ((TRect{fill.X, fill.Y, fill.X2, fill.Y2}), (TRect{0, 0, 344, 850}));
    // The draw also scrolls the area to the top once.
    EXPECT_EQ(area.ScrollCalls, 1);
}

TEST_F(FigureTest, TickedBoxWithoutPanelsDrawsThePageTitleOnly)
{
    // Without BuildFigure there are no panels, so only the clear and the title text are drawn.
    Tick({2});
    figure.Head.Text = "剖面";
    figure.DrawFigure(&area.Recorder);
    ASSERT_EQ(area.Recorder.Calls.size(), 2u);
    EXPECT_EQ(area.Recorder.Calls[1].Text, "剖面");
}

TEST_F(FigureTest, OnlyDecayRateGoesToTheTopSlot)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    Tick({3});
    figure.DrawFigure(&area.Recorder);
    const auto texts = area.Recorder.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "剖面 L12 上测深点105 观测数据");
    EXPECT_EQ(texts[1].Text, "衰减度");
    // The top slot's origin is (89, 180). The panel title at local (150, -110) lands at 239, 70,
    // and the axis from 30 to 330 runs from 119 to 419.
    EXPECT_EQ(texts[1].X, 239);
    EXPECT_EQ(texts[1].Y, 70);
    // The horizontal axis line is the first segment of the panel.
    const auto segments = area.Recorder.Segments();
    EXPECT_EQ(segments[0].From, (TPoint{119, 180}));
    EXPECT_EQ(segments[0].To, (TPoint{419, 180}));
    EXPECT_EQ(figure.SlotOf(3), 0);
    // An unticked panel has no slot.
    EXPECT_EQ(figure.SlotOf(0), -1);
}

TEST_F(FigureTest, TickedPanelsFillTheSlotsInPanelOrder)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    Tick({0, 4});
    figure.MovePanelsToSlots();
    // Ticked panels take slots in panel order, 150 pixels apart: panel 0 in slot 0 at y 180, panel
    // 4 in slot 1 at 330.
    EXPECT_FLOAT_EQ(Panel(0).XAxis->X1, 89 + 30);
    EXPECT_FLOAT_EQ(Panel(0).XAxis->Y1, 180);
    EXPECT_FLOAT_EQ(Panel(4).XAxis->X1, 89 + 30);
    EXPECT_FLOAT_EQ(Panel(4).XAxis->Y1, 330);
    EXPECT_FLOAT_EQ(Panel(2).XAxis->Y1, 0);  // unticked panels stay put
    figure.MovePanelsBack();

    // Unticking the first moves the other up into slot 0.
    form.Box(0).IsChecked = false;
    // SlotOf reads the boxes at call time, so it changes as soon as a box does.
    EXPECT_EQ(figure.SlotOf(4), 0);
    figure.MovePanelsToSlots();
    EXPECT_FLOAT_EQ(Panel(4).XAxis->Y1, 180);
    figure.MovePanelsBack();
}

TEST_F(FigureTest, AllSixPutTheBottomAxisAt930)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    Tick({0, 1, 2, 3, 4, 5});
    figure.DrawFigure(&area.Recorder);
    int lowest = 0;
    for (const auto& s : area.Recorder.Segments())
        if (s.From.y == s.To.y && s.To.x - s.From.x == 300) lowest = std::max(lowest, s.From.y);
    EXPECT_EQ(lowest, 930);
}

TEST_F(FigureTest, DrawingTwiceGivesTheSamePictureAndMovesNothing)
{
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    Tick({1, 3, 5});
    // DrawFigure moves the panels to their slots and back, so the local coordinates must survive a
    // draw.
    const auto before = Coordinates(figure);
    figure.DrawFigure(&area.Recorder);
    const auto first = area.Recorder.Calls;
    const auto afterFirst = Coordinates(figure);
    area.Recorder.Clear();
    figure.DrawFigure(&area.Recorder);
    const auto& second = area.Recorder.Calls;
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Kind, second[i].Kind);
        EXPECT_EQ(first[i].X, second[i].X);
        EXPECT_EQ(first[i].Y, second[i].Y);
        EXPECT_EQ(first[i].Text, second[i].Text);
    }
    // Whole-pixel moves on float coordinates: a fractional marker centre may
    // round once to the coarser float grid of its slot, far below a pixel,
    // and is stable from then on.
    const auto after = Coordinates(figure);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-4) << i;
    EXPECT_EQ(after, afterFirst);

    figure.MovePanelsToSlots();
    // Moving out and back with the same ticks restores the exact local coordinates.
    EXPECT_NE(Coordinates(figure), after);
    figure.MovePanelsBack();
    EXPECT_EQ(Coordinates(figure), after);
}

// Ticks that change between the two calls (a box toggled mid-drag) must not
// move a panel back by another slot's offset than it was moved by.
TEST_F(FigureTest, MovingBackUndoesWhatWasMovedWhateverTheTicksAreNow)
{
    // MovePanelsBack undoes the move it recorded, so boxes changed in between do not decide the
    // offsets.
    Load(form, {SampleSounding()}, true);
    figure.BuildFigure();
    Tick({0, 1, 3});
    const auto local = Coordinates(figure);
    figure.MovePanelsToSlots();
    EXPECT_TRUE(figure.PanelsInSlots());
    form.Box(0).IsChecked = false;
    form.Box(2).IsChecked = true;
    figure.MovePanelsBack();
    EXPECT_FALSE(figure.PanelsInSlots());
    const auto back = Coordinates(figure);
    ASSERT_EQ(back.size(), local.size());
    for (size_t i = 0; i < local.size(); ++i) EXPECT_NEAR(back[i], local[i], 1e-3) << i;

    // A rebuild in between leaves nothing to move back.
    figure.MovePanelsToSlots();
    figure.BuildFigure();
    // A rebuild makes fresh local objects and clears the moved state, so the later MovePanelsBack
    // leaves them as built.
    EXPECT_FALSE(figure.PanelsInSlots());
    figure.MovePanelsBack();
    EXPECT_EQ(Coordinates(figure), local);
}
