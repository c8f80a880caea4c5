#include "SavedNumbers.h"

#include "platform/TextFileWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The readers' offset, as the extended constant they add.
constexpr long double ValueOffset = 0.0001L;

// What the .ves reader makes of the text: the nearest float.
bool ReadsBackAs(const std::string& text, float value)
{
    float parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return error == std::errc() && end == text.data() + text.size() && parsed == value;
}

} // namespace

std::string TableValueText(float stored)
{
    const long double typed = static_cast<long double>(stored) - ValueOffset;
    if (std::isfinite(stored)) {
        // The step below the float: finite even for the largest one.
        const float magnitude = std::fabs(stored);
        const long double halfStep =
            (static_cast<long double>(magnitude) - std::nextafter(magnitude, 0.0f)) / 2;
        if (std::fabs(typed) <= halfStep) return "0";
    }
    return FormatStreamFloat(static_cast<double>(typed));
}

std::string CoordinateText(float value)
{
    std::string text = FormatStreamFloat(value);
    if (!std::isfinite(value)) return text;
    for (int digits = 7; digits <= std::numeric_limits<float>::max_digits10 && !ReadsBackAs(text, value); ++digits) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                          std::chars_format::general, digits);
        text.assign(buffer, result.ptr);
    }
    return text;
}
