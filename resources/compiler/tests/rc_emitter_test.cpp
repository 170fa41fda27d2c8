// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_emitter.h"

#include <gtest/gtest.h>

namespace qwell::rc {
namespace {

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

}  // namespace
}  // namespace qwell::rc
