/*
 * Helpers shared by the table and collection readers: skipping empty lines, opening a data file
 * with a message on failure, building and showing the report of rows left out, telling numeric
 * fields from text, and counting lines that look like rows but were not loaded. The counting
 * helpers add to the caller's TRowsLeftOut with the line number they are given. Conversion
 * failures are rethrown with the file's name and line in front.
 */
#include "ReaderSupport.h"

#include "SurveyState.h"
#include "SplitFields.h"
#include "SurveyTexts.h"
#include "TRowsLeftOut.h"

bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool* tooLong)
{
    for (;;) {
        const TTextFileReader::TLineRead read = file.ReadLine(line);
        if (read == TTextFileReader::TLineRead::End) return false;
        if (!line.empty()) {
            // tooLong is written only when a line is delivered; a false return leaves it as it
            // was.
            if (tooLong) *tooLong = read == TTextFileReader::TLineRead::TooLong;
            return true;
        }
        // Tested after the emptiness check, so a last line that holds text is still delivered.
        if (read == TTextFileReader::TLineRead::LastLine) return false;
    }
}

bool OpenDataFile(TTextFileReader& file, const std::string& fileName)
{
    if (file.Open(fileName)) return true;
    ShowMessage(CannotOpenMessage(fileName, file.OpenFailure()));
    return false;
}

std::string CannotOpenMessage(const std::string& fileName, const std::string& reason)
{
    // The reason goes on a line of its own only when the system gave one.
    return CannotOpenText + fileName + (reason.empty() ? "" : "\n" + reason);
}

void ShowWarning(TMsgOwner owner, const std::string& text)
{
    MessageBoxA(owner, text, WarningCaption, MB_OK | MB_ICONWARNING);
}

std::string RowsLeftOutText(const TSurveyState& State)
{
    if (State.LeftOut.Empty()) return {};
    return "有 " + std::to_string(State.LeftOut.Count()) + " 行数据没有载入：\n" + State.LeftOut.Report();
}

void ReportTableLoad(const TSurveyState& State, const char* noDataText)
{
    const std::string leftOut = RowsLeftOutText(State);
    // Without data the box always appears, with noDataText first and the left-out list on the next
    // line; with data and nothing left out, no box is shown.
    if (!State.DataLoaded)
        ShowWarning(TMsgOwner::MainWindow, leftOut.empty() ? std::string(noDataText) : noDataText + ("\n" + leftOut));
    else if (!leftOut.empty())
        ShowWarning(TMsgOwner::MainWindow, leftOut);
}

bool IsNumberField(std::string_view field)
{
    // Most text fails at its first character, without the cost of a throw.
    if (field.empty()) return false;
    const char first = field.front();
    // "abc" fails here at once; "1x" passes this check and the conversion decides.
    if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') return false;
    try {
        FieldToFloat(field);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

void CountNumericLine(const std::vector<std::string_view>& fields, size_t line, TRowsLeftOut& leftOut)
{
    // Empty lines and twelve-field lines are not counted here: twelve fields are rows, which the
    // caller converts.
    if (!fields.empty() && fields.size() != 12 && IsNumberField(fields.front())) leftOut.Add(FieldCountCause, line);
}

void CountTitleRow(const std::string& titleLine, size_t line, TRowsLeftOut& leftOut)
{
    std::vector<std::string_view> fields;
    SplitFieldViews(titleLine, fields);
    if (fields.size() != 12) return;
    // A single text field means a real title line, which is not counted.
    for (const std::string_view field : fields)
        if (!IsNumberField(field)) return;
    leftOut.Add(TitleRowCause, line);
}

size_t CountLinesAfterEndMark(TTextFileReader& file, TRowsLeftOut& leftOut, size_t* first)
{
    size_t counted = 0;
    // The line that holds the byte may have been counted for what stands before it.
    file.LinesAfterEndMark([&](size_t line) {
        if (line <= leftOut.LastLine()) return;
        leftOut.Add(AfterEndMarkCause, line);
        // The post-increment makes only the first counted line fill first.
        if (counted++ == 0 && first) *first = line;
    });
    return counted;
}

const char* X1Refusal(const std::vector<std::string_view>& fields)
{
    // fields[9] is the X1 column, so fields must hold at least ten entries. A typed 0 gives the
    // zero cause; anything else that became 0 was truncated.
    return FieldToFloat(fields[9]) == 0 ? X1ZeroCause : X1TruncatedCause;
}

EConvertError ConversionErrorAt(const std::string& fileName, size_t line, const EConvertError& error)
{
    return EConvertError(ExtractFileName(fileName) + " 第 " + std::to_string(line) + " 行：" + error.what());
}

TDataRow ConvertRowAt(const std::vector<std::string_view>& fields, const std::string& fileName, size_t line)
{
    try {
        return ConvertDataRow(fields);
    } catch (const EConvertError& error) {
        // The original message is kept after the file and line prefix.
        throw ConversionErrorAt(fileName, line, error);
    }
}
