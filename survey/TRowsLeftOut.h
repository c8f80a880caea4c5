#pragma once

// The lines of the open file that a reader did not load although they held
// data: rows that failed a bound of their table, lines too long to be read,
// and for a station collection the lines of stations it could not read in
// full. Counted by cause, with the line numbers of the first few of each, so
// that the user is told after the load and asked before a save writes the
// file without them. Adding a line costs the same however many came before.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class TRowsLeftOut {
public:
    // Line numbers named per cause in a report.
    static constexpr size_t NamedLines = 3;

    // cause is a fixed text; lines of one cause are added in file order.
    void Add(const char* cause, size_t line);
    // count lines at once, the first of them at line (a station's block).
    void AddLines(const char* cause, size_t line, size_t count);
    void Clear()
    {
        causes.clear();
        lastLine = 0;
    }
    bool Empty() const { return causes.empty(); }
    size_t Count() const;
    // The last line counted, or 0: the rest of a line, read on after the
    // line was counted, is not counted again.
    size_t LastLine() const { return lastLine; }

    // One line per cause, in the order the causes were first met:
    // "AB/2 小于 0.1：3 行（第 61、95、96 行）", "……" after the third number.
    std::string Report() const;

private:
    struct TCause {
        const char* Text;
        size_t Count;
        size_t Named;
        std::array<size_t, NamedLines> Lines;
    };
    std::vector<TCause> causes;
    size_t lastLine = 0;
};
