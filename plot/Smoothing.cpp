#include "Smoothing.h"

#include <cstddef>

namespace {

// The sums run in extended precision and only the result is rounded to a
// float, so a constant curve stays exactly constant.
constexpr long double OneThird = 1.0L / 3.0L;
// The weights are the doubles nearest to their decimal values.
constexpr double Weights[5] = {0.1, 0.2, 0.4, 0.2, 0.1};

} // namespace

void SmoothThreePoint(std::vector<float>& values)
{
    const size_t n = values.size();
    if (n < 3) return;
    const std::vector<float> c = values;
    for (size_t i = 1; i + 1 < n; ++i) {
        const long double sum = static_cast<long double>(c[i - 1]) + c[i] + c[i + 1];
        values[i] = static_cast<float>(sum * OneThird);
    }
}

void SmoothFivePoint(std::vector<float>& values)
{
    const size_t n = values.size();
    if (n < 5) return;
    const std::vector<float> c = values;
    for (size_t i = 2; i + 2 < n; ++i) {
        long double sum = 0;
        for (size_t w = 0; w < 5; ++w) sum += static_cast<long double>(Weights[w]) * c[i - 2 + w];
        values[i] = static_cast<float>(sum);
    }
}
