#pragma once

// Small pieces the three readers share.

#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"

#include <string>
#include <string_view>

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
