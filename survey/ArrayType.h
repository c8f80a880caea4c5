#pragma once

// The electrode arrays: their codes 0..9, data folder names and array names,
// and the two ways a code is derived.

#include <string>
#include <string_view>

struct TSurveyState;

// The code of an array name: the first of the rules of codes 1..9 whose
// keyword stands in the name, else 0. Reads no state.
int ClassifyArrayType(std::string_view arrayName);

// The array of the data folder the opened file lies in: replaces the items of
// Configs by that array's name and sets ConfigCode (0, "未知装置类型", when no
// data folder name stands in the file's folder path). Selects nothing and
// leaves ConfigName to the caller.
void ConfigFromFolder(TSurveyState& State);
