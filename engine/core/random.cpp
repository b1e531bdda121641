/*
 * Turns a seed into two state words and derives integers, floats and rotations from the one stream
 * that next() steps. Adding or reordering draws therefore changes what later calls return.
 */
#include "engine/core/random.h"

#include <cmath>

namespace mf {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  state_[0] = splitmix(seed);
  // The first call advanced seed through its reference, so this word differs from the first and
  // the state cannot be all zero, where xorshift would stick.
  state_[1] = splitmix(seed);
}

std::uint64_t Random::next() {  // xorshift128+
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

int Random::range(int lo, int hi) {
  // Returns without drawing, so the stream does not advance.
  if (hi <= lo) return lo;
  // Widened first, because a span such as -2000000000 to 2000000000 overflows an int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

// The top 24 bits fit a float exactly, and dividing by their largest value makes 1 reachable.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Quat Random::rotation() {
  // Shoemake's method: uniform over the unit quaternions.
  float u1 = value(), u2 = range(0.0f, 2 * kPi), u3 = range(0.0f, 2 * kPi);
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace mf
