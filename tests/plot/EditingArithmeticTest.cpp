// The arithmetic of point editing and smoothing: the two smoothing passes,
// the rows a dragged marker can reach and the value its row stands for.

#include "plot/DragValue.h"
#include "plot/Smoothing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Bitwise equality: the ends and constants must stay exactly as they were.
void ExpectSameBits(const std::vector<float>& got, const std::vector<float>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0) << i << ": " << got[i] << " vs " << want[i];
}

TEST(Smoothing, PassTable)
{
    struct TCase {
        bool three;
        std::vector<float> in, out;
    };
    const TCase cases[] = {
        {true, {1, 4, 1, 4}, {1, 2, 3, 4}},
        {false, {0, 0, 10, 0, 0, 0}, {0, 0, 4, 2, 0, 0}},
        // Every window reads the values from before the pass.
        {true, {0, 3, 0, 0}, {0, 1, 1, 0}},
        {false, {0, 0, 10, 0, 0, 10, 0}, {0, 0, 4, 3, 3, 10, 0}},
        // Too short for the window: unchanged, length kept.
        {true, {}, {}},
        {true, {7}, {7}},
        {true, {7, -2}, {7, -2}},
        {false, {1, 9, 2, 8}, {1, 9, 2, 8}},
        {false, {5}, {5}},
        // The ends keep their exact values.
        {true, {0.1f, 0.7f, 1e-3f, 3.3f}, {0.1f, 0.267f, 1.3336667f, 3.3f}},
        {false, {0.1f, 0.2f, 5, 0.3f, 0.7f}, {0.1f, 0.2f, 2.18f, 0.3f, 0.7f}},
    };
    for (const TCase& c : cases) {
        std::vector<float> v = c.in;
        c.three ? SmoothThreePoint(v) : SmoothFivePoint(v);
        ASSERT_EQ(v.size(), c.out.size());
        for (size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], c.out[i]) << (c.three ? 3 : 5) << " point, " << i;
        if (v.empty()) continue;
        ExpectSameBits({v.front(), v.back()}, {c.in.front(), c.in.back()});
        if (v.size() >= 5 && !c.three) ExpectSameBits({v[1], v[v.size() - 2]}, {c.in[1], c.in[c.in.size() - 2]});
    }
}

TEST(Smoothing, ConstantStaysExactlyConstant)
{
    for (const float value : {0.1f, 1.0f / 3, 123.456f, 7e-8f, 3.3e38f, -42.17f}) {
        const std::vector<float> constant(9, value);
        std::vector<float> three = constant;
        std::vector<float> five = constant;
        SmoothThreePoint(three);
        SmoothFivePoint(five);
        ExpectSameBits(three, constant);
        ExpectSameBits(five, constant);
    }
}

TEST(DragValue, RowsAreClampedAboutATenthBeyondTheAxis)
{
    struct TCase {
        float y0;
        int y, clamped;
    };
    // Slot 0 (axis 180 .. 80) reaches rows 69 to 190; slot 1 (330 .. 230) 219 to 340.
    const TCase cases[] = {
        {180, -500, 69}, {180, 68, 69}, {180, 69, 69}, {180, 70, 70},   {180, 130, 130},
        {180, 190, 190}, {180, 191, 190}, {180, 5000, 190}, {330, 0, 219}, {330, 400, 340},
    };
    for (const TCase& c : cases) EXPECT_EQ(ClampDragRow(c.y0, c.y0 - 100, c.y), c.clamped) << c.y0 << " " << c.y;
}

TEST(DragValue, ValueOfARow)
{
    struct TCase {
        float min, max;
        bool log;
        float row;
        float value;
    };
    const TCase cases[] = {
        // The axis origin row gives Min; the far end Max, up to the float scale.
        {10, 1000, true, 180, 10},
        {10, 1000, true, 80, 1000},
        {0, 50, false, 180, 0},
        {0, 50, false, 80, 50},
        // Halfway, and a row that is not whole is cut first.
        {0, 50, false, 130, 25},
        {0, 50, false, 130.9f, 25},
        {2, 12, false, 155, 4.5f},
        // The clamp limits: Min + 1.11 (Max - Min) and Min - 0.1 (Max - Min).
        {0, 50, false, 69, 55.5f},
        {0, 50, false, 190, -5},
        {2, 12, false, 69, 13.1f},
        {2, 12, false, 190, 1},
        {10, 1000, true, 190, 6.3095737f},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(ValueAtRow(180, 80, c.min, c.max, c.log, c.row), c.value, 2e-6 * std::abs(c.value) + 1e-6)
            << c.min << ".." << c.max << " row " << c.row;
}

TEST(DragValue, ScaleIsRoundedToAFloatFirst)
{
    // 50 rows above the origin of a 10 .. 1000 axis: the float scale lies
    // just below 0.02 per row, so the value falls just short of 100.
    const float value = ValueAtRow(180, 80, 10, 1000, true, 130);
    EXPECT_LT(value, 100);
    EXPECT_GT(value, 99.999f);
    EXPECT_EQ(DraggedValueStatus(0, value), "当前电阻率值为:100.0");
    // A degenerate axis has no scale: the value is its minimum.
    EXPECT_EQ(ValueAtRow(180, 180.5f, 3, 9, false, 20), 3);
}

TEST(DragValue, StatusTexts)
{
    struct TCase {
        int k;
        float value;
        const char* text;
    };
    const TCase cases[] = {
        {0, 123.46f, "当前电阻率值为:123.5"}, {1, 7, "当前综合参数值为:7.0"},
        {2, 0.75f, "当前半衰时值为:.8"},      {3, 12.34f, "当前衰减度值为:12.3"},
        {4, -5, "当前偏离度值为:-5.0"},        {5, 0.5f, "当前视极化率为:.5"},
    };
    for (const TCase& c : cases) EXPECT_EQ(DraggedValueStatus(c.k, c.value), c.text) << c.k;
}

} // namespace
