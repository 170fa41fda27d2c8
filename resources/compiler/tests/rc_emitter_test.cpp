// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_emitter.h"

#include <gtest/gtest.h>

namespace qwell::rc {
namespace {

// Checks the emitter's generated C++ text: string literals are compared whole, while the id header
// is searched for its opening and for single lines, so its other text may change freely.
TEST(RcEmitter, StringLiteralsEscapeEverythingButPlainCharacters) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const Case cases[] = {
      {"&Index\tF1", R"("&Index\011F1")"},
      {"say \"hi\" \\", R"("say \"hi\" \\")"},
      {"?\?=", R"("\077\077=")"},
      {"\xE9"
       "1",
       R"("\3511")"},  // the escape ends before the digit that follows
      {std::string("a\0b", 3), R"("a\000b")"},
  };
  for (const Case& c : cases) EXPECT_EQ(cppStringLiteral(c.text), c.literal);
}

// LOWEST needs the subtraction because 2147483648 does not fit a 32-bit int, and BIG needs an
// unsigned type.
TEST(RcEmitter, TheHeaderHoldsAConstantForEachName) {
  const std::string header = emitIdHeader(
      {{"CM_OPEN", 102, 1}, {"NONE", -1, 2}, {"LOWEST", -0x80000000LL, 3}, {"BIG", 0xFFFFFFFF, 4}},
      "app.rc");
  EXPECT_EQ(header.rfind("#pragma once\n// Made by qwell_rc from app.rc.", 0), 0u) << header;
  for (const char* line :
       {"inline constexpr int CM_OPEN = 102;\n", "inline constexpr int NONE = -1;\n",
        "inline constexpr int LOWEST = -2147483647 - 1;\n",
        "inline constexpr std::uint32_t BIG = 0xFFFFFFFFu;\n", "namespace qwell {"})
    EXPECT_NE(header.find(line), std::string::npos) << line << "\n" << header;
}

}  // namespace
}  // namespace qwell::rc
