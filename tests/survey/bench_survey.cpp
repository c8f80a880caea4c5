// Loading and saving the three data-file formats at the sizes field crews
// produce at the most: a sounding table of 100,000 rows in 2,000 stations, a
// profile table of 100,000 rows and a station collection of 5,000 stations.

#include "TestFiles.h"

#include "platform/Interaction.h"
#include "support/MemoryForm.h"
#include "survey/LoadDatFile.h"
#include "survey/SaveResults.h"
#include "survey/SoundingTable.h"
#include "survey/StationCollection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

TTempFolder& Folder()
{
    static TTempFolder folder;
    return folder;
}

std::string Format(const char* pattern, double a, double b, double c, double d)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// 2,000 stations of 50 spacings each, AB/2 from 1.5 m up by a constant ratio.
const std::string& SoundingFile()
{
    static const std::string file = [] {
        std::string text = "Z6电法数据处理软件文件.\n文件用途:对称四极测深\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n";
        for (int station = 1; station <= 2000; ++station) {
            for (int k = 0; k < 50; ++k) {
                const double ab2 = 1.5 * std::pow(1.15, k);
                const double ro = 80 + 120 * std::exp(-ab2 / 40) + 0.01 * station;
                text += std::to_string(station) +
                        Format(" %.4g %.4g %.5g %.3f", ab2, std::max(0.5, ab2 / 10), ro, 1.2 + 0.01 * k) +
                        " 0.98 420 35.5 2.1 1 1 1\n";
            }
        }
        const std::string path = Folder().File("4PVES/bench.dat");
        WriteGbk(path, text);
        return path;
    }();
    return file;
}

void BM_LoadSoundingTable(benchmark::State& state)
{
    for (auto _ : state) {
        TMemoryForm form;
        form.State.FileName = SoundingFile();
        LoadSoundingFile(form.State);
        if (form.State.Records.size() != 2000) state.SkipWithError("wrong station count");
        benchmark::DoNotOptimize(form.State.Records.data());
    }
}
BENCHMARK(BM_LoadSoundingTable)->Unit(benchmark::kMillisecond);

void BM_SaveSoundingTable(benchmark::State& state)
{
    TMemoryForm form;
    form.State.FileName = SoundingFile();
    LoadSoundingFile(form.State);
    form.State.IsSounding = true;
    form.State.FileName = Folder().File("4PVES/saved.dat");
    for (auto _ : state) SaveResults(form.State);
}
BENCHMARK(BM_SaveSoundingTable)->Unit(benchmark::kMillisecond);

// A combined profile of 50,000 points per curve: 100,000 rows.
const std::string& ProfileFile()
{
    static const std::string file = [] {
        std::string text = "Z6电法数据处理软件文件.\n文件用途:联合剖面法电法剖面数据\nN  AB/2  MN/2  RO  M1   R   TH  TD   ZP  X1  X2  X3\n";
        for (int curve = 1; curve <= 2; ++curve) {
            for (int point = 0; point < 50000; ++point) {
                const double x = (point % 400 - 200) / 30.0;
                const double ro = 260 * (1 - 0.5 * std::exp(-x * x)) * (1 + (curve == 1 ? 0.3 : -0.3) * std::tanh(x));
                text += std::to_string(point) + Format(" 150 10 %.2f %.2f 0.981 %.1f %.1f", ro, 1.2 + x * 0.01,
                                                       320 + point % 50, 28.5) +
                        " 3.74 1 " + std::to_string(curve) + " 0\n";
            }
        }
        const std::string path = Folder().File("4PPRFL/bench.dat");
        WriteGbk(path, text);
        return path;
    }();
    return file;
}

void LoadProfile(TMemoryForm& form)
{
    form.State.FileName = ProfileFile();
    form.State.IsSounding = false;
    LoadDatFile(form.State);
}

void BM_LoadProfileTable(benchmark::State& state)
{
    for (auto _ : state) {
        TMemoryForm form;
        LoadProfile(form);
        if (form.State.Records.size() != 2 || form.State.Records[1].AB2.size() != 50000)
            state.SkipWithError("wrong curves");
        benchmark::DoNotOptimize(form.State.Records.data());
    }
}
BENCHMARK(BM_LoadProfileTable)->Unit(benchmark::kMillisecond);

void BM_SaveProfileTable(benchmark::State& state)
{
    TMemoryForm form;
    LoadProfile(form);
    form.State.FileName = Folder().File("4PPRFL/saved.dat");
    for (auto _ : state) SaveResults(form.State);
}
BENCHMARK(BM_SaveProfileTable)->Unit(benchmark::kMillisecond);

// 5,000 stations of 25 spacings and 3 auxiliary pairs.
const std::string& VesFile()
{
    static const std::string file = [] {
        std::string text = "Z6电法数据处理软件文件.\n文件用途:电测深VES电阻率1D,2D反演及成图.\n5000\n";
        for (int station = 0; station < 5000; ++station) {
            text += 'K';
            text += std::to_string(station) + "\n" + Format("%.1f %.1f", 500.0 + station, 1200.0, 0, 0) +
                    "\n东山测区\nves\n李工\nDZD-6A\n25\n";
            for (int k = 0; k < 25; ++k) {
                const double ab2 = 1.5 * std::pow(1.25, k);
                text += Format("%.4g %.2f", ab2, 80 + 120 * std::exp(-ab2 / 40) + 0.01 * station, 0, 0) + "\n";
            }
            text += "3\n0 312.5\n25 314\n50 311.2\n";
        }
        const std::string path = Folder().File("4PVES/bench.ves");
        WriteGbk(path, text);
        return path;
    }();
    return file;
}

void BM_LoadStationCollection(benchmark::State& state)
{
    for (auto _ : state) {
        TMemoryForm form;
        form.State.FileName = VesFile();
        LoadVesFile(form.State);
        if (form.State.Records.size() != 5000) state.SkipWithError("wrong station count");
        benchmark::DoNotOptimize(form.State.Records.data());
    }
}
BENCHMARK(BM_LoadStationCollection)->Unit(benchmark::kMillisecond);

void BM_SaveStationCollection(benchmark::State& state)
{
    TMemoryForm form;
    form.State.FileName = VesFile();
    LoadVesFile(form.State);
    form.State.FileName = Folder().File("4PVES/saved.ves");
    for (auto _ : state) SaveResults(form.State);
}
BENCHMARK(BM_SaveStationCollection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
