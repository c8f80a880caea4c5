#include "Ranges.h"

#include "platform/Interaction.h"

#include <algorithm>
#include <cmath>

void LinearRange(std::vector<float> values, float& low, float& high)
{
    if (values.empty()) {
        low = 0;
        high = 0;
        return;
    }
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    low = *lo;
    high = *hi;
}

void LogRange(std::vector<float> values, float& low, float& high)
{
    if (values.empty()) {
        low = 1;
        high = 1000;
        return;
    }
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const float m = *lo;
    const float M = *hi;
    // A NaN among the values fails every comparison, so test it explicitly.
    const bool bad = std::any_of(values.begin(), values.end(), [](float v) { return !(v > 0); });
    if (bad || !(m > 0) || !std::isfinite(M)) {
        MessageBoxA(TMsgOwner::None, "数据范围不正确...", "错误", MB_OK | MB_ICONWARNING);
        low = 1;
        high = 1000;
        return;
    }
    const float a = static_cast<float>(std::floor(std::log10(static_cast<double>(m))));
    float b = static_cast<float>(std::ceil(std::log10(static_cast<double>(M))));
    if (b == a) b = a + 1;
    low = static_cast<float>(std::pow(10.0, static_cast<double>(a)));
    high = static_cast<float>(std::pow(10.0, static_cast<double>(b)));
}

namespace {

// The rounding step of a value's magnitude: whole units up to 10, tens up to
// 100, and so on up to thousands; beyond 10000, ten thousands.
int32_t StepOf(long double magnitude)
{
    if (magnitude <= 10) return 1;
    if (magnitude <= 100) return 10;
    if (magnitude <= 1000) return 100;
    if (magnitude <= 10000) return 1000;
    return 10000;
}

}  // namespace

void NiceBound(float x, int32_t& bound, int32_t down)
{
    if (!(x > 1)) {  // NaN too
        bound = 0;
        return;
    }
    if (x > 10000) {
        bound = 10000;
        return;
    }
    const int32_t s = StepOf(x);
    const int32_t rounded = static_cast<int32_t>(x / s) * s;
    bound = down == 1 ? rounded : rounded + s;
}

void PanelBounds(float m, float M, float& low, float& high)
{
    int32_t lo;
    int32_t hi;
    NiceBound(m, lo, 1);
    NiceBound(M, hi, 0);
    low = static_cast<float>(lo);
    high = static_cast<float>(hi);
    if (m < 0 && std::isfinite(m)) {
        const long double magnitude = -static_cast<long double>(m);
        const long double s = StepOf(magnitude);
        low = static_cast<float>(-std::ceil(magnitude / s) * s);
        // NiceBound puts every maximum up to 1 at 0: a panel reaching below
        // 0 must still hold its largest value above 0.
        if (M > high && M <= 10000) high = static_cast<float>(std::trunc(static_cast<long double>(M)) + 1);
    }
    if (M > 10000 && std::isfinite(M)) {
        // Near the largest float the step is lost in rounding: the bound is
        // then the value itself, still holding it.
        high = static_cast<float>(std::trunc(static_cast<long double>(M) / 10000) * 10000 + 10000);
        if (!std::isfinite(high)) high = M;
    }
}
