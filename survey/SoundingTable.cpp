#include "SoundingTable.h"

#include "DataRow.h"
#include "ReaderSupport.h"
#include "SplitFields.h"
#include "SurveyState.h"
#include "SurveyTexts.h"
#include "TRecordIndex.h"

#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <algorithm>
#include <array>

namespace {

struct TSoundingKeywords {
    const char* First;
    const char* Second;
    const char* ArrayName;
    int Code;
};

// The first pair present in the type line names the array.
constexpr std::array<TSoundingKeywords, 3> SoundingKeywords{{
    {"对称", "测深", "四极垂向电测深", 1},
    {"三极", "测深", "三极垂向电测深", 2},
    {"五极", "测深", "五极纵轴测深", 8},
}};

void ArrayFromTypeLine(TSurveyState& State, const std::string& typeLine)
{
    for (const TSoundingKeywords& keywords : SoundingKeywords) {
        if (AnsiPos(keywords.First, typeLine) > 0 && AnsiPos(keywords.Second, typeLine) > 0) {
            State.Configs->Clear();
            State.Configs->Add(keywords.ArrayName);
            State.Configs->SetItemIndex(0);
            State.ConfigCode = keywords.Code;
            State.ConfigName = State.Configs->Item(0);
            return;
        }
    }
}

bool Accepted(const TDataRow& row)
{
    // AB/2 and RO are tested as the floats they are stored as.
    return row.Representable && row.N <= 20000 && row.AB2 >= 0.1 && row.AB2 <= 100000.0 && row.RO > 0 &&
           row.X1 != 0;
}

void AppendReading(data& record, const std::string& label, const TDataRow& row)
{
    record.Labels.push_back(label);
    record.X.push_back(static_cast<float>(row.N));
    record.Y.push_back(0.0f);
    record.AB2.push_back(row.AB2);
    record.MN2.push_back(row.MN2);
    record.RO.push_back(row.RO);
    record.M1.push_back(row.M1);
    record.R.push_back(row.R);
    record.TH.push_back(row.TH);
    record.TD.push_back(row.TD);
    record.ZP.push_back(row.ZP);
}

} // namespace

void LoadSoundingFile(TSurveyState& State)
{
    TTextFileReader file;
    // Opened for reading and writing, though nothing is written: a file we
    // could not save back is refused before it is read.
    if (!file.Open(State.FileName, true)) {
        ShowMessage(CannotOpenText + State.FileName);
        return;
    }
    std::string line;
    ReadNonEmptyLine(file, line);  // the header line, checked by the dispatcher
    if (ReadNonEmptyLine(file, line)) ArrayFromTypeLine(State, line);
    // The column-title line; the file must go on after it.
    if (!ReadNonEmptyLine(file, line) || file.Eof()) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, InvalidFileText);
        return;
    }

    TRecordIndex index;
    std::vector<std::string> fields;
    while (!file.Eof()) {
        file.ReadLine(line);
        SplitFields(line, fields);
        if (fields.size() != 12) continue;
        const TDataRow row = ConvertDataRow(fields);
        if (!Accepted(row)) {
            ProcessMessages();
            index.Invalidate();
            continue;
        }
        const std::string label = IntToStr(row.N);
        const int at = index.Find(State.Records, label);
        if (at >= 0) {
            AppendReading(State.Records[static_cast<size_t>(at)], label, row);
        } else {
            data record;
            AppendReading(record, label, row);
            State.Records.push_back(std::move(record));
        }
        State.DataLoaded = true;
    }
}

bool FindRecordByNumber(const TSurveyState& State, int number, int& index)
{
    const std::string text = IntToStr(number);
    for (size_t i = 0; i < State.Records.size(); ++i) {
        const data& record = State.Records[i];
        if (!record.Labels.empty() && record.Labels.front() == text) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = 0;
    return false;
}

void WriteSoundingTable(const TSurveyState& State, TTextFileWriter& out)
{
    out.WriteLine(HeaderLine);
    out.WriteLine("文件用途:电测深各参数参数断面图及电阻率1D,2D反演");
    out.WriteLine("N  AB/2  MN/2  RO  M1  R  TH  TD  ZP  X1  X2  X3");
    std::string line;
    for (const data& record : State.Records) {
        if (record.Labels.empty()) continue;  // a record without readings writes no line
        const std::string number = IntToStr(StrToInt(record.Labels.front()));
        const size_t n = std::min({record.AB2.size(), record.MN2.size(), record.RO.size(), record.M1.size(),
                                   record.R.size(), record.TH.size(), record.TD.size(), record.ZP.size()});
        for (size_t j = 0; j < n; ++j) {
            line = number;
            for (const float value : {record.AB2[j], record.MN2[j], record.RO[j], record.M1[j], record.R[j],
                                      record.TH[j], record.TD[j], record.ZP[j]}) {
                line += ' ';
                line += FormatStreamFloat(value);
            }
            line += " -9999 -9999 -9999";
            out.WriteLine(line);
        }
    }
}
