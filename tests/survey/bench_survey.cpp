// Loading and saving the three data-file formats, each reader beside its
// floor: the least work any reader must do with the same file (read it, cut
// it into lines and fields, convert every field with std::from_chars and keep
// the values in vectors). Loads run at 10,000, 100,000 and 1,000,000 rows
// (readings, for the station collection), so one run shows both the ratio to
// the floor and whether the time grows linearly with the rows.

#include "TestFiles.h"

#include "support/MemoryForm.h"
#include "survey/LoadDatFile.h"
#include "survey/SaveResults.h"
#include "survey/SoundingTable.h"
#include "survey/StationCollection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <utility>

namespace {

TTempFolder& Folder()
{
    static TTempFolder folder;
    return folder;
}

enum class TFileKind { Sounding, SoundingRejected, Profile, Collection };

// Head lines carry Chinese text (GBK on disk); the rows are plain ASCII and
// are written as they are, which keeps making the million-row files quick.
// The file's name in the temporary folder: folder/stem-rows.extension.
std::string SizedName(const char* stem, int rows, const char* extension)
{
    std::string name = stem;
    name += '-';
    name += std::to_string(rows);
    name += extension;
    return name;
}

std::string WriteDataFile(const std::string& name, const std::string& head, const std::string& rows)
{
    const std::string path = Folder().File(name);
    WriteBytes(path, Utf8ToGbk(head) + rows);
    return path;
}

// rows / 50 stations of 50 spacings, AB/2 from 1.5 m up by a constant ratio.
// With rejected, each station's first reading carries X1 = 0, so every new
// station follows a rejected row.
std::string SoundingFile(int rows, bool rejected)
{
    std::string text;
    char line[160];
    for (int station = 1; station <= rows / 50; ++station) {
        for (int k = 0; k < 50; ++k) {
            const double ab2 = 1.5 * std::pow(1.15, k);
            const double ro = 80 + 120 * std::exp(-ab2 / 40) + 0.01 * station;
            std::snprintf(line, sizeof line, "%d %.4g %.4g %.5g %.3f 0.98 420 35.5 2.1 %d 1 1\n", station, ab2,
                          std::max(0.5, ab2 / 10), ro, 1.2 + 0.01 * k, rejected && k == 0 ? 0 : 1);
            text += line;
        }
    }
    return WriteDataFile(SizedName(rejected ? "4PVES/rejected" : "4PVES/bench", rows, ".dat"),
                         "Z6电法数据处理软件文件.\n文件用途:对称四极测深\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n", text);
}

// A combined profile of rows / 2 points per curve; point numbers wrap
// at the table's limit of 100,000.
std::string ProfileFile(int rows)
{
    std::string text;
    char line[160];
    for (int curve = 1; curve <= 2; ++curve) {
        for (int point = 0; point < rows / 2; ++point) {
            const double x = (point % 400 - 200) / 30.0;
            const double ro = 260 * (1 - 0.5 * std::exp(-x * x)) * (1 + (curve == 1 ? 0.3 : -0.3) * std::tanh(x));
            std::snprintf(line, sizeof line, "%d 150 10 %.2f %.2f 0.981 %.1f 28.5 3.74 1 %d 0\n", point % 100000, ro,
                          1.2 + x * 0.01, 320.0 + point % 50, curve);
            text += line;
        }
    }
    return WriteDataFile(SizedName("4PPRFL/bench", rows, ".dat"),
                         "Z6电法数据处理软件文件.\n文件用途:联合剖面法电法剖面数据\nN  AB/2  MN/2  RO  M1   R   TH  TD   ZP  X1  X2  X3\n",
                         text);
}

// readings / 25 stations of 25 spacings and 3 auxiliary pairs.
std::string CollectionFile(int readings)
{
    const int stations = readings / 25;
    std::string text = "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n";
    text += std::to_string(stations);
    text += '\n';
    char line[80];
    for (int station = 0; station < stations; ++station) {
        std::snprintf(line, sizeof line, "K%d\n%.1f 1200.0\n", station, 500.0 + station);
        text += line;
        text += "东山测区\nves\n李工\nDZD-6A\n25\n";
        for (int k = 0; k < 25; ++k) {
            const double ab2 = 1.5 * std::pow(1.25, k);
            std::snprintf(line, sizeof line, "%.4g %.2f\n", ab2, 80 + 120 * std::exp(-ab2 / 40) + 0.01 * station);
            text += line;
        }
        text += "3\n0 312.5\n25 314\n50 311.2\n";
    }
    // The whole collection goes through the GBK encoder: its text lines are Chinese.
    const std::string path = Folder().File(SizedName("4PVES/bench", readings, ".ves"));
    WriteGbk(path, text);
    return path;
}

// Each file is written once, before the first timed load.
const std::string& BenchFile(TFileKind kind, int rows)
{
    static std::map<std::pair<TFileKind, int>, std::string> files;
    auto& path = files[{kind, rows}];
    if (path.empty()) {
        switch (kind) {
        case TFileKind::Sounding: path = SoundingFile(rows, false); break;
        case TFileKind::SoundingRejected: path = SoundingFile(rows, true); break;
        case TFileKind::Profile: path = ProfileFile(rows); break;
        case TFileKind::Collection: path = CollectionFile(rows); break;
        }
    }
    return path;
}

// The floor: a line's k-th field goes to column min(k, columns - 1); fields
// that are not numbers (the head lines, the station names) are passed over.
size_t FloorLoad(const std::string& path, size_t columns)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) std::abort();
    std::fclose(in);
    std::vector<std::vector<float>> values(columns);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd) lineEnd = end;
        size_t field = 0;
        while (p < lineEnd) {
            while (p < lineEnd && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r')) ++p;
            const char* start = p;
            while (p < lineEnd && *p != ' ' && *p != ',' && *p != '\t' && *p != '\r') ++p;
            if (p == start) break;
            double value;
            if (std::from_chars(start, p, value).ec == std::errc())
                values[std::min(field, columns - 1)].push_back(static_cast<float>(value));
            ++field;
        }
        p = lineEnd + 1;
    }
    size_t stored = 0;
    for (const auto& column : values) stored += column.size();
    return stored;
}

constexpr int Sizes[] = {10000, 100000, 1000000};

void AtEverySize(benchmark::internal::Benchmark* b)
{
    for (const int rows : Sizes) b->Arg(rows);
    b->Unit(benchmark::kMillisecond);
}

// Loads the file as the open commands do.
void LoadInto(TMemoryForm& form, TFileKind kind, const std::string& path)
{
    form.State.FileName = path;
    if (kind == TFileKind::Collection) {
        LoadVesFile(form.State);
    } else {
        form.State.IsSounding = kind != TFileKind::Profile;
        LoadDatFile(form.State);
    }
}

size_t LoadReadings(TFileKind kind, const std::string& path)
{
    TMemoryForm form;
    LoadInto(form, kind, path);
    size_t readings = 0;
    for (const data& record : form.State.Records) readings += record.AB2.size();
    return readings;
}

size_t HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The heap the loaded records hold, per byte of the file; the reader itself
// holds a few dozen kilobytes while it reads, and nothing after.
double HeldPerFileByte(TFileKind kind, const std::string& path)
{
    const size_t before = HeapInUse();
    TMemoryForm form;
    LoadInto(form, kind, path);
    return static_cast<double>(HeapInUse() - before) / static_cast<double>(std::filesystem::file_size(path));
}

// The first load after the file was written also pays for growing the heap;
// the loads that follow in a session do not. Each benchmark runs once untimed.
void Load(benchmark::State& state, TFileKind kind)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = BenchFile(kind, rows);
    const size_t expected = kind == TFileKind::SoundingRejected ? rows - rows / 50 : rows;
    state.counters["held_per_file_byte"] = HeldPerFileByte(kind, path);
    for (auto _ : state)
        if (LoadReadings(kind, path) != expected) state.SkipWithError("wrong number of readings");
    state.SetItemsProcessed(state.iterations() * rows);
}

void Floor(benchmark::State& state, TFileKind kind, size_t columns)
{
    const std::string& path = BenchFile(kind, static_cast<int>(state.range(0)));
    FloorLoad(path, columns);
    for (auto _ : state) benchmark::DoNotOptimize(FloorLoad(path, columns));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadSoundingTable(benchmark::State& state) { Load(state, TFileKind::Sounding); }
void BM_LoadSoundingTableRejectedRows(benchmark::State& state) { Load(state, TFileKind::SoundingRejected); }
void BM_FloorSoundingTable(benchmark::State& state) { Floor(state, TFileKind::Sounding, 12); }
void BM_LoadProfileTable(benchmark::State& state) { Load(state, TFileKind::Profile); }
void BM_FloorProfileTable(benchmark::State& state) { Floor(state, TFileKind::Profile, 12); }
void BM_LoadStationCollection(benchmark::State& state) { Load(state, TFileKind::Collection); }
void BM_FloorStationCollection(benchmark::State& state) { Floor(state, TFileKind::Collection, 2); }

BENCHMARK(BM_LoadSoundingTable)->Apply(AtEverySize);
BENCHMARK(BM_LoadSoundingTableRejectedRows)->Apply(AtEverySize);
BENCHMARK(BM_FloorSoundingTable)->Apply(AtEverySize);
BENCHMARK(BM_LoadProfileTable)->Apply(AtEverySize);
BENCHMARK(BM_FloorProfileTable)->Apply(AtEverySize);
BENCHMARK(BM_LoadStationCollection)->Apply(AtEverySize);
BENCHMARK(BM_FloorStationCollection)->Apply(AtEverySize);

// Saving, at 100,000 rows: loaded once, then written again and again.
void Save(benchmark::State& state, TFileKind kind, const char* savedName)
{
    TMemoryForm form;
    LoadInto(form, kind, BenchFile(kind, 100000));
    form.State.FileName = Folder().File(savedName);
    for (auto _ : state) SaveResults(form.State);
}

void BM_SaveSoundingTable(benchmark::State& state) { Save(state, TFileKind::Sounding, "4PVES/saved.dat"); }
void BM_SaveProfileTable(benchmark::State& state) { Save(state, TFileKind::Profile, "4PPRFL/saved.dat"); }
void BM_SaveStationCollection(benchmark::State& state) { Save(state, TFileKind::Collection, "4PVES/saved.ves"); }

BENCHMARK(BM_SaveSoundingTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProfileTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStationCollection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
