#pragma once
// SPDX-License-Identifier: MIT
// A random source that gives draws from a script and records what was asked.

#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/random_source.h"

namespace qwell::testing {

class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<unsigned> draws = {}) : draws_(std::move(draws)) {}

  unsigned randomBelow(unsigned n) override {
    asked.push_back(n);
    if (draws_.empty()) return 0;
    unsigned draw = draws_.front();
    draws_.pop_front();
    if (n != 0 && draw >= n) throw std::out_of_range("scripted draw not below n");
    return draw;
  }

  std::vector<unsigned> asked;

 private:
  std::deque<unsigned> draws_;
};

}  // namespace qwell::testing
