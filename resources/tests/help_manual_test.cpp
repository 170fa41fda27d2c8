// SPDX-License-Identifier: MIT
// The manual that ships with the program: it reads without errors, every
// link reaches a topic, and the topics the program asks for are there.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/helpfile/help_file.h"
#include "resources/qwell_ids.h"

namespace qwell {
namespace {

// Checks the shipped manual by reading it whole from the path the build gives in QWELL_HELP_FILE
// and passing it through parseHelpFile. Each test reads and parses afresh, so they share no state
// and can run in any order. They go from the file itself, through the topics opened by number, to
// a walk along the links that starts at the contents.
std::string readManual() {
  std::ifstream in(QWELL_HELP_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HelpManual, ReadsWithoutErrors) {
  const std::string text = readManual();
  // A file that cannot be opened also gives an empty string, so a wrong path stops here instead of
  // showing up as a parsing problem.
  ASSERT_FALSE(text.empty());
  platform::HelpParseResult result = platform::parseHelpFile(text);
  for (const platform::HelpError& error : result.errors)
    ADD_FAILURE() << "qwell.hlp:" << error.line << ": " << error.message;
  ASSERT_NE(result.file.contents(), nullptr);
}

TEST(HelpManual, HoldsTheTopicsTheMenuAndDialogsAskFor) {
  platform::HelpParseResult result = platform::parseHelpFile(readManual());
  // The topics by the names the code opens them with.
  const std::pair<std::uint32_t, const char*> required[] = {
      {HOW_IT_WORKS_CONTEXT, "How QWELL Works"},
      {BRIEF_LIST_HELP_CONTEXT, "The Brief List"},
      {FULL_LIST_HELP_CONTEXT, "The Full List"},
      {DELETE_HELP_CONTEXT, "Deleting a Word"},
      {CORRECT_HELP_CONTEXT, "Correcting a Spelling Mistake"},
      {STATISTICS_HELP_CONTEXT, "Statistics"},
      {EXPLAIN_HELP_CONTEXT, "Explain Last Reply"},
      {ABOUT_HELP_CONTEXT, "About QWELL"},
  };
  for (const auto& [context, title] : required) {
    const platform::HelpTopic* topic = result.file.findTopic(context);
    // Stops the test on a missing topic, because the next lines dereference it.
    ASSERT_NE(topic, nullptr) << context;
    EXPECT_EQ(topic->title, title);
    EXPECT_FALSE(topic->blocks.empty()) << context;
  }
}

TEST(HelpManual, EveryTopicCanBeReachedFromTheContents) {
  platform::HelpParseResult result = platform::parseHelpFile(readManual());
  ASSERT_NE(result.file.contents(), nullptr);
  // Serves as both the queue and the record of what was seen: the loop walks it by index while
  // links are appended. An iterator or range-for would be invalidated when push_back reallocates.
  // A context goes in only once, so topics that link to each other do not keep the loop running.
  std::vector<std::uint32_t> reached = {result.file.contentsContext};
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const platform::HelpTopic* topic = result.file.findTopic(reached[i]);
    // A link to a context with no topic fails here, when the walk gets to it.
    ASSERT_NE(topic, nullptr);
    for (const platform::HelpBlock& block : topic->blocks)
      for (const platform::HelpSpan& span : block.spans)
        if (span.link && std::find(reached.begin(), reached.end(), *span.link) == reached.end())
          reached.push_back(*span.link);
  }
  for (const platform::HelpTopic& topic : result.file.topics)
    EXPECT_NE(std::find(reached.begin(), reached.end(), topic.context), reached.end())
        << "topic " << topic.context << " is reached by no link";
}

}  // namespace
}  // namespace qwell
