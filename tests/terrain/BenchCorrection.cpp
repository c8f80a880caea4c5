// The terrain-correction command's computation on a sounding file of 100
// stations, 30 spacings each, against 100 slope breaks: serial and on every
// core, in the same run. Before the timings it checks that both give the
// same factors bit for bit, and it measures how often the gradient-array
// library refuses a realistic survey geometry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchStation.h"
#include "terrain/correction/TCorrectionPlan.h"
#include "terrain/correction/TFactorRun.h"
#include "terrain/correction/TerrainSlopes.h"
#include "terrain/terrain.h"

namespace {

using bench::Lcg;

struct TSoundingFile {
    std::vector<float> AO, MO;
    TCorrectionPlan Plan;
};

// The benchmark station (30 spacings, 100 breaks over ±600 m) 100 times,
// the stations one metre apart.
const TSoundingFile& SoundingFile()
{
    static const TSoundingFile file = [] {
        TSoundingFile f;
        const bench::Station station = bench::MakeStation();
        f.AO = station.AO;
        f.MO = station.MO;
        TTerrainSlopes s;
        s.X = station.TX;
        s.left = station.TA1;
        s.right = station.TA2;
        std::vector<TCorrectedRecord> records(100, {&f.AO, &f.MO, f.AO.size()});
        std::vector<long double> stations;
        for (int r = 0; r < 100; ++r) stations.push_back(r - 50);
        f.Plan = SoundingPlan(s, 1, records, stations);
        return f;
    }();
    return file;
}

void BM_SoundingFile(benchmark::State& state)
{
    const TCorrectionPlan& plan = SoundingFile().Plan;
    const unsigned threads = state.range(0) == 0 ? 1 : CorrectionThreads();
    for (auto _ : state) {
        const TFactorResult result = ComputeFactors(plan, threads);
        benchmark::DoNotOptimize(result.Factors.data());
        if (result.Failure) state.SkipWithError("the run failed");
    }
    state.SetLabel(threads == 1 ? "serial" : std::to_string(threads) + " threads");
}
BENCHMARK(BM_SoundingFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

bool BitIdentical()
{
    const TCorrectionPlan& plan = SoundingFile().Plan;
    const TFactorResult serial = ComputeFactors(plan, 1);
    const TFactorResult parallel = ComputeFactors(plan, CorrectionThreads());
    if (serial.Failure || parallel.Failure || serial.Factors.size() != parallel.Factors.size()) return false;
    for (size_t r = 0; r < serial.Factors.size(); ++r) {
        const auto& a = serial.Factors[r];
        const auto& b = parallel.Factors[r];
        if (a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) != 0) return false;
    }
    return true;
}

// Gradient surveys as they are laid out: A and B far outside the measured
// stretch (M in the middle third of AB), MN 10 to 40 m, 10 or 20 m per
// point, measured lines up to a quarter of AB beside the main line, and a
// continuous relief over the whole of AB and beyond with slopes under 30°
// and breaks every 20 to 100 m. Each station is one library call. For
// comparison, M anywhere between A and B, and slopes to 45°: the library
// does not divide the current electrodes' distances by the slope's cosine,
// so M near A or B with a steep break beyond it meets A's or B's distance.
void GradientRefusalRate(const char* what, double mFrom, double mTo, double maxSlope)
{
    Lcg rng(7u);
    int calls = 0, refused = 0, faults = 0;
    for (int survey = 0; survey < 200; ++survey) {
        TGradientGeometry g;
        g.DX = rng.uniform(0, 1) < 0.5 ? 10 : 20;
        const double ab = rng.uniform(600, 2000);  // metres
        g.XA = 0;
        g.XB = static_cast<float>(std::round(ab / g.DX));
        g.MN = static_cast<float>(std::round(rng.uniform(1, 4)) * 10);
        const double offset = rng.uniform(-ab / 4, ab / 4);
        g.YA = g.YB = 0;
        g.YP = static_cast<float>(offset);
        // Relief from 20 % of AB before A to 20 % beyond B.
        TTerrainSlopes s;
        const double span = g.XB * static_cast<double>(g.DX);
        double x = -0.2 * span;
        double previous = rng.uniform(-maxSlope, maxSlope) * 0.9;
        while (x < 1.2 * span) {
            x += rng.uniform(20, 100);
            const double next = std::clamp(previous + rng.uniform(-12, 12), 1 - maxSlope, maxSlope - 1);
            s.X.push_back(static_cast<float>(x));
            // TA1 rises away from the break towards smaller x: the ground
            // sloping up to the right at the left of the break gives -angle.
            s.left.push_back(static_cast<float>(-previous));
            s.right.push_back(static_cast<float>(next));
            previous = next;
        }
        std::vector<float> stations;
        for (int k = 0; k < 20; ++k)
            stations.push_back(static_cast<float>(std::round(g.XB * rng.uniform(mFrom, mTo))));
        const TCorrectionPlan plan = GradientPlan(s, g, stations.size(), stations);
        const int nt = s.Count();
        for (float XM : stations) {
            float rab = 0;
            ClearFaults();
            GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &XM, &g.YP, &g.DX, plan.GradientTX.data(), s.left.data(),
                 s.right.data(), &nt, &rab);
            const bool fault = RaisedFault() != TFault::None;
            ++calls;
            if (fault) ++faults;
            if (fault || !std::isfinite(rab) || rab <= 0) ++refused;
        }
    }
    std::printf("gradient array, %d %s stations: %d refused (%.2f %%), %d of them by an IEEE flag\n", calls, what,
                refused, 100.0 * refused / calls, faults);
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("sounding file, serial and %u threads: factors %s\n", CorrectionThreads(),
                BitIdentical() ? "identical bit for bit" : "DIFFER");
    GradientRefusalRate("realistic", 1.0 / 3, 2.0 / 3, 30);
    GradientRefusalRate("M anywhere between A and B", 0.01, 0.99, 30);
    GradientRefusalRate("realistic but with slopes to 45 degrees", 1.0 / 3, 2.0 / 3, 45);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
