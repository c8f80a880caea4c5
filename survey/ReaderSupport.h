#pragma once

// Small pieces the three readers share.

#include "platform/Interaction.h"
#include "platform/TextFileReader.h"

#include <string>
#include <string_view>

// Trim without a copy: the view without the leading and trailing
// characters whose code is at most 32. Inline: it runs on every field.
inline std::string_view TrimView(std::string_view text)
{
    size_t start = 0;
    size_t end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= 32) ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(start, end - start);
}

// Reads lines until one has any character. False when the file ends before
// such a line was delivered. A line too long ends the reading after it; it
// is still taken as the line unless tooLongIsEnd.
bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool tooLongIsEnd = false);

// Opens a data file for reading, or tells the user it cannot be opened. A
// read-only file opens: it can be viewed, and a save into it reports the
// failure then.
bool OpenDataFile(TTextFileReader& file, const std::string& fileName);

// The readers' and the writer's warning box: caption "警告", warning icon, OK.
void ShowWarning(TMsgOwner owner, const std::string& text);
