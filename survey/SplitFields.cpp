#include "SplitFields.h"

#include "ReaderSupport.h"

#include <array>

namespace {

// The full-width comma, U+FF0C, in UTF-8.
constexpr std::string_view FullWidthComma = "\xEF\xBC\x8C";

// What a byte can be to the splitter. The bytes of a multi-byte character
// never equal a blank, a comma or a tab, and only the full-width comma's
// lead byte needs a closer look.
enum TByteKind : unsigned char { FieldByte, Separator, WideCommaLead };

constexpr std::array<TByteKind, 256> ByteKinds = [] {
    std::array<TByteKind, 256> kinds{};
    kinds[static_cast<unsigned char>(' ')] = Separator;
    kinds[static_cast<unsigned char>(',')] = Separator;
    kinds[static_cast<unsigned char>('\t')] = Separator;
    kinds[static_cast<unsigned char>(FullWidthComma[0])] = WideCommaLead;
    return kinds;
}();

// Length of the separator at p, or 0 when none stands there.
size_t SeparatorAt(const char* p, const char* end)
{
    switch (ByteKinds[static_cast<unsigned char>(*p)]) {
    case FieldByte: return 0;
    case Separator: return 1;
    case WideCommaLead: break;
    }
    return std::string_view(p, static_cast<size_t>(end - p)).starts_with(FullWidthComma) ? FullWidthComma.size() : 0;
}

} // namespace

void SplitFieldViews(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    const std::string_view text = TrimView(line);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (const size_t separator = SeparatorAt(p, end)) {
            p += separator;
            continue;
        }
        const char* const start = p;
        do ++p;
        while (p < end && SeparatorAt(p, end) == 0);
        if (fields.size() < MaxSplitFields) fields.push_back(TrimView({start, static_cast<size_t>(p - start)}));
    }
}

void SplitFields(std::string_view line, std::vector<std::string>& fields)
{
    std::vector<std::string_view> views;
    SplitFieldViews(line, views);
    fields.assign(views.begin(), views.end());
}
