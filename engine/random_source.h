#pragma once
// SPDX-License-Identifier: MIT
// The draws behind the replies, injectable so tests can script each step.

#include <array>
#include <cstdint>

namespace qwell {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniformly distributed number in 0..n-1, and 0 for n = 0.
  virtual unsigned randomBelow(unsigned n) = 0;
};

// xoshiro256** seeded through splitmix64; draws below n are unbiased
// (multiply-and-shift with rejection of the short end).
class SeededRandom : public RandomSource {
 public:
  SeededRandom() { seedRandom(0); }
  explicit SeededRandom(std::uint64_t seed) { seedRandom(seed); }

  void seedRandom(std::uint64_t seed);
  // Seeds from the wall clock, so each run talks differently.
  void seedRandomFromTimeOfDay();

  unsigned randomBelow(unsigned n) override;

 private:
  std::uint64_t next();

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace qwell
