#include "terrain/terrain.h"

#include <cfenv>
#include <cmath>

#include "terrain/Kernel.h"
#include "terrain/WorkBuffer.h"

using terrain::PI1;
using terrain::WEDGEG;

namespace {

using ext = long double;

constexpr std::size_t DESIGN_SPACINGS = 50;

// A point exactly at the break belongs to the larger-x face.
float AlongFace(float D, float AL1, float AL2) {
  return static_cast<float>(D < 0 ? D / std::cos(ext(AL1)) : D / std::cos(ext(AL2)));
}

}  // namespace

extern "C" void VSTC(const float* AO, const float* MO, const int* NS,
                     const float* TX, const float* TA1, const float* TA2,
                     const int* NT, float* RA, float* RB, float* RAB) {
  const int ns = *NS;
  const int nt = *NT;
  if (ns <= 0) return;

  // The running factors stay here until every input has been read, so a
  // caller may pass overlapping input and output arrays.
  terrain::WorkBuffer<3 * DESIGN_SPACINGS> work(3 * static_cast<std::size_t>(ns));
  if (!work.ok()) {
    std::feraiseexcept(FE_INVALID);
    return;
  }
  float* const ra = work.data();
  float* const rb = ra + ns;
  float* const rab = rb + ns;

  for (int i = 0; i < ns; ++i) {
    const float ao = AO[i];
    const float mo = MO[i];
    float RAi = 1, RBi = 1, RABi = 1;
    // 2 pi AM AN / MN
    const float K = static_cast<float>((mo + ext(ao)) * (ao - ext(mo)) * PI1 * 2 / (mo * ext(2)));
    for (int j = 0; j < nt; ++j) {
      const ext x = -ext(TX[j]);
      const float DM = static_cast<float>(x - mo);
      const float DN = static_cast<float>(x + mo);
      const float DA = static_cast<float>(x - ao);
      const float DB = static_cast<float>(x + ao);
      const float AL1 = static_cast<float>(TA1[j] * ext(PI1) / 180);
      const float AL2 = static_cast<float>(TA2[j] * ext(PI1) / 180);
      const float W = static_cast<float>(AL1 + ext(PI1) + AL2);  // > PI1 in a valley
      float FA, FB;
      if (x < -2 * ext(ao)) {
        FA = FB = static_cast<float>(std::cos(ext(AL1)));
      } else if (x > 2 * ext(ao)) {
        FA = FB = static_cast<float>(std::cos(ext(AL2)));
      } else {
        const float LM = AlongFace(DM, AL1, AL2);
        const float LN = AlongFace(DN, AL1, AL2);
        const float LA = AlongFace(DA, AL1, AL2);
        const float LB = AlongFace(DB, AL1, AL2);
        const float G1 = WEDGEG(LA, LM, W);
        const float G2 = WEDGEG(LA, LN, W);
        const float G3 = WEDGEG(LB, LN, W);
        const float G4 = WEDGEG(LB, LM, W);
        FA = static_cast<float>((ext(G1) - G2) * K);
        FB = static_cast<float>((ext(G3) - G4) * K);
      }
      RAi = static_cast<float>(ext(RAi) * FA);
      RBi = static_cast<float>(ext(RBi) * FB);
      RABi = static_cast<float>((ext(FB) + FA) / 2 * RABi);
      // A far break contributes cos(AL1), which the next break divides out
      // again, so far breaks on B's side leave only the first tilt.
      if (j >= 1) {
        const ext c = std::cos(ext(AL1));
        RAi = static_cast<float>(RAi / c);
        RBi = static_cast<float>(RBi / c);
        RABi = static_cast<float>(RABi / c);
      }
    }
    ra[i] = RAi;
    rb[i] = RBi;
    rab[i] = RABi;
  }
  for (int i = 0; i < ns; ++i) {
    RA[i] = ra[i];
    RB[i] = rb[i];
    RAB[i] = rab[i];
  }
}
