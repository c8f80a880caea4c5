#pragma once

// The data files are GBK on disk; inside the program every text is UTF-8.
// All conversion goes through these functions.

#include <string>
#include <string_view>

// Bytes that are not valid GBK become U+FFFD, one per bad byte, so a damaged
// file still reads and its numbers still split.
std::string GbkToUtf8(std::string_view gbk);

// Characters that GBK cannot spell become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// Length of the text in GBK bytes: one per ASCII character, two per Chinese
// one. Layout that depends on a text's length counts these bytes.
int GbkLength(std::string_view utf8);
