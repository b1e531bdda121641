#pragma once
// A seeded random source. The same seed gives the same sequence on every machine,
// which keeps headless runs reproducible.
#include <cstdint>

#include "engine/core/math.h"

namespace mf {

class Random {
public:
  explicit Random(std::uint64_t seed = 0x6d656368666f726dULL) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next();
  // An integer in [lo, hi): the upper bound is exclusive. Returns lo when hi <= lo.
  int range(int lo, int hi);
  // A float in [lo, hi].
  float range(float lo, float hi);
  // A float in [0, 1].
  float value();
  // A uniformly distributed rotation.
  Quat rotation();

private:
  std::uint64_t state_[2];
};

}  // namespace mf
