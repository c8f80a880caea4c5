// A direct reading of the wedge-series arithmetic, one operation after the
// other as written, every carried value rounded to float. The library's
// kernel evaluates the same steps faster; the tests hold it to this one.
#include "LiteralKernel.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace literal {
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
  float SUM = 1, TERM = 1;
  int k = -1;
  while (std::fabs(ext(TERM) / SUM) >= TOL) {
    if (k + 1 >= MAX_HYPGEO_TERMS) return Fault(FE_INVALID);
    ++k;
    TERM = static_cast<float>((k + ext(B)) * (k + ext(A)) * X * TERM / (k + ext(C)) / (k + 1));
    SUM = static_cast<float>(ext(SUM) + TERM);
    ++terms;
    if (!std::isfinite(TERM) || !std::isfinite(SUM)) break;
  }
  return SUM;
}

float HYPGEO(float A, float B, float C, float X) {
  int terms;
  return HYPGEO(A, B, C, X, terms);
}

float LEGQ(float NU, float Z) {
  if (!(NU > -1)) return Fault(FE_INVALID);
  if (NU >= HUGE_DEGREE) {
    if (Z > 1) return 0.0f;
    if (Z == 1) {
      std::feraiseexcept(FE_DIVBYZERO);
      return std::numeric_limits<float>::infinity();
    }
    return Fault(FE_INVALID);
  }
  const ext z = Z;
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
  // until both arguments lie in (0, 1.5], where GAMMAP is accurate.
  float S = static_cast<float>(NU + ext(1));
  float F = 1;
  while (S > 1) {
    S = static_cast<float>(S - ext(1));
    F = static_cast<float>(F * ext(S) / ((S + ext(0.5)) * z * 2));
  }
  const float CC = static_cast<float>(S + ext(0.5));
  const float G = static_cast<float>(ext(GAMMAP(0.5f)) * GAMMAP(S) * F /
                                     (GAMMAP(CC) * std::pow(2 * z, ext(S))));
  const float HA = static_cast<float>((NU + ext(2)) / 2);
  const float HB = static_cast<float>((NU + ext(1)) / 2);
  const float HC = static_cast<float>(NU + ext(1.5));
  const float HX = static_cast<float>(1 / (z * z));
  return static_cast<float>(ext(HYPGEO(HA, HB, HC, HX)) * G);
}

float WEDGEG(float A, float B, float H, int& terms) {
  terms = 0;
  if (!(H > 0 && H <= 2 * terrain::PI1)) return Fault(H == 0 ? FE_DIVBYZERO : FE_INVALID);
  const ext a = A, b = B, h = H;
  if (std::fabs(a * b) < TOL) return static_cast<float>(1 / (std::fabs(b - a) * h * 2));
  float CHI;
  if (std::fabs(b / a + 1) < CLAMP_TEST)
    CHI = CHI_CLAMP;
  else
    CHI = static_cast<float>(std::fabs((a * a + b * b) / (b * a * 2)));
  float SUM = LEGQ(FIRST_DEGREE, CHI);
  const int S = a * b > 0 ? 1 : -1;
  for (int n = 1;; ++n) {
    const float NU = static_cast<float>(n * ext(terrain::PI2) / h - ext(0.5));
    const float T = static_cast<float>(LEGQ(NU, CHI) * ext(n % 2 == 0 ? 1 : S));
    SUM = static_cast<float>(SUM + 2 * ext(T));
    terms = n;
    // A NaN ratio (non-finite term or sum) ends the series as well.
    if (!(std::fabs(2 * ext(T) / SUM) > TOL)) break;
    if (!std::isfinite(SUM)) break;
  }
  return static_cast<float>(1 / (h * terrain::PI2 * 2) / std::sqrt(std::fabs(b * a)) * SUM);
}

float WEDGEG(float A, float B, float H) {
  int terms;
  return WEDGEG(A, B, H, terms);
}

}  // namespace literal
