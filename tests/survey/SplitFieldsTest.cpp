#include "survey/SplitFields.h"

#include <gtest/gtest.h>

using Fields = std::vector<std::string>;

TEST(SplitFields, SeparatorsRunsAndEnds)
{
    const struct {
        const char* Line;
        Fields Expected;
    } cases[] = {
        {"1,2 3\t4", {"1", "2", "3", "4"}},
        {"  ,,1 ,\t, 2,,  ", {"1", "2"}},
        {"", {}},
        {"   \t  ", {}},
        {",,,，，", {}},
        {"1，2，3", {"1", "2", "3"}},   // full-width comma
        {"1 ，, 2", {"1", "2"}},
        {"测深 剖面", {"测深", "剖面"}},  // Chinese text is never split inside a character
        {"\r1 2\r", {"1", "2"}},         // control characters trimmed off the line
        {"1 \x01\x02 2", {"1", "", "2"}},  // a field of control characters is empty but counts
    };
    for (const auto& c : cases) {
        Fields fields{"stale"};
        SplitFields(c.Line, fields);
        EXPECT_EQ(fields, c.Expected) << c.Line;
    }
}

TEST(SplitFields, KeepsAtMostOneHundredFields)
{
    std::string line;
    for (int i = 0; i < 127; ++i) line += std::to_string(i % 10) + " ";
    Fields fields;
    SplitFields(line, fields);
    ASSERT_EQ(fields.size(), MaxSplitFields);
    EXPECT_EQ(fields.back(), "9");
}
