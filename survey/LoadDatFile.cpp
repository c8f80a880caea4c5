#include "LoadDatFile.h"

#include "ProfileTable.h"
#include "ReaderSupport.h"
#include "SoundingTable.h"
#include "SurveyState.h"
#include "SurveyTexts.h"
#include "TMessagePump.h"

#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"

namespace {

void Untick(TCheckControl* box)
{
    if (box) box->SetChecked(false);
}

} // namespace

void LoadDatFile(TSurveyState& State)
{
    {
        TTextFileReader file;
        if (!OpenDataFile(file, State.FileName)) return;
        // Empty lines before the head are read at the readers' pace too.
        TMessagePump pump;
        file.OnChunk([&] { pump.PumpIfDue(); });
        std::string header;
        if (!ReadNonEmptyLine(file, header) || AnsiPos(HeaderKeyword, header) == 0) {
            ShowWarning(TMsgOwner::None, InvalidFileText);
            return;
        }
        // The type line: one right after the header is taken even as the
        // file's last line; one found after empty lines must not end the file.
        std::string typeLine;
        file.ReadLine(typeLine);
        while (typeLine.empty()) {
            file.ReadLine(typeLine);
            if (file.Eof()) {
                ShowWarning(TMsgOwner::MainWindow, InvalidFileText);
                return;
            }
        }
        if (AnsiPos("测深", typeLine) > 0) State.IsSounding = true;
    }
    State.Records.clear();
    State.StationTexts.clear();
    State.ReadAs = State.IsSounding ? TFileFormat::SoundingTable : TFileFormat::ProfileTable;

    if (State.IsSounding) {
        LoadSoundingFile(State);
        State.Stations->Clear();
        for (const data& record : State.Records)
            State.Stations->Add(record.Labels.empty() ? std::string() : record.Labels.front());
        State.Stations->SetItemIndex(0);
        State.Stations->SetEnabled(true);
    } else {
        State.Stations->Clear();
        State.Stations->Add("");
        State.Stations->SetItemIndex(0);
        State.Stations->SetEnabled(false);
        LoadProfileFile(State);
    }

    // Each box that was ticked runs its click command, which redraws.
    Untick(State.AppRes);
    Untick(State.Eta);
    Untick(State.Etaes);
    Untick(State.HalfLife);
    Untick(State.DecayRate);
    Untick(State.OffSet);

    if (State.DataLoaded) State.StatusBar->SetPanelText(1, LoadedFilePrefix + ExtractFileName(State.FileName));
}
