#include "terrain/Kernel.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace terrain {
namespace {

using ext = long double;

constexpr float TOL = 1.0E-4f;          // near-edge test and series stops
constexpr float CLAMP_TEST = 0.1f;      // opposite faces, nearly equal distances
constexpr float CHI_CLAMP = 1.005556f;  // CHI at B / A = -0.9, the zone's edge
constexpr float FIRST_DEGREE = -0.5f;

// Gamma(2 + t) on 0 <= t <= 1, relative error below 3E-9.
constexpr float GC[11] = {1.0f,          0.42278433f,    0.41184026f,
                          0.08157822f,   0.074237905f,   -0.0002109075f,
                          0.010973695f,  -0.002466748f,  0.0015397681f,
                          -0.0003442342f, 0.00006771061f};

// From this degree on every float is whole and Q_nu(z) underflows for all
// float z > 1 (e^-(nu xi) with xi >= sqrt(2 x 2^-23)).
constexpr float HUGE_DEGREE = 8388608.0f;  // 2^23
constexpr int MAX_HYPGEO_TERMS = 1 << 24;

float Fault(int flag) {
  std::feraiseexcept(flag);
  return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

float GAMMAP(float X) {
  float t;
  if (X <= 1)
    t = X;
  else if (X <= 2)
    t = static_cast<float>(X - ext(1));
  else
    t = static_cast<float>(X - ext(2));
  float P = GC[10];
  for (int i = 9; i >= 0; --i) P = static_cast<float>(P * ext(t) + GC[i]);
  if (X <= 1) return static_cast<float>(P / ((X + ext(1)) * X));
  if (X <= 2) return static_cast<float>(P / ext(X));
  return P;
}

float HYPGEO(float A, float B, float C, float X, int& terms) {
  terms = 0;
  if (!(X >= 0 && X <= 1)) return Fault(FE_INVALID);
  // TERM(k+1) = TERM(k) x (k + B)(k + A) X / ((k + C)(k + 1)): the ratio does
  // not depend on TERM, so it is formed off the loop-carried chain, which
  // keeps one multiplication and the rounding to float. The stop test
  // |TERM / SUM| >= tol is compared as |TERM| >= tol |SUM|, a product that
  // is exact in double, with no division. Nearly all of a terrain
  // correction's time is spent in this loop.
  float SUM = 1, TERM = 1;
  ext kk = 0;
  int k = 0;
  while (TERM != 0 && std::fabs(double(TERM)) >= double(TOL) * std::fabs(double(SUM))) {
    if (k >= MAX_HYPGEO_TERMS) return Fault(FE_INVALID);
    const ext ratio = (kk + B) * (kk + A) * X / ((kk + C) * (kk + 1));
    TERM = static_cast<float>(ratio * TERM);
    SUM = static_cast<float>(ext(SUM) + TERM);
    kk += 1;
    ++k;
    if (!std::isfinite(SUM)) break;
  }
  terms = k;
  return SUM;
}

float HYPGEO(float A, float B, float C, float X) {
  int terms;
  return HYPGEO(A, B, C, X, terms);
}

namespace {

// What Q_nu(z) needs of z whatever the degree, formed once per WEDGEG series.
struct LegendreArgument {
  explicit LegendreArgument(float Z)
      : Z(Z), z(Z), X(static_cast<float>(1 / (z * z))), ln2z(std::log(2 * z)) {}
  float Z;
  ext z;
  float X;   // argument of the hypergeometric series
  ext ln2z;  // (2z)^S = exp(S ln 2z)
};

float LegendreQ(float NU, const LegendreArgument& arg) {
  const float Z = arg.Z;
  if (!(NU > -1)) return Fault(FE_INVALID);
  if (NU >= HUGE_DEGREE) {
    if (Z > 1) return 0.0f;
    if (Z == 1) {
      std::feraiseexcept(FE_DIVBYZERO);
      return std::numeric_limits<float>::infinity();
    }
    return Fault(FE_INVALID);
  }
  const ext z = arg.z;
  const int N = static_cast<int>(NU);
  if (static_cast<float>(N) == NU) {
    const float Q0 = static_cast<float>(std::log((z + 1) / (z - 1)) / 2);
    const float Q1 = static_cast<float>(Q0 * z - 1);
    if (N == 0) return Q0;
    float Qprev = Q0, Q = Q1;
    for (int k = 1; k < N && std::isfinite(Q); ++k) {
      const float Qnext = static_cast<float>(((2 * k + 1) * z * Q - ext(k) * Qprev) / (k + 1));
      Qprev = Q;
      Q = Qnext;
    }
    return Q;
  }
  // Gamma(nu + 1) / Gamma(nu + 3/2) reduced through Gamma(s + 1) = s Gamma(s)
  // until both arguments lie in (0, 1.5], where GAMMAP is accurate. The
  // step factor is formed apart from F to keep the division off F's chain.
  float S = static_cast<float>(NU + ext(1));
  float F = 1;
  while (S > 1) {
    S = static_cast<float>(S - ext(1));
    F = static_cast<float>(F * (S / ((S + ext(0.5)) * z * 2)));
  }
  const float CC = static_cast<float>(S + ext(0.5));
  const float G = static_cast<float>(ext(GAMMAP(0.5f)) * GAMMAP(S) * F /
                                     (GAMMAP(CC) * std::exp(S * arg.ln2z)));
  const float HA = static_cast<float>((NU + ext(2)) / 2);
  const float HB = static_cast<float>((NU + ext(1)) / 2);
  const float HC = static_cast<float>(NU + ext(1.5));
  return static_cast<float>(ext(HYPGEO(HA, HB, HC, arg.X)) * G);
}

}  // namespace

float LEGQ(float NU, float Z) { return LegendreQ(NU, LegendreArgument(Z)); }

float WEDGEG(float A, float B, float H, int& terms) {
  terms = 0;
  if (!(H > 0 && H <= 2 * PI1)) return Fault(H == 0 ? FE_DIVBYZERO : FE_INVALID);
  const ext a = A, b = B, h = H;
  if (std::fabs(a * b) < TOL) return static_cast<float>(1 / (std::fabs(b - a) * h * 2));
  float CHI;
  if (std::fabs(b / a + 1) < CLAMP_TEST)
    CHI = CHI_CLAMP;
  else
    CHI = static_cast<float>(std::fabs((a * a + b * b) / (b * a * 2)));
  const LegendreArgument chi(CHI);
  float SUM = LegendreQ(FIRST_DEGREE, chi);
  const int S = a * b > 0 ? 1 : -1;
  for (int n = 1;; ++n) {
    const float NU = static_cast<float>(n * ext(PI2) / h - ext(0.5));
    const float T = static_cast<float>(LegendreQ(NU, chi) * ext(n % 2 == 0 ? 1 : S));
    SUM = static_cast<float>(SUM + 2 * ext(T));
    terms = n;
    // A NaN ratio (non-finite term or sum) ends the series as well.
    if (!(std::fabs(2 * ext(T) / SUM) > TOL)) break;
    if (!std::isfinite(SUM)) break;
  }
  return static_cast<float>(1 / (h * PI2 * 2) / std::sqrt(std::fabs(b * a)) * SUM);
}

float WEDGEG(float A, float B, float H) {
  int terms;
  return WEDGEG(A, B, H, terms);
}

}  // namespace terrain
