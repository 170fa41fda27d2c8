// SPDX-License-Identifier: MIT
// Talk About a Word on the headless desktop, for what the whole program's
// runs cannot reach: a Dictionary with a word nothing links to or from.

#include <gtest/gtest.h>

#include "engine/tests/link_tables.h"
#include "shell/commands/talk_about_dialog.h"
#include "shell/commands/tests/command_fixture.h"

namespace qwell {
namespace {

using platform::Key;
using testing::CommandTest;

class TalkAboutTest : public CommandTest {
 protected:
  void talk() {
    run([this](CommandContext& c) {
      c.random = &random;
      c.talkAbout = &talkAbout;
      talkAboutWord(c);
    });
  }
  SeededRandom random{3};
  TalkAbout talkAbout;
};

// What a damaged file can hold: "alone" has no links and nothing links to
// it. The reply is the word alone, and there is no step to explain.
TEST_F(TalkAboutTest, AWordWithNoLinkInOrOutHasNothingToExplain) {
  dictionary->setWordCount(2);
  dictionary->setWordText(1, "alone");
  dictionary->setWordText(2, "other");
  testing::setLinks(*dictionary, 0, {{2, 1}});
  testing::setLinks(*dictionary, 2, {{0, 1}});
  then([](platform::HeadlessBackend& b) {
    b.pushText(U"alone");
    b.pushKey(Key::Enter);
  });
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Tab);
    b.pushKey(Key::Tab);  // Explain
    b.pushKey(Key::Enter);
  });
  thenAnswer(U'\n');
  thenKey(Key::Escape);
  talk();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_NE(screens[1].find("Alone."), std::string::npos) << screens[1];
  EXPECT_TRUE(showsBox(screens[2], noStepToExplain())) << screens[2];
  EXPECT_NE(screens[3].find("Talk About a Word"), std::string::npos) << screens[3];
}

}  // namespace
}  // namespace qwell
