#pragma once

// One data row of a .dat table (sounding or profile): twelve fields
// N AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3, converted as both readers convert them.

#include "data.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the table readers add to every value as typed (and take away from a
// mark below zero), so that 2.9999 truncates to 3; the writer takes it off
// again (SavedNumbers).
inline constexpr long double TableValueOffset = 0.0001L;

struct TDataRow {
    // (value + 0.005) truncated toward zero, (value - 0.005) below zero,
    // reckoned on the field's decimal digits: 2.005 is 2 as 1.005 is 1.
    int N = 0;
    // (value + 0.0001) rounded to float
    float AB2 = 0, MN2 = 0, RO = 0, M1 = 0, R = 0, TH = 0, TD = 0, ZP = 0;
    int X1 = 0, X2 = 0, X3 = 0;  // (value + 0.0001) truncated toward zero; (value - 0.0001) below zero
    // Whether the typed N lies within 0.005 of N, the allowance for typed
    // digits (12.004 and 11.996 are 12); 12.5 is no station or point number.
    bool WholeN = true;
    // False when N does not fit an int or a value does not fit a float: such
    // a row fails the acceptance test of either table, so that nothing is
    // stored that the writer would turn into a line no reader takes back.
    bool Representable = true;
};

// StrToFloat of one field, with a quick exact path for the plain decimals
// that fill data rows; gives the same value, or throws the same error.
long double FieldToFloat(std::string_view field);

// Converts all twelve fields with StrToFloat, left to right, before any
// test; a field that is not a number throws EConvertError.
TDataRow ConvertDataRow(const std::vector<std::string_view>& fields);

// Room for the decimal text of any int.
using TLabelBuffer = std::array<char, 12>;
// The decimal text of a row's N, as IntToStr writes it, kept in buffer.
std::string_view NumberLabel(int number, TLabelBuffer& buffer);

// Appends the row as one reading: the label, N as X, 0 as Y and the eight values.
void AppendReading(data& record, std::string_view label, const TDataRow& row);

// Makes room for n readings in Labels .. ZP, so that filling a record of a
// known size neither moves its values nor leaves spare room behind.
void ReserveReadings(data& record, size_t n);

// How many readings of the record can be written: the shortest of the
// eight value lists, should one fall short.
size_t WritableReadings(const data& record);

// One written row: the number, then AB/2 .. ZP of reading j each after one
// blank, as the file had them (TableValueText), then the X1 X2 X3 marks
// (" -9999 -9999 -9999" and the like).
std::string ReadingLine(const std::string& number, const data& record, size_t j, const char* marks);
