// The sounding station every terrain benchmark measures: one fixed relief
// and one set of spacings, the same on every platform.
#ifndef TESTS_TERRAIN_BENCHSTATION_H
#define TESTS_TERRAIN_BENCHSTATION_H

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// Small deterministic generator, so every platform benchmarks one terrain.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * (state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

struct Station {
  std::vector<float> AO, MO, TX, TA1, TA2;
};

// 30 spacings, AB/2 from 1.5 to 500 m on a log scale with the usual MN/2
// steps; 100 breaks over +-600 m of a continuous relief with slopes up to
// +-15 degrees.
inline Station MakeStation() {
  Station s;
  for (int i = 0; i < 30; ++i) {
    const float ao = static_cast<float>(1.5 * std::pow(500.0 / 1.5, i / 29.0));
    s.AO.push_back(ao);
    s.MO.push_back(ao < 15 ? 0.5f : ao < 150 ? 5.0f : 50.0f);
  }
  Lcg rng(20240517u);
  std::vector<double> slope(101);
  for (double& t : slope) t = rng.uniform(-15, 15);
  for (int j = 0; j < 100; ++j) {
    s.TX.push_back(static_cast<float>(-600 + 1200 * (j + rng.uniform(0.1, 0.9)) / 100));
    s.TA1.push_back(static_cast<float>(-slope[j]));
    s.TA2.push_back(static_cast<float>(slope[j + 1]));
  }
  return s;
}

}  // namespace bench

#endif
