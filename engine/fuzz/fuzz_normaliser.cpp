// SPDX-License-Identifier: MIT
// Any bytes: the normaliser never crashes, keeps its guarantees and agrees
// with the step-by-step reference.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/normaliser.h"
#include "engine/tests/naive_normaliser.h"

// Normalises the raw input once and aborts if the result breaks a guarantee or differs from what
// naiveNormalise makes of the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  qwell::ShortString normalised = qwell::normaliseInput(raw);
  std::string_view text = normalised.view();
  // Input may normalise to nothing, so emptiness is tested before front and back, which need at
  // least one character.
  bool keepsGuarantees =
      text.size() <= 255 &&
      (text.empty() ||
       (text.front() != ' ' && text.front() != '.' && text.back() != ' ' && text.back() != '.')) &&
      text.find("  ") == std::string_view::npos && text.find(". ") == std::string_view::npos &&
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyz .-'") == std::string_view::npos;
  if (!keepsGuarantees || text != qwell::testing::naiveNormalise(raw)) std::abort();
  return 0;
}
