#include "SavedNumbers.h"

#include "DataRow.h"

#include "platform/TextFileWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The readers' offset, in double: the same value as the extended one's
// nearest double.
constexpr double ValueOffset = static_cast<double>(TableValueOffset);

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
    // In double the difference is exact to far below the sixth digit.
    const double typed = static_cast<double>(stored) - ValueOffset;
    // Only a float next to the offset itself can hold less than its own step.
    if (std::fabs(typed) < 1e-9) {
        const float magnitude = std::fabs(stored);
        const double halfStep = (static_cast<double>(magnitude) - std::nextafter(magnitude, 0.0f)) / 2;
        if (std::fabs(typed) <= halfStep) return "0";
    }
    // Rounded to a float once more: within six digits the remainder needs
    // no more, and a float takes the writer's quick path.
    return FormatStreamFloat(static_cast<float>(typed));
}

float StoredAsRead(float value, TFileFormat format)
{
    const bool table = format == TFileFormat::SoundingTable || format == TFileFormat::ProfileTable;
    return table ? static_cast<float>(static_cast<long double>(value) + TableValueOffset) : value;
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
