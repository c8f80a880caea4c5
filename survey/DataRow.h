#pragma once

// One data row of a .dat table (sounding or profile): twelve fields
// N AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3, converted as both readers convert them.

#include <string>
#include <string_view>
#include <vector>

struct TDataRow {
    int N = 0;  // (value + 0.005) truncated toward zero
    // (value + 0.0001) rounded to float
    float AB2 = 0, MN2 = 0, RO = 0, M1 = 0, R = 0, TH = 0, TD = 0, ZP = 0;
    int X1 = 0, X2 = 0, X3 = 0;  // (value + 0.0001) truncated toward zero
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
TDataRow ConvertDataRow(const std::vector<std::string>& fields);
