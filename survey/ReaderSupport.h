#pragma once

// Small pieces the three readers share.

#include "DataRow.h"

#include "platform/EConvertError.h"
#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"

#include <string>
#include <string_view>
#include <vector>

class TRowsLeftOut;
struct TSurveyState;

// Reads lines until one has any character. False when the file ends before
// such a line was delivered. A line too long gives its first 255 bytes;
// tooLong, when given, tells whether the line was one.
bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool* tooLong = nullptr);

// Opens a data file for reading, or tells the user it cannot be opened and
// why. A read-only file opens: it can be viewed, and a save into it reports
// the failure then.
bool OpenDataFile(TTextFileReader& file, const std::string& fileName);

// "无法打开数据文件:", the path and the system's reason, each on a line of its own.
std::string CannotOpenMessage(const std::string& fileName, const std::string& reason);

// The readers' and the writer's warning box: caption "警告", warning icon, OK.
void ShowWarning(TMsgOwner owner, const std::string& text);

// "有 N 行数据没有载入：" and one line per cause, or "" when nothing was left out.
std::string RowsLeftOutText(const TSurveyState& State);

// Ends a table's load in one box owned by the main window: without data,
// noDataText and what was left out; with data, what was left out, if any.
void ReportTableLoad(const TSurveyState& State, const char* noDataText);

// Whether a field is a number as the rows' conversion takes it.
bool IsNumberField(std::string_view field);

// Counts a table line that is not a row but looks like one: below the
// column-title line, a line whose first field is a number and which has
// other than twelve fields. Lines of text stay silent.
void CountNumericLine(const std::vector<std::string_view>& fields, size_t line, TRowsLeftOut& leftOut);

// Counts the column-title line when it is a row of twelve numbers: the table
// has no title line, and its first row was taken for one.
void CountTitleRow(const std::string& titleLine, size_t line, TRowsLeftOut& leftOut);

// Counts the lines after a 0x1A byte that hold more than blanks; the text
// of the file ended there, so none of them was read. Gives how many, and the
// first of them in first when it is given.
size_t CountLinesAfterEndMark(TTextFileReader& file, TRowsLeftOut& leftOut, size_t* first = nullptr);

// The cause of a row whose X1 became 0: typed as 0, or cut to 0 (0.5, -0.9).
const char* X1Refusal(const std::vector<std::string_view>& fields);

// A conversion error of the line at line of fileName: the file's name and
// the line in front of the conversion's own message ("bad.dat 第 21 行：...").
EConvertError ConversionErrorAt(const std::string& fileName, size_t line, const EConvertError& error);

// ConvertDataRow for the row at line of fileName: a field that is not a
// number throws EConvertError naming the file and the line in front of the
// conversion's own message.
TDataRow ConvertRowAt(const std::vector<std::string_view>& fields, const std::string& fileName, size_t line);
