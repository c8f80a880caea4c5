/*
 * Tallies rejected lines by cause, keeping for each cause its count and its first NamedLines line
 * numbers, and builds from them the text a save shows before it writes the file without them.
 */
#include "TRowsLeftOut.h"

#include <algorithm>
#include <cstring>

void TRowsLeftOut::Add(const char* cause, size_t line) { AddLines(cause, line, 1); }

void TRowsLeftOut::AddLines(const char* cause, size_t line, size_t count)
{
    if (count == 0) return;
    // A table has a handful of causes, so the search is short whatever the file.
    TCause* entry = nullptr;
    for (TCause& c : causes)
        if (c.Text == cause || std::strcmp(c.Text, cause) == 0) entry = &c;
    if (!entry) entry = &causes.emplace_back(TCause{cause, 0, 0, {}});
    entry->Count += count;
    lastLine = std::max(lastLine, line + count - 1);
    for (size_t i = 0; i < count && entry->Named < NamedLines; ++i) entry->Lines[entry->Named++] = line + i;
}

size_t TRowsLeftOut::Count() const
{
    size_t total = 0;
    for (const TCause& c : causes) total += c.Count;
    return total;
}

std::string TRowsLeftOut::Report() const
{
    std::string text;
    for (const TCause& c : causes) {
        if (!text.empty()) text += '\n';
        text += c.Text;
        text += "：" + std::to_string(c.Count) + " 行（第 ";
        for (size_t i = 0; i < c.Named; ++i) {
            if (i > 0) text += "、";
            text += std::to_string(c.Lines[i]);
        }
        text += c.Count > c.Named ? " 行……）" : " 行）";
    }
    return text;
}
