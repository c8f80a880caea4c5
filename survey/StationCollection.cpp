#include "StationCollection.h"

#include "DataRow.h"
#include "ReaderSupport.h"
#include "SurveyState.h"
#include "SurveyTexts.h"

#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t MaxPairs = 200;
constexpr const char* BadFormatText = "数据格式不正确，请检查数据文件。";

// The next line that is not blank after trimming, trimmed. The first
// candidate is the rest of the current line.
bool ReadTextLine(TTextFileReader& in, std::string& text)
{
    std::string_view line;
    for (;;) {
        const TTextFileReader::TLineRead read = in.ReadLineView(line);
        if (read == TTextFileReader::TLineRead::End || read == TTextFileReader::TLineRead::TooLong) return false;
        const std::string_view trimmed = TrimView(line);
        if (!trimmed.empty()) {
            text.assign(trimmed);
            return true;
        }
        if (read == TTextFileReader::TLineRead::LastLine) return false;
    }
}

// Reads count pairs into list; false at the first pair that cannot be read
// whole, keeping the pairs before it.
bool ReadPairs(TTextFileReader& in, int32_t count, xy& list)
{
    for (int32_t i = 0; i < count; ++i) {
        float first = 0, second = 0;
        if (!in.ReadFloat(first) || !in.ReadFloat(second)) return false;
        list.X.push_back(first);
        list.Y.push_back(second);
    }
    return true;
}

void AppendStation(const TStation& station, data& record)
{
    ReserveReadings(record, record.AB2.size() + station.Curve.X.size());
    record.AuxX.reserve(record.AuxX.size() + station.Aux.X.size());
    record.AuxY.reserve(record.AuxY.size() + station.Aux.Y.size());
    for (size_t i = 0; i < station.Curve.X.size(); ++i) {
        record.Labels.push_back(station.Name);
        record.X.push_back(station.Info.X);
        record.Y.push_back(station.Info.Y);
        record.AB2.push_back(station.Curve.X[i]);
        // MN/2 is a tenth of AB/2, formed in extended precision and rounded once.
        record.MN2.push_back(static_cast<float>(static_cast<long double>(station.Curve.X[i]) * 0.1L));
        record.RO.push_back(station.Curve.Y[i]);
        record.M1.push_back(0.0f);
        record.R.push_back(0.0f);
        record.TH.push_back(0.0f);
        record.TD.push_back(0.0f);
        record.ZP.push_back(0.0f);
    }
    for (size_t j = 0; j < station.Aux.X.size(); ++j) {
        record.AuxX.push_back(station.Aux.X[j]);
        record.AuxY.push_back(station.Aux.Y[j]);
    }
}

// A block whose curve count was read, and not refused, but whose pairs the
// file did not hold in full: cut short, or a copy interrupted.
bool CutShort(const TStation& station)
{
    return station.Curve.Count > 0 && station.Curve.Count <= MaxPairs &&
           station.Curve.X.size() < static_cast<size_t>(station.Curve.Count);
}

std::string CutShortText(const TStation& station, bool stored)
{
    return "文件数据不完整！\n测点 " + station.Name + " 应有 " + IntToStr(station.Curve.Count) + " 对数据，只读到 " +
           IntToStr(static_cast<long long>(station.Curve.X.size())) + " 对，" +
           (stored ? "已载入读到的数据。" : "该测点未载入。");
}

} // namespace

bool ReadStation(TTextFileReader& in, TStation& station)
{
    station.Curve.X.clear();
    station.Curve.Y.clear();
    station.Aux.X.clear();
    station.Aux.Y.clear();

    if (!ReadTextLine(in, station.Name)) return false;
    float x = 0, y = 0;
    if (!in.ReadFloat(x)) return false;
    station.Info.X = x;
    if (!in.ReadFloat(y)) return false;
    station.Info.Y = y;
    for (std::string* text : {&station.Info.WorkArea, &station.Info.FileKind, &station.Info.Operator,
                              &station.Info.Instrument})
        if (!ReadTextLine(in, *text)) return false;

    int count = 0;
    if (!in.ReadInt(count)) return false;
    station.Curve.Count = count;
    if (count > MaxPairs) {
        ShowWarning(TMsgOwner::None, BadFormatText);
        return false;
    }
    if (!ReadPairs(in, count, station.Curve)) return false;

    if (!in.ReadInt(count)) return false;
    station.Aux.Count = count;
    // The pairs after a refused count are not read, so the next block would
    // start among them: the reading ends here.
    if (count > MaxPairs) {
        ShowWarning(TMsgOwner::None, BadFormatText);
        return false;
    }
    return ReadPairs(in, count, station.Aux);
}

void LoadVesFile(TSurveyState& State)
{
    TStation station;
    data work;
    State.Records.clear();

    TTextFileReader file;
    if (!file.Open(State.FileName)) return;

    // A head line longer than 255 bytes counts as the end of the file there.
    std::string line;
    if (!ReadNonEmptyLine(file, line, true)) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, "文件操作失败！\n打开的文件是空的电法数据文件。");
        return;
    }
    if (AnsiPos(HeaderKeyword, line) == 0) return;
    if (!ReadNonEmptyLine(file, line, true)) return;
    if (AnsiPos("测深", line) == 0 || AnsiPos("VES", line) == 0) {
        ShowWarning(TMsgOwner::None, "文件操作失败！\n打开的文件不是有效的VES电法数据文件。");
        return;
    }
    std::string countLine;
    if (!ReadNonEmptyLine(file, countLine, true)) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, InvalidFileText);
        return;
    }

    // Compared as an unsigned number, so -1 reads blocks until one ends the reading.
    const auto count = static_cast<uint32_t>(StrToInt(countLine));
    bool cutShort = false;
    for (uint32_t k = 0; count > k; ++k) {
        // A block that ends before its curve count must not be taken for
        // one cut short by the previous block's count.
        station.Curve.Count = 0;
        const bool whole = ReadStation(file, station);
        cutShort = !whole && CutShort(station);
        if (station.Curve.X.empty()) {
            ProcessMessages();
            break;
        }
        AppendStation(station, work);
        State.Records.push_back(std::move(work));
        work = data();
        State.DataLoaded = true;
        if (!whole) break;
    }

    const std::string name = ExtractFileName(State.FileName);
    if (State.Records.empty()) {
        State.StatusBar->SetPanelText(1, name + "为空文件.请打开其它数据文件.");
        State.DataLoaded = false;
    }
    if (State.DataLoaded) State.StatusBar->SetPanelText(1, LoadedFilePrefix + name);

    // Told once, after the load: a file without a single station, or the
    // station at which a file cut short ends (reading stops at the first).
    if (State.Records.empty())
        ShowWarning(TMsgOwner::MainWindow, "打开的测深数据文件没有数据。");
    else if (cutShort)
        ShowWarning(TMsgOwner::MainWindow, CutShortText(station, !station.Curve.X.empty()));
}

void WriteStationCollection(const TSurveyState& State, const std::string& extension, TTextFileWriter& out)
{
    // A record without readings has no name or coordinates to write; it is
    // left out, and the count says so.
    const auto written = std::count_if(State.Records.begin(), State.Records.end(), [](const data& r) {
        return !r.AB2.empty() && !r.Labels.empty() && !r.X.empty() && !r.Y.empty() && !r.RO.empty();
    });
    out.WriteLine(HeaderLine);
    out.WriteLine("文件用途:电测深VES电阻率1D,2D反演及成图.");
    out.WriteLine(IntToStr(written));
    for (const data& record : State.Records) {
        if (record.AB2.empty() || record.Labels.empty() || record.X.empty() || record.Y.empty() || record.RO.empty())
            continue;
        out.WriteLine(record.Labels.front());
        out.WriteLine(FormatStreamFloat(record.X.front()) + " " + FormatStreamFloat(record.Y.front()));
        out.WriteLine("WorkArea");
        out.WriteLine(extension);
        out.WriteLine("Operator");
        out.WriteLine("Instrument");
        const size_t readings = std::min(record.AB2.size(), record.RO.size());
        out.WriteLine(IntToStr(static_cast<long long>(readings)));
        for (size_t j = 0; j < readings; ++j)
            out.WriteLine(FormatStreamFloat(record.AB2[j]) + " " + FormatStreamFloat(record.RO[j]));
        const size_t pairs = std::min(record.AuxX.size(), record.AuxY.size());
        out.WriteLine(IntToStr(static_cast<long long>(pairs)));
        for (size_t j = 0; j < pairs; ++j)
            out.WriteLine(FormatStreamFloat(record.AuxX[j]) + " " + FormatStreamFloat(record.AuxY[j]));
    }
}
