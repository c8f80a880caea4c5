#include "StationCollection.h"

#include "DataRow.h"
#include "ReaderSupport.h"
#include "SavedNumbers.h"
#include "SurveyState.h"
#include "SurveyTexts.h"
#include "TMessagePump.h"

#include "platform/EConvertError.h"
#include "platform/Gbk.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t MaxPairs = 200;

// The next line that is not blank after trimming, trimmed, as the file's
// bytes. The first candidate is the rest of the current line; where a number
// stood on it, only its text counts, as a line of numbers may be of any
// length. A line too long is taken as the line, whatever its head holds, so
// the lines after it keep their places; tooLong gets its number unless it
// holds one already.
bool ReadTextLine(TTextFileReader& in, std::string& text, size_t& tooLong)
{
    in.SkipBlanksAfterNumber();
    std::string_view line;
    for (;;) {
        const TTextFileReader::TLineRead read = in.ReadLineBytes(line);
        if (read == TTextFileReader::TLineRead::End) return false;
        const std::string_view trimmed = TrimView(line);
        if (read == TTextFileReader::TLineRead::TooLong) {
            if (tooLong == 0) tooLong = in.LineNumber();
            text.assign(trimmed);
            return true;
        }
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

void AppendStation(const TStation& station, const std::string& label, data& record)
{
    ReserveReadings(record, record.AB2.size() + station.Curve.X.size());
    record.AuxX.reserve(record.AuxX.size() + station.Aux.X.size());
    record.AuxY.reserve(record.AuxY.size() + station.Aux.Y.size());
    for (size_t i = 0; i < station.Curve.X.size(); ++i) {
        record.Labels.push_back(label);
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

std::string CutShortText(const TStation& station, const std::string& name, bool stored)
{
    return "测点 " + name + " 应有 " + IntToStr(station.Curve.Count) + " 对数据，只读到 " +
           IntToStr(static_cast<long long>(station.Curve.X.size())) + " 对，" +
           (stored ? "已载入读到的数据。" : "该测点未载入。");
}

std::string TooLongLineText(size_t line)
{
    return "第 " + IntToStr(static_cast<long long>(line)) + " 行太长（超过 255 字节）。";
}

// A station by its name, or by its first line when the name is the line too long.
std::string StationName(const std::string& name, const TBlockLines& where)
{
    if (where.TooLong == where.Name) return "第 " + IntToStr(static_cast<long long>(where.Name)) + " 行起的测点";
    return "测点 " + name;
}

TStationTexts TextsOf(const TStation& station)
{
    const info& lines = station.Info;
    return {station.Name,   lines.XText,    lines.YText,     lines.WorkArea,
            lines.FileKind, lines.Operator, lines.Instrument};
}

// How the names of one file are shown. The format is GBK, but a file whose
// every name and text line is UTF-8 was written by a present-day editor:
// taken one by one, a short GBK name can pass for UTF-8, and two Chinese
// characters in UTF-8 always pass for GBK, so the file as a whole decides.
class TNamesShown {
public:
    void Learn(const TStation& station)
    {
        const info& lines = station.Info;
        for (const std::string* text : {&station.Name, &lines.WorkArea, &lines.FileKind, &lines.Operator,
                                        &lines.Instrument})
            if (utf8 && !IsUtf8(*text)) utf8 = false;
    }
    // As far as the file has been read; a NUL byte ends the text, as it
    // always did on reading.
    std::string Show(const std::string& bytes) const
    {
        return ShownText(std::string_view(bytes).substr(0, bytes.find('\0')), utf8);
    }
    bool Utf8() const { return utf8; }

private:
    bool utf8 = true;
};

constexpr const char* StationLeftOutCause = "未载入的测点";
constexpr const char* UnreadCause = "没有读取";

// Counts the lines that hold anything from where the reading stopped to the
// end of the file, the rest of a line counted already excepted; gives how
// many, and the first of them in first.
size_t CountUnreadLines(TTextFileReader& in, TRowsLeftOut& leftOut, size_t& first)
{
    size_t counted = 0;
    in.SkipBlanksAfterNumber();
    std::string_view line;
    for (;;) {
        const TTextFileReader::TLineRead read = in.ReadLineBytes(line);
        if (read == TTextFileReader::TLineRead::End) return counted;
        if ((read == TTextFileReader::TLineRead::TooLong || !TrimView(line).empty()) &&
            in.LineNumber() > leftOut.LastLine()) {
            leftOut.Add(UnreadCause, in.LineNumber());
            if (counted++ == 0) first = in.LineNumber();
        }
    }
}

} // namespace

bool ReadStation(TTextFileReader& in, TStation& station, TBlockLines* lines)
{
    station.Curve.X.clear();
    station.Curve.Y.clear();
    station.Aux.X.clear();
    station.Aux.Y.clear();
    TBlockLines where;
    const auto done = [&](bool whole) {
        if (!whole && in.LastReadMetText()) where.Stop = in.LineNumber();
        if (lines) *lines = where;
        return whole;
    };

    if (!ReadTextLine(in, station.Name, where.TooLong)) return done(false);
    where.Name = in.LineNumber();
    float x = 0, y = 0;
    if (!in.ReadFloat(x)) return done(false);
    station.Info.X = x;
    station.Info.XText.assign(in.LastNumberText());
    if (!in.ReadFloat(y)) return done(false);
    station.Info.Y = y;
    station.Info.YText.assign(in.LastNumberText());
    for (std::string* text : {&station.Info.WorkArea, &station.Info.FileKind, &station.Info.Operator,
                              &station.Info.Instrument})
        if (!ReadTextLine(in, *text, where.TooLong)) return done(false);

    int count = 0;
    if (!in.ReadInt(count)) return done(false);
    station.Curve.Count = count;
    where.Count = in.LineNumber();
    if (count > MaxPairs) return done(false);
    if (!ReadPairs(in, count, station.Curve)) return done(false);

    if (!in.ReadInt(count)) return done(false);
    station.Aux.Count = count;
    where.AuxCount = in.LineNumber();
    // The pairs after a refused count are not read, so the next block would
    // start among them: the reading ends here.
    if (count > MaxPairs) return done(false);
    // So would they after a count below zero, which reads none.
    if (count < 0) return done(false);
    return done(ReadPairs(in, count, station.Aux));
}

void LoadVesFile(TSurveyState& State)
{
    TStation station;
    data work;
    State.Records.clear();
    State.StationTexts.clear();
    State.ReadAs = TFileFormat::StationCollection;
    State.LeftOut.Clear();

    TTextFileReader file;
    if (!file.Open(State.FileName)) return;
    TMessagePump pump;
    file.OnChunk([&] { pump.PumpIfDue(); });

    // A head that cannot be read leaves nothing to load: one box says so and why.
    const auto unreadable = [&](const std::string& why) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, std::string(NoSoundingDataText) + "\n" + why);
    };
    std::string line;
    bool tooLong = false;
    if (!ReadNonEmptyLine(file, line, &tooLong)) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, "文件操作失败！\n打开的文件是空的电法数据文件。");
        return;
    }
    if (tooLong) return unreadable(TooLongLineText(file.LineNumber()));
    if (AnsiPos(HeaderKeyword, line) == 0)
        return unreadable("第 " + IntToStr(static_cast<long long>(file.LineNumber())) + " 行不是“Z6电法数据”文件头。");
    if (!ReadNonEmptyLine(file, line, &tooLong)) return unreadable("文件在文件头之后就结束了。");
    if (tooLong) return unreadable(TooLongLineText(file.LineNumber()));
    if (AnsiPos("测深", line) == 0 || AnsiPos("VES", line) == 0) {
        ShowWarning(TMsgOwner::None, "文件操作失败！\n打开的文件不是有效的VES电法数据文件。");
        return;
    }
    std::string countLine;
    if (!ReadNonEmptyLine(file, countLine, &tooLong)) {
        file.Close();
        ShowWarning(TMsgOwner::MainWindow, InvalidFileText);
        return;
    }
    if (tooLong) return unreadable(TooLongLineText(file.LineNumber()));
    const std::string countLineText = "第 " + IntToStr(static_cast<long long>(file.LineNumber())) + " 行";

    // Compared as an unsigned number, so -1 reads blocks until one ends the
    // reading. Blanks after the number are as good as blanks before it.
    uint32_t count = 0;
    try {
        count = static_cast<uint32_t>(StrToInt(Trim(countLine)));
    } catch (const EConvertError& error) {
        throw ConversionErrorAt(State.FileName, file.LineNumber(), error);
    }
    // The stations not read in full, told in one box after the load.
    std::vector<std::string> notes;
    // Why and where the reading stopped before the file or the count line
    // ended it, for the boxes after the load.
    std::string stopped;
    bool stopTold = false;
    if (count == 0) stopped = countLineText + "的测点数为 0。";
    TNamesShown shown;
    // Records labelled while every text so far was UTF-8.
    size_t labelledAsUtf8 = 0;
    bool countReached = false;
    for (uint32_t k = 0;; ++k) {
        if (!(count > k)) {
            countReached = true;
            break;
        }
        // A block that ends before its curve count must not be taken for
        // one cut short by the previous block's count.
        station.Curve.Count = 0;
        TBlockLines where;
        const bool whole = ReadStation(file, station, &where);
        // A line too long is cut anywhere, a character included.
        if (where.TooLong == 0) shown.Learn(station);
        const std::string name = shown.Show(station.Name);
        // A name or text line too long: nothing after that line is taken
        // for the station's own. Where the block could be read to its end,
        // the reading goes on with the next station.
        const bool tooLong = where.TooLong != 0;
        if (tooLong) {
            notes.push_back(StationName(name, where) + "：第 " + IntToStr(static_cast<long long>(where.TooLong)) +
                            " 行太长，该测点未载入。");
            if (whole && !station.Curve.X.empty()) {
                State.LeftOut.AddLines(StationLeftOutCause, where.Name, file.LineNumber() - where.Name + 1);
                continue;
            }
        } else if (!whole && CutShort(station)) {
            notes.push_back(CutShortText(station, name, !station.Curve.X.empty()));
        }
        // A count below one, or text where a number belongs, ends the reading
        // of a file that may hold more stations: the user is told where.
        const std::string at = StationName(name, where) + "：读取停在第 ";
        // The station's pairs were read, but not the ones its auxiliary count
        // stands for: it is not loaded, and its lines are counted.
        const bool auxRefused = where.AuxCount != 0 && station.Aux.Count < 0;
        if (auxRefused) {
            stopped = at + IntToStr(static_cast<long long>(where.AuxCount)) + " 行（辅助数据对数为 " +
                      IntToStr(station.Aux.Count) + "），该测点未载入。";
            stopTold = true;
            State.LeftOut.AddLines(StationLeftOutCause, where.Name, where.AuxCount - where.Name + 1);
        } else if (where.AuxCount != 0 && station.Aux.Count > MaxPairs) {
            // The station keeps its curve; only its auxiliary pairs are not read.
            stopped = at + IntToStr(static_cast<long long>(where.AuxCount)) + " 行（辅助数据对数为 " +
                      IntToStr(station.Aux.Count) + "，最多 200），该测点的辅助数据未载入。";
            stopTold = true;
        } else if (where.Count != 0 && station.Curve.Count <= 0) {
            stopped = at + IntToStr(static_cast<long long>(where.Count)) + " 行（数据对数为 " +
                      IntToStr(station.Curve.Count) + "）。";
            stopTold = true;
        } else if (where.Stop != 0) {
            stopped = at + IntToStr(static_cast<long long>(where.Stop)) + " 行（此处应为数字）。";
            stopTold = true;
        } else if (where.Count != 0 && station.Curve.Count > MaxPairs) {
            stopped = at + IntToStr(static_cast<long long>(where.Count)) + " 行（数据对数为 " +
                      IntToStr(station.Curve.Count) + "，最多 200）。";
            stopTold = true;
        } else if (station.Curve.X.empty() && notes.empty()) {
            stopped = "读到第 " + IntToStr(static_cast<long long>(file.LineNumber())) + " 行文件就结束了，没有完整的测点。";
        }
        if (station.Curve.X.empty() || auxRefused || tooLong) {
            // The lines of a station that is not loaded would go with a save
            // as well as the lines after it: a save asks about them too.
            if (!auxRefused && where.Name != 0)
                State.LeftOut.AddLines(StationLeftOutCause, where.Name, file.LineNumber() - where.Name + 1);
            ProcessMessages();
            break;
        }
        AppendStation(station, name, work);
        State.Records.push_back(std::move(work));
        State.StationTexts.push_back(TextsOf(station));
        if (shown.Utf8()) labelledAsUtf8 = State.Records.size();
        work = data();
        State.DataLoaded = true;
        if (!whole) break;
    }
    // A file found not to be UTF-8 after all shows the names taken for
    // UTF-8 before as GBK.
    if (!shown.Utf8())
        for (size_t i = 0; i < labelledAsUtf8; ++i) {
            data& record = State.Records[i];
            const std::string label = shown.Show(State.StationTexts[i].Name);
            if (!record.Labels.empty() && record.Labels.front() != label)
                std::fill(record.Labels.begin(), record.Labels.end(), label);
        }
    // Whatever the reading ended before (a count line, a refused count, a
    // station cut short) is not in the records, and a save would leave it
    // out of the file: the save asks about it.
    size_t firstUnread = 0;
    const size_t unread = CountUnreadLines(file, State.LeftOut, firstUnread);
    if (countReached && unread > 0) {
        stopped = countLineText + "的测点数为 " + IntToStr(static_cast<long long>(count)) + "，之后还有 " +
                  IntToStr(static_cast<long long>(unread)) + " 行没有读取（从第 " +
                  IntToStr(static_cast<long long>(firstUnread)) + " 行起）。";
        stopTold = true;
    }
    // A stray 0x1A byte ends the text of the file: the stations after it are
    // told of, not hidden. The line that holds it is counted once.
    size_t firstAfterMark = 0;
    const size_t afterMark = CountLinesAfterEndMark(file, State.LeftOut, &firstAfterMark);
    if (afterMark > 0)
        notes.push_back("文件结束符（0x1A）之后还有 " + IntToStr(static_cast<long long>(afterMark)) + " 行没有读取（从第 " +
                        IntToStr(static_cast<long long>(firstAfterMark)) + " 行起）。");

    const std::string name = ExtractFileName(State.FileName);
    if (State.Records.empty()) {
        State.StatusBar->SetPanelText(1, name + "为空文件.请打开其它数据文件.");
        State.DataLoaded = false;
    }
    if (State.DataLoaded) State.StatusBar->SetPanelText(1, LoadedFilePrefix + name);

    // Told once, after the load: a file without a single station, or the
    // stations not read in full.
    std::string text;
    for (const std::string& note : notes) text += "\n" + note;
    const std::string stationsRead =
        "\n已读入 " + IntToStr(static_cast<long long>(State.Records.size())) + " 个测点。";
    if (State.Records.empty())
        ShowWarning(TMsgOwner::MainWindow, NoSoundingDataText + text + (stopped.empty() ? "" : "\n" + stopped));
    else if (stopTold)
        ShowWarning(TMsgOwner::MainWindow, "文件数据不完整！" + text + "\n" + stopped + stationsRead);
    else if (!notes.empty())
        ShowWarning(TMsgOwner::MainWindow, "文件数据不完整！" + text);
}

void WriteStationCollection(const TSurveyState& State, const std::string& extension, TTextFileWriter& out)
{
    // A record without readings has no name or coordinates to write; it is
    // left out, and the count says so.
    const auto written = std::count_if(State.Records.begin(), State.Records.end(), [](const data& r) {
        return !r.AB2.empty() && !r.Labels.empty() && !r.X.empty() && !r.Y.empty() && !r.RO.empty();
    });
    // Records not filled by the collection reader have no texts of their
    // own and get the stand-ins.
    const bool ownTexts = State.StationTexts.size() == State.Records.size();
    out.WriteLine(HeaderLine);
    out.WriteLine("文件用途:电测深VES电阻率1D,2D反演及成图.");
    out.WriteLine(IntToStr(written));
    for (size_t i = 0; i < State.Records.size(); ++i) {
        const data& record = State.Records[i];
        if (record.AB2.empty() || record.Labels.empty() || record.X.empty() || record.Y.empty() || record.RO.empty())
            continue;
        if (ownTexts) {
            const TStationTexts& texts = State.StationTexts[i];
            out.WriteLineBytes(texts.Name);
            out.WriteLineBytes(texts.X + " " + texts.Y);
            for (const std::string* text : {&texts.WorkArea, &texts.FileKind, &texts.Operator, &texts.Instrument})
                out.WriteLineBytes(*text);
        } else {
            out.WriteLine(record.Labels.front());
            out.WriteLine(CoordinateText(record.X.front()) + " " + CoordinateText(record.Y.front()));
            for (const std::string& text : {std::string("WorkArea"), extension, std::string("Operator"),
                                            std::string("Instrument")})
                out.WriteLine(text);
        }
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
