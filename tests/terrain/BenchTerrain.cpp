// Speed of the terrain libraries, plus the accuracy of the wedge series
// against closed-form potentials, printed before the timings.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BenchStation.h"
#include "LiteralKernel.h"
#include "terrain/Kernel.h"
#include "terrain/terrain.h"

namespace {

using terrain::PI1;
using bench::Lcg;
using bench::MakeStation;
using bench::Station;

void BM_VSTC_Station(benchmark::State& state) {
  const Station s = MakeStation();
  const int ns = static_cast<int>(s.AO.size());
  const int nt = static_cast<int>(s.TX.size());
  std::vector<float> ra(ns), rb(ns), rab(ns);
  for (auto _ : state) {
    VSTC(s.AO.data(), s.MO.data(), &ns, s.TX.data(), s.TA1.data(), s.TA2.data(), &nt,
         ra.data(), rb.data(), rab.data());
    benchmark::DoNotOptimize(rab.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("30 spacings x 100 breaks");
}
BENCHMARK(BM_VSTC_Station)->Unit(benchmark::kMillisecond);

void BM_GRTC_Station(benchmark::State& state) {
  const Station s = MakeStation();
  const int nt = static_cast<int>(s.TX.size());
  std::vector<float> tx(nt);
  // The same relief in point numbers of 10 m; A at -50, B at +50.
  for (int j = 0; j < nt; ++j) tx[j] = s.TX[j] / 10;
  const float XA = -50, XB = 50, MN = 10, YA = 0, YB = 0, YP = 0, DX = 10;
  float XM = -20, RAB = 0;
  for (auto _ : state) {
    GRTC(&XA, &XB, &MN, &YA, &YB, &XM, &YP, &DX, tx.data(), s.TA1.data(), s.TA2.data(), &nt, &RAB);
    benchmark::DoNotOptimize(RAB);
  }
  state.SetLabel("100 breaks");
}
BENCHMARK(BM_GRTC_Station)->Unit(benchmark::kMicrosecond);

// B on A's face such that CHI = (A^2 + B^2) / (2AB) takes the tabled value.
float SameFacePartner(float chi) {
  const long double c = chi;
  return static_cast<float>(c + std::sqrt(c * c - 1));
}

const float kChi[] = {5.05f, 1.25f, 1.0833f, 1.0167f, 1.005556f, 1.0012f};

template <float (*Wedge)(float, float, float, int&)>
void BM_WEDGEG(benchmark::State& state) {
  const float chi = kChi[state.range(0)];
  // The clamp value is reached by points on opposite faces only.
  const bool clamp = state.range(0) == 4;
  const float A = clamp ? -1.0f : 1.0f;
  const float B = clamp ? 1.05f : SameFacePartner(chi);
  int terms = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Wedge(A, B, PI1, terms));
  }
  char label[64];
  std::snprintf(label, sizeof label, "CHI %.6g, %d terms", chi, terms);
  state.SetLabel(label);
}
float KernelWedge(float A, float B, float H, int& terms) { return terrain::WEDGEG(A, B, H, terms); }
// Every step written out in long double, as the baseline of the kernel.
float LiteralWedge(float A, float B, float H, int& terms) { return literal::WEDGEG(A, B, H, terms); }
BENCHMARK(BM_WEDGEG<KernelWedge>)->Name("BM_WEDGEG")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WEDGEG<LiteralWedge>)->Name("BM_WEDGEG_Literal")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

double FlatGround(double a, double b) { return 1 / (2 * M_PI * std::fabs(b - a)); }

// Insulating right-angled wedge: the source and one image across the
// second face, each doubled by the first face.
double RightWedge(double a, double b) {
  if (a * b > 0) return (1 / std::fabs(b - a) + 1 / (std::fabs(a) + std::fabs(b))) / (2 * M_PI);
  return 1 / (M_PI * std::sqrt(a * a + b * b));
}

void PrintAccuracy() {
  const double ratios[] = {1.03, 1.04, 1.05, 1.07, 1.1, 1.15, 1.2, 1.3, 1.5, 2, 3, 5, 10};
  const float distances[] = {0.2f, 0.5f, 1, 2, 5, 10, 20, 50};
  std::printf("Largest relative error of WEDGEG (%%) over A from 0.2 to 50 m, B = A x ratio\n");
  std::printf("ratio   flat same  flat opp.  right same  right opp.\n");
  for (double r : ratios) {
    double worst[4] = {0, 0, 0, 0};
    bool fault = false;
    for (float a : distances) {
      const float b = static_cast<float>(a * r);
      std::feclearexcept(FE_ALL_EXCEPT);
      const double got[4] = {terrain::WEDGEG(a, b, PI1), terrain::WEDGEG(a, -b, PI1),
                             terrain::WEDGEG(a, b, PI1 / 2), terrain::WEDGEG(a, -b, PI1 / 2)};
      fault = fault || std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
      const double exact[4] = {FlatGround(a, b), FlatGround(a, -b), RightWedge(a, b),
                               RightWedge(a, -b)};
      for (int k = 0; k < 4; ++k) {
        const double e = std::fabs(got[k] / exact[k] - 1) * 100;
        if (!(e <= worst[k])) worst[k] = e;
      }
    }
    std::printf("%5.2f  %9.3f  %9.3f  %10.3f  %10.3f%s\n", r, worst[0], worst[1], worst[2],
                worst[3], fault ? "  (overflow raised)" : "");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  PrintAccuracy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
