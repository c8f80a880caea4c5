/*
 * Checks the text and number helpers against tables of inputs and expected results. It covers
 * parsing numbers, formatting with a picture pattern, splitting file names, finding substrings,
 * and converting between GBK and UTF-8. Each case is independent: a test builds its own input,
 * calls the helper once, and compares the result. The expected text is spelled out in every case,
 * so a change in rounding, padding or encoding shows up as a mismatch.
 */
#include "platform/EConvertError.h"
#include "platform/Gbk.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(StrToFloat, AcceptsDecimalNumbers)
{
    // The expected values are long double literals compared with EXPECT_EQ, so the parsed value
    // must equal the literal exactly, for example for 12.996.
    struct Case { const char* text; long double value; };
    const Case cases[] = {
        {"1.5", 1.5L}, {" -2.25\t", -2.25L}, {"+3", 3.0L}, {".5", 0.5L}, {"5.", 5.0L},
        {"1e3", 1000.0L}, {"-1.5E-2", -0.015L}, {"0", 0.0L}, {"12.996", 12.996L},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST(StrToFloat, RejectsEverythingElseNamingTheText)
{
    // Leading and trailing blanks are accepted in the passing cases, so a text made only of blanks
    // is rejected here for having no number in it.
    for (const char* text : {"", "   ", "abc", "1,5", "1.2.3", "1e", "e5", "--1", "0x10", "1 2", "N", "inf", "nan"}) {
        try {
            StrToFloat(text);
            // ADD_FAILURE does not stop the test, so the loop still tries every remaining text.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            // The message must contain the rejected text wrapped in single quotes.
            EXPECT_NE(std::string(error.what()).find(std::string("'") + text + "'"), std::string::npos);
        }
    }
}

TEST(StrToInt, FollowsTheRunTimeRules)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -7"), -7);
    // A leading '$' makes the digits hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    // Written as a difference because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    // Unlike StrToFloat, a trailing blank ("4 ") is rejected, and "2147483648" is one past the int
    // maximum.
    for (const char* bad : {"", "  ", "4 ", "1.0", "2147483648", "x", "-"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(StrToIntDef("A", 3), 3);
    EXPECT_EQ(StrToIntDef("105", 3), 105);
    EXPECT_EQ(IntToStr(-2), "-2");
}

TEST(FormatFloat, PicturesInUse)
{
    struct Case { const char* pattern; long double value; const char* text; };
    // "###.0" drops a leading zero (0.5 gives ".5") and rounds 123.45 to "123.5". "0.0" carries
    // 99.96 up to "100.0". "#.#" drops the point for 2. "0" gives "0" for -0.4, with no minus
    // sign.
    const Case cases[] = {
        {"###.0", 0.5L, ".5"},      {"###.0", 123.45L, "123.5"}, {"###.0", 0.04L, ".0"},
        {"###.0", -2.25L, "-2.3"},  {"###.0", 1234.5L, "1234.5"}, {"0.0", 0.0L, "0.0"},
        {"0.0", 25.0L, "25.0"},     {"0.0", 0.25L, "0.3"},     {"0.0", 99.96L, "100.0"},
        {"#.#", 0.5f, ".5"},       {"#.#", 2.0L, "2"},        {"#.#", 2.25L, "2.3"},
        {"0", 2.5L, "3"},          {"0", -0.4L, "0"},         {"0", 1000.0L, "1000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << double(c.value);
}

TEST(FileNames, NativePaths)
{
    EXPECT_EQ(ExtractFilePath("/data/4PVES/L12.dat"), "/data/4PVES/");
    EXPECT_EQ(ExtractFileName("/data/4PVES/L12.dat"), "L12.dat");
    // Only the last path component is searched, so the dot in the "a.b" directory does not count
    // as an extension.
    EXPECT_EQ(ExtractFileExt("/data/a.b/L12.VES"), ".VES");
    EXPECT_EQ(ExtractFileExt("/data/a.b/L12"), "");
    EXPECT_EQ(ChangeFileExt("/d/x.1/L12.dat", ".pos"), "/d/x.1/L12.pos");
    // With no extension, the new one is appended.
    EXPECT_EQ(ChangeFileExt("/d/x.1/L12", ".pos"), "/d/x.1/L12.pos");
    EXPECT_EQ(AnsiLowerCase("L12.VES"), "l12.ves");
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    // The match is 1-based, as the "abc" case shows, and 0 means absent.
    EXPECT_GT(AnsiPos("测深", "文件用途:电测深"), 0);
    EXPECT_EQ(AnsiPos("a", "abc"), 1);
    EXPECT_EQ(AnsiPos("剖面", "文件用途:电测深"), 0);
}

TEST(Gbk, RoundTripAndByteLength)
{
    const std::string text = "剖面 L12 观测数据";
    const std::string gbk = Utf8ToGbk(text);
    // Six Chinese characters at two bytes each, plus the five single-byte characters " L12 ", give
    // 17 bytes.
    EXPECT_EQ(gbk.size(), 17u);
    EXPECT_EQ(GbkToUtf8(gbk), text);
    EXPECT_EQ(GbkLength(text), 17);
    EXPECT_EQ(GbkLength("ABC"), 3);
    EXPECT_EQ(Utf8ToGbk("，"), "\xA3\xAC");
    EXPECT_EQ(GbkToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");  // a bad byte does not swallow its neighbours
    // The four-byte character becomes a single '?', not one per byte.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");     // emoji: not in GBK
}

// A file's text as the window shows it: GBK, UTF-8 where the file prefers it
// or where the bytes are not GBK, and well-formed UTF-8 only.
TEST(Gbk, ShownTextOfAFilesBytes)
{
    const struct {
        std::string Bytes;
        bool PreferUtf8;
        std::string Shown;  // "" for decoded as GBK
    } cases[] = {
        {"K01", false, "K01"},
        {"\xD6\xD0", false, "中"},               // GBK, not UTF-8
        {"\xD6\xD0", true, "中"},
        {"\xE4\xB8\xAD", false, "中"},           // UTF-8, not GBK
        {"\xE6\xB5\x8B\xE7\x82\xB9", true, "测点"},  // UTF-8 that passes for GBK
        {"\xE6\xB5\x8B\xE7\x82\xB9", false, ""},
        {"\xC4\xA3", false, "模"},               // GBK that passes for UTF-8
        {"\xC4\xA3", true, "\xC4\xA3"},
        {"\xC0\xAF", true, ""},                 // an overlong form is no UTF-8
        {"\xED\xA0\x80", true, ""},             // nor a surrogate
        {"K\xFF" "1", true, "K\xEF\xBF\xBD" "1"},
    };
    // An empty Shown means the bytes are expected to decode as GBK. Where the bytes are valid in
    // both encodings, PreferUtf8 decides which reading is shown.
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.Bytes, c.PreferUtf8), c.Shown.empty() ? GbkToUtf8(c.Bytes) : c.Shown) << c.Bytes;
}

} // namespace
