#pragma once

// Small pieces the three readers share.

#include "platform/Interaction.h"
#include "platform/TextFileReader.h"

#include <string>

// Reads lines until one has any character. False when the file ends before
// such a line was delivered. A line too long ends the reading after it; it
// is still taken as the line unless tooLongIsEnd.
bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool tooLongIsEnd = false);

// The readers' and the writer's warning box: caption "警告", warning icon, OK.
void ShowWarning(TMsgOwner owner, const char* text);
