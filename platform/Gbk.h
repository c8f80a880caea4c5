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

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// A text of a data file, kept as the file's bytes, as the window shows it.
// The files are GBK, but a present-day editor writes UTF-8: UTF-8 is taken
// where preferUtf8 is set and the bytes are UTF-8, or where they are UTF-8
// and not GBK; anything else is decoded as GBK (GbkToUtf8).
std::string ShownText(std::string_view bytes, bool preferUtf8);

// Length of the text in GBK bytes: one per ASCII character, two per Chinese
// one. Layout that depends on a text's length counts these bytes.
int GbkLength(std::string_view utf8);
