#include "terrain/terrain.h"

#include <cfenv>
#include <cmath>

#include "terrain/Kernel.h"
#include "terrain/WorkBuffer.h"

using terrain::PI1;
using terrain::WEDGEG;

namespace {

using ext = long double;

constexpr std::size_t DESIGN_BREAKS = 100;
constexpr float TWO_PI = 6.28f;
constexpr float PER_180 = 0.0055555557f;  // 1/180 in single precision

// A point exactly at the break belongs to the larger-x face.
float AlongFace(float D, float AL1, float AL2) {
  return static_cast<float>(D < 0 ? D / std::cos(ext(AL1)) : D / std::cos(ext(AL2)));
}

}  // namespace

extern "C" void GRTC(const float* XA, const float* XB, const float* MN,
                     const float* YA, const float* YB, const float* XM,
                     const float* YP, const float* DX, const float* TX,
                     const float* TA1, const float* TA2, const int* NT,
                     float* RAB) {
  const int nt = *NT;
  // The breaks (and YP) are taken before RAB is first written, so RAB may
  // share storage with any input.
  terrain::WorkBuffer<3 * DESIGN_BREAKS> work(nt > 0 ? 3 * static_cast<std::size_t>(nt) : 0);
  if (!work.ok()) {
    std::feraiseexcept(FE_INVALID);
    return;
  }
  float* const tx = work.data();
  float* const ta1 = tx + (nt > 0 ? nt : 0);
  float* const ta2 = ta1 + (nt > 0 ? nt : 0);
  float yp = 0;
  if (nt > 0) {
    for (int j = 0; j < nt; ++j) {
      tx[j] = TX[j];
      ta1[j] = TA1[j];
      ta2[j] = TA2[j];
    }
    yp = *YP;
  }

  *RAB = 1;

  const float xa = *XA, xb = *XB, mn = *MN, ya = *YA, yb = *YB, xm = *XM, dx = *DX;
  const float AM = static_cast<float>((ext(xm) - xa) * dx);
  const float AN = static_cast<float>(ext(AM) + mn);
  const float BM = static_cast<float>((ext(xb) - xa) * dx - AM);
  const float BN = static_cast<float>(ext(BM) - mn);
  const float K = static_cast<float>(TWO_PI / (1 / ext(BN) - 1 / ext(BM) - 1 / ext(AN) + 1 / ext(AM)));
  if (nt <= 0) return;

  for (int j = 0; j < nt; ++j) {
    const float DM = static_cast<float>((ext(xm) - tx[j]) * dx);
    const float DN = static_cast<float>(ext(DM) + mn);
    const float DA = static_cast<float>((ext(xa) - tx[j]) * dx);
    const float DB = static_cast<float>((ext(xb) - tx[j]) * dx);
    const float AL1 = static_cast<float>(ta1[j] * ext(PI1) * PER_180);
    const float AL2 = static_cast<float>(ta2[j] * ext(PI1) * PER_180);
    const float W = static_cast<float>(AL2 + ext(PI1) + AL1);
    // The arc tangent is already in radians; the extra PI1/180 keeps
    // cos(THA) and cos(THB) within 0.0004 of 1.
    const float THA = static_cast<float>(std::atan(std::fabs(ext(ya) - yp) / DA) * PI1 * PER_180);
    const float THB = static_cast<float>(std::atan(std::fabs(ext(yb) - yp) / DB) * PI1 * PER_180);
    const float AB = static_cast<float>((ext(xb) - xa) * dx);
    float F;
    if (DM < -ext(AB)) {
      F = static_cast<float>(std::cos(ext(AL1)));
    } else if (DM > AB) {
      F = static_cast<float>(std::cos(ext(AL2)));
    } else {
      const float LM = AlongFace(DM, AL1, AL2);
      const float LN = AlongFace(DN, AL1, AL2);
      // The current electrodes' distances are not divided by the slope's
      // cosine, so on steep slopes one may meet M or N exactly.
      const float LA = static_cast<float>(DA / std::cos(ext(THA)));
      const float LB = static_cast<float>(DB / std::cos(ext(THB)));
      const float G1 = WEDGEG(LA, LM, W);
      const float G2 = WEDGEG(LA, LN, W);
      const float G3 = WEDGEG(LB, LM, W);
      const float G4 = WEDGEG(LB, LN, W);
      F = static_cast<float>((ext(G4) - G2 - G3 + G1) * K);
    }
    *RAB = static_cast<float>(ext(*RAB) * F);
    if (j >= 1) *RAB = static_cast<float>(*RAB / std::cos(ext(AL1)));
  }
}

extern "C" void GRTCW(void*, void*, void*) {}
extern "C" void WDG(void*, void*, void*) {}
extern "C" void DG(void*, void*, void*) {}
