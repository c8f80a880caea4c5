// The two libraries called through their exported C symbols, as the
// program calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "terrain/terrain.h"

namespace {

// A refused call must raise one of these three; FE_INEXACT is left out because ordinary float
// rounding sets it on almost every call.
constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
// Cos10 is compared with the library's output by EXPECT_EQ, so this constant and every rounding
// step there must give the same bits as the library's own conversion.
constexpr float kPI1 = 3.1415925f;
constexpr float kSentinel = -12345.0f;

// 10 degrees go to radians in long double and are rounded to float, then the cosine is taken in
// long double and rounded again; each rounding is part of the expected bits, about 0.98481.
float Cos10() { return static_cast<float>(std::cos(static_cast<long double>(static_cast<float>(10 * static_cast<long double>(kPI1) / 180)))); }

// One slope break at TX with ground slopes TA1 and TA2, in degrees, on its two sides.
struct Break {
  float TX, TA1, TA2;
};

struct Factors {
  float RA, RB, RAB;
};

// One spacing of VSTC; the output arrays carry a sentinel just past NS.
Factors Sounding(float AO, float MO, const std::vector<Break>& breaks) {
  std::vector<float> tx, ta1, ta2;
  for (const Break& b : breaks) {
    tx.push_back(b.TX);
    ta1.push_back(b.TA1);
    ta2.push_back(b.TA2);
  }
  const int NS = 1;
  const int NT = static_cast<int>(breaks.size());
  float RA[2] = {0, kSentinel}, RB[2] = {0, kSentinel}, RAB[2] = {0, kSentinel};
  // Every argument, scalars included, is passed by address.
  VSTC(&AO, &MO, &NS, tx.data(), ta1.data(), ta2.data(), &NT, RA, RB, RAB);
  EXPECT_EQ(RA[1], kSentinel);
  EXPECT_EQ(RB[1], kSentinel);
  EXPECT_EQ(RAB[1], kSentinel);
  return {RA[0], RB[0], RAB[0]};
}

// Defaults: A at point 0, B at 100, M at 50 and DX 10, so AB is 1000 m, and A, B and the measured
// line all lie on Y 0.
struct Gradient {
  float XA = 0, XB = 100, MN = 10, YA = 0, YB = 0, XM = 50, YP = 0, DX = 10;
};

float GradientFactor(const Gradient& g, const std::vector<Break>& breaks) {
  std::vector<float> tx, ta1, ta2;
  for (const Break& b : breaks) {
    tx.push_back(b.TX);
    ta1.push_back(b.TA1);
    ta2.push_back(b.TA2);
  }
  const int NT = static_cast<int>(breaks.size());
  float RAB = kSentinel;
  GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &g.XM, &g.YP, &g.DX, tx.data(), ta1.data(), ta2.data(),
       &NT, &RAB);
  return RAB;
}

// With NT 0 the break arrays are never read, which is why nullptr can be passed for them.
TEST(Vstc, NoBreaksGiveOneForEverySpacingAndNothingBeyond) {
  const float AO[3] = {1.5f, 10, 100}, MO[3] = {0.5f, 1, 10};
  const int NS = 3, NT = 0;
  float RA[4], RB[4], RAB[4];
  // The sentinel at index 3 shows that nothing is written past NS.
  for (float* r : {RA, RB, RAB}) std::fill(r, r + 4, kSentinel);
  VSTC(AO, MO, &NS, nullptr, nullptr, nullptr, &NT, RA, RB, RAB);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RA[i], 1.0f);
    EXPECT_EQ(RB[i], 1.0f);
    EXPECT_EQ(RAB[i], 1.0f);
  }
  EXPECT_EQ(RA[3], kSentinel);
  EXPECT_EQ(RAB[3], kSentinel);

  // With NS 0 nothing is written. The first check alone could pass on the 1 left by the earlier
  // call, so RA[0] is reset to the sentinel and the call is repeated.
  const int none = 0;
  VSTC(AO, MO, &none, nullptr, nullptr, nullptr, &NT, RA, RB, RAB);
  EXPECT_EQ(RA[0], 1.0f);  // untouched from the call before
  RA[0] = kSentinel;
  VSTC(AO, MO, &none, nullptr, nullptr, nullptr, &NT, RA, RB, RAB);
  EXPECT_EQ(RA[0], kSentinel);
}

TEST(Vstc, FarBreaksGiveTheCosineOfTheSlopeUnderTheArray) {
  const float c = Cos10();
  // AO 10 puts both breaks beyond 2 AO: TX 25 takes cos(TA1) and TX -25 takes cos(TA2), each cos
  // 10 deg here.
  for (const auto& breaks : {std::vector<Break>{{25, 10, 0}}, std::vector<Break>{{-25, 0, 10}}}) {
    const Factors f = Sounding(10, 1, breaks);
    EXPECT_EQ(f.RA, c);
    EXPECT_EQ(f.RB, c);
    EXPECT_EQ(f.RAB, c);
  }
  EXPECT_NEAR(c, 0.98481f, 5e-6);
  // The second far break's cos(AL1) is divided out again.
  const Factors f = Sounding(10, 1, {{-25, 0, 10}, {25, 10, 0}});
  // The product is cos10 x cos10 / cos10; the extra multiply and divide may round, so it is
  // checked within 1e-7 and not for equal bits.
  EXPECT_NEAR(f.RA, c, 1e-7);
  EXPECT_NEAR(f.RB, c, 1e-7);
  EXPECT_NEAR(f.RAB, c, 1e-7);
}

TEST(Vstc, NearBreaksGiveTheStatedFactors) {
  const struct {
    float AO, MO;
    std::vector<Break> breaks;
    Factors stated;
    double tolerance;  // half a unit of the last stated decimal
  } cases[] = {
      {10, 1, {{5, 0, 20}}, {1.024f, 0.810f, 0.917f}, 5e-4},
      {10, 1, {{-3, 10, 0}, {4, 0, -10}}, {0.909f, 1.092f, 0.998f}, 5e-4},
      {1.5f, 0.5f, {{1, 0, 0}}, {0.9993f, 0.9858f, 0.9926f}, 5e-5},  // flat ground
  };
  for (const auto& c : cases) {
    const Factors f = Sounding(c.AO, c.MO, c.breaks);
    SCOPED_TRACE(testing::Message() << "AO " << c.AO << " first break " << c.breaks[0].TX);
    EXPECT_NEAR(f.RA, c.stated.RA, c.tolerance);
    EXPECT_NEAR(f.RB, c.stated.RB, c.tolerance);
    EXPECT_NEAR(f.RAB, c.stated.RAB, c.tolerance);
  }
}

TEST(Vstc, FlatGroundStaysNearOne) {
  for (const auto& [AO, MO] : {std::pair{10.0f, 1.0f}, {1.5f, 0.5f}, {100.0f, 10.0f}}) {
    // 0.0625 is a power of two, so rel steps exactly in float and hits -2.4 + k/16 without drift.
    for (float rel = -2.4f; rel <= 2.4f; rel += 0.0625f) {
      const float TX = rel * AO;
      std::feclearexcept(FE_ALL_EXCEPT);
      const Factors f = Sounding(AO, MO, {{TX, 0, 0}});
      SCOPED_TRACE(testing::Message() << "AO " << AO << " TX " << TX);
      EXPECT_EQ(std::fetestexcept(kFaults), 0);
      // Past 2 AO the far rule gives cos 0, which is exactly 1.
      if (std::fabs(TX) > 2 * AO) {
        EXPECT_EQ(f.RA, 1.0f);
        EXPECT_EQ(f.RAB, 1.0f);
      } else {
        EXPECT_NEAR(f.RA, 1, 0.04);
        EXPECT_NEAR(f.RB, 1, 0.04);
        EXPECT_NEAR(f.RAB, 1, 0.02);
      }
    }
  }
}

TEST(Vstc, BeyondTheDesignedSizesEverythingIsComputedInBounds) {
  const int NS = 60, NT = 1200;
  std::vector<float> AO(NS), MO(NS);
  for (int i = 0; i < NS; ++i) {
    AO[i] = 2.0f + i;
    MO[i] = 0.5f;
  }
  // One near break, then far level ground that changes nothing.
  std::vector<float> TX(NT, 1.0e5f), TA1(NT, 0), TA2(NT, 0);
  TX[0] = 5;
  TA2[0] = 20;
  std::vector<float> RA(NS + 1, kSentinel), RB(NS + 1, kSentinel), RAB(NS + 1, kSentinel);
  VSTC(AO.data(), MO.data(), &NS, TX.data(), TA1.data(), TA2.data(), &NT, RA.data(), RB.data(),
       RAB.data());
  EXPECT_EQ(RA[NS], kSentinel);
  EXPECT_EQ(RB[NS], kSentinel);
  EXPECT_EQ(RAB[NS], kSentinel);
  // Indices 49 and 50 lie on either side of the fiftieth spacing.
  for (int i : {0, 8, 49, 50, 59}) {
    const Factors one = Sounding(AO[i], MO[i], {{5, 0, 20}});
    EXPECT_EQ(RA[i], one.RA) << i;
    EXPECT_EQ(RB[i], one.RB) << i;
    EXPECT_EQ(RAB[i], one.RAB) << i;
  }
}

TEST(Vstc, ReadsEveryInputBeforeWritingResults) {
  const float AO0[2] = {10, 20}, MO0[2] = {1, 2};
  const float TX[1] = {5}, TA1[1] = {0}, TA2[1] = {20};
  const int NS = 2, NT = 1;
  float RA[2], RB[2], RAB[2];
  VSTC(AO0, MO0, &NS, TX, TA1, TA2, &NT, RA, RB, RAB);
  // The same call with the results written over AO and MO.
  float AO[2] = {10, 20}, MO[2] = {1, 2}, RAB2[2];
  // RA and RB alias AO and MO; the results can only match the first call if VSTC reads every input
  // before it writes any result.
  VSTC(AO, MO, &NS, TX, TA1, TA2, &NT, AO, MO, RAB2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(AO[i], RA[i]);
    EXPECT_EQ(MO[i], RB[i]);
    EXPECT_EQ(RAB2[i], RAB[i]);
  }
}

TEST(Vstc, DegenerateGeometryRaisesAFlagAndReturns) {
  const struct {
    float AO, MO;
    Break b;
  } cases[] = {
      {10, 10, {5, 0, 20}},   // M on A: coinciding points in the kernel
      {10, 10, {3, 0, 0}},
      {10, 0, {5, 0, 20}},    // MN = 0: geometric factor 1 / 0
  };
  // Only a raised flag is required; the returned factors are not checked.
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    Sounding(c.AO, c.MO, {c.b});
    EXPECT_NE(std::fetestexcept(kFaults), 0) << "AO " << c.AO << " MO " << c.MO;
  }
}

TEST(Grtc, NoBreaksGiveOne) {
  EXPECT_EQ(GradientFactor(Gradient{}, {}), 1.0f);
}

TEST(Grtc, StatedFactors) {
  Gradient g;
  // DM = (50 - 200) x 10 = -1500 lies below -AB = -1000, so the far rule returns cos(TA1) = cos 10
  // deg.
  EXPECT_EQ(GradientFactor(g, {{200, 10, 0}}), Cos10());
  EXPECT_NEAR(GradientFactor(g, {{52, 0, 20}}), 1.199, 5e-4);
  EXPECT_NEAR(GradientFactor(g, {{48, 20, 0}}), 1.140, 5e-4);
  EXPECT_NEAR(GradientFactor(g, {{52, 0, 0}}), 0.9995, 5e-5);
  const float nearB = GradientFactor(g, {{52, 0, 20}});
  const float nearA = GradientFactor(g, {{48, 20, 0}});
  // Moving A and B off the line tilts their distances only slightly, so the factors move by less
  // than 1e-5.
  g.YA = g.YB = 50;  // A and B off the measured line
  EXPECT_NEAR(GradientFactor(g, {{52, 0, 20}}), nearB, 1e-5);
  EXPECT_NEAR(GradientFactor(g, {{48, 20, 0}}), nearA, 1e-5);

  Gradient two;
  two.XM = 30;
  EXPECT_NEAR(GradientFactor(two, {{60, 0, 10}, {70, 10, 0}}), 1.041, 5e-4);
}

TEST(Grtc, FlatGroundStaysWithinAboutSevenAndAHalfPercent) {
  const Gradient g;
  double worst = 0;
  // Quarter-point positions in steps of 0.5 never land on A, B or M, so no call divides by zero.
  for (float TX = -99.75f; TX <= 199.75f; TX += 0.5f) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const float f = GradientFactor(g, {{TX, 0, 0}});
    EXPECT_EQ(std::fetestexcept(kFaults), 0) << "TX " << TX;
    EXPECT_NEAR(f, 1, 0.08) << "TX " << TX;  // "about 7.5 %": 7.75 % at worst
    worst = std::max(worst, std::fabs(f - 1.0));
  }
  // Only a sweep that crosses the area of largest error reaches more than 7 %.
  EXPECT_GT(worst, 0.07);  // the clamp zone is crossed
}

TEST(Grtc, BeyondOneHundredBreaksEverythingIsComputedInBounds) {
  // At TX 1000, DM = (50 - 1000) x 10 = -9500 is far beyond -AB, so each extra break multiplies by
  // cos 0 = 1 and divides by cos 0 = 1, and the result must be equal.
  std::vector<Break> breaks(150, Break{1000, 0, 0});
  breaks[0] = {52, 0, 20};
  EXPECT_EQ(GradientFactor(Gradient{}, breaks), GradientFactor(Gradient{}, {{52, 0, 20}}));
}

TEST(Grtc, DegenerateGeometryRaisesAFlagAndReturns) {
  Gradient atA;
  atA.XM = 0;  // M on A: 1 / AM
  const struct {
    Gradient g;
    Break b;
  } cases[] = {
      {atA, {52, 0, 20}},
      {Gradient{}, {0, 0, 10}},   // break at A on the measured line: 0 / 0
  };
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    GradientFactor(c.g, {c.b});
    EXPECT_NE(std::fetestexcept(kFaults), 0) << "XM " << c.g.XM << " TX " << c.b.TX;
  }
}

TEST(EmptyExports, LeaveTheirArgumentsUnchanged) {
  // All three take three pointers and must neither write nor read through them, so the nullptr
  // call must return without touching memory.
  for (auto f : {&GRTCW, &WDG, &DG}) {
    float a = 1.5f;
    int b = 7;
    float c = -2;
    f(&a, &b, &c);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, -2);
    f(nullptr, nullptr, nullptr);  // nothing is read either
  }
}

// Runs nm over the library and collects the third field of each line it prints; if popen fails the
// set is empty and the exports test then fails on the comparison.
std::set<std::string> DefinedDynamicSymbols(const char* library) {
  const std::string command = std::string(TERRAIN_NM) + " -D --defined-only " + library;
  std::set<std::string> names;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    // The widths 63, 7 and 255 leave room for each buffer's terminator; a line with fewer than
    // three fields is skipped.
    char address[64], type[8], name[256];
    if (std::sscanf(line, "%63s %7s %255s", address, type, name) == 3) names.insert(name);
  }
  // A nonzero status means nm itself failed, for example on a missing file.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return names;
}

TEST(Exports, EachLibraryExportsExactlyItsEntryPoints) {
  // Equality of the sets means that any extra exported symbol fails as well as a missing one.
  EXPECT_EQ(DefinedDynamicSymbols(VESTOPO_PATH), (std::set<std::string>{"VSTC"}));
  EXPECT_EQ(DefinedDynamicSymbols(GRADTOPO_PATH),
            (std::set<std::string>{"GRTC", "GRTCW", "WDG", "DG"}));
}

}  // namespace
