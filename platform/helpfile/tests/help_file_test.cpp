// SPDX-License-Identifier: MIT

#include "platform/helpfile/help_file.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

// Feeds short help texts to parseHelpFile and compares the topics, blocks and spans it returns, or
// the first error it reports. Each text is written inline, so an expected line number is counted
// by hand, from 1, through its "\n" ends. The tests of good input check ok() before they look into
// the file, and the tests of bad input check that it is false before they use errors[0]. The last
// test shows that both halves of a result can be filled at once.
TEST(HelpFile, ReadsTopicsBlocksAndLinks) {
  HelpParseResult result = parseHelpFile(
      "# a comment\n"
      ".contents 1 Contents\n"
      "See {the second topic|20} and\n"
      "go on.\n"
      "\n"
      "= A heading\n"
      "- first item\n"
      "  continued\n"
      "- second {item|1}\r\n"
      "\n"
      "Braces {{ and }} stay.\n"
      "\n"
      ".topic 20 Second   \n"
      "    fixed   line  \n");
  ASSERT_TRUE(result.ok()) << result.errors[0].line << ": " << result.errors[0].message;
  const HelpFile& file = result.file;
  ASSERT_EQ(file.topics.size(), 2u);
  ASSERT_NE(file.contents(), nullptr);
  EXPECT_EQ(file.contents()->title, "Contents");
  const HelpTopic& contents = *file.contents();
  ASSERT_EQ(contents.blocks.size(), 6u);

  const HelpBlock& paragraph = contents.blocks[0];
  EXPECT_EQ(paragraph.kind, HelpBlockKind::Paragraph);
  EXPECT_EQ(paragraph.line, 3);
  // The link cuts the paragraph into three spans, and the line break after "and" becomes one
  // space. Topic 20 is defined further down, so a link may point forward.
  EXPECT_EQ(paragraph.spans,
            (std::vector<HelpSpan>{
                {"See ", std::nullopt}, {"the second topic", 20u}, {" and go on.", std::nullopt}}));
  EXPECT_EQ(contents.blocks[1].kind, HelpBlockKind::Heading);
  EXPECT_EQ(contents.blocks[1].plainText(), "A heading");
  EXPECT_EQ(contents.blocks[2].kind, HelpBlockKind::Bullet);
  EXPECT_EQ(contents.blocks[2].plainText(), "first item");
  // A line that begins with a blank is shown as written, even after an item.
  EXPECT_EQ(contents.blocks[3].kind, HelpBlockKind::Fixed);
  EXPECT_EQ(contents.blocks[3].plainText(), "  continued");
  // This item's line ends in "\r\n"; an exact match on the last span shows that no carriage return
  // is left behind it.
  EXPECT_EQ(contents.blocks[4].spans.back(), (HelpSpan{"item", 1u}));
  EXPECT_EQ(contents.blocks[5].plainText(), "Braces { and } stay.");

  const HelpTopic* second = file.findTopic(20);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->title, "Second");
  ASSERT_EQ(second->blocks.size(), 1u);
  // Leading and inner blanks survive in a fixed line, but the two at its end are dropped.
  EXPECT_EQ(second->blocks[0].plainText(), "    fixed   line");
  EXPECT_EQ(file.findTopic(21), nullptr);
}

TEST(HelpFile, ContinuationLinesJoinTheListItem) {
  HelpParseResult result = parseHelpFile(".contents 7 C\n- one\ntwo\n- three\n");
  ASSERT_TRUE(result.ok());
  const std::vector<HelpBlock>& blocks = result.file.contents()->blocks;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].plainText(), "one two");
  EXPECT_EQ(blocks[1].plainText(), "three");
}

TEST(HelpFile, ReportsErrorsAtTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;  // a part of the message
  };
  // Each row gives a text, the line of its first error and a piece of the message. An empty text
  // has no line to blame and expects 0; 4294967296 is 2^32, one more than 32 bits hold.
  const Case cases[] = {
      {"words first\n.contents 1 C\n", 1, "before the first topic"},
      {".contents 1 C\n.topic 2 A\n.topic 2 B\n", 3, "already the topic at line 2"},
      {".contents 1 C\n.contents 2 D\n", 2, "second contents topic"},
      {".topic 1 C\n\n", 2, "no topic is marked .contents"},
      {"", 0, "no topic"},
      {".contents 1 C\n.topic x Title\n", 2, "context number"},
      {".contents 1 C\n.topic 4294967296 Big\n", 2, "context number"},
      {".contents 1 C\n.topic 5\n", 2, "needs a title"},
      {".contents 1 C\n.topix 5 T\n", 2, "unknown directive '.topix'"},
      {".contents 1 C\ntext\n{open link|1\n", 3, "closing '}'"},
      {".contents 1 C\n{no target}\n", 2, "{text|context number}"},
      {".contents 1 C\n{|1}\n", 2, "{text|context number}"},
      {".contents 1 C\nstray } here\n", 2, "without its '{'"},
      {".contents 1 C\n\n\nsee {there|99}\n", 4, "topic 99, which is not in the file"},
  };
  for (const Case& c : cases) {
    HelpParseResult result = parseHelpFile(c.text);
    // An ASSERT, because errors[0] below must exist; it ends the whole test, so later rows are not
    // tried.
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.errors[0].line, c.line) << c.text;
    EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos)
        << c.text << " gave: " << result.errors[0].message;
  }
}

TEST(HelpFile, KeepsWhatItCouldReadDespiteErrors) {
  // The link to topic 9 has no target, which makes the result fail, yet topic 2 after it must
  // still be there.
  HelpParseResult result = parseHelpFile(".contents 1 C\nsee {x|9}\n.topic 2 T\nfine\n");
  EXPECT_FALSE(result.ok());
  ASSERT_NE(result.file.findTopic(2), nullptr);
  EXPECT_EQ(result.file.findTopic(2)->blocks[0].plainText(), "fine");
}

}  // namespace
}  // namespace qwell::platform
