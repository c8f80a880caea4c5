#include "ProfileTable.h"

#include "DataRow.h"
#include "ReaderSupport.h"
#include "SplitFields.h"
#include "SurveyState.h"
#include "SurveyTexts.h"
#include "TMessagePump.h"

#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <algorithm>

namespace {

constexpr int CombinedProfiling = 3;

struct TProfileArray {
    std::string Name;
    int Code;
    // Whether the type line names the array, or it is only what a profile
    // is when nothing else is said.
    bool Named;
};

TProfileArray ArrayFromTypeLine(const std::string& typeLine)
{
    if (AnsiPos("联合", typeLine) > 0 || AnsiPos("联剖", typeLine) > 0) return {"联合剖面法", CombinedProfiling, true};
    if (AnsiPos("中间梯度", typeLine) > 0 || AnsiPos("中梯", typeLine) > 0) return {"中间梯度法", 5, true};
    // A save writes "对称四极剖面法"; a line that says only "对称" may mean
    // some other symmetric layout, and "四极" alone fits dipole-dipole too.
    return {"对称四极剖面法", 4, AnsiPos("对称四极", typeLine) > 0};
}

// Why a row is left out, by the first bound it fails, or nullptr when it is
// accepted. The stored floats are compared with the double constants 0.01
// and 0.001 and the float constant 10000: 0.0099 fails, 0.0009 passes. The
// negated comparisons refuse a NaN too.
const char* Refusal(const TDataRow& row, const std::vector<std::string_view>& fields)
{
    if (!row.Representable) return "数值超出范围";
    if (row.N > 100000) return "点号大于 100000";
    if (!row.WholeN) return "点号不是整数";
    if (!(static_cast<double>(row.AB2) >= 0.01)) return "AB/2 小于 0.01";
    if (!(row.AB2 <= 10000.0f)) return "AB/2 大于 10000";
    if (!(static_cast<double>(row.RO) > 0.001)) return "RO 不大于 0.001";
    if (row.X1 == 0) return X1Refusal(fields);
    return nullptr;
}

void WriteCurve(const data& record, const char* marks, TTextFileWriter& out)
{
    const size_t n = WritableReadings(record);
    for (size_t j = 0; j < n; ++j) {
        // A label that is not an integer is written as the reading's index.
        const int fallback = static_cast<int>(j);
        const int number = j < record.Labels.size() ? StrToIntDef(record.Labels[j], fallback) : fallback;
        out.WriteLine(ReadingLine(IntToStr(number), record, j, marks));
    }
}

} // namespace

void LoadProfileFile(TSurveyState& State)
{
    State.LeftOut.Clear();
    TTextFileReader file;
    if (!OpenDataFile(file, State.FileName)) return;
    std::string line;
    file.ReadLine(line);  // physical line 1, the header
    std::string typeLine;
    file.ReadLine(typeLine);
    if (AnsiPos("剖面", typeLine) == 0) {
        ShowWarning(TMsgOwner::None,
                    "文件操作失败！\n打开的文件不是有效的电法剖面数据文件\n或者是目前不支持该功能的数据处理。");
        file.Close();
        State.DataLoaded = false;
        return;
    }
    TProfileArray array = ArrayFromTypeLine(typeLine);
    // A type line that names no profile array says nothing against the
    // dipole-dipole or borehole array of the file's folder (set by the
    // caller): that array stands. One that names an array decides.
    if (!array.Named && (State.ConfigCode == 6 || State.ConfigCode == 7) && State.Configs->Count() > 0)
        array = {State.Configs->Item(0), State.ConfigCode, false};
    State.Configs->Clear();
    State.Configs->Add(array.Name);
    State.Configs->SetItemIndex(0);
    State.ConfigName = State.Configs->Item(0);
    State.ConfigCode = array.Code;
    // Physical line 3, the column titles; a table without them has lost its first row there.
    if (file.ReadLine(line) != TTextFileReader::TLineRead::TooLong) CountTitleRow(line, file.LineNumber(), State.LeftOut);

    data curveA, curveB;
    TMessagePump pump;
    file.OnChunk([&] { pump.PumpIfDue(); });
    std::string_view text;
    std::vector<std::string_view> fields;
    TLabelBuffer label;
    while (!file.Eof()) {
        // A line too long is never a row: its head could split into twelve
        // fields of some other row.
        if (file.ReadLineView(text) == TTextFileReader::TLineRead::TooLong) {
            State.LeftOut.Add(TooLongCause, file.LineNumber());
            continue;
        }
        if (file.LastLineHeldNul()) {
            State.LeftOut.Add(NulByteCause, file.LineNumber());
            continue;
        }
        SplitFieldViews(text, fields);
        if (fields.size() != 12) {
            CountNumericLine(fields, file.LineNumber(), State.LeftOut);
            continue;
        }
        const TDataRow row = ConvertRowAt(fields, State.FileName, file.LineNumber());
        if (const char* cause = Refusal(row, fields)) {
            State.LeftOut.Add(cause, file.LineNumber());
            pump.Pump();
            continue;
        }
        // Combined profiling sorts the rows into curves by X2 and drops other
        // marks; every other array has curve A alone.
        data* curve = &curveA;
        if (array.Code == CombinedProfiling) curve = row.X2 == 1 ? &curveA : row.X2 == 2 ? &curveB : nullptr;
        if (curve)
            AppendReading(*curve, NumberLabel(row.N, label), row);
        else
            State.LeftOut.Add("X2 不是 1 或 2", file.LineNumber());
    }
    CountLinesAfterEndMark(file, State.LeftOut);
    file.Close();

    // Only curve A decides: a combined profile of curve B rows alone is
    // refused, and the box says why its rows were not loaded.
    if (curveA.AB2.empty()) {
        State.DataLoaded = false;
        if (array.Code == CombinedProfiling && !curveB.AB2.empty()) {
            const std::string text = "打开的联合剖面数据文件没有A曲线数据（X2 为 1 的行）。\nB曲线（X2 为 2）的 " +
                                     IntToStr(static_cast<long long>(curveB.AB2.size())) + " 行数据没有载入。";
            ReportTableLoad(State, text.c_str());
        } else {
            ReportTableLoad(State, NoProfileDataText);
        }
        return;
    }
    State.DataLoaded = true;
    State.Records.push_back(std::move(curveA));
    if (array.Code == CombinedProfiling) {
        State.Records.push_back(std::move(curveB));
        State.Stations->Clear();
        State.Stations->Add("A");
        State.Stations->Add("B");
        State.Stations->SetItemIndex(0);
        State.Stations->SetEnabled(true);
    }
    ReportTableLoad(State, NoProfileDataText);
}

bool WriteProfileTable(const TSurveyState& State, TTextFileWriter& out)
{
    if (State.Records.empty()) return false;
    out.WriteLine(HeaderLine);
    out.WriteLine("文件用途:" + State.Configs->Text() + "电法剖面数据，用于绘制剖面图及综合剖面图.");
    out.WriteLine("N  AB/2  MN/2  RO  M1   R   TH  TD   ZP  X1  X2  X3");
    const bool twoCurves = State.Records.size() >= 2;
    WriteCurve(State.Records[0], twoCurves ? " -9999 1 -9999" : " -9999 -9999 -9999", out);
    if (twoCurves) WriteCurve(State.Records[1], " -9999 2 -9999", out);
    return true;
}
