#pragma once
// SPDX-License-Identifier: MIT
// The draws behind the replies, injectable so tests can script each step.

#include <array>
#include <bit>
#include <cstdint>

namespace qwell {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniformly distributed number in 0..n-1, and 0 for n = 0.
  virtual unsigned randomBelow(unsigned n) = 0;
};

// xoshiro256** seeded through splitmix64; draws below n are unbiased
// (multiply-and-shift with rejection of the short end). Final and defined
// here, so that a walk that knows it has this source makes its draws in
// line.
class SeededRandom final : public RandomSource {
 public:
  SeededRandom() { seedRandom(0); }
  explicit SeededRandom(std::uint64_t seed) { seedRandom(seed); }

  void seedRandom(std::uint64_t seed);
  // Seeds from the wall clock, so each run talks differently.
  void seedRandomFromTimeOfDay();

  unsigned randomBelow(unsigned n) override {
    if (n == 0) return 0;
    std::uint64_t product = (next() >> 32) * n;
    if (std::uint32_t(product) < n) {
      // The low values that would come up once too often are drawn again.
      std::uint32_t threshold = std::uint32_t(-n) % n;
      while (std::uint32_t(product) < threshold) product = (next() >> 32) * n;
    }
    return unsigned(product >> 32);
  }

 private:
  std::uint64_t next() {
    std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
  }

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace qwell
