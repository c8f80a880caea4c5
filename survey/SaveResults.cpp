#include "SaveResults.h"

#include "ProfileTable.h"
#include "ReaderSupport.h"
#include "SoundingTable.h"
#include "StationCollection.h"
#include "SurveyState.h"
#include "SurveyTexts.h"

#include "platform/SysUtils.h"
#include "platform/TextFileWriter.h"

bool SaveResults(const TSurveyState& State)
{
    TTextFileWriter out;
    if (!out.Open(State.FileName)) {
        ShowWarning(TMsgOwner::None, SaveFailedText);
        return false;
    }
    const std::string extension = ExtractFileExt(AnsiLowerCase(State.FileName));
    if (extension == ".ves") {
        WriteStationCollection(State, extension, out);
    } else if (State.IsSounding) {
        WriteSoundingTable(State, out);
    } else if (!WriteProfileTable(State, out)) {
        out.Discard();
        return true;
    }
    if (out.Commit()) return true;
    ShowWarning(TMsgOwner::None, SaveFailedText);
    return false;
}
