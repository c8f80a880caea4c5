#include "SoundingTable.h"

#include "DataRow.h"
#include "ReaderSupport.h"
#include "SplitFields.h"
#include "SurveyState.h"
#include "SurveyTexts.h"
#include "TMessagePump.h"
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

// Why a row is left out, by the first bound it fails in the table's order,
// or nullptr when it is accepted. AB/2 is tested as the float it is stored
// as; the negated comparisons refuse a NaN too.
const char* Refusal(const TDataRow& row, const std::vector<std::string_view>& fields)
{
    if (!row.Representable) return "数值超出范围";
    if (row.N > 20000) return "测点号大于 20000";
    if (!row.WholeN) return "测点号不是整数";
    if (!(row.AB2 >= 0.1)) return "AB/2 小于 0.1";
    if (!(row.AB2 <= 100000.0)) return "AB/2 大于 100000";
    // RO is tested as typed: the 0.0001 added on reading lifts 0 and a
    // little below it above 0. Only a stored value that small needs the look
    // at the text.
    if (!(row.RO > 0) || (row.RO < 0.0002f && !(FieldToFloat(fields[3]) > 0))) return "RO 不大于 0";
    if (row.X1 == 0) return X1Refusal(fields);
    return nullptr;
}

} // namespace

void LoadSoundingFile(TSurveyState& State)
{
    TRecordIndex index;
    LoadSoundingFile(State, index);
}

void LoadSoundingFile(TSurveyState& State, TRecordIndex& index)
{
    State.LeftOut.Clear();
    TTextFileReader file;
    if (!OpenDataFile(file, State.FileName)) return;
    TMessagePump pump;
    file.OnChunk([&] {
        if (pump.PumpIfDue()) index.Invalidate();
    });
    std::string line;
    ReadNonEmptyLine(file, line);  // the header line, checked by the dispatcher
    if (ReadNonEmptyLine(file, line)) ArrayFromTypeLine(State, line);
    // The column-title line; the file must go on after it.
    if (!ReadNonEmptyLine(file, line) || file.Eof()) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, InvalidFileText);
        return;
    }
    CountTitleRow(line, file.LineNumber(), State.LeftOut);

    std::string_view row;
    std::vector<std::string_view> fields;
    TLabelBuffer labelText;
    // Stations mostly have as many readings as the one before them.
    size_t lastNewSize = 0;
    while (!file.Eof()) {
        // A line too long is never a row: its head could split into twelve
        // fields of some other row.
        if (file.ReadLineView(row) == TTextFileReader::TLineRead::TooLong) {
            State.LeftOut.Add(TooLongCause, file.LineNumber());
            continue;
        }
        if (file.LastLineHeldNul()) {
            State.LeftOut.Add(NulByteCause, file.LineNumber());
            continue;
        }
        SplitFieldViews(row, fields);
        if (fields.size() != 12) {
            CountNumericLine(fields, file.LineNumber(), State.LeftOut);
            continue;
        }
        const TDataRow values = ConvertRowAt(fields, State.FileName, file.LineNumber());
        if (const char* cause = Refusal(values, fields)) {
            State.LeftOut.Add(cause, file.LineNumber());
            if (pump.Pump()) index.Invalidate();
            continue;
        }
        const std::string_view label = NumberLabel(values.N, labelText);
        const int at = index.Find(State.Records, label);
        if (at >= 0) {
            AppendReading(State.Records[static_cast<size_t>(at)], label, values);
        } else {
            if (!State.Records.empty()) lastNewSize = State.Records.back().AB2.size();
            data record;
            ReserveReadings(record, lastNewSize);
            AppendReading(record, label, values);
            State.Records.push_back(std::move(record));
        }
        State.DataLoaded = true;
    }
    CountLinesAfterEndMark(file, State.LeftOut);
    file.Close();
    ReportTableLoad(State, NoSoundingDataText);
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
    for (const data& record : State.Records) {
        if (record.Labels.empty()) continue;  // a record without readings writes no line
        const std::string number = IntToStr(StrToInt(record.Labels.front()));
        const size_t n = WritableReadings(record);
        for (size_t j = 0; j < n; ++j) out.WriteLine(ReadingLine(number, record, j, " -9999 -9999 -9999"));
    }
}
