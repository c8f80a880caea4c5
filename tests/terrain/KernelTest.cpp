// The wedge kernel's own routines, reached through its object files.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "LiteralKernel.h"
#include "terrain/Kernel.h"

namespace {

using terrain::GAMMAP;
using terrain::HYPGEO;
using terrain::LEGQ;
using terrain::PI1;
using terrain::PI2;
using terrain::WEDGEG;

constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Relative tolerance of half a unit in the last digit of a stated value.
double HalfDigit(double stated, int digits) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(stated))) - digits + 1);
}

TEST(Kernel, PiValuesHaveTheirBitPatterns) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PI2), 0x40490FD0u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PI1), 0x40490FDAu);
}

struct WedgeCase {
  float A, B, H, stated;
  int digits;
};

TEST(Kernel, WedgegMatchesStatedValues) {
  const WedgeCase cases[] = {
      {1, 2, PI1, 0.15912f, 5},       {-1, 2, PI1, 0.053045f, 5},
      {5, 1, PI1, 0.039788f, 5},      {1, 2, PI1 / 2, 0.21218f, 5},
      {1, -2, PI1 / 2, 0.14234f, 5},  {-1, 1.05f, PI1, 0.07711f, 4},  // clamped CHI
  };
  for (const WedgeCase& c : cases) {
    EXPECT_NEAR(WEDGEG(c.A, c.B, c.H), c.stated, HalfDigit(c.stated, c.digits))
        << "A " << c.A << " B " << c.B << " H " << c.H;
  }
}

TEST(Kernel, NearEdgeUsesTheLineSourceFormulaExactly) {
  const float H = PI1 / 2;
  auto formula = [H](float A, float B) {
    return static_cast<float>(1 / ((B - static_cast<long double>(A)) * H * 2));
  };
  int terms = -1;
  EXPECT_EQ(WEDGEG(0.00004f, 2, H, terms), formula(0.00004f, 2));
  EXPECT_EQ(terms, 0);
  EXPECT_EQ(WEDGEG(-0.00002f, 3, H, terms), formula(-0.00002f, 3));
  EXPECT_EQ(terms, 0);
  // 0.00005 x 2 equals the single-precision 1.0E-4 exactly, so the strict
  // test sends this pair through the series, which agrees to five digits.
  EXPECT_NEAR(WEDGEG(0.00005f, 2, H, terms), formula(0.00005f, 2), HalfDigit(0.15916, 5));
  EXPECT_GT(terms, 0);
}

TEST(Kernel, LegqOnBothPaths) {
  const struct {
    float NU, Z, stated;
    int digits;
  } cases[] = {
      {0, 2, 0.549306f, 6},  {1, 2, 0.098612f, 5},   {2, 2, 0.021184f, 5},  // integer path
      {-0.5f, 1.25f, 2.38376f, 6}, {1.5f, 2, 0.045158f, 5},                  // non-integer
  };
  for (const auto& c : cases)
    EXPECT_NEAR(LEGQ(c.NU, c.Z), c.stated, HalfDigit(c.stated, c.digits)) << "NU " << c.NU;
  EXPECT_EQ(LEGQ(0, 2), static_cast<float>(std::log(3.0L) / 2));
}

TEST(Kernel, GammapGivesSinglePrecisionValues) {
  EXPECT_EQ(GAMMAP(0.5f), 1.7724539f);
  EXPECT_EQ(GAMMAP(1), 1.0f);
  EXPECT_EQ(GAMMAP(1.5f), 0.88622695f);
}

TEST(Kernel, HypgeoStopsAfterTheStatedTerms) {
  int terms = 0;
  EXPECT_EQ(HYPGEO(1, 1, 2, 0, terms), 1.0f);
  EXPECT_EQ(terms, 1);
  const float s = HYPGEO(1, 1, 2, 0.5f, terms);
  EXPECT_NEAR(s, 1.38622f, 5e-6);
  EXPECT_LT(s, static_cast<float>(2 * std::log(2.0)));  // approached from below
  EXPECT_EQ(terms, 10);
}

// B on A's face at the distance that gives CHI = (A^2 + B^2) / (2AB).
float SameFacePartner(float A, float chi) {
  const long double c = chi;
  return static_cast<float>(A * (c + std::sqrt(c * c - 1)));
}

TEST(Kernel, TermCountsGrowAsChiApproachesOne) {
  const struct {
    float chi;
    int wedge, hypgeo;
  } table[] = {{5.05f, 4, 3},        {1.25f, 11, 23},      {1.0833f, 18, 61},
               {1.0167f, 35, 250},   {1.005556f, 82, 800}, {1.0012f, 105, 2200}};
  for (const auto& row : table) {
    // The clamped CHI is met only by points on opposite faces.
    const bool clamp = row.chi == 1.005556f;
    const float A = clamp ? -1.0f : 1.0f;
    const float B = clamp ? 1.05f : SameFacePartner(1, row.chi);
    int wedge = 0;
    WEDGEG(A, B, PI1, wedge);
    EXPECT_NEAR(wedge, row.wedge, 2) << "CHI " << row.chi;
    // The longest hypergeometric sum is that of the last, highest degree.
    const long double chi = row.chi;
    const float X = static_cast<float>(1 / (chi * chi));
    const float NU = static_cast<float>(wedge * static_cast<long double>(PI2) / PI1 - 0.5L);
    int hypgeo = 0;
    HYPGEO(static_cast<float>((NU + 2.0L) / 2), static_cast<float>((NU + 1.0L) / 2),
           static_cast<float>(NU + 1.5L), X, hypgeo);
    EXPECT_NEAR(hypgeo, row.hypgeo, std::max(2.0, row.hypgeo * 0.01)) << "CHI " << row.chi;
  }
}

double FlatGround(double a, double b) { return 1 / (2 * M_PI * std::fabs(b - a)); }

// Insulating right-angled wedge: the source and its image across the second
// face, each doubled by the first face.
double RightWedge(double a, double b) {
  if (a * b > 0) return (1 / std::fabs(b - a) + 1 / (std::fabs(a) + std::fabs(b))) / (2 * M_PI);
  return 1 / (M_PI * std::sqrt(a * a + b * b));
}

TEST(Kernel, AgreesWithClosedFormsForWellSeparatedPairs) {
  const float d[] = {0.2f, 0.3f, 0.5f, 0.75f, 1, 1.5f, 2, 3, 5, 7.5f, 10, 15, 20, 30, 50};
  int pairs = 0;
  for (float a : d) {
    for (float b : d) {
      if (std::max(a, b) < 1.5f * std::min(a, b)) continue;
      for (int sign : {1, -1}) {
        const float B = sign * b;
        SCOPED_TRACE(testing::Message() << "A " << a << " B " << B);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_NEAR(WEDGEG(a, B, PI1) / FlatGround(a, B), 1, 1e-3);
        EXPECT_NEAR(WEDGEG(a, B, PI1 / 2) / RightWedge(a, B), 1, 1e-3);
        EXPECT_EQ(std::fetestexcept(kFaults), 0);
        ++pairs;
      }
    }
  }
  EXPECT_GT(pairs, 100);
}

// The series stopped at 1.0E-4 loses accuracy as the two distances close in.
TEST(Kernel, CloserPairsAreLessAccurate) {
  const float a = 10;
  const float b = 11;  // a factor of 1.1
  const double flat = WEDGEG(a, b, PI1) / FlatGround(a, b) - 1;
  EXPECT_GT(std::fabs(flat), 2e-3);
  EXPECT_LT(std::fabs(flat), 1.5e-2);
}

TEST(Kernel, CoincidingPointsRaiseAFlagAndReturn) {
  const struct {
    float A, B, H;
  } cases[] = {
      {1, 1, PI1},             // non-integer degrees: the sums overflow
      {1, 1, PI1 / 2},
      {-2, -2, 1.3f},
      {0, 0, PI1},             // at the edge: 1 / 0
      {1, 1, PI2 / 2},         // whole degrees at CHI = 1: ln(2 / 0)
  };
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const float v = WEDGEG(c.A, c.B, c.H);
    EXPECT_NE(std::fetestexcept(kFaults), 0) << "A " << c.A << " H " << c.H;
    EXPECT_FALSE(std::isfinite(v)) << "A " << c.A << " H " << c.H;
  }
}

TEST(Kernel, SameFacePairsTooCloseOverflowInsteadOfLooping) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const float v = WEDGEG(10, 10.2f, PI1);
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_FALSE(std::isfinite(v));
}

TEST(Kernel, OutsideTheDomainsAFlagIsRaised) {
  // Evaluated one at a time so each flag is seen on its own.
  auto check = [](auto f, int flag) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const float v = f();
    EXPECT_TRUE(std::fetestexcept(flag));
    EXPECT_TRUE(std::isnan(v));
  };
  check([] { return WEDGEG(1, 2, 0); }, FE_DIVBYZERO);
  check([] { return WEDGEG(1, 2, -1); }, FE_INVALID);
  check([] { return WEDGEG(1, 2, 7); }, FE_INVALID);
  check([] { return WEDGEG(1, 2, INFINITY); }, FE_INVALID);
  check([] { return LEGQ(-1, 2); }, FE_INVALID);
  check([] { return LEGQ(-3.5f, 2); }, FE_INVALID);
  check([] { return LEGQ(NAN, 2); }, FE_INVALID);
  check([] { return HYPGEO(1, 1, 2, -1); }, FE_INVALID);
  check([] { return HYPGEO(1, 1, 2, 1.5f); }, FE_INVALID);
}

TEST(Kernel, HugeDegreesUnderflowToZero) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(LEGQ(1e7f, 1.0000001f), 0.0f);
  EXPECT_EQ(LEGQ(INFINITY, 3), 0.0f);
  EXPECT_EQ(std::fetestexcept(kFaults), 0);
}

// The kernel evaluates the literal steps faster; the carried values must
// come out bit for bit the same.
TEST(Kernel, SameBitsAsTheLiteralReading) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 3000; ++i) {
    float a = static_cast<float>(0.2 * std::pow(250.0, u(rng)));
    const float ratio = static_cast<float>(u(rng) < 0.3 ? 1.05 + 0.2 * u(rng) : std::pow(20.0, u(rng)));
    float b = a * ratio * (u(rng) < 0.5 ? -1 : 1);
    if (u(rng) < 0.5) std::swap(a, b);
    const float H = static_cast<float>(PI1 * (0.3 + 1.6 * u(rng)));
    int t1 = 0, t2 = 0;
    const float got = WEDGEG(a, b, H, t1);
    const float want = literal::WEDGEG(a, b, H, t2);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
        << "A " << a << " B " << b << " H " << H;
    ASSERT_EQ(t1, t2);

    const float NU = static_cast<float>(u(rng) * 150 - 0.5);
    const float Z = static_cast<float>(1 + std::exp(-12 * u(rng)));
    ASSERT_EQ(std::bit_cast<std::uint32_t>(LEGQ(NU, Z)),
              std::bit_cast<std::uint32_t>(literal::LEGQ(NU, Z)))
        << "NU " << NU << " Z " << Z;
  }
}

}  // namespace
