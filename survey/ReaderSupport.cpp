#include "ReaderSupport.h"

#include "SurveyState.h"
#include "SurveyTexts.h"

bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool* tooLong)
{
    for (;;) {
        const TTextFileReader::TLineRead read = file.ReadLine(line);
        if (read == TTextFileReader::TLineRead::End) return false;
        if (!line.empty()) {
            if (tooLong) *tooLong = read == TTextFileReader::TLineRead::TooLong;
            return true;
        }
        if (read == TTextFileReader::TLineRead::LastLine) return false;
    }
}

bool OpenDataFile(TTextFileReader& file, const std::string& fileName)
{
    if (file.Open(fileName)) return true;
    ShowMessage(CannotOpenText + fileName);
    return false;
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
    if (!State.DataLoaded)
        ShowWarning(TMsgOwner::MainWindow, leftOut.empty() ? std::string(noDataText) : noDataText + ("\n" + leftOut));
    else if (!leftOut.empty())
        ShowWarning(TMsgOwner::MainWindow, leftOut);
}
