#pragma once

// Small pieces the three readers share.

#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"

#include <string>
#include <string_view>

struct TSurveyState;

// Reads lines until one has any character. False when the file ends before
// such a line was delivered. A line too long gives its first 255 bytes;
// tooLong, when given, tells whether the line was one.
bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool* tooLong = nullptr);

// Opens a data file for reading, or tells the user it cannot be opened. A
// read-only file opens: it can be viewed, and a save into it reports the
// failure then.
bool OpenDataFile(TTextFileReader& file, const std::string& fileName);

// The readers' and the writer's warning box: caption "警告", warning icon, OK.
void ShowWarning(TMsgOwner owner, const std::string& text);

// "有 N 行数据没有载入：" and one line per cause, or "" when nothing was left out.
std::string RowsLeftOutText(const TSurveyState& State);

// Ends a table's load in one box owned by the main window: without data,
// noDataText and what was left out; with data, what was left out, if any.
void ReportTableLoad(const TSurveyState& State, const char* noDataText);
