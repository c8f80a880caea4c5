/*
 * Maps a dragged marker's mouse row on a value axis to a row within reach and to the value that
 * row stands for, and words that value for the status line. Both mapping functions measure the
 * axis by the same truncated length, so they agree on its extent.
 */
#include "DragValue.h"

#include "platform/SysUtils.h"

#include <cmath>
#include <cstdint>

namespace {

int32_t AxisLength(float axisY1, float axisY2)
{
    // The difference is taken in extended precision and cut toward zero, so an axis drawn upward
    // has a negative length: Y1 300 and Y2 200.4 give -99.
    return static_cast<int32_t>(std::trunc(static_cast<long double>(axisY2) - axisY1));
}

} // namespace

int ClampDragRow(float axisY1, float axisY2, int y)
{
    const int32_t L = AxisLength(axisY1, axisY2);
    // With L = -100 the product lies just below -110, so the top row is y0 - 111.
    const long double top = L * static_cast<long double>(1.1) + axisY1;
    if (y < top) y = static_cast<int>(std::trunc(top));
    const long double bottom = std::abs(L) * static_cast<long double>(0.1) + axisY1;
    if (y > bottom) y = static_cast<int>(std::trunc(bottom));
    return y;
}

float ValueAtRow(float axisY1, float axisY2, float min, float max, bool logScale, float row)
{
    const int32_t L = AxisLength(axisY1, axisY2);
    // Checked before the per-pixel scale divides by it.
    if (L == 0) return min;
    const int32_t r = static_cast<int32_t>(std::trunc(row));
    const long double offset = static_cast<long double>(r) - axisY1;
    if (logScale) {
        const float s = static_cast<float>(std::log10(static_cast<long double>(max) / min) / L);
        return static_cast<float>(std::pow(10.0L, std::log10(static_cast<long double>(min)) + offset * s));
    }
    const float s = static_cast<float>((static_cast<long double>(max) - min) / L);
    return static_cast<float>(min + offset * s);
}

std::string DraggedValueStatus(int k, float value)
{
    static const char* const words[] = {"当前电阻率值为:", "当前综合参数值为:", "当前半衰时值为:",
                                        "当前衰减度值为:", "当前偏离度值为:",   "当前视极化率为:"};
    // A k outside 0..5 gets no words, only the number.
    const std::string text = k >= 0 && k < 6 ? words[k] : "";
    return text + FormatFloat("###.0", value);
}
