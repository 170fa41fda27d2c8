// SPDX-License-Identifier: MIT

#include "engine/random_source.h"

#include <chrono>

namespace qwell {

namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SeededRandom::seedRandom(std::uint64_t seed) {
  // splitmix64 never gives four zero words, the one state xoshiro cannot leave.
  for (std::uint64_t& word : state_) word = splitMix64(seed);
}

void SeededRandom::seedRandomFromTimeOfDay() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  seedRandom(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

}  // namespace qwell
