// SPDX-License-Identifier: MIT

#include "platform/help/help_browser.h"

#include <gtest/gtest.h>

#include "platform/help/help_page.h"

namespace qwell::platform {
namespace {

// Parses small help texts held in the tests and checks two layers with them. HelpPage is compared
// line by line at a chosen width, so the expected text depends on where words wrap; HelpBrowser is
// driven through focus moves, link following, clicks and going back. A browser test sets the file
// and view size first, then shows a topic, because focus and scrolling work on the page that is
// shown. Help on help is the exception and is opened with no file set.
constexpr const char* SAMPLE = R"(.contents 1 Contents
Start with {how it works|4097} or read about {the keys|20}.

.topic 4097 How It Works
= Learning
Every line is learned. Back to the {contents|1}.
- A bullet item that is long enough to wrap onto a second line of the page.

.topic 20 Keys
  Fixed   line {here|1}
)";

// Each call parses the text afresh, so no test sees a file another test used.
std::shared_ptr<const HelpFile> sample() {
  HelpParseResult parsed = parseHelpFile(SAMPLE);
  EXPECT_TRUE(parsed.ok());
  return std::make_shared<const HelpFile>(parsed.file);
}

// Joins the pieces so that a test compares what is read, wherever links split the line.
std::string lineText(const HelpLine& line) {
  std::string s;
  for (const HelpPiece& p : line.pieces) s += p.text;
  return s;
}

TEST(HelpPage, WrapsParagraphsAndKeepsLinksInReadingOrder) {
  auto file = sample();
  // At width 20, "Start with how it" takes 17 cells and " works" would make 23, so the first link
  // breaks across two lines. Its recorded line is the one where it begins.
  HelpPage page(*file->findTopic(1), 20);
  std::vector<std::string> lines;
  for (const HelpLine& l : page.lines()) lines.push_back(lineText(l));
  EXPECT_EQ(lines, (std::vector<std::string>{"Contents", "", "Start with how it",
                                             "works or read about", "the keys."}));
  ASSERT_EQ(page.links().size(), 2u);
  EXPECT_EQ(page.links()[0].target, 4097u);
  EXPECT_EQ(page.links()[0].line, 2);
  EXPECT_EQ(page.links()[1].target, 20u);
  EXPECT_EQ(page.links()[1].line, 4);
  EXPECT_EQ(page.linkAt(2, 11), 0);  // "how"
  EXPECT_EQ(page.linkAt(3, 0), 0);   // "works" on the next line
  EXPECT_EQ(page.linkAt(3, 9), -1);  // "read"
  EXPECT_TRUE(page.lines()[0].heading);
}

// A link of blanks alone shows nothing: it is no link, neither in the
// middle of a paragraph nor as a topic's whole text (whose empty line the
// page drops at its end).
TEST(HelpPage, ALinkOfBlanksAloneIsNoLink) {
  HelpParseResult parsed =
      parseHelpFile(".contents 1 Contents\nSee {  |2} or {the keys|2}.\n\n.topic 2 Empty\n{ |1}\n");
  ASSERT_TRUE(parsed.ok());
  HelpPage middle(*parsed.file.findTopic(1), 40);
  ASSERT_EQ(middle.links().size(), 1u);
  EXPECT_EQ(middle.links()[0].target, 2u);
  EXPECT_EQ(middle.linkAt(middle.links()[0].line, 8), 0);  // "the keys"
  for (const HelpLine& line : middle.lines())
    for (const HelpPiece& piece : line.pieces) EXPECT_LT(piece.link, 1);

  HelpPage alone(*parsed.file.findTopic(2), 40);
  EXPECT_TRUE(alone.links().empty());
}

// A page costs in proportion to its text: a line holds a piece for each
// change between link and plain text, not one for each word, however long
// the paragraph.
TEST(HelpPage, ALongParagraphTakesAPieceForEachChangeOfLinkNotForEachWord) {
  std::string text = ".contents 1 Long\n";
  // One iteration in each thousand adds a link, which gives 20 links and 19980 runs of "a b ", all
  // in one paragraph.
  for (int i = 0; i < 20000; ++i) text += i % 1000 == 999 ? "{a link|1} " : "a b ";
  HelpParseResult parsed = parseHelpFile(text);
  ASSERT_TRUE(parsed.ok());
  HelpPage page(*parsed.file.findTopic(1), 40);
  std::size_t pieces = 0;
  std::size_t letters = 0;
  for (const HelpLine& line : page.lines()) {
    pieces += line.pieces.size();
    for (const HelpPiece& piece : line.pieces) letters += piece.text.size();
    EXPECT_LE(displayWidth(lineText(line)), 40);
  }
  // Each of the 20 links can split its line into three pieces.
  EXPECT_LE(pieces, page.lines().size() + 2 * 20);
  EXPECT_EQ(page.links().size(), 20u);
  // Each line break may drop one blank, so the text may come out shorter by up to one character a
  // line but no more.
  EXPECT_GT(letters, 19980u * 4 - page.lines().size());
}

TEST(HelpPage, BulletsHangAndFixedLinesStayAsWritten) {
  auto file = sample();
  HelpPage page(*file->findTopic(4097), 30);
  std::vector<std::string> lines;
  for (const HelpLine& l : page.lines()) lines.push_back(lineText(l));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[2], "Learning");
  EXPECT_EQ(lines[5], "");
  // Five bytes, not five cells: the bullet sign takes three in UTF-8, then come the blank and the
  // "A".
  EXPECT_EQ(lines[6].substr(0, 5), "\u2022 A");
  EXPECT_EQ(lines[7].substr(0, 3), "  e");  // "enough" hangs under the text
  HelpPage keys(*file->findTopic(20), 10);
  // The line is 19 cells wide on a page of 10, which shows that fixed text neither wraps nor loses
  // its runs of blanks.
  EXPECT_EQ(lineText(keys.lines()[2]), "  Fixed   line here");
}

TEST(HelpBrowser, TabEnterBackAndContents) {
  HelpBrowser browser;
  browser.setFile(sample());
  browser.setView(40, 10);
  ASSERT_TRUE(browser.show(1));
  EXPECT_FALSE(browser.followFocused());  // no link chosen yet
  browser.nextLink();
  browser.nextLink();
  EXPECT_EQ(browser.focusedLink(), 1);
  browser.nextLink();  // round again
  EXPECT_EQ(browser.focusedLink(), 0);
  browser.previousLink();
  EXPECT_EQ(browser.focusedLink(), 1);
  ASSERT_TRUE(browser.followFocused());
  EXPECT_EQ(browser.topic()->context, 20u);
  // "  Fixed   line " takes columns 0 to 14, so column 16 falls on the second letter of the link.
  ASSERT_TRUE(browser.clickAt(2, 16));  // "here" in the fixed line
  EXPECT_EQ(browser.topic()->context, 1u);
  EXPECT_TRUE(browser.back());
  EXPECT_EQ(browser.topic()->context, 20u);
  EXPECT_TRUE(browser.back());
  EXPECT_EQ(browser.topic()->context, 1u);
  // The two moves by link and click are used up, and the first topic shown has nothing before it.
  EXPECT_FALSE(browser.back());
  EXPECT_TRUE(browser.show(4097));
  EXPECT_TRUE(browser.showContents());
  EXPECT_EQ(browser.topic()->context, 1u);
}

TEST(HelpBrowser, AnUnknownTopicChangesNothing) {
  HelpBrowser browser;
  browser.setFile(sample());
  ASSERT_TRUE(browser.show(20));
  EXPECT_FALSE(browser.show(4321));
  EXPECT_EQ(browser.topic()->context, 20u);
  // The failed show must leave no history entry either, or going back would lead to the same
  // topic.
  EXPECT_FALSE(browser.canGoBack());
}

TEST(HelpBrowser, BackReturnsToWhereTheTopicWasScrolled) {
  std::string text = ".contents 1 Long\n";
  for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + ".\n\n";
  text += "See {the end|2}.\n\n.topic 2 End\nDone.\n";
  HelpParseResult parsed = parseHelpFile(text);
  ASSERT_TRUE(parsed.ok());
  HelpBrowser browser;
  browser.setFile(std::make_shared<const HelpFile>(parsed.file));
  browser.setView(40, 10);
  browser.show(1);
  browser.nextLink();  // the only link, near the end: scrolled into view
  int scrolled = browser.scroll();
  EXPECT_GT(scrolled, 60);
  browser.followFocused();
  EXPECT_EQ(browser.scroll(), 0);
  browser.back();
  EXPECT_EQ(browser.scroll(), scrolled);
}

TEST(HelpBrowser, HelpOnHelpNeedsNoFile) {
  HelpBrowser browser;
  browser.showHelpOnHelp();
  ASSERT_NE(browser.topic(), nullptr);
  EXPECT_EQ(browser.topic()->title, "How to Use Help");
  browser.nextLink();
  ASSERT_TRUE(browser.followFocused());  // its links lead to its own topics
  EXPECT_EQ(browser.topic()->title, "Keys of the help window");
}

}  // namespace
}  // namespace qwell::platform
