#include "SplitFields.h"

#include "platform/SysUtils.h"

namespace {

// The full-width comma, U+FF0C, in UTF-8.
constexpr std::string_view FullWidthComma = "\xEF\xBC\x8C";

// Length of the separator at text[i], or 0 when none stands there. The bytes
// of a multi-byte character never equal a blank, a comma or a tab.
size_t SeparatorAt(std::string_view text, size_t i)
{
    const char c = text[i];
    if (c == ' ' || c == ',' || c == '\t') return 1;
    if (text.substr(i, FullWidthComma.size()) == FullWidthComma) return FullWidthComma.size();
    return 0;
}

} // namespace

void SplitFields(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    const std::string trimmed = Trim(line);
    const std::string_view text = trimmed;
    size_t i = 0;
    while (i < text.size()) {
        if (const size_t separator = SeparatorAt(text, i)) {
            i += separator;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && SeparatorAt(text, i) == 0) ++i;
        if (fields.size() < MaxSplitFields) fields.push_back(Trim(text.substr(start, i - start)));
    }
}
