#include "SaveResults.h"

#include "ProfileTable.h"
#include "ReaderSupport.h"
#include "SoundingTable.h"
#include "StationCollection.h"
#include "SurveyState.h"
#include "SurveyTexts.h"

#include "platform/SysUtils.h"
#include "platform/TextFileWriter.h"

namespace {

// Once per save: the records lack rows the file still holds.
bool MayLoseRowsLeftOut(const TSurveyState& State)
{
    if (State.LeftOut.Empty()) return true;
    const std::string rows = IntToStr(static_cast<long long>(State.LeftOut.Count()));
    return MessageBoxA(TMsgOwner::MainWindow,
                       "文件 " + ExtractFileName(State.FileName) + " 中有 " + rows + " 行数据没有载入，保存后文件将失去这 " +
                           rows + " 行。\n是否仍然保存?",
                       "提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The format of the reader that filled the records; records put together
// without a reader go by the name and IsSounding.
TFileFormat FormatToWrite(const TSurveyState& State, const std::string& extension)
{
    if (State.ReadAs != TFileFormat::Unknown) return State.ReadAs;
    if (extension == ".ves") return TFileFormat::StationCollection;
    return State.IsSounding ? TFileFormat::SoundingTable : TFileFormat::ProfileTable;
}

void ShowSaveFailure(const TTextFileWriter& out, const std::string& fileName)
{
    const std::string reason = out.ErrorText();
    if (out.Damaged()) {
        // Unlike every other failure, the file is not as it was: the user
        // must not take it for the old one, nor the results for kept.
        ShowWarning(TMsgOwner::None, "文件保存失败.\n数据文件已被部分改写，现已损坏:\n" + fileName +
                                         "\n您的处理结果仍未保存。排除故障后请再次保存，以写出完整的文件。\n" + reason);
        return;
    }
    ShowWarning(TMsgOwner::None, reason.empty() ? std::string(SaveFailedText) : SaveFailedText + ("\n" + reason));
}

} // namespace

bool SaveResults(TSurveyState& State)
{
    if (!MayLoseRowsLeftOut(State)) return false;
    TTextFileWriter out;
    if (!out.Open(State.FileName)) {
        ShowSaveFailure(out, State.FileName);
        return false;
    }
    const std::string extension = ExtractFileExt(AnsiLowerCase(State.FileName));
    switch (FormatToWrite(State, extension)) {
    case TFileFormat::StationCollection:
        WriteStationCollection(State, extension, out);
        break;
    case TFileFormat::SoundingTable:
        WriteSoundingTable(State, out);
        break;
    default:
        if (!WriteProfileTable(State, out)) {
            out.Discard();
            return true;
        }
    }
    if (out.Commit()) {
        State.LeftOut.Clear();
        return true;
    }
    ShowSaveFailure(out, State.FileName);
    return false;
}
