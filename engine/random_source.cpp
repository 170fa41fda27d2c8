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

constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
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

std::uint64_t SeededRandom::next() {
  std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
  std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 45);
  return result;
}

unsigned SeededRandom::randomBelow(unsigned n) {
  if (n == 0) return 0;
  std::uint64_t product = (next() >> 32) * n;
  if (std::uint32_t(product) < n) {
    // The low values that would come up once too often are drawn again.
    std::uint32_t threshold = std::uint32_t(-n) % n;
    while (std::uint32_t(product) < threshold) product = (next() >> 32) * n;
  }
  return unsigned(product >> 32);
}

}  // namespace qwell
