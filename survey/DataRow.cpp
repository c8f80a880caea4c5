#include "DataRow.h"

#include "SavedNumbers.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// A truncated mark fits an int exactly when the value lies strictly between
// these two.
constexpr long double AboveInt = 2147483648.0L;   // INT_MAX + 1
constexpr long double BelowInt = -2147483649.0L;  // INT_MIN - 1

// The integer part of a value of magnitude below 2^63, read off its bits:
// extended precision holds mantissa × 2^(exponent - 63) with the integer bit
// explicit, so a right shift truncates toward zero exactly as std::trunc,
// without the switch of the FPU's rounding mode that a conversion costs.
long long IntegerPart(long double value)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision");
    uint64_t mantissa;
    uint16_t signAndExponent;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof mantissa, sizeof signAndExponent);
    const int exponent = (signAndExponent & 0x7FFF) - 16383;
    if (exponent < 0) return 0;  // below one, zero and denormals included
    const auto magnitude = static_cast<long long>(mantissa >> (63 - exponent));
    return signAndExponent & 0x8000 ? -magnitude : magnitude;
}

// The marks X1..X3 only ever meet "not 0", "1" and "2"; one out of the int
// range is neither, so it saturates.
int TruncToMark(long double value)
{
    if (value >= AboveInt) return std::numeric_limits<int>::max();
    if (value <= BelowInt) return std::numeric_limits<int>::min();
    return static_cast<int>(IntegerPart(value));
}

// The offset that guards a whole mark typed as 2.9999 against truncation
// goes away from zero on both sides, so X1 = -1 stays non-zero; truncating
// value + offset would lift every number below zero by one.
long double AwayFromZero(long double value, long double offset)
{
    return value < 0 ? value - offset : value + offset;
}

bool ToFloat(long double value, float& result)
{
    if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
    result = static_cast<float>(value);
    return true;
}

// Powers of ten that extended precision holds exactly (5^27 < 2^64).
constexpr long double ExactPowersOfTen[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal of at most 19 significant digits whose scale is a power of ten
// held exactly: its value is one correctly rounded multiplication or
// division of two exact numbers, the same value a correctly rounding
// conversion gives. False for anything else, left to StrToFloat.
bool QuickDecimal(std::string_view text, long double& value)
{
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
    size_t end = text.size();
    while (end > i && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned long long mantissa = 0;
    int significant = 0;
    int scale = 0;
    size_t digits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++digits) {
        if (mantissa == 0 && text[i] == '0') continue;
        if (++significant > 19) return false;
        mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (i < end && text[i] == '.') {
        for (++i; i < end && IsDigit(text[i]); ++i, ++digits) {
            --scale;
            if (mantissa == 0 && text[i] == '0') continue;
            if (++significant > 19) return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
        }
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int exponent = 0;
        size_t exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits) {
            if (exponent > 1000) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentDigits == 0) return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (i != end) return false;
    if (scale < -27 || scale > 27) return false;
    const auto m = static_cast<long double>(mantissa);
    const long double magnitude = scale < 0 ? m / ExactPowersOfTen[-scale] : m * ExactPowersOfTen[scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

// N as typed: (value + 0.005) truncated toward zero, (value - 0.005) below
// zero, and whether the value lies within 0.005 of that whole number. Worked
// out on the field's decimal digits, since no binary value holds 2.005 or
// 2.995 exactly and each would fall to either side of the bound by chance.
// False when N does not fit an int. The field is a number by the
// conversion's grammar: sign, digits, point, digits, exponent.
bool WholeNumberAsTyped(std::string_view field, int& number, bool& whole)
{
    const std::string_view text = TrimView(field);
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::string_view intDigits = text.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < text.size() && text[i] == '.') {
        const size_t fracStart = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    // The exponent moves the point; beyond a line's length it only says
    // "far too large" or "nearly zero", so it is held within bounds.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const bool negativeExponent = ++i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 100000LL);
        if (negativeExponent) exponent = -exponent;
    }
    const long long count = static_cast<long long>(intDigits.size() + fracDigits.size());
    const auto digit = [&](long long k) -> int {
        if (k < 0 || k >= count) return 0;
        const auto at = static_cast<size_t>(k);
        return (at < intDigits.size() ? intDigits[at] : fracDigits[at - intDigits.size()]) - '0';
    };
    // Digit k stands for 10^(point - 1 - k): the digits before point make
    // the whole part, the three after it the thousandths.
    const long long point = static_cast<long long>(intDigits.size()) + exponent;
    long long first = 0;
    while (first < count && digit(first) == 0) ++first;
    long long magnitude = 0;
    if (first < count) {
        // More than ten digits before the point: no int holds it.
        if (point - first > 10) return false;
        for (long long k = first; k < point; ++k) magnitude = magnitude * 10 + digit(k);
    }
    const int thousandths = digit(point) * 100 + digit(point + 1) * 10 + digit(point + 2);
    bool more = false;
    for (long long k = std::max(point + 3, first); k < count && !more; ++k) more = digit(k) != 0;
    if (thousandths >= 995) ++magnitude;
    whole = thousandths >= 995 || thousandths < 5 || (thousandths == 5 && !more);
    if (magnitude > (negative ? 2147483648LL : 2147483647LL)) return false;
    number = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace

long double FieldToFloat(std::string_view field)
{
    long double value;
    if (QuickDecimal(field, value)) return value;
    return StrToFloat(field);
}

TDataRow ConvertDataRow(const std::vector<std::string_view>& fields)
{
    // Each field is converted and derived in turn, left to right; nothing is
    // tested before the last one converted, and a field that is not a number
    // throws before the row is handed out. Keeping the extended values out
    // of memory spares their slow ten-byte stores and loads.
    if (fields.size() < 12) throw std::out_of_range("a data row has twelve fields");
    TDataRow row;
    // Converted for its error alone: N itself comes from the digits.
    FieldToFloat(fields[0]);
    bool ok = WholeNumberAsTyped(fields[0], row.N, row.WholeN);
    if (!ok) row.WholeN = false;
    float* const values[8] = {&row.AB2, &row.MN2, &row.RO, &row.M1, &row.R, &row.TH, &row.TD, &row.ZP};
    for (size_t i = 0; i < 8; ++i) ok = ToFloat(FieldToFloat(fields[i + 1]) + TableValueOffset, *values[i]) && ok;
    row.X1 = TruncToMark(AwayFromZero(FieldToFloat(fields[9]), TableValueOffset));
    row.X2 = TruncToMark(AwayFromZero(FieldToFloat(fields[10]), TableValueOffset));
    row.X3 = TruncToMark(AwayFromZero(FieldToFloat(fields[11]), TableValueOffset));
    row.Representable = ok;
    return row;
}

std::string_view NumberLabel(int number, TLabelBuffer& buffer)
{
    const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

void AppendReading(data& record, std::string_view label, const TDataRow& row)
{
    record.Labels.emplace_back(label);
    record.X.push_back(static_cast<float>(row.N));
    record.Y.push_back(0.0f);
    record.AB2.push_back(row.AB2);
    record.MN2.push_back(row.MN2);
    record.RO.push_back(row.RO);
    record.M1.push_back(row.M1);
    record.R.push_back(row.R);
    record.TH.push_back(row.TH);
    record.TD.push_back(row.TD);
    record.ZP.push_back(row.ZP);
}

void ReserveReadings(data& record, size_t n)
{
    record.Labels.reserve(n);
    for (std::vector<float>* values : {&record.X, &record.Y, &record.AB2, &record.MN2, &record.RO, &record.M1,
                                       &record.R, &record.TH, &record.TD, &record.ZP})
        values->reserve(n);
}

size_t WritableReadings(const data& record)
{
    return std::min({record.AB2.size(), record.MN2.size(), record.RO.size(), record.M1.size(), record.R.size(),
                     record.TH.size(), record.TD.size(), record.ZP.size()});
}

std::string ReadingLine(const std::string& number, const data& record, size_t j, const char* marks)
{
    std::string line = number;
    for (const float value : {record.AB2[j], record.MN2[j], record.RO[j], record.M1[j], record.R[j], record.TH[j],
                              record.TD[j], record.ZP[j]}) {
        line += ' ';
        line += TableValueText(value);
    }
    line += marks;
    return line;
}
