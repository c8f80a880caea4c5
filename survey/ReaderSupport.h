#pragma once

// Small pieces the three readers share.

#include "platform/Interaction.h"
#include "platform/TextFileReader.h"

#include <string>

// Reads lines until one has any character. False when the file ends before
// such a line was delivered. A line too long ends the reading after it; it
// is still taken as the line unless tooLongIsEnd.
bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool tooLongIsEnd = false);

// Opens a data file, or tells the user it cannot be opened. readWrite also
// refuses a file that could not be saved back, though nothing is written.
bool OpenDataFile(TTextFileReader& file, const std::string& fileName, bool readWrite);

// The readers' and the writer's warning box: caption "警告", warning icon, OK.
void ShowWarning(TMsgOwner owner, const char* text);
