#pragma once

// Text, number and file-name helpers with the behaviour of the run-time
// library the program was first written against. Strings are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

// Decimal number with optional sign, decimal point and exponent; blanks
// (and other characters up to code 32) around it are allowed. Anything else,
// the empty text included, throws EConvertError naming the text. The result
// keeps the 64-bit mantissa of extended precision.
long double StrToFloat(std::string_view text);

// Optional leading blanks, optional sign, decimal digits or a hex number
// ("$1F", "0x1F"); must fit a 32-bit int. Anything else throws EConvertError.
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int defaultValue);
std::string IntToStr(long long value);

// Formats with a picture of digit placeholders: '0' always gives a digit,
// '#' gives one only where significant, '.' places the decimal point. The
// value is rounded half away from zero at the last placeholder. Only the
// first section of a ';'-separated picture is used.
std::string FormatFloat(std::string_view pattern, long double value);

// Removes leading and trailing characters whose code is at most 32.
std::string Trim(std::string_view text);
// The same without a copy: a view into text. Inline, as the readers run it
// on every field.
inline std::string_view TrimView(std::string_view text)
{
    size_t start = 0;
    size_t end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= 32) ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(start, end - start);
}

// 1-based position of the first occurrence of sub in text, 0 when absent.
// Case-sensitive; in UTF-8 a match can start only at a character boundary.
int AnsiPos(std::string_view sub, std::string_view text);

// Lower-cases the ASCII letters; other characters (Chinese ones) stay.
std::string AnsiLowerCase(std::string_view text);

// Path helpers for native paths ('/' separates folders).
std::string ExtractFilePath(std::string_view fileName);  // up to and including the last '/'
std::string ExtractFileName(std::string_view fileName);  // after the last '/'
std::string ExtractFileExt(std::string_view fileName);   // from the last '.' of the name, or ""
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
