/*
 * Parses numbers strictly, raising EConvertError that quotes the text as given. Formats floats
 * from a digit picture with decimal rounding, and splits '/'-separated file names. StrToFloat
 * checks the whole text against a grammar before handing it to std::from_chars. StrToInt scans its
 * prefix by hand and lets from_chars check the rest. The file-name helpers share FileNameStart and
 * ExtensionDot, so an extension is looked for only after the last '/'.
 */
#include "SysUtils.h"

#include "EConvertError.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void BadFloat(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void BadInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// Checks the grammar sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
bool IsDecimalNumber(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++intDigits; }
    size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++fracDigits; }
    }
    // A lone sign, a lone point or ".e5" has no digit and is refused; "5." and ".5" pass.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++expDigits; }
        // An exponent mark needs at least one digit, so "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

size_t FileNameStart(std::string_view fileName)
{
    const size_t slash = fileName.rfind('/');
    // With no '/', the whole text is the name. For "a/b/c.txt" the name starts at 4.
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot within the file-name part, or npos.
size_t ExtensionDot(std::string_view fileName)
{
    const size_t dot = fileName.rfind('.');
    // A dot inside a folder name does not count: "dir.x/file" has no extension. For "a.b.c" the
    // last dot, at 3, is taken.
    if (dot == std::string_view::npos || dot < FileNameStart(fileName)) return std::string_view::npos;
    return dot;
}

} // namespace

long double StrToFloat(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (!IsDecimalNumber(trimmed)) BadFloat(text);
    std::string_view digits = trimmed;
    // from_chars accepts a leading '-' but not '+', so the plus is dropped. The grammar check
    // guarantees digits is not empty here.
    if (digits.front() == '+') digits.remove_prefix(1);
    long double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Values out of range, such as 1e99999, make from_chars report an error and are refused too.
    if (error != std::errc() || end != digits.data() + digits.size()) BadFloat(text);
    return value;
}

int StrToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // '$' or "0x" switches to base 16. A prefix with nothing after it ("$", "0x") fails at the
    // next check.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) BadInteger(text);
    unsigned long long magnitude = 0;
    // from_chars into an unsigned type takes no sign, so a second sign such as "+-5" or "-$-1" is
    // refused.
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) BadInteger(text);
    // Hex spells the 32-bit pattern, so $FFFFFFFF is -1; decimal must fit the range.
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull) BadInteger(text);
        // The 32-bit pattern is read as an int: $FFFFFFFE gives −2, and -$FFFFFFFE gives 2.
        const auto bits = static_cast<unsigned>(magnitude);
        const int value = static_cast<int>(bits);
        return negative ? -value : value;
    }
    // A negative decimal may reach 2147483648 so that "-2147483648" parses. Negating in long long
    // keeps that value in range before narrowing.
    const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit) BadInteger(text);
    return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

int StrToIntDef(std::string_view text, int defaultValue)
{
    // Only conversion errors become the default; anything else thrown still propagates.
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FormatFloat(std::string_view pattern, long double value)
{
    // Only text before the first ';' counts, so "0.00;(0.00)" shows a negative value with a plain
    // minus.
    const std::string_view section = pattern.substr(0, pattern.find(';'));

    const size_t firstPlaceholder = section.find_first_of("0#");
    // A picture with no '0' or '#' is returned as it stands, whatever the value.
    if (firstPlaceholder == std::string_view::npos) return std::string(section);
    const size_t lastPlaceholder = section.find_last_of("0#");
    const std::string_view prefix = section.substr(0, firstPlaceholder);
    // Text before the first placeholder and after the last is copied literally: "Total 0.0 kg"
    // keeps "Total " and " kg".
    const std::string_view suffix = section.substr(lastPlaceholder + 1);
    const std::string_view body = section.substr(firstPlaceholder, lastPlaceholder - firstPlaceholder + 1);

    const size_t point = body.find('.');
    const std::string_view intPicture = body.substr(0, point);
    const std::string_view fracPicture = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    size_t minIntDigits = 0;
    if (const size_t firstZero = intPicture.find('0'); firstZero != std::string_view::npos)
        minIntDigits = intPicture.size() - firstZero;
    size_t fracPlaces = 0;
    size_t minFracDigits = 0;
    for (size_t i = 0; i < fracPicture.size(); ++i) {
        if (fracPicture[i] == '0' || fracPicture[i] == '#') ++fracPlaces;
        // minFracDigits stops at the last '0': "0.0#0#" gives three decimals at least and four at
        // most.
        if (fracPicture[i] == '0') minFracDigits = fracPlaces;
    }

    // Round on the decimal digits, half away from zero, as the picture's
    // last place asks; the binary value's own rounding would round ties to even.
    const bool negative = value < 0;
    const long double magnitude = negative ? -value : value;
    char buffer[64];
    // %.17Le prints 18 significant digits as d.ddd…e±XX. digits gets the leading digit plus the 17
    // after the point.
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    int exponent = std::atoi(buffer + 20);  // after "d.ddddddddddddddddde"
    if (magnitude == 0) exponent = 0;

    // digits represent 0.d0d1... × 10^(exponent + 1)
    int pointPos = exponent + 1;  // number of digits before the decimal point
    // keep counts the digits up to the picture's last place. For 123.456 with "0.00": exponent 2,
    // pointPos 3, keep 5, kept "12345". The next digit, 6, rounds kept up to "12346", printed as
    // 123.46.
    const long keep = static_cast<long>(pointPos) + static_cast<long>(fracPlaces);
    std::string kept;
    // A negative keep means the value lies below half the last place, so kept stays empty and the
    // value prints as zero.
    if (keep >= 0) {
        if (keep < static_cast<long>(digits.size())) {
            kept = digits.substr(0, static_cast<size_t>(keep));
            if (digits[static_cast<size_t>(keep)] >= '5') {
                long i = keep - 1;
                for (; i >= 0; --i) {
                    if (kept[static_cast<size_t>(i)] == '9') {
                        kept[static_cast<size_t>(i)] = '0';
                    } else {
                        ++kept[static_cast<size_t>(i)];
                        break;
                    }
                }
                // A carry past the first digit adds a leading 1. 0.06 with "0.0" has keep 0, so
                // the 6 rounds kept to "1", printed as 0.1. 99.96 with "0.0" becomes 100.0.
                if (i < 0) {
                    kept.insert(kept.begin(), '1');
                    ++pointPos;
                }
            }
        } else {
            // With fewer significant digits than places, zeros are padded on.
            kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
        }
    }
    // kept holds pointPos integer digits (possibly fewer: leading zeros) and fracPlaces fraction digits.
    std::string intPart;
    std::string fracPart;
    const long intCount = static_cast<long>(kept.size()) - static_cast<long>(fracPlaces);
    if (intCount > 0) {
        intPart = kept.substr(0, static_cast<size_t>(intCount));
        fracPart = kept.substr(static_cast<size_t>(intCount));
    } else {
        // With no integer digits, zeros go in front so fracPart holds fracPlaces digits. 0.0012
        // with "0.000" keeps "1", giving fracPart "001".
        fracPart = std::string(static_cast<size_t>(-intCount), '0') + kept;
    }
    const size_t nonZero = intPart.find_first_not_of('0');
    // Leading zeros are dropped, then only as many as the picture's '0's ask for are put back. So
    // "#.##" prints 0.5 as ".5".
    intPart = nonZero == std::string::npos ? std::string() : intPart.substr(nonZero);
    if (intPart.size() < minIntDigits) intPart.insert(0, minIntDigits - intPart.size(), '0');
    while (fracPart.size() > minFracDigits && fracPart.back() == '0') fracPart.pop_back();

    // Built by appending: GCC 12 falsely warns (-Wrestrict) in Release builds
    // on a literal prepended to a string or assigned to one.
    std::string number = intPart;
    if (!fracPart.empty()) {
        number += '.';
        number += fracPart;
    }
    // When every digit was stripped, a single 0 remains: 0 with "#" gives "0".
    if (number.empty()) number.push_back('0');
    const bool anyDigit = number.find_first_of("123456789") != std::string::npos;
    std::string result(prefix);
    // The sign is left off when every printed digit is zero, so −0.001 with "0.00" prints "0.00",
    // not "-0.00".
    if (negative && anyDigit) result += '-';
    result += number;
    result += suffix;
    return result;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

int AnsiPos(std::string_view sub, std::string_view text)
{
    const size_t at = text.find(sub);
    // A match at the start gives 1, and an empty sub also gives 1.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string AnsiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string ExtractFilePath(std::string_view fileName)
{
    return std::string(fileName.substr(0, FileNameStart(fileName)));
}

std::string ExtractFileName(std::string_view fileName)
{
    return std::string(fileName.substr(FileNameStart(fileName)));
}

std::string ExtractFileExt(std::string_view fileName)
{
    const size_t dot = ExtensionDot(fileName);
    // The extension keeps its dot: "a/b.tar.gz" gives ".gz", and "a/b" gives "".
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension)
{
    const size_t dot = ExtensionDot(fileName);
    // With no extension the new one is simply appended. No dot is added, so "notes" with ".txt"
    // gives "notes.txt", but with "txt" gives "notestxt".
    std::string changed(fileName.substr(0, dot == std::string_view::npos ? fileName.size() : dot));
    changed += extension;
    return changed;
}
